// UCommandTurnToAttackingTarget: tells an enemy to turn towards its attacking target, with the
// turn settings of the task that sends it. The enemy's turn state raises one of its two events:
// finished (the target already lies ahead, or the turn montage has played) or failed (no target,
// or no turn montage for the direction).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "GameplayTagContainer.h"

DECLARE_MULTICAST_DELEGATE(FOnTurnToAttackingTargetEvent);

class PRODUCTION_API UCommandTurnToAttackingTarget : public UCommandBase
{
    DECLARE_CLASS(UCommandTurnToAttackingTarget, UCommandBase)
public:
    bool bSpecificWithGameplayTag = false;
    FGameplayTag AnimationTag;
    bool bUseCustomAngles = false;
    float AngleFrontLeft = -45.0f;
    float AngleFrontRight = 45.0f;
    float AngleBackLeft = -135.0f;
    float AngleBackRight = 135.0f;
    bool bShowAngleDebug = false;

    FOnTurnToAttackingTargetEvent OnTurnFinished;
    FOnTurnToAttackingTargetEvent OnTurnFailed;
};
