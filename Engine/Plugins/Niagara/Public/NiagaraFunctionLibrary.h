// UNiagaraFunctionLibrary: spawning effects at a location (owned by the world's settings actor)
// or attached to a component (at a socket), optionally auto-destroying, auto-activating and
// pooled per world (a pooled component that finished is reused by the next spawn of its system).
#pragma once

#include "Engine/AttachLocation.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "NiagaraComponent.h"

class USceneComponent;

class NIAGARA_API UNiagaraFunctionLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UNiagaraFunctionLibrary, UBlueprintFunctionLibrary)
public:
    static UNiagaraComponent*
    SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
                          FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.0),
                          bool bAutoDestroy = true, bool bAutoActivate = true,
                          ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);
    static UNiagaraComponent*
    SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
                        FName AttachPointName, FVector Location, FRotator Rotation,
                        EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate = true,
                        ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);
    // Components of the world's effect pool that wait to be reused.
    static int32 GetNumPooledComponents(const UWorld* World);
    // The pool takes a finished pooled component back (the component calls it).
    static void ReturnToWorldPool(UNiagaraComponent* Component);
};
