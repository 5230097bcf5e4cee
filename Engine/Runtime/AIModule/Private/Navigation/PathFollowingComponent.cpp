/*
 * Moves a controller's pawn along a list of path points, one request at a time, switching between
 * Idle, Moving and Paused. RequestMove stores the path, and TickComponent then checks arrival,
 * finds a new path when needed, steers and watches for blocking. Arrival, blocking, failure, abort
 * and replacement all end in OnPathFinished, which returns to Idle before telling listeners and
 * the controller.
 */
#include "Navigation/PathFollowingComponent.h"

#include "AIController.h"
#include "BrainComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPathFollowingComponent, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, DefaultAcceptanceRadius);
    REFLECT_PROPERTY(Class, BlockDetectionDistance);
    REFLECT_PROPERTY(Class, BlockDetectionInterval);
    REFLECT_FUNCTION(Class, GetStatus);
}

UPathFollowingComponent::UPathFollowingComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void UPathFollowingComponent::BeginPlay()
{
    Super::BeginPlay();
    if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
    {
        // The callback only sets a flag, so several rebuilds between ticks cost one new path
        // search, made by the next moving tick. The weak binding keeps it from running on a
        // destroyed component.
        NavigationRebuiltHandle =
            NavSys->OnNavigationGenerationFinished.AddWeakLambda(this, [this] { bRepathRequested = true; });
    }
}

void UPathFollowingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
    {
        NavSys->OnNavigationGenerationFinished.Remove(NavigationRebuiltHandle);
    }
    Super::EndPlay(EndPlayReason);
}

// The owner must be an AI controller. With another owner this is null, GetPawn is null too, and
// ticking does nothing.
AAIController* UPathFollowingComponent::GetController() const
{
    return Cast<AAIController>(GetOwner());
}

APawn* UPathFollowingComponent::GetPawn() const
{
    const AAIController* Controller = GetController();
    return Controller ? Controller->GetPawn() : nullptr;
}

float UPathFollowingComponent::AcceptanceRadius() const
{
    const float Radius = CurrentRequest.GetAcceptanceRadius();
    // A negative radius in the request means the component default; zero is a real value and is
    // kept.
    return Radius >= 0.0f ? Radius : DefaultAcceptanceRadius;
}

namespace
{
// How far a pawn's body reaches out from its location: the radius of its capsule root (a
// character's capsule); 0 for anything else.
float BodyRadiusOf(const AActor* Actor)
{
    // The pawn cast serves only as a type test. A null actor fails it and gives 0.
    const UCapsuleComponent* Capsule =
        Cast<APawn>(Actor) ? Cast<UCapsuleComponent>(Actor->GetRootComponent()) : nullptr;
    return Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0f;
}
} // namespace

// Tests the given request, not the current one, against the pawn's position. The allowed distance
// grows with the body radii the request asks for: acceptance 50 with a pawn and goal actor of 34
// each gives 118.
bool UPathFollowingComponent::HasReached(const FAIMoveRequest& Request) const
{
    const APawn* Pawn = GetPawn();
    if (!Pawn || !Request.IsValid())
    {
        return false;
    }
    float Radius =
        Request.GetAcceptanceRadius() >= 0.0f ? Request.GetAcceptanceRadius() : DefaultAcceptanceRadius;
    if (Request.IsReachTestIncludingAgentRadius())
    {
        Radius += BodyRadiusOf(Pawn);
    }
    // A goal location has no body; a goal actor's counts only when the request asks for it.
    if (Request.IsReachTestIncludingGoalRadius() && Request.IsMoveToActorRequest())
    {
        Radius += BodyRadiusOf(Request.GetGoalActor());
    }
    // Height is ignored, so a goal on another floor directly above or below counts as reached.
    return FVector::Dist2D(Pawn->GetActorLocation(), Request.GetGoalLocation()) <= Radius;
}

