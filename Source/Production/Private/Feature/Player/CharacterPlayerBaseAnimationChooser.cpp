#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

UAnimMontageInfo* ACharacterPlayerBase::NextLightAttackAnimation(ELightAttackType LightAttackType) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateLightAttack(LightAttackType)
                                     : nullptr;
}

void ACharacterPlayerBase::AddQiByEnemyDead()
{
    if (AdditionalQiByKilling > 0)
    {
        Qi.Value = FMath::Min(Qi.Value + AdditionalQiByKilling, Qi.MaxValue);
    }
}
