#include "Feature/Tutorial/TutorialSkillMenuUI.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UTutorialSkillMenuUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnTutorialSkillMenuUIClosed, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, OnTutorialComplete, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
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
    OnTutorialSkillMenuUIClosed.Broadcast();
}