// Starts following a path the caller has already found. An empty path is refused before a running
// move is touched, and a running or paused move is aborted before the new one replaces it.
FAIRequestID UPathFollowingComponent::RequestMove(const FAIMoveRequest& Request,
                                                  const TArray<FVector>& Points, bool bPartialPath)
{
    if (Points.IsEmpty())
    {
        return FAIRequestID::InvalidRequest;
    }
    if (Status != EPathFollowingStatus::Idle)
    {
        // This must happen before CurrentRequestId changes, because OnPathFinished reports
        // whichever id is current.
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::UserAbort |
                                                                    FPathFollowingResultFlags::NewRequest));
    }
    CurrentRequestId = FAIRequestID(NextRequestId++);
    CurrentRequest = Request;
    Path = Points;
    bPartial = bPartialPath;
    // With two or more points, the first is taken as the starting position and skipped; a single
    // point is itself the target.
    NextPoint = Path.Num() > 1 ? 1 : 0;
    // Remembers where the goal was when the path was made, so TickComponent can tell how far it
    // has moved since.
    GoalLocationAtPath = Request.GetGoalLocation();
    Status = EPathFollowingStatus::Moving;
    bRepathRequested = false;
    TimeWithoutProgress = 0.0f;
    const APawn* Pawn = GetPawn();
    // Block detection measures from here, so nothing carries over from the previous move.
    LastProgressLocation = Pawn ? Pawn->GetActorLocation() : FVector::ZeroVector;
    return CurrentRequestId;
}

void UPathFollowingComponent::AbortMove(FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID)
{
    // An id that does not match the current request is ignored, so a late abort can't end a newer
    // move.
    if (Status != EPathFollowingStatus::Idle && RequestID.IsEquivalent(CurrentRequestId))
    {
        OnPathFinished(FPathFollowingResult(EPathFollowingResult::Aborted, AbortFlags));
    }
}

void UPathFollowingComponent::PauseMove(FAIRequestID RequestID)
{
    if (Status == EPathFollowingStatus::Moving && RequestID.IsEquivalent(CurrentRequestId))
    {
        // Path and NextPoint are kept, and TickComponent does nothing until ResumeMove.
        Status = EPathFollowingStatus::Paused;
    }
}

void UPathFollowingComponent::ResumeMove(FAIRequestID RequestID)
{
    if (Status == EPathFollowingStatus::Paused && RequestID.IsEquivalent(CurrentRequestId))
    {
        Status = EPathFollowingStatus::Moving;
        // Restarting the timer gives the pawn a full interval before it can be judged blocked.
        TimeWithoutProgress = 0.0f;
    }
}

// Gives the horizontal unit direction to the next point, also while paused. It is zero when idle,
// without a pawn or without a valid next point.
FVector UPathFollowingComponent::GetCurrentDirection() const
{
    const APawn* Pawn = GetPawn();
    if (Status == EPathFollowingStatus::Idle || !Pawn || !Path.IsValidIndex(NextPoint))
    {
        return FVector::ZeroVector;
    }
    FVector Direction = Path[NextPoint] - Pawn->GetActorLocation();
    Direction.Z = 0.0;
    return Direction.GetSafeNormal();
}

// The common end of a move. The state is cleared before the broadcast, so a listener may call
// RequestMove from its callback without having the new move wiped here.
void UPathFollowingComponent::OnPathFinished(const FPathFollowingResult& Result)
{
    // A listener that starts a new move overwrites CurrentRequestId; the copy keeps the message
    // below tied to the finished one.
    const FAIRequestID FinishedId = CurrentRequestId;
    Status = EPathFollowingStatus::Idle;
    Path.Reset();
    NextPoint = 0;
    if (auto* Character = Cast<ACharacter>(GetPawn()))
    {
        if (UCharacterMovementComponent* Movement = Character->GetCharacterMovement())
        {
            Movement->StopActiveMovement();
        }
    }
    OnRequestFinished.Broadcast(FinishedId, Result);
    FAIMessage::Send(GetController(), FAIMessage(UBrainComponent::AIMessage_MoveFinished, this, FinishedId,
                                                 Result.IsSuccess()));
}

// Searches again from the pawn's present position to the current goal. On failure the old path is
// left as it was and false is returned; RepathCount counts failed tries as well.
bool UPathFollowingComponent::Repath()
{
    ++RepathCount;
    const APawn* Pawn = GetPawn();
    const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
    TArray<FVector> Points;
    bool bNewPartial = false;
    // A partial path counts as a failure unless the request accepts one.
    if (!Pawn || !NavSys ||
        !NavSys->FindPathSync(Pawn->GetActorLocation(), CurrentRequest.GetGoalLocation(), Points,
                              bNewPartial) ||
        (bNewPartial && !CurrentRequest.IsUsingPartialPath()))
    {
        return false;
    }
    Path = Points;
    bPartial = bNewPartial;
    NextPoint = Path.Num() > 1 ? 1 : 0;
    GoalLocationAtPath = CurrentRequest.GetGoalLocation();
    return true;
}

