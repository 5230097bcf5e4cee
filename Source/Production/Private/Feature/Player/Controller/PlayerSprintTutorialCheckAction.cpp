/*
 * Passes a tutorial check while the player character reports that it is sprinting; with no player
 * found, it fails.
 */
#include "Feature/Player/Controller/PlayerSprintTutorialCheckAction.h"

#include "TutorialCheckPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerSprintTutorialCheckAction, "/Script/Production") {}

bool UPlayerSprintTutorialCheckAction::IsCheckPassed() const
{
    const ACharacterPlayerBase* Player = FindTutorialCheckPlayer(*this);
    return Player && Player->IsSprinting();
}
