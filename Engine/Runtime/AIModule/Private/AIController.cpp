/*
 * Drives a pawn for the AI by passing moves to a path-following component, decisions to a brain
 * component and gaze to a table of focus entries. A move enters through MoveToLocation or
 * MoveToActor, becomes a request in MoveTo, and its end comes back through the delegate bound in
 * BeginPlay to OnMoveCompleted, which broadcasts it. RunBehaviorTree readies the blackboard before
 * it starts the tree, and possession then starts or stops that same brain as the two flags allow.
 * Focus entries are indexed by priority, and readers scan them from the highest down.
 */
#include "AIController.h"

#include "AIModuleLog.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationSystem.h"
#include "Perception/AIPerceptionComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(AAIController, "/Script/AIModule")
{
    Class.Interface<IGenericTeamAgentInterface>();
    REFLECT_PROPERTY(Class, bStartAILogicOnPossess);
    REFLECT_PROPERTY(Class, bStopAILogicOnUnposses);
    // Assignable from Blueprint, so script can bind to the end of a move; OnMoveCompleted does the
    // broadcasting.
    REFLECT_PROPERTY(Class, ReceiveMoveCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, DefaultNavigationFilterClass);
    REFLECT_FUNCTION(Class, RunBehaviorTree, {TEXT("BTAsset")});
    REFLECT_FUNCTION(Class, GetBlackboardComponent);
    REFLECT_FUNCTION(Class, GetFocusActor);
    REFLECT_FUNCTION(Class, GetAIPerceptionComponent);
    REFLECT_FUNCTION(Class, ClearFocus, {TEXT("Priority")});
}

// Both constructors create the component under this one name, so it can be found by name whichever
// of them ran.
const FName AAIController::PathFollowingComponentName(TEXT("PathFollowingComponent"));

AAIController::AAIController()
{
    PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(PathFollowingComponentName);
}

AAIController::AAIController(const FObjectInitializer& ObjectInitializer) : AController(ObjectInitializer)
{
    PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(PathFollowingComponentName);
}

void AAIController::BeginPlay()
{
    AController::BeginPlay();
    if (PathFollowingComponent)
    {
        // The weak binding ties the lambda to this controller: once the controller is gone the
        // call is skipped instead of using a dangling this. A move that finishes before BeginPlay
        // is not reported through OnMoveCompleted.
        PathFollowingComponent->OnRequestFinished.AddWeakLambda(
            this, [this](FAIRequestID RequestID, const FPathFollowingResult& Result)
            { OnMoveCompleted(RequestID, Result); });
    }
}

// Works in stages: reject, test for arrival, settle the goal, build the points, then hand them
// over. Each early failure returns Result as it was constructed, without calling RequestMove, so
// callers read the outcome from Code.
FPathFollowingRequestResult AAIController::MoveTo(const FAIMoveRequest& MoveRequest)
{
    FPathFollowingRequestResult Result;
    APawn* MyPawn = GetPawn();
    if (!MoveRequest.IsValid() || !MyPawn || !PathFollowingComponent)
    {
        return Result;
    }
    // Tested against the request's own goal, before any projection. On arrival no move is
    // requested, so MoveId stays unset and this call leads to no completion broadcast.
    if (PathFollowingComponent->HasReached(MoveRequest))
    {
        Result.Code = EPathFollowingRequestResult::AlreadyAtGoal;
        return Result;
    }
    FVector Goal = MoveRequest.GetGoalLocation();
    const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
    // An actor goal keeps its own location, and with no navigation data there is nothing to
    // project onto, so the goal is used as given. Once projection is attempted, a miss fails the
    // whole move.
    if (MoveRequest.IsProjectingGoal() && !MoveRequest.IsMoveToActorRequest() && NavSys &&
        NavSys->HasNavigationData())
    {
        FNavLocation Projected;
        if (!NavSys->ProjectPointToNavigation(Goal, Projected))
        {
            return Result;
        }
        Goal = Projected.Location;
    }
    TArray<FVector> Points;
    bool bPartial = false;
    if (!MoveRequest.IsUsingPathfinding())
    {
        // Without pathfinding the path is a straight line of two points: a pawn at (0,0,0) sent to
        // (500,0,0) gets exactly those two, with no navigation query, and bPartial stays false.
        Points = {MyPawn->GetActorLocation(), Goal};
    }
    else if (!NavSys || !NavSys->FindPathSync(MyPawn->GetActorLocation(), Goal, Points, bPartial) ||
             (bPartial && !MoveRequest.IsUsingPartialPath()))
    {
        return Result;
    }
    Result.MoveId = PathFollowingComponent->RequestMove(MoveRequest, Points, bPartial);
    Result.Code = Result.MoveId.IsValid() ? EPathFollowingRequestResult::RequestSuccessful
                                          : EPathFollowingRequestResult::Failed;
    return Result;
}

