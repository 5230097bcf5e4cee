// UPlayerSprintTutorialCheckAction: passes while the first player character sprints.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"

class PRODUCTION_API UPlayerSprintTutorialCheckAction : public UTutorialCheckActionBase
{
    DECLARE_CLASS(UPlayerSprintTutorialCheckAction, UTutorialCheckActionBase)
public:
    bool IsCheckPassed() const override;
};
