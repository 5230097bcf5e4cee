/*
 * Describes ignite skills as data: a skill holds a list of levels, and a level holds its normal
 * montages plus an optional second set guarded by a condition object. ChooseMontages asks that
 * condition for the given character and picks the set.
 */
#include "Feature/Skill/IgniteSkillInfo.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterBase.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UIgniteSkillExtraConditionBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, CheckCondition, {"Character"}, FUNC_BlueprintCallable);
}

IMPLEMENT_STRUCT(IgniteSkillMontages, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FinisherMontages, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(IgniteSkillLevelInfo, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Montages, Edit);
    REFLECT_PROPERTY(Struct, bHasExtraConditionMontage, Edit);
    // Instanced, so a level owns its checker object together with that object's settings.
    REFLECT_PROPERTY(Struct, ExtraConditionChecker, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, ExtraMontages, Edit);
    REFLECT_PROPERTY(Struct, bCanPerformInAir, Edit);
}

IMPLEMENT_CLASS(UIgniteSkillInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiCost, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEndOnRecoveryIfNoHit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteSkillLevelInfos, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChargeFinisherMaterial, CPF_Edit | CPF_BlueprintVisible);
}

// The base condition is not met; subclasses override this to make the extra montages reachable.
bool UIgniteSkillExtraConditionBase::CheckCondition(ACharacterBase* Character) const
{
    (void)Character;
    return false;
}

const TArray<UAnimMontage*>& IgniteSkillLevelInfo::ChooseMontages(ACharacterBase* Character) const
{
    // The flag and the checker must both be set before the checker is called; otherwise the normal
    // set is used. The result is a reference into this level info, so it must not outlive it.
    const bool bExtra = bHasExtraConditionMontage && ExtraConditionChecker &&
                        ExtraConditionChecker->CheckCondition(Character);
    return bExtra ? ExtraMontages.FinisherMontages : Montages.FinisherMontages;
}
