/*
 * Spawns particle components at a place in the world or attached to another component, and hands
 * finished ones back to the world's pool. Both spawn calls check their inputs, get a component
 * from MakeComponent, place it and only then activate it. They return null if the template, the
 * world or the owning actor is missing, so callers must check the result.
 */
#include "NiagaraFunctionLibrary.h"

#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "NiagaraSystem.h"
#include "NiagaraWorldPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNiagaraFunctionLibrary, "/Script/Niagara") {}

namespace
{
// A pooled component of the system from the world's pool, or a new one owned by Owner.
UNiagaraComponent* MakeComponent(UWorld* World, AActor* Owner, UNiagaraSystem* System,
                                 ENCPoolMethod PoolingMethod)
{
    UNiagaraWorldPool* Pool = World->GetSubsystem<UNiagaraWorldPool>();
    // With pooling off, or in a world without a pool, this is null and a new component is made
    // below.
    UNiagaraComponent* Component =
        PoolingMethod != ENCPoolMethod::None && Pool ? Pool->Take(System) : nullptr;
    if (Component && Component->GetOwner() != Owner)
    {
        // A pooled component stays with the actor it was made for; a spawn for another owner
        // makes its own.
        Pool->Give(Component);
        Component = nullptr;
    }
    if (!Component)
    {
        Component = NewObject<UNiagaraComponent>(Owner);
        if (!Component)
        {
            return nullptr;
        }
        // The constructor turns this on. It goes off before registration so that the effect does
        // not start before it has an asset and a position; the spawn functions activate it.
        Component->bAutoActivate = false;
        Component->RegisterComponent();
    }
    Component->SetAsset(System);
    Component->PoolingMethod = PoolingMethod;
    // A reused component may still carry the dilation of its last use.
    Component->SetCustomTimeDilation(1.0f);
    return Component;
}
} // namespace

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAtLocation(
    const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location, FRotator Rotation,
    FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck)
{
    (void)bPreCullCheck;
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    AWorldSettings* Settings = World ? World->GetWorldSettings(false, false) : nullptr;
    if (!SystemTemplate || !Settings)
    {
        return nullptr;
    }
    // The world settings actor owns every effect placed by location, so a pooled one fits any
    // later spawn of this kind in the same world.
    UNiagaraComponent* Component = MakeComponent(World, Settings, SystemTemplate, PoolingMethod);
    if (!Component)
    {
        return nullptr;
    }
    Component->SetWorldLocationAndRotation(Location, Rotation);
    Component->SetWorldScale3D(Scale);
    Component->SetAutoDestroy(bAutoDestroy);
    if (bAutoActivate)
    {
        // The reset makes a component start from age 0 even if it is still marked active.
        Component->Activate(true);
    }
    return Component;
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAttached(
    UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
    FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy,
    bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck)
{
    (void)bPreCullCheck;
    // The effect belongs to the actor it is attached to, so a pooled one is reused only on that
    // same actor.
    AActor* Owner = AttachToComponent ? AttachToComponent->GetOwner() : nullptr;
    UWorld* World = AttachToComponent ? AttachToComponent->GetWorld() : nullptr;
    if (!SystemTemplate || !Owner || !World)
    {
        return nullptr;
    }
    UNiagaraComponent* Component = MakeComponent(World, Owner, SystemTemplate, PoolingMethod);
    if (!Component)
    {
        return nullptr;
    }
    AttachWithLocationType(Component, AttachToComponent, AttachPointName, Location, Rotation, LocationType);
    Component->SetAutoDestroy(bAutoDestroy);
    if (bAutoActivate)
    {
        Component->Activate(true);
    }
    return Component;
}

int32 UNiagaraFunctionLibrary::GetNumPooledComponents(const UWorld* World)
{
    const UNiagaraWorldPool* Pool = World ? World->GetSubsystem<UNiagaraWorldPool>() : nullptr;
    return Pool ? Pool->GetNumResting() : 0;
}

void UNiagaraFunctionLibrary::ReturnToWorldPool(UNiagaraComponent* Component)
{
    UWorld* World = Component ? Component->GetWorld() : nullptr;
    UNiagaraWorldPool* Pool = World ? World->GetSubsystem<UNiagaraWorldPool>() : nullptr;
    // Also covers a null component. Without a pool the component is left as it is.
    if (!Pool)
    {
        return;
    }
    if (Component->IsActive())
    {
        Component->DeactivateImmediate();
    }
    Pool->Give(Component);
}
