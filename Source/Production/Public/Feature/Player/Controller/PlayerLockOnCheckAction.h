// UPlayerLockOnCheckAction: passes while the first player character holds a lock-on target.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"

class PRODUCTION_API UPlayerLockOnCheckAction : public UTutorialCheckActionBase
{
    DECLARE_CLASS(UPlayerLockOnCheckAction, UTutorialCheckActionBase)
public:
    bool IsCheckPassed() const override;
};
