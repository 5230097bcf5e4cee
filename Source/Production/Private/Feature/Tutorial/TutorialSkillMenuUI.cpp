/*
 * Passes the steps of a skill menu lesson on to script and announces when the lesson closes. Each
 * step method forwards its own name to DispatchScriptEvent, so method, reflected entry and string
 * have to keep the same spelling. OnTutorialComplete is the one step with a native fallback, which
 * broadcasts OnTutorialSkillMenuUIClosed.
 */
#include "Feature/Tutorial/TutorialSkillMenuUI.h"

#include "Data/DataTable.h"
#include "Feature/Tutorial/Widget/WidgetTutorialInfoBox.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UTutorialSkillMenuUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnTutorialSkillMenuUIClosed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, InfoBoxTextDataTable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialInfoBoxArray, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTutorialComplete, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
    // The steps share these flags. They lack the FUNC_Event that OnTutorialComplete carries, and
    // their dispatch result is ignored because they have no native body to fall back on.
    constexpr EFunctionFlags LessonStep = FUNC_BlueprintCallable | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, OnOpenPassiveSkillTreeUI, {}, LessonStep);
    REFLECT_FUNCTION(Class, OnSelectPassiveSkillTreeUI, {}, LessonStep);
    REFLECT_FUNCTION(Class, OnLearnPassiveSkillTreeUI, {}, LessonStep);
    REFLECT_FUNCTION(Class, OnSwitchedToEquipSkillUI, {}, LessonStep);
    REFLECT_FUNCTION(Class, OnSelectEquipSkillIconUI, {}, LessonStep);
    REFLECT_FUNCTION(Class, OnFinishedEquipSkillIconUI, {}, LessonStep);
}

void UTutorialSkillMenuUI::OnTutorialComplete()
{
    if (!DispatchScriptEvent(this, TEXT("OnTutorialComplete")))
    {
        OnTutorialComplete_Implementation();
    }
}

void UTutorialSkillMenuUI::OnTutorialComplete_Implementation()
{
    // Runs from OnTutorialComplete only when the dispatch reports false. A script that handles the
    // event therefore takes over this broadcast as well.
    OnTutorialSkillMenuUIClosed.Broadcast();
}

void UTutorialSkillMenuUI::OnOpenPassiveSkillTreeUI()
{
    DispatchScriptEvent(this, TEXT("OnOpenPassiveSkillTreeUI"));
}

void UTutorialSkillMenuUI::OnSelectPassiveSkillTreeUI()
{
    DispatchScriptEvent(this, TEXT("OnSelectPassiveSkillTreeUI"));
}

void UTutorialSkillMenuUI::OnLearnPassiveSkillTreeUI()
{
    DispatchScriptEvent(this, TEXT("OnLearnPassiveSkillTreeUI"));
}

void UTutorialSkillMenuUI::OnSwitchedToEquipSkillUI()
{
    DispatchScriptEvent(this, TEXT("OnSwitchedToEquipSkillUI"));
}

void UTutorialSkillMenuUI::OnSelectEquipSkillIconUI()
{
    DispatchScriptEvent(this, TEXT("OnSelectEquipSkillIconUI"));
}

void UTutorialSkillMenuUI::OnFinishedEquipSkillIconUI()
{
    DispatchScriptEvent(this, TEXT("OnFinishedEquipSkillIconUI"));
}