// Runs one step of a moving request. The order matters: a lost goal and arrival are settled first,
// then the path is refreshed, and only then is the pawn steered and checked for blocking.
void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    APawn* Pawn = GetPawn();
    if (Status != EPathFollowingStatus::Moving || !Pawn)
    {
        return;
    }
    // A goal actor that has gone away must be caught before HasReached and the later steps use its
    // location.
    if (CurrentRequest.IsMoveToActorRequest() && !CurrentRequest.GetGoalActor())
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::InvalidPath));
        return;
    }
    if (HasReached(CurrentRequest))
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Success, FPathFollowingResultFlags::Success));
        return;
    }
    // The goal may drift by the acceptance radius before a new search. With a radius of 50, a
    // shift of 40 is tolerated and 60 is not; the floor of 10 avoids a search for each tiny move
    // when the radius is near zero.
    const bool bGoalMoved = CurrentRequest.IsMoveToActorRequest() &&
                            FVector::Dist(CurrentRequest.GetGoalLocation(), GoalLocationAtPath) >
                                FMath::Max(AcceptanceRadius(), 10.0f);
    if ((bRepathRequested || bGoalMoved) && CurrentRequest.IsUsingPathfinding())
    {
        bRepathRequested = false;
        if (!Repath())
        {
            const FAIRequestID FailedId = CurrentRequestId;
            // Sent ahead of OnPathFinished, so the repath failure is announced before the
            // move-finished message.
            FAIMessage::Send(GetController(),
                             FAIMessage(UBrainComponent::AIMessage_RepathFailed, this, FailedId, false));
            OnPathFinished(
                FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::InvalidPath));
            return;
        }
    }
    const FVector Location = Pawn->GetActorLocation();
    // Several close points can be passed in one tick. The last point is never skipped, since
    // HasReached decides arrival.
    while (NextPoint < Path.Num() - 1 && FVector::Dist2D(Location, Path[NextPoint]) <= PathPointReachRadius)
    {
        ++NextPoint;
    }
    FVector Target = Path.IsValidIndex(NextPoint) ? Path[NextPoint] : CurrentRequest.GetGoalLocation();
    // On the last leg of a full path the pawn heads for the goal's present location. A partial
    // path stops short of the goal, so its own last point is kept.
    if (NextPoint == Path.Num() - 1 && !bPartial)
    {
        Target = CurrentRequest.GetGoalLocation();
    }
    FVector Direction = Target - Location;
    Direction.Z = 0.0;
    // UCrowdFollowingComponent applies its neighbour avoidance at this call.
    Direction = AdjustMoveDirection(Direction.GetSafeNormal());
    if (auto* Character = Cast<ACharacter>(Pawn); Character && Character->GetCharacterMovement())
    {
        UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
        // The movement component expects a velocity, so the unit direction is scaled by the
        // maximum speed.
        Movement->RequestDirectMove(Direction * Movement->GetMaxSpeed(), false);
    }
    else
    {
        // Other pawns are moved directly at 600 units per second, 12 units in a 0.02 second tick.
        // The last argument sweeps the move so that collisions stop it.
        Pawn->SetActorLocation(Location + Direction * (600.0f * DeltaTime), true);
    }
    // No progress for a while: blocked.
    if (FVector::Dist2D(Location, LastProgressLocation) >= BlockDetectionDistance)
    {
        // Progress is measured from the last mark, not the last tick, so slow movement adds up.
        // With a detection distance of 10 and 3 units per tick, the fourth tick passes it at 12
        // and resets the timer.
        LastProgressLocation = Location;
        TimeWithoutProgress = 0.0f;
    }
    else if ((TimeWithoutProgress += DeltaTime) >= BlockDetectionInterval)
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Blocked, FPathFollowingResultFlags::Blocked));
    }
}
