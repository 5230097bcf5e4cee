/*
 * Passes a tutorial check while the player character reports that it is jumping; with no player
 * found, it fails.
 */
#include "Feature/Player/Controller/PlayerJumpTutorialCheckAction.h"

#include "TutorialCheckPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerJumpTutorialCheckAction, "/Script/Production") {}

bool UPlayerJumpTutorialCheckAction::IsCheckPassed() const
{
    const ACharacterPlayerBase* Player = FindTutorialCheckPlayer(*this);
    return Player && Player->IsJumping();
}
