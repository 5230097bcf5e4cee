#include "Feature/TimeEffect/WitchTimeSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWitchTimeSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, Get, {"ContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, RegisterIgnoreWitchTime, {"InNiagaraComponent", "bAttached"},
                     FUNC_BlueprintCallable);
}

UWitchTimeSubsystem* UWitchTimeSubsystem::Get(const UObject* ContextObject)
{
    if (!ContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(ContextObject, EGetWorldErrorMode::ReturnNull)
                : ContextObject->GetWorld();
    return UWorld::GetSubsystem<UWitchTimeSubsystem>(World);
}

bool UWitchTimeSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableWitchTimeManager);
}

void UWitchTimeSubsystem::RegisterIgnoreWitchTime(UNiagaraComponent* InNiagaraComponent, bool bAttached)
{
    IgnoredEffects.Add({InNiagaraComponent, bAttached});
}

namespace
{
// Lets an effect keep normal speed during witch time when asked and the world has witch time.
void ApplyWitchTimeOptOut(UNiagaraComponent* Component, const UObject* WorldContextObject,
                          bool bIgnoreWitchTime, bool bAttached)
{
    if (!bIgnoreWitchTime || !Component)
    {
        return;
    }
    if (UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(WorldContextObject))
    {
        WitchTime->RegisterIgnoreWitchTime(Component, bAttached);
    }
}
} // namespace

UNiagaraComponent* UWitchTimeSubsystem::SpawnCustomSystemAtLocation(
    const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location, FRotator Rotation,
    FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck,
    bool bIgnoreWitchTime)
{
    UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
        WorldContextObject, SystemTemplate, Location, Rotation, Scale, bAutoDestroy, bAutoActivate,
        PoolingMethod, bPreCullCheck);
    ApplyWitchTimeOptOut(Component, WorldContextObject, bIgnoreWitchTime, false);
    return Component;
}

UNiagaraComponent* UWitchTimeSubsystem::SpawnCustomSystemAttached(
    UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
    FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy,
    bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime)
{
    UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAttached(
        SystemTemplate, AttachToComponent, AttachPointName, Location, Rotation, LocationType, bAutoDestroy,
        bAutoActivate, PoolingMethod, bPreCullCheck);
    ApplyWitchTimeOptOut(Component, AttachToComponent, bIgnoreWitchTime, true);
    return Component;
}
