// The player character's defence: the block count, the perfect-dodge check, the chooser answers
// of the guard and dodge states and the montage-end reset they use.
#include "Animation/AnimMontageInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"

// Returns true while more blocks may follow. With a limit of 3 and an amount of 1, the first two
// calls return true, the third counts but returns false, and a fourth changes nothing, not even
// the timer.
bool ACharacterPlayerBase::IncreaseBlockCountInARow(int32 Amount)
{
    // With the charm the limit is 1, so the first counted block already returns false.
    const int32 Limit =
        IsPassiveSkillTagNameActive(FName(DeflectMasterCharm)) ? 1 : IronGuardProperties.MaxBlockCount;
    if (BlockCountInARow >= Limit)
    {
        return false;
    }
    BlockCountInARow += Amount;
    // Each counted block starts the full delay again, so the count lasts as long as blocks keep
    // coming in time.
    BlockCountResetTimer = IronGuardProperties.BlockCountResetDelay;
    return BlockCountInARow < Limit;
}

EPlayerDodgeCount ACharacterPlayerBase::GetDodgeStep() const
{
    // The range check comes before the cast, so a step past Dodge3 reads as None and not as an
    // undefined enum value.
    return DodgeStep <= static_cast<uint8>(EPlayerDodgeCount::Dodge3)
               ? static_cast<EPlayerDodgeCount>(DodgeStep)
               : EPlayerDodgeCount::None;
}

bool ACharacterPlayerBase::CanPerfectDodge(const DamageProperty& Damage, ESimpleDirection& OutWindowType,
                                           bool& bOutDodgedIntoAttack) const
{
    // Cleared before the early return, so the caller never reads a stale value.
    bOutDodgedIntoAttack = false;
    if (!PerfectDodgeCollisionComp)
    {
        return false;
    }
    const bool bShadow = IsPassiveSkillTagNameActive(FName(PerfectDodgeShadowCharm));
    return PerfectDodgeCollisionComp->CanPerfectDodge(Damage, DodgeStep, bShadow, OutWindowType,
                                                      bOutDodgedIntoAttack);
}

UAnimMontageInfo* ACharacterPlayerBase::GetDefensiveAnimation(EDefensiveType DefensiveType,
                                                              const DamageProperty& Damage) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateDefensive(DefensiveType, Damage)
                                     : nullptr;
}

UAnimMontageInfo* ACharacterPlayerBase::GetDodgeAnimation(ESimpleDirection Direction) const
{
    return AnimationChooserComponent
               ? AnimationChooserComponent->EvaluateDodge(Direction, GetDodgeStep(), false)
               : nullptr;
}

UAnimMontageInfo* ACharacterPlayerBase::GetPerfectDodgeAnimation(ESimpleDirection Direction) const
{
    // A perfect dodge passes None, so its animation does not depend on the dodge step.
    return AnimationChooserComponent
               ? AnimationChooserComponent->EvaluateDodge(Direction, EPlayerDodgeCount::None, true)
               : nullptr;
}

void ACharacterPlayerBase::ResetMontageEndDelegate(UAnimMontage* Montage)
{
    USkeletalMeshComponent* MeshComponent = GetMesh();
    UAnimInstanceCharacterBase* AnimInstance =
        MeshComponent ? Cast<UAnimInstanceCharacterBase>(MeshComponent->GetAnimInstance()) : nullptr;
    if (!AnimInstance)
    {
        return;
    }
    for (FAnimMontageInstance* Instance : AnimInstance->GetMontageInstances())
    {
        // A null montage matches every instance; otherwise only instances of that montage are
        // touched.
        if (Instance && (!Montage || Instance->Montage == Montage))
        {
            // The montage plays on; only its end callback is dropped, so it can no longer call
            // back into a state that has moved on.
            Instance->OnMontageEnded.Unbind();
        }
    }
}
