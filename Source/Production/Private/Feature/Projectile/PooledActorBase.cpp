/*
 * Makes the actor's Niagara components simulate solo, each in its own instance, by setting the
 * flag on them once the parent's BeginPlay has run.
 */
#include "Feature/Projectile/PooledActorBase.h"

#include "NiagaraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APooledActorBase, "/Script/Production") {}

void APooledActorBase::BeginPlay()
{
    Super::BeginPlay();
    SetEffectsSolo(*this);
}

void APooledActorBase::SetEffectsSolo(AActor& Actor)
{
    for (UActorComponent* Component : Actor.GetComponents())
    {
        if (UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Component))
        {
            Effect->SetForceSolo(true);
        }
    }
}
