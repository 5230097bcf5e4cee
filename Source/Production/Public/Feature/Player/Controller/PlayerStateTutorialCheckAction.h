// UPlayerStateTutorialCheckAction: passes while the first player character's current state is of
// RequirePlayerState.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"

class PRODUCTION_API UPlayerStateTutorialCheckAction : public UTutorialCheckActionBase
{
    DECLARE_CLASS(UPlayerStateTutorialCheckAction, UTutorialCheckActionBase)
public:
    EFSMPlayerStateType RequirePlayerState = EFSMPlayerStateType::Idle;
    bool IsCheckPassed() const override;
};
