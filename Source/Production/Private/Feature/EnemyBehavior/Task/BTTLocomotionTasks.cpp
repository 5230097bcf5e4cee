/*
 * Behavior tree tasks that move an ACharacterAIBase: one follows a navigation move request, one
 * feeds raw directional input, one dashes at the attack target by rewriting its walk speed, and
 * one just sets the gait. The three moving tasks keep their run state in node members:
 * ExecuteTaskAI prepares it, TickTaskAI advances it and OnTaskFinishedAI releases the character
 * again. The move and direct tasks can wait for a montage first, in which case ExecuteTaskAI
 * returns InProgress and a later tick makes the actual start. Turning is handled apart from
 * locomotion: the move task interpolates rotators, while the direct and dash tasks share a
 * quaternion helper.
 */
#include "Feature/EnemyBehavior/Task/BTTLocomotionTasks.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/EnemyBehavior/BlackboardKeyResolve.h"
#include "Feature/EnemyBehavior/Task/BTTWaypointTasks.h"
#include "Feature/Library/GameLibraryMath.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "NavigationTypes.h"
#include "Tasks/AITask_MoveTo.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <cstdlib>

// Selects the goal source of UBTTLocomotionMoveTo. BlackboardKey reads an actor or vector key,
// while Waypoint picks a random waypoint once per run and keeps it until the task finishes.
IMPLEMENT_ENUM(ELocomotionMoveToTargetMode, "/Script/Production")
{
    Enum.Value(ELocomotionMoveToTargetMode::BlackboardKey, "BlackboardKey");
    Enum.Value(ELocomotionMoveToTargetMode::Waypoint, "Waypoint");
}

// Selects where UBTTLocomotionDirect gets its input vector. The four named directions are fixed
// unit vectors, Custom uses the Control property, and ControlKey is read from the blackboard again
// on each running tick.
IMPLEMENT_ENUM(ELocomotionDirectControlMode, "/Script/Production")
{
    Enum.Value(ELocomotionDirectControlMode::Forward, "Forward");
    Enum.Value(ELocomotionDirectControlMode::Backward, "Backward");
    Enum.Value(ELocomotionDirectControlMode::Left, "Left");
    Enum.Value(ELocomotionDirectControlMode::Right, "Right");
    Enum.Value(ELocomotionDirectControlMode::Custom, "Custom");
    Enum.Value(ELocomotionDirectControlMode::ControlKey, "ControlKey");
}

// Selects what UBTTLocomotionDirect faces and measures its distance to. AttackTarget is asked from
// the enemy each running tick and so may change during a run, while the waypoint is chosen once in
// ExecuteTaskAI.
IMPLEMENT_ENUM(ELocomotionDirectTargetMode, "/Script/Production")
{
    Enum.Value(ELocomotionDirectTargetMode::AttackTarget, "AttackTarget");
    Enum.Value(ELocomotionDirectTargetMode::Waypoint, "Waypoint");
}

// Selects how UBTTLocomotionDirect succeeds. Duration works without a target; AcceptanceRadius
// fails the task as soon as a running tick finds none.
IMPLEMENT_ENUM(ELocomotionDirectSuccessMode, "/Script/Production")
{
    Enum.Value(ELocomotionDirectSuccessMode::Duration, "Duration");
    Enum.Value(ELocomotionDirectSuccessMode::AcceptanceRadius, "AcceptanceRadius");
}

// Walks to a goal through a UAITask_MoveTo and polls that task from the tick to learn the outcome.
// Input scale and turn speed can both be eased in over InterpDuration.
IMPLEMENT_CLASS(UBTTLocomotionMoveTo, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TargetMode, Edit);
    REFLECT_PROPERTY(Class, TargetWaypointName, Edit);
    REFLECT_PROPERTY(Class, TargetWaypointMinRadius, Edit);
    REFLECT_PROPERTY(Class, TargetWaypointMaxRadius, Edit);
    REFLECT_PROPERTY(Class, BlackboardLocationKey, Edit);
    REFLECT_PROPERTY(Class, BlackboardAttackTargetKey, Edit);
    REFLECT_PROPERTY(Class, MovementType, Edit);
    // In seconds; zero or less turns the easing off, giving full input scale and full turn speed
    // from the first moment.
    REFLECT_PROPERTY(Class, InterpDuration, Edit);
    REFLECT_PROPERTY(Class, RotateToMoveDirectionSpeed, Edit);
    REFLECT_PROPERTY(Class, bShouldRotateToAttackingTarget, Edit);
    REFLECT_PROPERTY(Class, RotateToAttackingTargetSpeed, Edit);
    REFLECT_PROPERTY(Class, bShouldRotateToAimLocation, Edit);
    REFLECT_PROPERTY(Class, RotateToAimLocationSpeed, Edit);
    REFLECT_PROPERTY(Class, FilterClass, Edit);
    // When set, the radius of the move request comes from AcceptanceRadiusKey. If that key cannot
    // be found the request uses DefaultAcceptanceRadius, not the AcceptanceRadius property.
    REFLECT_PROPERTY(Class, bUseAcceptanceRadiusKey, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadiusKey, Edit);
    REFLECT_PROPERTY(Class, bCanStrafe, Edit);
    REFLECT_PROPERTY(Class, bUsePathFinding, Edit);
    REFLECT_PROPERTY(Class, bReachTestIncludesAgentRadius, Edit);
    REFLECT_PROPERTY(Class, bReachTestIncludesGoalRadius, Edit);
    REFLECT_PROPERTY(Class, bProjectGoalLocation, Edit);
    REFLECT_PROPERTY(Class, bAllowPartialPath, Edit);
    REFLECT_PROPERTY(Class, bShouldWaitMontageEnd, Edit);
    // Has an effect only together with bShouldWaitMontageEnd. It changes which montage query
    // IsBusyWithMontage asks and makes a successful start stop the playing montage.
    REFLECT_PROPERTY(Class, bStartOnRecovery, Edit);
    // Registered without edit flags because it is run state: StartMove creates it and
    // OnTaskFinishedAI clears it.
    REFLECT_PROPERTY(Class, MoveToTask, CPF_None);
}

