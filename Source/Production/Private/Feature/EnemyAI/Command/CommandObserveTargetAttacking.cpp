/*
 * Defines a command for observing a target's attack, together with the condition objects that
 * judge a hit. The command owns one condition, and calling Evaluate on it picks the test by the
 * type of the condition.
 */
#include "Feature/EnemyAI/Command/CommandObserveTargetAttacking.h"

#include "Animation/AnimMontage.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USubCommandAttackingConditionBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(USubCommandAttackingConditionHitTag, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitTag, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCommandObserveTargetAttacking, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, StartSection, Edit);
    REFLECT_PROPERTY(Class, SubCommandAttackingCondition, Edit | CPF_InstancedReference);
}

// The base accepts no hit, so a condition type that forgets to override this never passes.
bool USubCommandAttackingConditionBase::Evaluate(const FHitResult& HitResult,
                                                 const DamageProperty& DamageProperty) const
{
    (void)HitResult;
    (void)DamageProperty;
    return false;
}

bool USubCommandAttackingConditionHitTag::Evaluate(const FHitResult& HitResult,
                                                   const DamageProperty& DamageProperty) const
{
    (void)HitResult;
    // The match is exact: with HitTag set to A.B, a hit tagged only A.B.C does not count. An unset
    // tag fails before the lookup.
    return HitTag.IsValid() && DamageProperty.HitTags.HasTagExact(HitTag);
}
