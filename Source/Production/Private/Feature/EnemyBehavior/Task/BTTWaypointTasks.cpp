/*
 * Gives enemies three movement tasks: reposition to a waypoint through a command, teleport to a
 * waypoint, and pick a random patrol point. The first two share FindWaypointCandidates, which
 * gathers actors in a ring around the pawn, and PickWaypoint, which chooses one and notifies it.
 * Repositioning succeeds when the command reports back, while a hidden teleport runs on two
 * countdowns in its tick. The patrol task finishes within its execute call and leaves its point on
 * the blackboard.
 */
#include "Feature/EnemyBehavior/Task/BTTWaypointTasks.h"

#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Data/CurveFloat.h"
#include "Data/CurveVector.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Math/UnrealMathUtility.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UBTTExecuteRepositionToRandomWaypoint, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WaypointName, Edit);
    REFLECT_PROPERTY(Class, TimeOutTime, Edit);
    REFLECT_PROPERTY(Class, StartAnimTurnCurve, Edit);
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, StartSection, Edit);
    REFLECT_PROPERTY(Class, RepositionSection, Edit);
    REFLECT_PROPERTY(Class, EndSection, Edit);
    REFLECT_PROPERTY(Class, bEnableRootMotionOnEndSection, Edit);
    REFLECT_PROPERTY(Class, RepositionTime, Edit);
    REFLECT_PROPERTY(Class, EarlyEndTime, Edit);
    REFLECT_PROPERTY(Class, MaximumRadius, Edit);
    REFLECT_PROPERTY(Class, MinimumRadius, Edit);
    REFLECT_PROPERTY(Class, CurveVector, Edit);
    REFLECT_PROPERTY(Class, DirectionTransformType, Edit);
    REFLECT_PROPERTY(Class, bIsShowDebug, Edit);
    // Not editable, since OnInstanceCreated creates both command objects for the node instance.
    REFLECT_PROPERTY(Class, RepositionCommand, CPF_None);
    REFLECT_PROPERTY(Class, EndRepositionCommand, CPF_None);
}

IMPLEMENT_CLASS(UBTTTeleportToWaypoint, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsShowDebug, Edit);
    REFLECT_PROPERTY(Class, WaypointName, Edit);
    REFLECT_PROPERTY(Class, bCheckOutsideCameraView, Edit);
    REFLECT_PROPERTY(Class, Tolerance, Edit);
    REFLECT_PROPERTY(Class, bIsHideWhileTeleport, Edit);
    REFLECT_PROPERTY(Class, HideWhileTeleportDuration, Edit);
    REFLECT_PROPERTY(Class, TimeOutTime, Edit);
    REFLECT_PROPERTY(Class, MaximumRadius, Edit);
    REFLECT_PROPERTY(Class, MinimumRadius, Edit);
    REFLECT_PROPERTY(Class, ObjectType, Edit);
}

IMPLEMENT_CLASS(UBTTRandomLocationToPatrol, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BlackboardLocationKey, Edit);
    REFLECT_PROPERTY(Class, RandomRadius, Edit);
}

namespace
{
FVector RootLocation(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    // An actor without a root component counts as standing at the world origin.
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
} // namespace

TArray<AActor*> FindWaypointCandidates(const APawn& Pawn, const TArray<ECollisionChannel>& Channels,
                                       float MinimumRadius, float MaximumRadius)
{
    TArray<AActor*> Candidates;
    const UWorld* World = Pawn.GetWorld();
    if (!World || Channels.IsEmpty())
    {
        return Candidates;
    }
    FCollisionQueryParams Params(FName(TEXT("WaypointCandidates")));
    Params.AddIgnoredActor(&Pawn);
    TArray<FOverlapResult> Overlaps;
    const FVector Origin = RootLocation(Pawn);
    World->OverlapMultiByObjectType(Overlaps, Origin, Pawn.GetActorQuat(), FCollisionObjectQueryParams(Channels),
                                    FCollisionShape::MakeSphere(MaximumRadius), Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        // An actor with several overlapping components appears more than once in the results,
        // hence the Contains test. The inner limit compares root positions and is strict, so with
        // a MinimumRadius of 300 an actor at exactly 300 is dropped. The outer limit comes from
        // the sphere touching collision shapes, so a root can lie somewhat beyond MaximumRadius.
        if (Actor && Actor != &Pawn && !Candidates.Contains(Actor) &&
            FVector::Dist(RootLocation(*Actor), Origin) > double(MinimumRadius))
        {
            Candidates.Add(Actor);
        }
    }
    return Candidates;
}

AWaypointActor* PickWaypoint(const TArray<AActor*>& Candidates, FName WaypointName)
{
    if (Candidates.IsEmpty())
    {
        return nullptr;
    }
    AWaypointActor* Chosen = nullptr;
    if (!WaypointName.IsNone())
    {
        // The first match in overlap order wins, so there is no random choice between waypoints
        // sharing a name.
        for (AActor* Candidate : Candidates)
        {
            AWaypointActor* Waypoint = Cast<AWaypointActor>(Candidate);
            if (Waypoint && Waypoint->GetWaypointName() == WaypointName)
            {
                Chosen = Waypoint;
                break;
            }
        }
    }
    else
    {
        // Both ends of RandRange are included, so four candidates give an index from 0 to 3; the
        // empty list was turned away above. A drawn actor that is not a waypoint gives null, with
        // no second draw.
        Chosen = Cast<AWaypointActor>(Candidates[FMath::RandRange(0, Candidates.Num() - 1)]);
    }
    if (Chosen)
    {
        // Choosing notifies the waypoint, so a call is more than a lookup, and FindDestination has
        // that effect too despite being const.
        Chosen->OnEventHaveBeenSelected();
    }
    return Chosen;
}

// ---- Reposition --------------------------------------------------------------------------------------

UBTTExecuteRepositionToRandomWaypoint::UBTTExecuteRepositionToRandomWaypoint()
{
    bCreateNodeInstance = true;
}

void UBTTExecuteRepositionToRandomWaypoint::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    RepositionCommand = NewObject<UCommandRepositionToLocation>(this);
    EndRepositionCommand = NewObject<UCommandStopRepositionToLocation>(this);
}