// Pushes the enemy with a control vector instead of a path, until a randomised time has passed or
// the target is within a radius.
IMPLEMENT_CLASS(UBTTLocomotionDirect, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MovementType, Edit);
    REFLECT_PROPERTY(Class, ControlMode, Edit);
    REFLECT_PROPERTY(Class, Control, Edit);
    REFLECT_PROPERTY(Class, ControlKey, Edit);
    REFLECT_PROPERTY(Class, InterpDuration, Edit);
    REFLECT_PROPERTY(Class, TargetMode, Edit);
    REFLECT_PROPERTY(Class, TargetWaypointName, Edit);
    REFLECT_PROPERTY(Class, TargetWaypointMinRadius, Edit);
    REFLECT_PROPERTY(Class, TargetWaypointMaxRadius, Edit);
    REFLECT_PROPERTY(Class, bRotateToTarget, Edit);
    REFLECT_PROPERTY(Class, RotateToTargetInterp, Edit);
    REFLECT_PROPERTY(Class, SuccessMode, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
    // Half-width in seconds of the random spread around Duration, drawn anew for each run.
    REFLECT_PROPERTY(Class, RandomDeviation, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
    REFLECT_PROPERTY(Class, bIgnoreCheckZAxis, Edit);
    // While this is on, DefendFlagWhilePlaying is applied at execution and on running ticks, and
    // the override is reset when the task finishes.
    REFLECT_PROPERTY(Class, bCustomDefendFlagWhilePlaying, Edit);
    REFLECT_PROPERTY(Class, DefendFlagWhilePlaying, Edit);
    REFLECT_PROPERTY(Class, bShouldWaitMontageEnd, Edit);
}

// Dashes straight at the attack target by adding movement input and setting MaxWalkSpeed on each
// dashing tick. The speed is the lower of a ramp-up curve and a braking curve, and the braking is
// relaxed when the target moves away.
IMPLEMENT_CLASS(UBTTLocomotionDashToTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DashSpeed, Edit);
    REFLECT_PROPERTY(Class, RampUpTime, Edit);
    REFLECT_PROPERTY(Class, RampUpBlend, Edit);
    REFLECT_PROPERTY(Class, bInvertRampUpBlend, Edit);
    REFLECT_PROPERTY(Class, ArrivalBlend, Edit);
    REFLECT_PROPERTY(Class, bInvertArrivalBlend, Edit);
    // A fraction of DashSpeed, not a speed in units per second: it is the share that the braking
    // curve leaves when its blend value is 0.
    REFLECT_PROPERTY(Class, ArrivalSpeed, Edit);
    REFLECT_PROPERTY(Class, BrakeDistance, Edit);
    // The speed of retreat at which braking is fully cancelled. At 0.0001 or below, braking is off
    // altogether, because the flee factor is then fixed at 1.
    REFLECT_PROPERTY(Class, FleeSuppressRate, Edit);
    REFLECT_PROPERTY(Class, ClosingSmoothSpeed, Edit);
    REFLECT_PROPERTY(Class, DashMontage, Edit);
    REFLECT_PROPERTY(Class, StartSection, Edit);
    REFLECT_PROPERTY(Class, LoopSection, Edit);
    REFLECT_PROPERTY(Class, bRotateToTarget, Edit);
    REFLECT_PROPERTY(Class, RotateInterp, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
    REFLECT_PROPERTY(Class, bIgnoreZ, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
    // Decides only the result of running out of time. Arrival is tested before the timeout, so
    // reaching the target on the last tick succeeds either way.
    REFLECT_PROPERTY(Class, bTimeoutSucceeds, Edit);
}

IMPLEMENT_CLASS(UBTTSwitchMovementType, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MovementType, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// An actor without a root component is treated as standing at the world origin, so callers get a
// usable vector in place of a null dereference.
FVector RootLocation(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

// The horizontal form drops Z. From (0,0,0) to (300,400,1000) it gives 500, while the full
// distance is about 1118, which matters for targets on ledges or in the air.
double Distance(const FVector& A, const FVector& B, bool bHorizontal)
{
    return bHorizontal ? FVector::Dist2D(A, B) : FVector::Dist(A, B);
}

FString GaitName(ECharacterMovementType Type)
{
    return StaticEnum<ECharacterMovementType>()->GetNameStringByValue(static_cast<int64>(Type));
}

// None is the text shown for an unset key, so that each description can choose its own
// placeholder.
FString KeyName(const FBlackboardKeySelector& Key, const TCHAR* None)
{
    return Key.SelectedKeyName.IsNone() ? FString(None) : Key.SelectedKeyName.ToString();
}

void PostDebugMessage(const FString& Message)
{
    if (GEngine)
    {
        // The key -1 makes each call add a new line instead of replacing an earlier one, so
        // repeated failures stay visible side by side for five seconds.
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, Message);
    }
}

// The key's type on the running blackboard (null when the key is unnamed or unknown).
UClass* KeyTypeOf(const UBlackboardComponent& Blackboard, const FBlackboardKeySelector& Key)
{
    return Key.SelectedKeyName.IsNone() ? nullptr : Blackboard.GetKeyType(Blackboard.GetKeyID(Key.SelectedKeyName));
}

// Spherical interpolation between two unit quaternions, with Alpha 0 giving From and 1 giving To
// or its negated twin. The result is not normalised here; TurnTowardsByFraction does that
// afterwards.
FQuat Slerp(const FQuat& From, const FQuat& To, double Alpha)
{
    double CosOmega = From | To;
    FQuat Target = To;
    // A quaternion and its negative describe the same rotation. Flipping To when the dot product
    // is negative makes the turn take the shorter way round.
    if (CosOmega < 0.0)
    {
        CosOmega = -CosOmega;
        Target = To * -1.0;
    }
    double ScaleFrom = 1.0 - Alpha;
    double ScaleTo = Alpha;
    // For nearly equal rotations SinOmega approaches zero and the division would blow up, so the
    // plain linear weights are kept. Otherwise, with an Omega of 60 degrees and Alpha 0.5, both
    // weights are sin 30 / sin 60, about 0.577.
    if (CosOmega < 0.9999)
    {
        const double Omega = std::acos(CosOmega);
        const double SinOmega = std::sin(Omega);
        ScaleFrom = std::sin((1.0 - Alpha) * Omega) / SinOmega;
        ScaleTo = std::sin(Alpha * Omega) / SinOmega;
    }
    return From * ScaleFrom + Target * ScaleTo;
}

// Turns the enemy toward the look-at yaw to Target by the fraction Alpha of the way.
void TurnTowardsByFraction(ACharacterAIBase& Enemy, const FVector& Target, double Alpha)
{
    const FQuat Desired(UGameLibraryMath::FindLookAtRotationYaw(RootLocation(Enemy), Target));
    FQuat Result = Slerp(Enemy.GetActorQuat(), Desired, Alpha);
    const double SizeSquared = Result.SizeSquared();
    // Linear weights leave the quaternion slightly shorter than unit length, so it is rescaled
    // before conversion. An almost zero length would mean dividing by zero, and the identity
    // rotation is used instead.
    Result = SizeSquared < 1e-8 ? FQuat::Identity : Result * (1.0 / std::sqrt(SizeSquared));
    Enemy.SetActorRotation(Result.Rotator());
}
} // namespace

// ==== Move to ===========================================================================================

UBTTLocomotionMoveTo::UBTTLocomotionMoveTo()
{
    // Each running tree gets its own node object, which lets the task keep state such as
    // MoveToTask and InterpElapsed in members. With a shared node, enemies running the same tree
    // would overwrite each other's values.
    bCreateNodeInstance = true;
    // The location key accepts either an actor or a vector; BuildMoveRequest and GetGoalLocation
    // both branch on the type that is found at run time.
    BlackboardLocationKey.AddObjectFilter(AActor::StaticClass());
    BlackboardLocationKey.AddVectorFilter();
    BlackboardAttackTargetKey.AddObjectFilter(AActor::StaticClass());
    AcceptanceRadiusKey.AddFloatFilter();
}

void UBTTLocomotionMoveTo::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    // The base class initialises first, then the three key selectors of this task are resolved
    // together. At run time they are read through SelectedKeyName.
    EnemyBehavior::ResolveNamedKeys(*this,
                                    {&BlackboardLocationKey, &BlackboardAttackTargetKey, &AcceptanceRadiusKey});
}

FString UBTTLocomotionMoveTo::GetStaticDescription() const
{
    const FString Goal =
        TargetMode == ELocomotionMoveToTargetMode::Waypoint
            ? FString::Printf(TEXT("Waypoint: %s (Radius %.0f-%.0f)"),
                              TargetWaypointName.IsNone() ? TEXT("Any") : *TargetWaypointName.ToString(),
                              TargetWaypointMinRadius, TargetWaypointMaxRadius)
            : FString::Printf(TEXT("Location: %s"), *KeyName(BlackboardLocationKey, TEXT("None")));
    FString Description = FString::Printf(TEXT("%s\nAttack Target: %s\nMovement: %s"), *Goal,
                                          *KeyName(BlackboardAttackTargetKey, TEXT("None")), *GaitName(MovementType));
    // The radius shown here is the AcceptanceRadius property, which is also the distance at which
    // TurnWhileMoving stops facing along the path.
    if (bUsePathFinding)
    {
        Description += FString::Printf(TEXT("\nFace Path Direction (until %.0f from goal)"), AcceptanceRadius);
    }
    if (InterpDuration > 0.0f)
    {
        Description += FString::Printf(TEXT("\nInterp Duration: %.2fs"), InterpDuration);
    }
    if (bShouldWaitMontageEnd)
    {
        Description += bStartOnRecovery ? TEXT("\nWait Montage End: Yes (start on Recovery)")
                                        : TEXT("\nWait Montage End: Yes");
    }
    return Description;
}

// Returns null when the band holds no matching waypoint. RandRange includes both ends, hence Num()
// - 1: four matches give an index from 0 to 3, each waypoint being equally likely.
AWaypointActor* UBTTLocomotionMoveTo::PickRandomWaypointInRadiusBand(const AActor* Context,
                                                                     const TArray<FName>& Names,
                                                                     const FVector& Location, float MinRadius,
                                                                     float MaxRadius)
{
    const TArray<AWaypointActor*> Found = FindWaypointsInRange(Context, Names, Location, MinRadius, MaxRadius);
    return Found.IsEmpty() ? nullptr : Found[FMath::RandRange(0, Found.Num() - 1)];
}

AWaypointActor* UBTTLocomotionMoveTo::GetSelectedWaypoint() const
{
    return Cast<AWaypointActor>(SelectedWaypoint.Get());
}

// Tells whether the start must still be held back. Without bShouldWaitMontageEnd, or without an
// animation instance to ask, the answer is no, so a mesh lacking one cannot block the task for
// good.
bool UBTTLocomotionMoveTo::IsBusyWithMontage(const ACharacterAIBase& Enemy) const
{
    const UAnimInstanceCharacterBase* AnimInstance = Enemy.GetAnimInstanceCharacter();
    if (!bShouldWaitMontageEnd || !AnimInstance)
    {
        return false;
    }
    return bStartOnRecovery ? Enemy.IsPlayingMontage() : AnimInstance->IsAnyMontagePlaying();
}

// Chooses the waypoint and sets the gait, then either starts the move or leaves the start to
// TickTaskAI while a montage blocks it. A pawn of another class fails at once.
EBTNodeResult::Type UBTTLocomotionMoveTo::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                        AAIController* OwnerController, APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    if (TargetMode == ELocomotionMoveToTargetMode::Waypoint)
    {
        SelectedWaypoint.Reset();
        TArray<FName> Names;
        // An unset name leaves the list empty, the case that GetStaticDescription labels as Any.
        if (!TargetWaypointName.IsNone())
        {
            Names.Add(TargetWaypointName);
        }
        AWaypointActor* Picked = PickRandomWaypointInRadiusBand(Enemy, Names, RootLocation(*Enemy),
                                                                TargetWaypointMinRadius, TargetWaypointMaxRadius);
        if (!Picked)
        {
            PostDebugMessage(FString::Printf(TEXT("No waypoint found in radius band %.0f-%.0f"),
                                             TargetWaypointMinRadius, TargetWaypointMaxRadius));
            return EBTNodeResult::Failed;
        }
        // The choice is kept in a member because the move may start many ticks later, and the goal
        // must then still be the same waypoint.
        SelectedWaypoint = Picked;
    }
    bMoveStarted = false;
    Enemy->SetCharacterMovementType(MovementType);
    if (IsBusyWithMontage(*Enemy))
    {
        return EBTNodeResult::InProgress;
    }
    bMoveStarted = true;
    const EBTNodeResult::Type Result = StartMove(OwnerComp, OwnerController);
    // The montage is stopped only once the move has not failed, so an enemy that cannot move
    // finishes its animation undisturbed. TickTaskAI applies the same rule to a delayed start.
    if (Result != EBTNodeResult::Failed && bShouldWaitMontageEnd && bStartOnRecovery)
    {
        Enemy->StopPlayingMontage();
    }
    return Result;
}

