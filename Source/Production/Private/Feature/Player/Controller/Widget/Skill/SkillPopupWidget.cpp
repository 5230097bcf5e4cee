/*
 * Hands a skill popup's opening, with its tag and level, to a script handler, and falls back to
 * the native implementation when the dispatch reports none.
 */
#include "Feature/Player/Controller/Widget/Skill/SkillPopupWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillPopupWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnOpenSkillPopupEvent, {"SkillTag", "SkillLevel"},
                     FUNC_BlueprintEvent | FUNC_Event);
}

void USkillPopupWidget::OnOpenSkillPopupEvent(FGameplayTag SkillTag, int32 SkillLevel)
{
    if (DispatchScriptEvent(this, TEXT("OnOpenSkillPopupEvent"), SkillTag, SkillLevel))
    {
        return;
    }
    OnOpenSkillPopupEvent_Implementation(SkillTag, SkillLevel);
}