EBTNodeResult::Type UBTTExecuteRepositionToRandomWaypoint::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                                         AAIController*, APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy || !RepositionCommand || !GetWorld())
    {
        return EBTNodeResult::Failed;
    }
    // Cleared before the command goes out, so that a finish reported during the broadcast survives
    // to the first tick. The binding replaces that of an earlier run, since this delegate holds a
    // single handler.
    bRepositionFinished = false;
    RepositionCommand->OnRepositionFinished.BindWeakLambda(this, [this]() { bRepositionFinished = true; });
    const TArray<AActor*> Candidates =
        FindWaypointCandidates(*Enemy, {AWaypointActor::WaypointObjectChannel}, MinimumRadius, MaximumRadius);
    AWaypointActor* Waypoint = PickWaypoint(Candidates, WaypointName);
    if (!Waypoint)
    {
        return EBTNodeResult::Failed;
    }
    // The destination is handed over as a position, so the command gets no reference to the
    // waypoint. LoadSynchronous blocks until the soft-referenced curves and montage are loaded.
    RepositionCommand->Initialize(RootLocation(*Waypoint), CurveVector.LoadSynchronous(),
                                  AnimMontage.LoadSynchronous(), StartAnimTurnCurve.LoadSynchronous(), StartSection,
                                  RepositionSection, EndSection, EarlyEndTime, TimeOutTime, RepositionTime,
                                  DirectionTransformType, bEnableRootMotionOnEndSection);
    Enemy->OnExecuteCommand.Broadcast(RepositionCommand);
    return EBTNodeResult::InProgress;
}

void UBTTExecuteRepositionToRandomWaypoint::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                                       APawn*, float)
{
    // No time limit is kept here; TimeOutTime went to the command, and the task waits for its
    // finished event.
    if (bRepositionFinished)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

EBTNodeResult::Type UBTTExecuteRepositionToRandomWaypoint::AbortTaskAI(UBehaviorTreeComponent&, uint8*,
                                                                       AAIController*, APawn* ControlledPawn)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        // Aborting sends the stop command and reports Aborted in the same call, so the tree does
        // not wait for the enemy to halt.
        Enemy->OnExecuteCommand.Broadcast(EndRepositionCommand);
    }
    return EBTNodeResult::Aborted;
}

// ---- Teleport ----------------------------------------------------------------------------------------

UBTTTeleportToWaypoint::UBTTTeleportToWaypoint()
{
    // The two countdowns are members, so pawns must not share a node.
    bCreateNodeInstance = true;
}

