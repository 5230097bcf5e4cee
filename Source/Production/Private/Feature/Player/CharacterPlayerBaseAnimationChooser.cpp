/*
 * Asks the animation chooser component for the next light attack or quick shot, and answers null
 * when the player has no chooser.
 */
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

UAnimMontageInfo* ACharacterPlayerBase::NextLightAttackAnimation(ELightAttackType LightAttackType) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateLightAttack(LightAttackType)
                                     : nullptr;
}

// Only Crack and CriticalCrack change the outcome; any other status counts as a normal shot. The
// projectile type is read from the player, not passed by the caller.
UAnimMontageInfo* ACharacterPlayerBase::GetQuickShotAnimation(EPlayerQiBarStatus Status, int32 Level) const
{
    if (!AnimationChooserComponent)
    {
        return nullptr;
    }
    // The chooser's outcome: 0 a normal shot, 1 an overheating one, 2 a failed one.
    const int32 Outcome = Status == EPlayerQiBarStatus::Crack           ? 1
                          : Status == EPlayerQiBarStatus::CriticalCrack ? 2
                                                                        : 0;
    return AnimationChooserComponent->EvaluateQuickShotChooser(GetQuickShotProjectileType(), Level, false,
                                                               false, Outcome);
}
