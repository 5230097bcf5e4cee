// UAITask_MoveTo: moves its AI controller to a location or actor and reports how the move ended.
// The move starts when the task activates; the task ends with the move (OnMoveFinished with the
// result) or when it fails to start (OnRequestFailed). Cancelling a running move stops it.
#pragma once

#include "AITypes.h"
#include "Delegates/Delegate.h"
#include "Tasks/AITask.h"

DECLARE_MULTICAST_DELEGATE_TwoParams(FMoveTaskCompletedSignature, EPathFollowingResult::Type, AAIController*);
DECLARE_MULTICAST_DELEGATE(FGenericGameplayTaskDelegate);

class AIMODULE_API UAITask_MoveTo : public UAITask
{
    DECLARE_CLASS(UAITask_MoveTo, UAITask)
public:
    FMoveTaskCompletedSignature OnMoveFinished;
    FGenericGameplayTaskDelegate OnRequestFailed;

    static UAITask_MoveTo* AIMoveTo(AAIController* Controller, FVector GoalLocation,
                                    AActor* GoalActor = nullptr, float AcceptanceRadius = -1.0f,
                                    bool bUsePathfinding = true, bool bAllowPartialPath = true);

    void SetUp(AAIController* Controller, const FAIMoveRequest& InMoveRequest);
    EPathFollowingResult::Type GetMoveResult() const { return MoveResult; }
    bool WasMoveSuccessful() const { return MoveResult == EPathFollowingResult::Success; }
    FAIRequestID GetMoveRequestID() const { return MoveRequestID; }
    const FAIMoveRequest& GetMoveRequest() const { return MoveRequest; }

protected:
    void Activate() override;
    void OnDestroy(bool bInOwnerFinished) override;
    void FinishMoveTask(EPathFollowingResult::Type InResult);

private:
    FAIMoveRequest MoveRequest;
    FAIRequestID MoveRequestID;
    EPathFollowingResult::Type MoveResult = EPathFollowingResult::Invalid;
    FDelegateHandle FinishedHandle;
};
