// UBTTTurnToAttackingTarget: turns the enemy towards its attacking target. It sends its instanced
// command, with its settings copied in, through the enemy's command event (OnExecuteCommand) and
// waits for the command's two events; each sets its own completion flag.
//
// Rules a caller must know:
// - The start fails without the command or without an enemy pawn (the only pawn that takes commands).
// - Fails once the turn has failed, else succeeds once it has finished (a failure seen in the same
//   tick as the finish wins).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class UCommandTurnToAttackingTarget;

class PRODUCTION_API UBTTTurnToAttackingTarget : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTTurnToAttackingTarget, UBTTaskNodeBase)
public:
    UBTTTurnToAttackingTarget();

    bool bSpecificWithGameplayTag = false;
    FGameplayTag AnimationTag;
    bool bUseCustomAngles = false;
    float AngleFrontLeft = -45.0f;
    float AngleFrontRight = 45.0f;
    float AngleBackLeft = -135.0f;
    float AngleBackRight = 135.0f;
    bool bShowAngleDebug = false;
    UCommandTurnToAttackingTarget* TurnToAttackingTargetCommand = nullptr;

    bool HasTurnFailed() const { return bTurnFailed; }
    bool HasTurnFinished() const { return bTurnFinished; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    void UnbindCommand();

    bool bTurnFailed = false;
    bool bTurnFinished = false;
    FDelegateHandle TurnFailedHandle;
    FDelegateHandle TurnFinishedHandle;
};
