/*
 * Switches a pooled character on or off as a whole, including its components, and answers whether
 * an object can be pooled. SetPooledActive first applies the new state to the components, then to
 * the actor, and lets the character finish its pool work last.
 */
#include "Feature/Character/CharacterPoolableInterface.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/Actor.h"
#include "NiagaraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterPoolableInterface, "/Script/Production")
{
    Class.Function(TEXT("IsPoolable"), &ICharacterPoolableInterface::IsPoolable, {},
                   FUNC_BlueprintEvent | FUNC_Event | FUNC_BlueprintPure | FUNC_Const);
}

bool ICharacterPoolableInterface::Execute_IsPoolable(const UObject* Object)
{
    // Objects that do not implement the interface count as not poolable. The const_cast serves the
    // type test alone.
    if (!Object || !Cast<ICharacterPoolableInterface>(const_cast<UObject*>(Object)))
    {
        return false;
    }
    return ExecuteInterfaceFunction(Object, TEXT("IsPoolable"), &ICharacterPoolableInterface::IsPoolable);
}

namespace
{
// An effect plays again only when it was set to start by itself; it keeps its own visibility.
void ApplyEffectActiveState(UNiagaraComponent& Effect, bool bActive)
{
    // An active effect without auto-activation goes to the other branch and is stopped, even when
    // the actor is being switched on.
    if (bActive && Effect.bAutoActivate)
    {
        if (!Effect.IsActive())
        {
            Effect.Activate(false);
        }
    }
    else if (Effect.IsActive())
    {
        Effect.Deactivate();
    }
    if (Effect.PrimaryComponentTick.bCanEverTick)
    {
        Effect.SetComponentTickEnabled(bActive);
    }
}

void ApplyActorActiveState(AActor& Actor, bool bActive)
{
    const FName AlwaysHidden(ACharacterBase::PoolAlwaysHiddenTag);
    for (UActorComponent* Component : Actor.GetComponents())
    {
        if (!Component)
        {
            continue;
        }
        if (UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Component))
        {
            ApplyEffectActiveState(*Effect, bActive);
            // Skipping the rest leaves the effect's visibility and physics alone.
            continue;
        }
        // Ticking returns only for components that start with it; others would begin to tick after
        // their first trip through the pool.
        Component->SetComponentTickEnabled(bActive && Component->PrimaryComponentTick.bStartWithTickEnabled);
        if (USkeletalMeshComponent* SkeletalMesh = Cast<USkeletalMeshComponent>(Component))
        {
            SkeletalMesh->bPauseAnims = !bActive;
            // A mesh that has lost its parent is hung back on the root. The root itself is
            // excluded, since it cannot be its own parent.
            if (bActive && !SkeletalMesh->GetAttachParent() && SkeletalMesh != Actor.GetRootComponent())
            {
                SkeletalMesh->SetupAttachment(Actor.GetRootComponent());
            }
        }
        Component->SetActive(bActive);
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
        {
            Primitive->SetPhysicsLinearVelocity(FVector::ZeroVector);
            // Simulation is switched off in both directions, so a ragdoll does not carry over into
            // the next use.
            Primitive->SetSimulatePhysics(false);
            // Tagged components stay hidden even while the character is active.
            Primitive->SetVisibility(bActive && !Primitive->ComponentHasTag(AlwaysHidden));
        }
    }
    Actor.SetActorTickEnabled(bActive);
    Actor.SetActorEnableCollision(bActive);
    Actor.SetActorHiddenInGame(!bActive);
}
} // namespace

void ICharacterPoolableInterface::SetPooledActive(AActor* Character, bool bActive)
{
    if (!Character)
    {
        return;
    }
    ApplyActorActiveState(*Character, bActive);
    ICharacterPoolableInterface* Poolable = Cast<ICharacterPoolableInterface>(Character);
    // Runs only on the way into the pool and only with AI control enabled, once ticking, collision
    // and visibility are already off.
    if (!bActive && Poolable && Poolable->bAIControlEnabled)
    {
        Poolable->HandleEndPool();
    }
}
