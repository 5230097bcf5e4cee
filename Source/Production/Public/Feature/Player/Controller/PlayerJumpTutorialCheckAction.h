// UPlayerJumpTutorialCheckAction: passes while the first player character jumps.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"

class PRODUCTION_API UPlayerJumpTutorialCheckAction : public UTutorialCheckActionBase
{
    DECLARE_CLASS(UPlayerJumpTutorialCheckAction, UTutorialCheckActionBase)
public:
    bool IsCheckPassed() const override;
};
