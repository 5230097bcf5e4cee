#include "Feature/Tutorial/TutorialSkillMenuUI.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTutorialSkillMenuUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnTutorialSkillMenuUIClosed, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, CloseMenu, {}, FUNC_BlueprintCallable);
}

void UTutorialSkillMenuUI::CloseMenu()
{
    ReturnToParent(false, 0);
    OnTutorialSkillMenuUIClosed.Broadcast();
}