// Fills OutRequest from the task settings and returns false when no usable goal exists: a lost
// waypoint, an empty object key, a non-finite vector, or a key that is missing or of another type.
// StartMove turns false into a failed task.
bool UBTTLocomotionMoveTo::BuildMoveRequest(UBehaviorTreeComponent& OwnerComp, AAIController& Controller,
                                            FAIMoveRequest& OutRequest) const
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // A filter class that is null or not derived from UNavigationQueryFilter gives way to the
    // controller's default filter.
    OutRequest.SetNavigationFilter(FilterClass && FilterClass->IsChildOf(UNavigationQueryFilter::StaticClass())
                                       ? FilterClass
                                       : Controller.DefaultNavigationFilterClass);
    float Radius = AcceptanceRadius;
    if (bUseAcceptanceRadiusKey)
    {
        if (!Blackboard || !KeyTypeOf(*Blackboard, AcceptanceRadiusKey))
        {
            PostDebugMessage(TEXT("AcceptanceRadiusKey is not set, use default"));
            Radius = DefaultAcceptanceRadius;
        }
        else
        {
            Radius = Blackboard->GetValueAsFloat(AcceptanceRadiusKey.SelectedKeyName);
        }
    }
    OutRequest.SetAcceptanceRadius(Radius);
    OutRequest.SetCanStrafe(bCanStrafe);
    OutRequest.SetUsePathfinding(bUsePathFinding);
    OutRequest.SetReachTestIncludesAgentRadius(bReachTestIncludesAgentRadius);
    OutRequest.SetReachTestIncludesGoalRadius(bReachTestIncludesGoalRadius);
    OutRequest.SetProjectGoalLocation(bProjectGoalLocation);
    OutRequest.SetAllowPartialPath(bAllowPartialPath);
    if (TargetMode == ELocomotionMoveToTargetMode::Waypoint)
    {
        const AActor* Waypoint = SelectedWaypoint.Get();
        if (!Waypoint)
        {
            return false;
        }
        // A waypoint is passed as a fixed point, taken at the start of the move, whereas an actor
        // from the blackboard is passed as a goal actor that path following can track as it moves.
        OutRequest.SetGoalLocation(RootLocation(*Waypoint));
        return OutRequest.IsValid();
    }
    UClass* KeyType = Blackboard ? KeyTypeOf(*Blackboard, BlackboardLocationKey) : nullptr;
    if (KeyType && KeyType->IsChildOf(UBlackboardKeyType_Object::StaticClass()))
    {
        AActor* Goal = Cast<AActor>(Blackboard->GetValueAsObject(BlackboardLocationKey.SelectedKeyName));
        if (!Goal)
        {
            return false;
        }
        OutRequest.SetGoalActor(Goal);
    }
    else if (KeyType && KeyType->IsChildOf(UBlackboardKeyType_Vector::StaticClass()))
    {
        const FVector Goal = Blackboard->GetValueAsVector(BlackboardLocationKey.SelectedKeyName);
        // A NaN or infinite coordinate would reach the navigation code as a goal, so such a vector
        // counts as having no goal.
        if (!FMath::IsFinite(Goal.X) || !FMath::IsFinite(Goal.Y) || !FMath::IsFinite(Goal.Z))
        {
            return false;
        }
        OutRequest.SetGoalLocation(Goal);
    }
    else
    {
        return false;
    }
    return OutRequest.IsValid();
}

