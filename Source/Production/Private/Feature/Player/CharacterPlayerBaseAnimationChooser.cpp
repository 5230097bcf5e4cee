#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"

#include <cmath>

UAnimMontageInfo* ACharacterPlayerBase::NextLightAttackAnimation(ELightAttackType LightAttackType) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateLightAttack(LightAttackType)
                                     : nullptr;
}

float ACharacterPlayerBase::CalculateIncomingDamage(const DamageProperty& Damage) const
{
    return Damage.bIsRawHitPointDamage ? Damage.AttackDamage : std::floor(Damage.AttackDamage);
}

bool ACharacterPlayerBase::CheckPreventFatalDamage(float Damage) const
{
    (void)Damage;
    return false;
}
