#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

UAnimMontageInfo* ACharacterPlayerBase::NextLightAttackAnimation(ELightAttackType LightAttackType) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateLightAttack(LightAttackType)
                                     : nullptr;
}