EPathFollowingRequestResult::Type
AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius, bool bStopOnOverlap,
                              bool bUsePathfinding, bool bProjectDestinationToNavigation, bool bCanStrafe,
                              TSubclassOf<UNavigationQueryFilter> FilterClass, bool bAllowPartialPath)
{
    FAIMoveRequest Request(Dest);
    Request.SetAcceptanceRadius(AcceptanceRadius)
        .SetReachTestIncludesAgentRadius(bStopOnOverlap)
        .SetUsePathfinding(bUsePathfinding)
        .SetProjectGoalLocation(bProjectDestinationToNavigation)
        .SetCanStrafe(bCanStrafe)
        .SetNavigationFilter(FilterClass.Get() ? FilterClass : DefaultNavigationFilterClass)
        .SetAllowPartialPath(bAllowPartialPath);
    return MoveTo(Request).Code;
}

EPathFollowingRequestResult::Type AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius,
                                                             bool bStopOnOverlap, bool bUsePathfinding,
                                                             bool bCanStrafe,
                                                             TSubclassOf<UNavigationQueryFilter> FilterClass,
                                                             bool bAllowPartialPath)
{
    FAIMoveRequest Request(Goal);
    Request.SetAcceptanceRadius(AcceptanceRadius)
        .SetReachTestIncludesAgentRadius(bStopOnOverlap)
        .SetUsePathfinding(bUsePathfinding)
        .SetCanStrafe(bCanStrafe)
        .SetNavigationFilter(FilterClass.Get() ? FilterClass : DefaultNavigationFilterClass)
        .SetAllowPartialPath(bAllowPartialPath);
    return MoveTo(Request).Code;
}

void AAIController::StopMovement()
{
    if (PathFollowingComponent)
    {
        PathFollowingComponent->AbortMove(FPathFollowingResultFlags::MovementStop |
                                          FPathFollowingResultFlags::ForcedScript);
    }
}

bool AAIController::PauseMove(FAIRequestID RequestToPause)
{
    // The id must match the current request, so an id kept from a replaced move cannot pause the
    // newer one. ResumeMove keeps the same rule.
    if (!PathFollowingComponent ||
        !RequestToPause.IsEquivalent(PathFollowingComponent->GetCurrentRequestId()))
    {
        return false;
    }
    PathFollowingComponent->PauseMove(RequestToPause);
    return true;
}

bool AAIController::ResumeMove(FAIRequestID RequestToResume)
{
    if (!PathFollowingComponent ||
        !RequestToResume.IsEquivalent(PathFollowingComponent->GetCurrentRequestId()))
    {
        return false;
    }
    PathFollowingComponent->ResumeMove(RequestToResume);
    return true;
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
    // With no component the controller reports Idle, the same as when nothing is moving.
    return PathFollowingComponent ? PathFollowingComponent->GetStatus() : EPathFollowingStatus::Idle;
}

FAIRequestID AAIController::GetCurrentMoveRequestID() const
{
    return PathFollowingComponent ? PathFollowingComponent->GetCurrentRequestId()
                                  : FAIRequestID::InvalidRequest;
}

void AAIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
    ReceiveMoveCompleted.Broadcast(RequestID, Result.Code);
}

// Creates the blackboard on first use and reuses it afterwards. UsedBlackboard is cleared first,
// so it is null whenever the result is false.
bool AAIController::UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& UsedBlackboard)
{
    UsedBlackboard = nullptr;
    if (!BlackboardAsset)
    {
        return false;
    }
    if (!Blackboard)
    {
        Blackboard = NewObject<UBlackboardComponent>(this, FName(TEXT("BlackboardComponent")));
        Blackboard->RegisterComponent();
    }
    // A different but compatible asset does not cause a new initialisation, so values already
    // stored survive the switch. The second branch covers a blackboard that passed this test yet
    // has no asset.
    if (Blackboard->GetBlackboardAsset() != BlackboardAsset && !Blackboard->IsCompatibleWith(BlackboardAsset))
    {
        Blackboard->InitializeBlackboard(*BlackboardAsset);
    }
    else if (!Blackboard->HasValidAsset())
    {
        Blackboard->InitializeBlackboard(*BlackboardAsset);
    }
    if (BrainComponent)
    {
        BrainComponent->CacheBlackboardComponent(Blackboard);
    }
    UsedBlackboard = Blackboard;
    return true;
}

