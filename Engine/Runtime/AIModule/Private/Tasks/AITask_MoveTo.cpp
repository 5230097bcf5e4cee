/*
 * Runs a single AI move as a task and reports how it ended. AIMoveTo builds the request and SetUp
 * stores it, but nothing moves until Activate hands it to the controller. A move that is refused
 * or already at its goal goes straight to FinishMoveTask, while a started one waits for the
 * path-following component's OnRequestFinished. OnDestroy drops that binding and stops the move if
 * it is still under way.
 */
#include "Tasks/AITask_MoveTo.h"

#include "AIController.h"
#include "Navigation/PathFollowingComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAITask_MoveTo, "/Script/AIModule")
{
    REFLECT_FUNCTION(Class, GetMoveResult);
    REFLECT_FUNCTION(Class, WasMoveSuccessful);
}

UAITask_MoveTo* UAITask_MoveTo::AIMoveTo(AAIController* Controller, FVector GoalLocation, AActor* GoalActor,
                                         float AcceptanceRadius, bool bUsePathfinding, bool bAllowPartialPath)
{
    if (!Controller)
    {
        return nullptr;
    }
    auto* Task = NewAITask<UAITask_MoveTo>(*Controller, EAITaskPriority::High);
    FAIMoveRequest Request;
    // A goal actor takes precedence: when one is given, GoalLocation is ignored.
    if (GoalActor)
    {
        Request.SetGoalActor(GoalActor);
    }
    else
    {
        Request.SetGoalLocation(GoalLocation);
    }
    Request.SetAcceptanceRadius(AcceptanceRadius)
        .SetUsePathfinding(bUsePathfinding)
        .SetAllowPartialPath(bAllowPartialPath);
    Task->SetUp(Controller, Request);
    return Task;
}

void UAITask_MoveTo::SetUp(AAIController* Controller, const FAIMoveRequest& InMoveRequest)
{
    OwnerController = Controller;
    MoveRequest = InMoveRequest;
}

void UAITask_MoveTo::Activate()
{
    // The request is tested here because it holds its goal actor weakly, so the actor may have
    // gone since AIMoveTo built it.
    if (!OwnerController || !MoveRequest.IsValid())
    {
        OnRequestFailed.Broadcast();
        FinishMoveTask(EPathFollowingResult::Invalid);
        return;
    }
    const FPathFollowingRequestResult Result = OwnerController->MoveTo(MoveRequest);
    switch (Result.Code)
    {
    case EPathFollowingRequestResult::AlreadyAtGoal:
        FinishMoveTask(EPathFollowingResult::Success);
        return;
    case EPathFollowingRequestResult::Failed:
        OnRequestFailed.Broadcast();
        FinishMoveTask(EPathFollowingResult::Invalid);
        return;
    case EPathFollowingRequestResult::RequestSuccessful:
        break;
    }
    MoveRequestID = Result.MoveId;
    if (UPathFollowingComponent* PathFollowing = OwnerController->GetPathFollowingComponent())
    {
        FinishedHandle = PathFollowing->OnRequestFinished.AddWeakLambda(
            this,
            [this](FAIRequestID RequestID, const FPathFollowingResult& MoveResultInfo)
            {
                // The delegate belongs to the component, not to this move, so the id picks out the
                // right one: with MoveRequestID 7, the end of request 6 is ignored.
                if (RequestID == MoveRequestID && IsActive())
                {
                    FinishMoveTask(MoveResultInfo.Code);
                }
            });
    }
}

void UAITask_MoveTo::FinishMoveTask(EPathFollowingResult::Type InResult)
{
    MoveResult = InResult;
    EndTask();
    OnMoveFinished.Broadcast(InResult, OwnerController);
}

void UAITask_MoveTo::OnDestroy(bool bInOwnerFinished)
{
    Super::OnDestroy(bInOwnerFinished);
    UPathFollowingComponent* PathFollowing =
        OwnerController ? OwnerController->GetPathFollowingComponent() : nullptr;
    if (!PathFollowing)
    {
        return;
    }
    // Unbinding comes before AbortMove so that the abort cannot call back into this ending task.
    PathFollowing->OnRequestFinished.Remove(FinishedHandle);
    // Comparing ids protects a newer move: if another request has replaced this one, it is left
    // running.
    if (MoveRequestID.IsValid() && PathFollowing->GetCurrentRequestId() == MoveRequestID &&
        PathFollowing->GetStatus() != EPathFollowingStatus::Idle)
    {
        MoveResult = EPathFollowingResult::Aborted;
        PathFollowing->AbortMove(FPathFollowingResultFlags::OwnerFinished, MoveRequestID);
    }
}
