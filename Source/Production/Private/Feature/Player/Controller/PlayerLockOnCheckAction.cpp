/*
 * Passes a tutorial check while the player character has a locking target; with no player found,
 * it fails.
 */
#include "Feature/Player/Controller/PlayerLockOnCheckAction.h"

#include "TutorialCheckPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerLockOnCheckAction, "/Script/Production") {}

bool UPlayerLockOnCheckAction::IsCheckPassed() const
{
    const ACharacterPlayerBase* Player = FindTutorialCheckPlayer(*this);
    return Player && Player->HasLockingTarget();
}