// Seeds the easing, builds the request and activates the move task. Called from ExecuteTaskAI or,
// after a montage wait, from TickTaskAI. Input scale may already be changed when a later step
// fails; OnTaskFinishedAI puts it back through MovingCharacter.
EBTNodeResult::Type UBTTLocomotionMoveTo::StartMove(UBehaviorTreeComponent& OwnerComp, AAIController* Controller)
{
    if (!Controller)
    {
        return EBTNodeResult::Failed;
    }
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Controller->GetPawn()))
    {
        MovingCharacter = Enemy;
        if (InterpDuration <= 0.0f)
        {
            InterpElapsed = 0.0f;
            Enemy->SetLocomotionInputScale(1.0f);
        }
        else
        {
            // The easing starts at the share of top speed the enemy already has, so a running
            // enemy is not slowed to a crawl first. At 300 of 600 units per second and an
            // InterpDuration of 0.5, Alpha is 0.5 and InterpElapsed 0.25, leaving 0.25 seconds to
            // full scale. The lower bound of 1 on the maximum speed avoids division by zero.
            const float Alpha = FMath::Clamp(static_cast<float>(Enemy->GetVelocity().Size2D()) /
                                                 FMath::Max(Enemy->GetMaxSpeed(), 1.0f),
                                             0.0f, 1.0f);
            InterpElapsed = Alpha * InterpDuration;
            Enemy->SetLocomotionInputScale(Alpha);
        }
    }
    if (!OwnerComp.GetBlackboardComponent())
    {
        return EBTNodeResult::Failed;
    }
    FAIMoveRequest Request;
    if (!BuildMoveRequest(OwnerComp, *Controller, Request))
    {
        return EBTNodeResult::Failed;
    }
    MoveToTask = UAITask::NewAITask<UAITask_MoveTo>(*Controller, EAITaskPriority::High);
    // The request must be set before ReadyForActivation, since activation is what begins the move.
    MoveToTask->SetUp(Controller, Request);
    MoveToTask->ReadyForActivation();
    if (TargetMode == ELocomotionMoveToTargetMode::Waypoint)
    {
        // The waypoint hears of its selection only here, after the move was activated, so a
        // request that could not be built does not notify it.
        if (AWaypointActor* Waypoint = GetSelectedWaypoint())
        {
            Waypoint->OnEventHaveBeenSelected();
        }
    }
    // A move can end during activation, for instance when the enemy already stands at the goal, so
    // its outcome is read at once instead of assuming that it is still running.
    if (MoveToTask->IsFinished())
    {
        return MoveToTask->WasMoveSuccessful() ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
    }
    return EBTNodeResult::InProgress;
}

// Reads the goal afresh on each call, so that turning follows an actor or key that changes during
// the move. OutLocation is meaningful only when the result is true.
bool UBTTLocomotionMoveTo::GetGoalLocation(UBehaviorTreeComponent& OwnerComp, FVector& OutLocation) const
{
    if (TargetMode == ELocomotionMoveToTargetMode::Waypoint)
    {
        const AActor* Waypoint = SelectedWaypoint.Get();
        if (!Waypoint)
        {
            return false;
        }
        OutLocation = RootLocation(*Waypoint);
        return true;
    }
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    UClass* KeyType = Blackboard ? KeyTypeOf(*Blackboard, BlackboardLocationKey) : nullptr;
    if (KeyType && KeyType->IsChildOf(UBlackboardKeyType_Object::StaticClass()))
    {
        const AActor* Goal = Cast<AActor>(Blackboard->GetValueAsObject(BlackboardLocationKey.SelectedKeyName));
        if (!Goal)
        {
            return false;
        }
        OutLocation = RootLocation(*Goal);
        return true;
    }
    if (KeyType && KeyType->IsChildOf(UBlackboardKeyType_Vector::StaticClass()))
    {
        OutLocation = Blackboard->GetValueAsVector(BlackboardLocationKey.SelectedKeyName);
        return FMath::IsFinite(OutLocation.X) && FMath::IsFinite(OutLocation.Y) && FMath::IsFinite(OutLocation.Z);
    }
    return false;
}

