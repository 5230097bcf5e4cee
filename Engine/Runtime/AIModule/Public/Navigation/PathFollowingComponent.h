// UPathFollowingComponent: moves its AI controller's pawn along a path. Each tick the pawn is
// steered towards the next path point at its movement component's speed (RequestDirectMove on a
// character; a direct swept move otherwise); the move ends with Success once the pawn is within
// the acceptance radius of the goal, plus the agent's radius and a goal actor's radius (a pawn's
// capsule) each when the request says so (a goal location adds nothing).
//
// Rules a caller must know:
// - RequestMove replaces a running move (which ends Aborted with the NewRequest flag) and answers
//   the new request id. Pause keeps the request; Resume goes on.
// - A goal actor that moves more than its acceptance radius, or a rebuild of the navigation mesh,
//   makes the component find a new path; when none is found the brain gets "RepathFailed" and
//   the move ends Aborted with the InvalidPath flag.
// - A pawn that makes no progress for BlockDetectionInterval ends the move Blocked.
// - OnRequestFinished is broadcast, and the brain gets "MoveFinished", when a move ends.
#pragma once

#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"

class AAIController;
class APawn;

DECLARE_MULTICAST_DELEGATE_TwoParams(FPathFollowingRequestFinished, FAIRequestID,
                                     const FPathFollowingResult&);

class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
    DECLARE_CLASS(UPathFollowingComponent, UActorComponent)
public:
    UPathFollowingComponent();

    float DefaultAcceptanceRadius = 50.0f;
    float BlockDetectionDistance = 10.0f;
    float BlockDetectionInterval = 1.0f;
    // A path point counts as passed within this distance.
    float PathPointReachRadius = 20.0f;

    FPathFollowingRequestFinished OnRequestFinished;

    // Moves along Points (from the pawn to the goal); answers the request id (invalid when the
    // points are empty).
    FAIRequestID RequestMove(const FAIMoveRequest& Request, const TArray<FVector>& Points,
                             bool bPartialPath = false);
    void AbortMove(FPathFollowingResultFlags::Type AbortFlags,
                   FAIRequestID RequestID = FAIRequestID::AnyRequest);
    void PauseMove(FAIRequestID RequestID = FAIRequestID::AnyRequest);
    void ResumeMove(FAIRequestID RequestID = FAIRequestID::AnyRequest);

    EPathFollowingStatus::Type GetStatus() const { return Status; }
    FAIRequestID GetCurrentRequestId() const { return CurrentRequestId; }
    // The horizontal direction towards the next path point (zero when idle).
    FVector GetCurrentDirection() const;
    const TArray<FVector>& GetPathPoints() const { return Path; }
    bool IsPartialPath() const { return bPartial; }
    int32 GetRepathCount() const { return RepathCount; }
    // Whether the pawn is within the acceptance radius of the goal of Request.
    bool HasReached(const FAIMoveRequest& Request) const;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    // The horizontal direction the pawn is steered in this tick (crowd agents bend it).
    virtual FVector AdjustMoveDirection(const FVector& PathDirection) const { return PathDirection; }
    void OnPathFinished(const FPathFollowingResult& Result);
    bool Repath();
    AAIController* GetController() const;
    APawn* GetPawn() const;
    float AcceptanceRadius() const;

    EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
    FAIRequestID CurrentRequestId;
    FAIMoveRequest CurrentRequest;
    TArray<FVector> Path;
    int32 NextPoint = 0;
    bool bPartial = false;
    FVector GoalLocationAtPath = FVector::ZeroVector;
    FVector LastProgressLocation = FVector::ZeroVector;
    float TimeWithoutProgress = 0.0f;
    int32 RepathCount = 0;
    bool bRepathRequested = false;
    uint32 NextRequestId = 1;
    FDelegateHandle NavigationRebuiltHandle;
};
