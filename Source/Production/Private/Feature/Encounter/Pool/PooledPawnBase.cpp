/*
 * Applies APooledActorBase::SetEffectsSolo to a pooled pawn once the parent's BeginPlay has run.
 */
#include "Feature/Encounter/Pool/PooledPawnBase.h"

#include "Feature/Projectile/PooledActorBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APooledPawnBase, "/Script/Production") {}

void APooledPawnBase::BeginPlay()
{
    Super::BeginPlay();
    APooledActorBase::SetEffectsSolo(*this);
}