void UBTTLocomotionMoveTo::RotateTowards(ACharacterAIBase& Enemy, const FVector& From, const FVector& To,
                                         float Speed, float DeltaSeconds) const
{
    const float Rate =
        Speed * (InterpDuration > 0.0f ? FMath::Clamp(InterpElapsed / InterpDuration, 0.0f, 1.0f) : 1.0f);
    // RInterpTo jumps straight to the target rotation when its speed is zero or less, so without
    // this return the first eased tick or a speed of 0 would snap the enemy round.
    if (Rate <= 0.0f)
    {
        return;
    }
    const FRotator Desired = UGameLibraryMath::FindLookAtRotationYaw(From, To);
    // Multiplying by CustomTimeDilation keeps the turn in step with an enemy that is individually
    // slowed down or sped up.
    Enemy.SetActorRotation(
        FMath::RInterpTo(Enemy.GetActorRotation(), Desired, DeltaSeconds * Enemy.CustomTimeDilation, Rate));
}

// Picks one facing rule by priority: the attack target, then the direction of travel when path
// finding is on, then the aim location. The first enabled mode excludes those after it.
void UBTTLocomotionMoveTo::TurnWhileMoving(UBehaviorTreeComponent& OwnerComp, ACharacterAIBase& Enemy,
                                           float DeltaSeconds) const
{
    const FVector Here = RootLocation(Enemy);
    if (bShouldRotateToAttackingTarget)
    {
        const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        const AActor* Target =
            Blackboard && !BlackboardAttackTargetKey.SelectedKeyName.IsNone()
                ? Cast<AActor>(Blackboard->GetValueAsObject(BlackboardAttackTargetKey.SelectedKeyName))
                : nullptr;
        if (Target)
        {
            RotateTowards(Enemy, Here, RootLocation(*Target), RotateToAttackingTargetSpeed, DeltaSeconds);
        }
        // Returns even when no target was found, so the enemy keeps its facing instead of falling
        // back to the path direction.
        return;
    }
    FVector Goal;
    if (bUsePathFinding)
    {
        // Inside the acceptance radius the facing is left alone, because the direction of travel
        // becomes erratic in the last steps.
        if (!GetGoalLocation(OwnerComp, Goal) || FVector::Dist2D(Here, Goal) <= double(AcceptanceRadius))
        {
            return;
        }
        const FVector Velocity = Enemy.GetCharacterMovementVelocity();
        // An enemy standing still has no direction of travel to face.
        if (Velocity.IsNearlyZero(0.0001))
        {
            return;
        }
        FVector Direction(Velocity.X, Velocity.Y, 0.0);
        Direction = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction.GetSafeNormal();
        // The point 100 units ahead merely turns the direction into a look-at position; its
        // distance has no influence on the yaw.
        RotateTowards(Enemy, Here, Here + Direction * 100.0, RotateToMoveDirectionSpeed, DeltaSeconds);
        return;
    }
    if (bShouldRotateToAimLocation && GetGoalLocation(OwnerComp, Goal))
    {
        RotateTowards(Enemy, Here, Goal, RotateToAimLocationSpeed, DeltaSeconds);
    }
}

// Has two phases divided by bMoveStarted: waiting for the montage, then polling the move task
// while updating input scale and facing.
void UBTTLocomotionMoveTo::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController* OwnerController,
                                      APawn* ControlledPawn, float DeltaSeconds)
{
    if (!GetWorld())
    {
        return;
    }
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (bMoveStarted)
    {
        // Tested before the pawn, so the outcome of a finished move is still reported when the
        // controlled pawn is gone or of another class.
        if (MoveToTask && MoveToTask->IsFinished())
        {
            FinishLatentTask(OwnerComp,
                             MoveToTask->WasMoveSuccessful() ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
            return;
        }
        if (!Enemy)
        {
            return;
        }
        float Scale = 1.0f;
        if (InterpDuration > 0.0f)
        {
            InterpElapsed += DeltaSeconds;
            Scale = FMath::Clamp(InterpElapsed / InterpDuration, 0.0f, 1.0f);
        }
        Enemy->SetLocomotionInputScale(Scale);
        TurnWhileMoving(OwnerComp, *Enemy, DeltaSeconds);
        return;
    }
    if (!Enemy)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    if (IsBusyWithMontage(*Enemy))
    {
        return;
    }
    // Set before StartMove so that the start is attempted only once; later ticks take the polling
    // branch above.
    bMoveStarted = true;
    const EBTNodeResult::Type Result = StartMove(OwnerComp, OwnerController);
    if (Result != EBTNodeResult::Failed && bShouldWaitMontageEnd && bStartOnRecovery)
    {
        Enemy->StopPlayingMontage();
    }
    if (Result == EBTNodeResult::InProgress || MoveToTask)
    {
        return; // a move that ended inside the start is read on the next tick
    }
    // With MoveToTask still null, StartMove gave up before creating a move, so the result passed
    // on here is a failure.
    FinishLatentTask(OwnerComp, Result);
}

// Cancels a move that is still running and reports Aborted immediately, with no latent phase. The
// members are cleared in OnTaskFinishedAI.
EBTNodeResult::Type UBTTLocomotionMoveTo::AbortTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    if (MoveToTask && !MoveToTask->IsFinished())
    {
        MoveToTask->ExternalCancel();
    }
    return EBTNodeResult::Aborted;
}

// Puts the character back to standing at full input scale and clears the run state, because the
// same node object is used when the task runs again.
void UBTTLocomotionMoveTo::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                            AAIController* OwnerController, APawn* ControlledPawn,
                                            EBTNodeResult::Type TaskResult)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Enemy->SetCharacterMovementType(ECharacterMovementType::Stand);
    }
    // The input scale is reset on the character that StartMove changed, which need not be the pawn
    // the controller holds by now.
    if (ACharacterAIBase* Moving = MovingCharacter.Get())
    {
        Moving->SetLocomotionInputScale(1.0f);
    }
    MovingCharacter.Reset();
    MoveToTask = nullptr;
    bMoveStarted = false;
    InterpElapsed = 0.0f;
    SelectedWaypoint.Reset();
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