bool AAIController::RunBehaviorTree(UBehaviorTree* BTAsset)
{
    if (!BTAsset)
    {
        UE_LOG(LogAIModule, Warning, TEXT("%s: RunBehaviorTree called with no tree"), *GetName());
        return false;
    }
    if (BTAsset->BlackboardAsset)
    {
        UBlackboardComponent* Used = nullptr;
        if (!UseBlackboard(BTAsset->BlackboardAsset, Used))
        {
            return false;
        }
    }
    // The cast gives null both for no brain and for a brain of another class; either way a new
    // tree component becomes BrainComponent. An existing tree component is reused for the next
    // tree.
    auto* BTComp = Cast<UBehaviorTreeComponent>(BrainComponent);
    if (!BTComp)
    {
        BTComp = NewObject<UBehaviorTreeComponent>(this, FName(TEXT("BTComponent")));
        BTComp->RegisterComponent();
        BrainComponent = BTComp;
    }
    // UseBlackboard hands the blackboard only to a brain that already existed, so a component
    // created just above receives it here, before the tree starts.
    BTComp->CacheBlackboardComponent(Blackboard);
    BTComp->StartTree(*BTAsset);
    return BTComp->TreeHasBeenStarted();
}

void AAIController::OnPossess(APawn* InPawn)
{
    AController::OnPossess(InPawn);
    // The pawn is read back after the base call, so logic starts only if possession really left
    // one in place. Before the first RunBehaviorTree there may be no brain, and nothing starts.
    if (GetPawn() && bStartAILogicOnPossess && BrainComponent)
    {
        BrainComponent->StartLogic();
    }
}

void AAIController::OnUnPossess()
{
    AController::OnUnPossess();
    if (bStopAILogicOnUnposses && BrainComponent)
    {
        BrainComponent->StopLogic(TEXT("Unpossessed"));
    }
}

void AAIController::Destroyed()
{
    // The brain is cleaned up before the base class handles the destruction.
    if (BrainComponent)
    {
        BrainComponent->Cleanup();
    }
    AController::Destroyed();
}

void AAIController::SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent)
{
    if (PerceptionComponent && PerceptionComponent != &InPerceptionComponent)
    {
        UE_LOG(LogAIModule, Warning, TEXT("%s: perception component %s replaces %s"), *GetName(),
               *InPerceptionComponent.GetName(), *PerceptionComponent->GetName());
    }
    PerceptionComponent = &InPerceptionComponent;
}

// Replaces whatever the priority held, including a focal point. A null actor leaves the entry
// empty, so lower priorities show through.
void AAIController::SetFocus(AActor* NewFocus, EAIFocusPriority::Type Priority)
{
    if (Priority > EAIFocusPriority::LastFocusPriority)
    {
        return;
    }
    FocusInformation[Priority].Actor = NewFocus;
    FocusInformation[Priority].bHasPosition = false;
}

void AAIController::SetFocalPoint(const FVector& NewFocus, EAIFocusPriority::Type Priority)
{
    if (Priority > EAIFocusPriority::LastFocusPriority)
    {
        return;
    }
    // An entry holds an actor or a point; dropping the actor matters because readers check it
    // first.
    FocusInformation[Priority].Actor = nullptr;
    FocusInformation[Priority].Position = NewFocus;
    FocusInformation[Priority].bHasPosition = true;
}

void AAIController::ClearFocus(EAIFocusPriority::Type Priority)
{
    if (Priority <= EAIFocusPriority::LastFocusPriority)
    {
        FocusInformation[Priority] = FFocusItem();
    }
}

AActor* AAIController::GetFocusActorForPriority(EAIFocusPriority::Type Priority) const
{
    return Priority <= EAIFocusPriority::LastFocusPriority ? FocusInformation[Priority].Actor.Get() : nullptr;
}

// Returns the actor only if it is what the controller is really focused on. With an actor at
// priority 0 and a point at the last priority, the point is met first and the result is null, in
// step with GetFocalPoint.
AActor* AAIController::GetFocusActor() const
{
    for (int32 Priority = EAIFocusPriority::LastFocusPriority; Priority >= 0; --Priority)
    {
        // An actor that has since been destroyed reads as null here, and the scan falls to the
        // next lower priority.
        if (AActor* Actor = FocusInformation[Priority].Actor.Get())
        {
            return Actor;
        }
        if (FocusInformation[Priority].bHasPosition)
        {
            return nullptr;
        }
    }
    return nullptr;
}

FVector AAIController::GetFocalPoint() const
{
    // The counter is a signed int32 so that it can drop to -1 and end the loop after priority 0.
    for (int32 Priority = EAIFocusPriority::LastFocusPriority; Priority >= 0; --Priority)
    {
        const FFocusItem& Item = FocusInformation[Priority];
        if (const AActor* Actor = Item.Actor.Get())
        {
            return Actor->GetActorLocation();
        }
        if (Item.bHasPosition)
        {
            return Item.Position;
        }
    }
    // No focus at any priority gives this marker, not a real position; callers must test for it
    // before aiming.
    return FAISystem::InvalidLocation;
}
