#include "Feature/Tutorial/TutorialLevelManager.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETutorialState, "/Script/Production")
{
    Enum.Value(ETutorialState::None, "None");
    Enum.Value(ETutorialState::TutorialDescription, "TutorialDescription");
    Enum.Value(ETutorialState::TutorialPractice, "TutorialPractice");
    Enum.Value(ETutorialState::TutorialSuccess, "TutorialSuccess");
    Enum.Value(ETutorialState::Wait, "Wait");
}

IMPLEMENT_CLASS(ATutorialLevelManager, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetLastTutorialState, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
