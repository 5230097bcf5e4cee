// The player's members that the montage-control, motion and damage-modifier notifies use.
#include "Feature/CombatNotify/Defence/NotifyCounterDamageMultiplier.h"
#include "Feature/Player/CharacterPlayerBase.h"

float ACharacterPlayerBase::CalculateAttackDamage(const FGameplayTagContainer& HitTags, AActor* Target,
                                                  const FHitResult& HitResult) const
{
    return Super::CalculateAttackDamage(HitTags, Target, HitResult) *
           UNotifyCounterDamageMultiplier::FindDamageMultiplier(*this, HitTags);
}
