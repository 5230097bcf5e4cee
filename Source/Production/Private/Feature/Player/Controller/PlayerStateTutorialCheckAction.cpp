/*
 * Passes a tutorial check while the player's current state type equals the editable
 * RequirePlayerState exactly; with no player found, the check fails.
 */
#include "Feature/Player/Controller/PlayerStateTutorialCheckAction.h"

#include "TutorialCheckPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerStateTutorialCheckAction, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RequirePlayerState, CPF_Edit | CPF_BlueprintVisible);
}

bool UPlayerStateTutorialCheckAction::IsCheckPassed() const
{
    const ACharacterPlayerBase* Player = FindTutorialCheckPlayer(*this);
    return Player && Player->GetCurrentStateType() == RequirePlayerState;
}