void UBTTLocomotionMoveTo::OnMessage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, FName Message,
                                     int32 RequestID, bool bSuccess)
{
    // A failed repath is passed on as a failure whatever flag came with the message; other
    // messages keep their own flag.
    const bool bMessageSuccess = Message == FName(TEXT("RepathFailed")) ? false : bSuccess;
    Super::OnMessage(OwnerComp, NodeMemory, Message, RequestID, bMessageSuccess);
}

// ==== Direct control ====================================================================================

UBTTLocomotionDirect::UBTTLocomotionDirect()
{
    // A node object per running tree is needed because elapsed time, the chosen waypoint and the
    // current control live in members.
    bCreateNodeInstance = true;
    ControlKey.AddVectorFilter();
}

FString UBTTLocomotionDirect::GetStaticDescription() const
{
    FString Mode;
    switch (ControlMode)
    {
    case ELocomotionDirectControlMode::Forward:
        Mode = TEXT("Forward");
        break;
    case ELocomotionDirectControlMode::Backward:
        Mode = TEXT("Backward");
        break;
    case ELocomotionDirectControlMode::Left:
        Mode = TEXT("Left");
        break;
    case ELocomotionDirectControlMode::Right:
        Mode = TEXT("Right");
        break;
    case ELocomotionDirectControlMode::Custom:
        Mode = FString::Printf(TEXT("Custom %s"), *FString::Printf(TEXT("X=%3.3f Y=%3.3f"), Control.X, Control.Y));
        break;
    case ELocomotionDirectControlMode::ControlKey:
        Mode = FString::Printf(TEXT("ControlKey %s"), *KeyName(ControlKey, TEXT("-")));
        break;
    }
    const FString Rotate = bRotateToTarget ? FString::Printf(TEXT("Yes (Interp %f)"), RotateToTargetInterp)
                                           : FString(TEXT("No"));
    const FString Success = SuccessMode == ELocomotionDirectSuccessMode::AcceptanceRadius
                                ? FString::Printf(TEXT("Acceptance Radius %f"), AcceptanceRadius)
                                : FString::Printf(TEXT("Duration %f+-%fs"), Duration, RandomDeviation);
    return FString::Printf(TEXT("MovementType: %s\nControlMode: %s\nRotateToAttackingTarget: %s\nSuccessMode: %s"),
                           *GaitName(MovementType), *Mode, *Rotate, *Success);
}

// Chooses the waypoint when one is wanted, then resets the clock and draws the duration. No
// control is applied yet; the first unblocked tick does that. In AttackTarget mode the pawn's
// class is not checked here, and a wrong one fails on the first tick.
EBTNodeResult::Type UBTTLocomotionDirect::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                        APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (TargetMode == ELocomotionDirectTargetMode::Waypoint)
    {
        if (!GetWorld() || !ControlledPawn)
        {
            return EBTNodeResult::Failed;
        }
        const TArray<AActor*> Candidates = FindWaypointCandidates(
            *ControlledPawn, {AWaypointActor::WaypointObjectChannel}, TargetWaypointMinRadius, TargetWaypointMaxRadius);
        if (Candidates.IsEmpty())
        {
            return EBTNodeResult::Failed;
        }
        SelectedWaypoint.Reset();
        AWaypointActor* Chosen = nullptr;
        if (TargetWaypointName.IsNone())
        {
            Chosen = Cast<AWaypointActor>(Candidates[FMath::RandRange(0, Candidates.Num() - 1)]);
        }
        else
        {
            // A candidate must both be a waypoint and carry exactly the requested name; if none
            // does, Chosen stays null and the task fails.
            for (AActor* Candidate : Candidates)
            {
                AWaypointActor* Waypoint = Cast<AWaypointActor>(Candidate);
                if (Waypoint && Waypoint->GetWaypointName() == TargetWaypointName)
                {
                    Chosen = Waypoint; // the last match in overlap order
                }
            }
        }
        if (!Chosen)
        {
            return EBTNodeResult::Failed;
        }
        SelectedWaypoint = Chosen;
        Chosen->OnEventHaveBeenSelected();
    }
    bStarted = false;
    ElapsedTime = 0.0f;
    float Deviation = 0.0f;
    if (RandomDeviation > NoDuration)
    {
        // Masking keeps 15 bits, so Random runs from 0 to 1 inclusive. With Duration 3,
        // RandomDeviation 1 and Random 0.25, Deviation is -0.5 and the run lasts 2.5 seconds.
        const float Random = static_cast<float>(FMath::Rand() & 0x7FFF) / 32767.0f;
        Deviation = Random * 2.0f * RandomDeviation - RandomDeviation;
    }
    EffectiveDuration = Duration + Deviation;
    if (Enemy && bCustomDefendFlagWhilePlaying)
    {
        // Applied already here because a tick that waits for a montage returns before reaching its
        // own call.
        Enemy->SetTemporaryDefendFlag(DefendFlagWhilePlaying, 0.0f, 0.0f, FGameplayTagContainer());
    }
    return EBTNodeResult::InProgress;
}

