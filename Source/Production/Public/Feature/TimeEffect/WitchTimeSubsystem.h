// UWitchTimeSubsystem: the per-world keeper of witch time (the world slowed around the player).
// Effects registered here keep their normal speed while it runs. Null in worlds whose settings
// switch it off (AGameWorldSettings::bEnableWitchTimeManager).
#pragma once

#include "CoreMinimal.h"
#include "Engine/AttachLocation.h"
#include "Subsystems/WorldSubsystem.h"

class UNiagaraComponent;
class UNiagaraSystem;
class USceneComponent;
enum class ENCPoolMethod : uint8;

class PRODUCTION_API UWitchTimeSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UWitchTimeSubsystem, UWorldSubsystem)
public:
    // The witch-time subsystem of the object's world, or null.
    static UWitchTimeSubsystem* Get(const UObject* ContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;

    // An effect that keeps normal speed during witch time; appended without a duplicate check.
    struct FIgnoredEffect
    {
        UNiagaraComponent* Component = nullptr;
        bool bAttached = false;
    };
    void RegisterIgnoreWitchTime(UNiagaraComponent* InNiagaraComponent, bool bAttached);
    const TArray<FIgnoredEffect>& GetIgnoredEffects() const { return IgnoredEffects; }

    // The engine's effect spawns; with bIgnoreWitchTime the effect keeps normal speed during
    // witch time in a world that has it.
    static UNiagaraComponent* SpawnCustomSystemAtLocation(const UObject* WorldContextObject,
                                                          UNiagaraSystem* SystemTemplate, FVector Location,
                                                          FRotator Rotation, FVector Scale, bool bAutoDestroy,
                                                          bool bAutoActivate, ENCPoolMethod PoolingMethod,
                                                          bool bPreCullCheck, bool bIgnoreWitchTime);
    static UNiagaraComponent*
    SpawnCustomSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
                              FName AttachPointName, FVector Location, FRotator Rotation,
                              EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate,
                              ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime);

private:
    TArray<FIgnoredEffect> IgnoredEffects;
};