bool UBTTTeleportToWaypoint::FindDestination(APawn& Pawn, FVector& OutLocation) const
{
    TArray<AActor*> Candidates = FindWaypointCandidates(Pawn, ObjectType, MinimumRadius, MaximumRadius);
    const UWorld* World = Pawn.GetWorld();
    const AControllerPlayerBase* Viewer =
        bCheckOutsideCameraView && World ? World->GetFirstPlayerController<AControllerPlayerBase>() : nullptr;
    int32 Width = 0;
    int32 Height = 0;
    if (Viewer)
    {
        Viewer->GetViewportSize(Width, Height);
    }
    // Without a viewer, or with an empty viewport, the filter is skipped and the candidates all
    // stay; this also keeps the divisions below from dividing by zero.
    if (Viewer && Width > 0 && Height > 0)
    {
        FVector ViewLocation;
        FRotator ViewRotation;
        Viewer->GetPlayerViewPoint(ViewLocation, ViewRotation);
        const FVector ViewDirection = ViewRotation.Vector();
        Candidates.RemoveAll(
            [&](const AActor* Candidate)
            {
                const FVector Location = RootLocation(*Candidate);
                FVector2D Screen;
                if (!Viewer->ProjectWorldLocationToScreen(Location, Screen))
                {
                    return true;
                }
                const double X = Screen.X / Width;
                const double Y = Screen.Y / Height;
                // Screen positions become fractions of the viewport, with the edges counted as
                // inside. In a 1920 by 1080 view, pixel (2400, 540) gives 1.25 and 0.5 and is
                // outside, while (960, 540) gives 0.5 and 0.5 and is inside.
                const bool bOutside = X < 0.0 || X > 1.0 || Y < 0.0 || Y > 1.0;
                const bool bBehind = FVector::DotProduct((Location - ViewLocation).GetSafeNormal(), ViewDirection) < 0.0;
                return !(bOutside || bBehind);
            });
    }
    const AWaypointActor* Waypoint = PickWaypoint(Candidates, WaypointName);
    if (!Waypoint)
    {
        return false;
    }
    OutLocation = RootLocation(*Waypoint);
    return true;
}

EBTNodeResult::Type UBTTTeleportToWaypoint::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                          APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    FVector Destination;
    if (!Enemy || !FindDestination(*Enemy, Destination))
    {
        return EBTNodeResult::Failed;
    }
    // Waypoint height is taken as floor level, so the distance from the feet to the actor location
    // is added. With the actor at Z 188 and its feet at 100, a waypoint at 50 gives 138.
    Destination.Z += Enemy->GetActorLocation().Z - Enemy->GetCharacterFeetLocation().Z;
    if (!bIsHideWhileTeleport)
    {
        Enemy->SetActorLocation(Destination);
        return EBTNodeResult::Succeeded;
    }
    // A time-out of at most the float epsilon is none; a set one shorter than the hide time could
    // never let the teleport succeed.
    const bool bHasTimeOut = TimeOutTime > NoDuration;
    if (bHasTimeOut && TimeOutTime < HideWhileTeleportDuration)
    {
        return EBTNodeResult::Failed;
    }
    // Hidden before the move, so that the jump itself is not seen.
    Enemy->SetActorHiddenInGame(true);
    Enemy->SetActorLocation(Destination);
    RemainingHideTime = HideWhileTeleportDuration;
    // The float maximum stands for no limit: taking a frame time from so large a value leaves it
    // unchanged, so it does not run down to zero.
    RemainingTimeOut = bHasTimeOut ? TimeOutTime : std::numeric_limits<float>::max();
    return EBTNodeResult::InProgress;
}

void UBTTTeleportToWaypoint::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                        APawn* ControlledPawn, float DeltaSeconds)
{
    if (RemainingTimeOut <= 0.0f)
    {
        // A teleport that times out must not leave the pawn invisible.
        if (ControlledPawn && ControlledPawn->IsHidden())
        {
            ControlledPawn->SetActorHiddenInGame(false);
        }
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    if (ControlledPawn && ControlledPawn->IsHidden() && RemainingHideTime <= 0.0f)
    {
        ControlledPawn->SetActorHiddenInGame(false);
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
        return;
    }
    // The countdowns are reduced after the tests, so the pawn reappears on the tick after its hide
    // time is used up: with 0.5 and steps of 0.25, it is shown on the third tick.
    RemainingHideTime -= DeltaSeconds;
    RemainingTimeOut -= DeltaSeconds;
}

// ---- Patrol ------------------------------------------------------------------------------------------

EBTNodeResult::Type UBTTRandomLocationToPatrol::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                              AAIController*, APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    // The search is centred on the default transform and not on the pawn's present position, so
    // one patrol point does not become the centre for the next.
    const FVector Origin = Enemy->GetDefaultTransform().GetLocation();
    FVector Point;
    if (!UNavigationSystemV1::K2_GetRandomPointInNavigableRadius(Enemy, Origin, Point, RandomRadius))
    {
        return EBTNodeResult::Failed;
    }
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // The key is addressed by name here, so None is the case to refuse. On each failure path the
    // blackboard keeps its earlier value.
    if (!Blackboard || BlackboardLocationKey.SelectedKeyName.IsNone())
    {
        return EBTNodeResult::Failed;
    }
    Blackboard->SetValueAsVector(BlackboardLocationKey.SelectedKeyName, Point);
    return EBTNodeResult::Succeeded;
}
