// The player's members that the montage-control, motion and damage-modifier notifies use.
#include "Feature/CombatNotify/Defence/NotifyCounterDamageMultiplier.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"

void ACharacterPlayerBase::SetActorAndDesireMovementRotation(const FRotator& Rotation)
{
    SetActorRotation(Rotation);
    if (DesiredMovementComp)
    {
        DesiredMovementComp->DesiredMovementRotation = Rotation;
        DesiredMovementComp->DesiredMovementRotationDelta = Rotation;
    }
}

float ACharacterPlayerBase::CalculateAttackDamage(const FGameplayTagContainer& HitTags, AActor* Target,
                                                  const FHitResult& HitResult) const
{
    return Super::CalculateAttackDamage(HitTags, Target, HitResult) *
           UNotifyCounterDamageMultiplier::FindDamageMultiplier(*this, HitTags);
}