void UBTTLocomotionDirect::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                      APawn* ControlledPawn, float DeltaSeconds)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    const UAnimInstanceCharacterBase* AnimInstance = Enemy->GetAnimInstanceCharacter();
    // The montage matters only until the first running tick. After bStarted is set, a montage that
    // begins later no longer pauses the control, and the waiting time never counts towards
    // ElapsedTime.
    if (!bStarted && bShouldWaitMontageEnd && AnimInstance && AnimInstance->IsAnyMontagePlaying())
    {
        return;
    }
    bStarted = true;
    ElapsedTime += DeltaSeconds;
    const AActor* Target =
        TargetMode == ELocomotionDirectTargetMode::AttackTarget ? Enemy->GetAttackingTarget() : SelectedWaypoint.Get();
    switch (ControlMode)
    {
    case ELocomotionDirectControlMode::Forward:
        // X is forward and Y is right, so Backward and Left are the negative directions.
        CurrentControl = FVector2D(1.0, 0.0);
        break;
    case ELocomotionDirectControlMode::Backward:
        CurrentControl = FVector2D(-1.0, 0.0);
        break;
    case ELocomotionDirectControlMode::Left:
        CurrentControl = FVector2D(0.0, -1.0);
        break;
    case ELocomotionDirectControlMode::Right:
        CurrentControl = FVector2D(0.0, 1.0);
        break;
    case ELocomotionDirectControlMode::Custom:
        CurrentControl = Control;
        break;
    case ELocomotionDirectControlMode::ControlKey:
    {
        const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        if (!Blackboard || !KeyTypeOf(*Blackboard, ControlKey))
        {
            FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
            return;
        }
        const FVector Value = Blackboard->GetValueAsVector(ControlKey.SelectedKeyName);
        // Each axis is limited on its own, so (3, 0.5) becomes (1, 0.5), and a diagonal (1, 1)
        // stays longer than a unit vector. The Custom value is passed on without this limit.
        CurrentControl = FVector2D(FMath::Clamp(Value.X, -1.0, 1.0), FMath::Clamp(Value.Y, -1.0, 1.0));
        break;
    }
    }
    if (SuccessMode == ELocomotionDirectSuccessMode::Duration)
    {
        // Success is settled before any control is applied, so the finishing tick adds no further
        // input. A duration at or below zero ends on the first running tick that has a positive
        // length.
        if (EffectiveDuration < ElapsedTime)
        {
            FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
            return;
        }
    }
    else
    {
        if (!Target)
        {
            FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
            return;
        }
        if (Distance(RootLocation(*Enemy), RootLocation(*Target), bIgnoreCheckZAxis) <= double(AcceptanceRadius))
        {
            FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
            return;
        }
    }
    Enemy->SetCharacterMovementType(MovementType);
    // No ramp without a positive ramp time (0 / 0 on a tick of no length otherwise).
    const FVector2D Applied = InterpDuration > 0.0f && ElapsedTime <= InterpDuration
                                  ? CurrentControl * double(ElapsedTime / InterpDuration)
                                  : CurrentControl;
    Enemy->SetDirectControl(true, Applied);
    if (bRotateToTarget && Target)
    {
        // The sine maps the setting to the share of the remaining angle turned in one tick: 0
        // turns nothing, 1/3 turns half and 1 faces the target at once.
        TurnTowardsByFraction(*Enemy, RootLocation(*Target), std::sin(RotateToTargetInterp * UE_PI / 2.0));
    }
    if (bCustomDefendFlagWhilePlaying)
    {
        Enemy->SetTemporaryDefendFlag(DefendFlagWhilePlaying, 0.0f, 0.0f, FGameplayTagContainer());
    }
}

void UBTTLocomotionDirect::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                            AAIController* OwnerController, APawn* ControlledPawn,
                                            EBTNodeResult::Type TaskResult)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        // Direct control stays switched on until it is released, so it must be turned off here
        // whichever way the task ended.
        Enemy->SetDirectControl(false, FVector2D::ZeroVector);
        Enemy->SetCharacterMovementType(ECharacterMovementType::Stand);
        if (bCustomDefendFlagWhilePlaying)
        {
            Enemy->ResetTemporaryDefendFlag();
        }
    }
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

// ==== Dash ==============================================================================================

UBTTLocomotionDashToTarget::UBTTLocomotionDashToTarget()
{
    bCreateNodeInstance = true;
}

FString UBTTLocomotionDashToTarget::GetStaticDescription() const
{
    return FString::Printf(TEXT("DashSpeed: %.0f\nAcceptanceRadius: %.0f\nTimeout: %.1fs (%s)\nMontage: %s"), DashSpeed,
                           AcceptanceRadius, Timeout, bTimeoutSucceeds ? TEXT("Succeed") : TEXT("Fail"),
                           DashMontage ? *DashMontage->GetName() : TEXT("None"));
}

double UBTTLocomotionDashToTarget::DistanceTo(const AActor& Enemy, const AActor& Target) const
{
    return Distance(RootLocation(Enemy), RootLocation(Target), bIgnoreZ);
}

// Gives back the walk speed and acceleration saved by ExecuteTaskAI and fades out the montage. The
// bDashActive flag makes repeated calls harmless: abort and finish can both call it, and only the
// first one acts.
void UBTTLocomotionDashToTarget::RestoreMovement(APawn* ControlledPawn)
{
    if (!bDashActive)
    {
        return;
    }
    bDashActive = false;
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return;
    }
    if (UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement())
    {
        Movement->MaxWalkSpeed = SavedMaxWalkSpeed;
        Movement->MaxAcceleration = SavedMaxAcceleration;
    }
    UAnimInstance* AnimInstance = Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
    if (DashMontage && AnimInstance)
    {
        AnimInstance->Montage_Stop(DashMontageBlendOut, DashMontage);
    }
}

