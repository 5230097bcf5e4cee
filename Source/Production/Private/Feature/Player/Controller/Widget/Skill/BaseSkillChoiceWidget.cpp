/*
 * Gives skill choice cards their shared base: the card carries its choice data in Info, and Select
 * broadcasts the tag of the skill it holds.
 */
#include "Feature/Player/Controller/Widget/Skill/BaseSkillChoiceWidget.h"

#include "Feature/Skill/SkillInfo.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SkillChoiceData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bNew, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOwned, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PickCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxPickThreshold, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UBaseSkillChoiceWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Info, CPF_Transient);
    REFLECT_FUNCTION(Class, GetInfo, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Select, {}, FUNC_BlueprintCallable);
}

FGameplayTag UBaseSkillChoiceWidget::GetSkillTag() const
{
    // A card without a skill yields an empty tag, so callers should test the tag's validity.
    return Info.SkillInfo ? Info.SkillInfo->GetSkillTag() : FGameplayTag();
}

void UBaseSkillChoiceWidget::Select()
{
    // Selecting an empty card broadcasts nothing, so listeners do not receive an empty tag from
    // it.
    if (Info.SkillInfo)
    {
        OnSkillChoiceSelect.Broadcast(Info.SkillInfo->GetSkillTag());
    }
}