EBTNodeResult::Type UBTTLocomotionDashToTarget::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                              AAIController* OwnerController, APawn* ControlledPawn)
{
    // A dash still marked active is undone first. Otherwise the dash's own speed and acceleration
    // would be saved below as the normal values and would stay on the character.
    RestoreMovement(ControlledPawn);
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    if (!Target)
    {
        return EBTNodeResult::Failed;
    }
    const double Dist = DistanceTo(*Enemy, *Target);
    // An enemy already in range succeeds before its movement settings, path or montage are
    // touched.
    if (Dist <= double(AcceptanceRadius))
    {
        return EBTNodeResult::Succeeded;
    }
    UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
    if (!Movement)
    {
        return EBTNodeResult::Failed;
    }
    // The ramp starts from the speed the enemy already has, but from no less than a fifth of
    // DashSpeed, so a standing start still moves. At 300 units per second and a DashSpeed of 1200
    // the value is 0.25. The test on DashSpeed avoids division by zero.
    StartSpeedAlpha = DashSpeed > 0.0001f ? FMath::Clamp(static_cast<float>(Movement->Velocity.Size()) / DashSpeed,
                                                         0.2f, 1.0f)
                                          : 1.0f;
    if (OwnerController)
    {
        // Ends any path the controller is still following, which would otherwise compete with the
        // direct input added on each tick.
        OwnerController->StopMovement();
    }
    LastDistance = static_cast<float>(Dist);
    ElapsedTime = 0.0f;
    ClosingSpeed = 0.0f;
    TrackedTarget = Target;
    // The old limits must be saved before the next lines replace them, and bDashActive is set only
    // after that, since it tells RestoreMovement that the saved values are valid.
    SavedMaxWalkSpeed = Movement->MaxWalkSpeed;
    SavedMaxAcceleration = Movement->MaxAcceleration;
    Movement->MaxAcceleration = DashAcceleration;
    bDashActive = true;
    UAnimInstance* AnimInstance = Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
    if (DashMontage && AnimInstance)
    {
        AnimInstance->Montage_Play(DashMontage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
        if (!StartSection.IsNone())
        {
            AnimInstance->Montage_JumpToSection(StartSection, DashMontage);
        }
        if (!LoopSection.IsNone())
        {
            if (!StartSection.IsNone())
            {
                // Links the start section to the loop section, and the next call links the loop to
                // itself. The montage therefore keeps looping until RestoreMovement stops it,
                // however long the dash takes.
                AnimInstance->Montage_SetNextSection(StartSection, LoopSection, DashMontage);
            }
            AnimInstance->Montage_SetNextSection(LoopSection, LoopSection, DashMontage);
        }
    }
    return EBTNodeResult::InProgress;
}

// Ends the task on a lost target, arrival or timeout, in that order; otherwise it computes the
// speed limit for this tick, adds input towards the target and turns.
void UBTTLocomotionDashToTarget::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                            APawn* ControlledPawn, float DeltaSeconds)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    if (!Target)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    const float Dist = static_cast<float>(DistanceTo(*Enemy, *Target));
    if (Dist <= AcceptanceRadius)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
        return;
    }
    ElapsedTime += DeltaSeconds;
    if (ElapsedTime >= Timeout)
    {
        FinishLatentTask(OwnerComp, bTimeoutSucceeds ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
        return;
    }
    UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
    if (!Movement)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    // Limits the input to 0..1 before applying the curve. Inverting flips the output, so a linear
    // 0.25 becomes 0.75.
    auto Blend = [](float X, EAlphaBlendOption Option, bool bInvert)
    {
        const float Value = FAlphaBlend::AlphaToBlendOption(FMath::Clamp(X, 0.0f, 1.0f), Option);
        return bInvert ? 1.0f - Value : Value;
    };
    const float Ramp =
        Blend(RampUpTime > 0.0001f ? ElapsedTime / RampUpTime : 1.0f, RampUpBlend, bInvertRampUpBlend);
    // Goes from StartSpeedAlpha up to 1 as Ramp goes from 0 to 1: a start of 0.25 with Ramp 0.5
    // gives 0.625.
    const float RampFraction = StartSpeedAlpha + (1.0f - StartSpeedAlpha) * Ramp;
    // After a change of target the old distance is meaningless. Going from a target 300 away to
    // one 900 away within 0.02 seconds would read as a retreat of 30000 units per second and
    // cancel the braking.
    if (TrackedTarget.Get() != Target)
    {
        TrackedTarget = Target;
        LastDistance = Dist;
        ClosingSpeed = 0.0f;
    }
    // Positive while the gap shrinks, negative while the target gets away. A tick of almost no
    // length counts as 0 instead of dividing by it.
    const float Raw = DeltaSeconds > 0.0001f ? (LastDistance - Dist) / DeltaSeconds : 0.0f;
    float Closing = Raw;
    if (ClosingSmoothSpeed > 0.0f && FMath::Square(Raw - ClosingSpeed) >= 1e-8f)
    {
        // Moves the smoothed value part of the way to the raw one. With ClosingSmoothSpeed 10 and
        // a tick of 0.02 seconds the share is 0.2, so 100 moves to 140 when the raw value is 300.
        // A setting of 0 uses the raw value directly.
        Closing = ClosingSpeed + FMath::Clamp(ClosingSmoothSpeed * DeltaSeconds, 0.0f, 1.0f) * (Raw - ClosingSpeed);
    }
    ClosingSpeed = Closing;
    LastDistance = Dist;
    // Becomes 0 while the gap closes and 1 when the target retreats at FleeSuppressRate or faster.
    const float Flee = FMath::Clamp(
        FleeSuppressRate > 0.0001f ? FMath::Max(-Closing, 0.0f) / FleeSuppressRate : 1.0f, 0.0f, 1.0f);
    // The blend input is 1 at BrakeDistance or more outside the acceptance radius and 0 at its
    // edge. With a radius of 100 and a BrakeDistance of 200, a distance of 200 gives 0.5.
    const float Brake = Blend((Dist - AcceptanceRadius) / FMath::Max(BrakeDistance, 0.0001f), ArrivalBlend,
                              bInvertArrivalBlend);
    const float ArrivalFraction = ArrivalSpeed + (1.0f - ArrivalSpeed) * Brake;
    // Flee pulls the braking back towards full speed, so a fleeing target is not given room to
    // escape. With ArrivalFraction 0.65 and Flee 0.25 the result is 1 - 0.35 * 0.75, about 0.74.
    const float BrakeFraction = 1.0f + (ArrivalFraction - 1.0f) * (1.0f - Flee);
    // Taking the minimum lets the stricter limit win: the ramp usually governs the start and the
    // brake the approach, and a short dash may never reach full speed.
    Movement->MaxWalkSpeed = FMath::Min(BrakeFraction, RampFraction) * DashSpeed;

    FVector Direction = RootLocation(*Target) - RootLocation(*Enemy);
    if (bIgnoreZ)
    {
        Direction.Z = 0.0;
    }
    // Enemy and target at the same spot give no direction, so the input becomes zero instead of
    // the result of normalising a zero vector.
    Direction = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction.GetSafeNormal();
    Enemy->AddMovementInput(Direction, 1.0f);
    if (bRotateToTarget)
    {
        // K is the share of the angle left after 1/60 second, and raising it to 60 * DeltaSeconds
        // makes the turn independent of frame rate. With RotateInterp 1/3, K is 0.5: a tick of
        // 1/60 second turns half the way and one of 1/30 turns 0.75, the same as two short ticks.
        // The floor keeps K above zero.
        const double K = FMath::Max(1.0 - std::sin(RotateInterp * UE_PI / 2.0), 0.0001);
        TurnTowardsByFraction(*Enemy, RootLocation(*Target), 1.0 - std::pow(K, 60.0 * DeltaSeconds));
    }
}

EBTNodeResult::Type UBTTLocomotionDashToTarget::AbortTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                            APawn* ControlledPawn)
{
    // Restores at once instead of waiting for OnTaskFinishedAI, whose own call then finds nothing
    // left to do.
    RestoreMovement(ControlledPawn);
    return EBTNodeResult::Aborted;
}

void UBTTLocomotionDashToTarget::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                  AAIController* OwnerController, APawn* ControlledPawn,
                                                  EBTNodeResult::Type TaskResult)
{
    RestoreMovement(ControlledPawn);
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

// ==== Gait ==============================================================================================

FString UBTTSwitchMovementType::GetStaticDescription() const
{
    return FString::Printf(TEXT("Switch movement type to %s"), *GaitName(MovementType));
}

// Sets the gait and finishes within the same call. The gait is left in place afterwards, unlike in
// the move and direct tasks, which return the enemy to Stand when they finish.
EBTNodeResult::Type UBTTSwitchMovementType::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                          APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    Enemy->SetCharacterMovementType(MovementType);
    return EBTNodeResult::Succeeded;
}
