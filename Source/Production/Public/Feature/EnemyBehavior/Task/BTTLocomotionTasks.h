// The tasks that move an enemy: UBTTLocomotionMoveTo (path following to a blackboard actor or
// location, or a random waypoint in a radius band, with the gait, an input-scale ramp and turning
// while it walks), UBTTLocomotionDirect (a fixed or blackboard 2D control fed to the enemy's direct
// control), UBTTLocomotionDashToTarget (a straight dash at the attack target with its own speed
// profile) and UBTTSwitchMovementType (sets the gait).
//
// Rules a caller must know:
// - Every task fails when the pawn is missing or no enemy.
// - Move to: the gait is set at execute, also while it waits for a montage; the ramp starts from
//   the enemy's current speed fraction; one turn mode per tick, the first switched on (an empty
//   attack-target key means no turn at all); the move is the controller's move task at High
//   priority; a move that ends inside the start is read on the next tick. Every end leaves gait
//   Stand and input scale 1. "RepathFailed" counts as a failure.
// - Direct: a named waypoint is the last match in overlap order; ticks spent waiting for a montage
//   do not count; an InterpDuration of 0 or less means no ramp; the end clears the direct control,
//   sets gait Stand and resets a held defend flag.
// - Dash: owns the movement component's maximum walk speed and acceleration while it runs and puts
//   both back exactly once on every end (the dash montage blends out over 0.2 s).
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNavigationBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Math/Vector2D.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterAIBase;
class AWaypointActor;
class UAITask_MoveTo;
class UAnimMontage;
class UNavigationQueryFilter;
struct FAIMoveRequest;

enum class ELocomotionMoveToTargetMode : uint8
{
    BlackboardKey = 0,
    Waypoint = 1,
};
DECLARE_ENUM(ELocomotionMoveToTargetMode)

enum class ELocomotionDirectControlMode : uint8
{
    Forward = 0,
    Backward = 1,
    Left = 2,
    Right = 3,
    Custom = 4,
    ControlKey = 5,
};
DECLARE_ENUM(ELocomotionDirectControlMode)

enum class ELocomotionDirectTargetMode : uint8
{
    AttackTarget = 0,
    Waypoint = 1,
};
DECLARE_ENUM(ELocomotionDirectTargetMode)

enum class ELocomotionDirectSuccessMode : uint8
{
    Duration = 0,
    AcceptanceRadius = 1,
};
DECLARE_ENUM(ELocomotionDirectSuccessMode)

class PRODUCTION_API UBTTLocomotionMoveTo : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTLocomotionMoveTo, UBTTaskNodeBase)
public:
    // The acceptance radius of a move whose radius key is not set.
    static constexpr float DefaultAcceptanceRadius = 100.0f;

    UBTTLocomotionMoveTo();

    ELocomotionMoveToTargetMode TargetMode = ELocomotionMoveToTargetMode::BlackboardKey;
    FName TargetWaypointName;
    float TargetWaypointMinRadius = 700.0f;
    float TargetWaypointMaxRadius = 2500.0f;
    FBlackboardKeySelector BlackboardLocationKey;
    FBlackboardKeySelector BlackboardAttackTargetKey;
    ECharacterMovementType MovementType = ECharacterMovementType::Walk;
    float InterpDuration = 0.5f;
    float RotateToMoveDirectionSpeed = 10.0f;
    bool bShouldRotateToAttackingTarget = true;
    float RotateToAttackingTargetSpeed = 5.0f;
    bool bShouldRotateToAimLocation = false;
    float RotateToAimLocationSpeed = 10.0f;
    TSubclassOf<UNavigationQueryFilter> FilterClass;
    bool bUseAcceptanceRadiusKey = false;
    float AcceptanceRadius = 100.0f;
    FBlackboardKeySelector AcceptanceRadiusKey;
    bool bCanStrafe = true;
    bool bUsePathFinding = true;
    bool bReachTestIncludesAgentRadius = true;
    bool bReachTestIncludesGoalRadius = true;
    bool bProjectGoalLocation = true;
    bool bAllowPartialPath = true;
    bool bShouldWaitMontageEnd = false;
    bool bStartOnRecovery = true;
    UAITask_MoveTo* MoveToTask = nullptr;

    FString GetStaticDescription() const override;
    void InitializeFromAsset(UBehaviorTree& Asset) override;

    // The request of this run; false when it has no goal (or its goal actor is gone).
    bool BuildMoveRequest(UBehaviorTreeComponent& OwnerComp, AAIController& Controller,
                          FAIMoveRequest& OutRequest) const;
    bool GetGoalLocation(UBehaviorTreeComponent& OwnerComp, FVector& OutLocation) const;
    bool HasMoveStarted() const { return bMoveStarted; }
    AWaypointActor* GetSelectedWaypoint() const;
    // One waypoint, uniformly at random, of those around Location farther than MinRadius inside
    // MaxRadius (with Names, of those names only); null when there is none.
    static AWaypointActor* PickRandomWaypointInRadiusBand(const AActor* Context, const TArray<FName>& Names,
                                                          const FVector& Location, float MinRadius, float MaxRadius);

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;
    void OnMessage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, FName Message, int32 RequestID,
                   bool bSuccess) override;

private:
    EBTNodeResult::Type StartMove(UBehaviorTreeComponent& OwnerComp, AAIController* Controller);
    bool IsBusyWithMontage(const ACharacterAIBase& Enemy) const;
    void RotateTowards(ACharacterAIBase& Enemy, const FVector& From, const FVector& To, float Speed,
                       float DeltaSeconds) const;
    void TurnWhileMoving(UBehaviorTreeComponent& OwnerComp, ACharacterAIBase& Enemy, float DeltaSeconds) const;

    bool bMoveStarted = false;
    float InterpElapsed = 0.0f;
    TWeakObjectPtr<AActor> SelectedWaypoint;
    TWeakObjectPtr<ACharacterAIBase> MovingCharacter;
};

class PRODUCTION_API UBTTLocomotionDirect : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTLocomotionDirect, UBTTaskNodeBase)
public:
    static constexpr float NoDuration = 1.1920929e-7f;

    UBTTLocomotionDirect();

    ECharacterMovementType MovementType = ECharacterMovementType::Walk;
    ELocomotionDirectControlMode ControlMode = ELocomotionDirectControlMode::Forward;
    FVector2D Control = FVector2D::ZeroVector;
    FBlackboardKeySelector ControlKey;
    float InterpDuration = 1.0f;
    ELocomotionDirectTargetMode TargetMode = ELocomotionDirectTargetMode::AttackTarget;
    FName TargetWaypointName;
    float TargetWaypointMinRadius = 700.0f;
    float TargetWaypointMaxRadius = 2500.0f;
    bool bRotateToTarget = false;
    float RotateToTargetInterp = 0.5f;
    ELocomotionDirectSuccessMode SuccessMode = ELocomotionDirectSuccessMode::Duration;
    float Duration = 3.0f;
    float RandomDeviation = 0.0f;
    float AcceptanceRadius = 100.0f;
    bool bIgnoreCheckZAxis = false;
    bool bCustomDefendFlagWhilePlaying = false;
    ECharacterDefendFlag DefendFlagWhilePlaying = ECharacterDefendFlag::SuperArmor;
    bool bShouldWaitMontageEnd = true;

    FString GetStaticDescription() const override;
    float GetElapsedTime() const { return ElapsedTime; }
    float GetEffectiveDuration() const { return EffectiveDuration; }
    FVector2D GetCurrentControl() const { return CurrentControl; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    bool bStarted = false;
    FVector2D CurrentControl = FVector2D::ZeroVector;
    float ElapsedTime = 0.0f;
    float EffectiveDuration = 0.0f;
    TWeakObjectPtr<AActor> SelectedWaypoint;
};

class PRODUCTION_API UBTTLocomotionDashToTarget : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTLocomotionDashToTarget, UBTTaskNodeBase)
public:
    // The acceleration of a dash (reached at once).
    static constexpr float DashAcceleration = 100000.0f;
    static constexpr float DashMontageBlendOut = 0.2f;

    UBTTLocomotionDashToTarget();

    float DashSpeed = 1200.0f;
    float RampUpTime = 0.3f;
    EAlphaBlendOption RampUpBlend = EAlphaBlendOption::Linear;
    bool bInvertRampUpBlend = false;
    EAlphaBlendOption ArrivalBlend = EAlphaBlendOption::Linear;
    bool bInvertArrivalBlend = false;
    float ArrivalSpeed = 0.3f;
    float BrakeDistance = 800.0f;
    float FleeSuppressRate = 200.0f;
    float ClosingSmoothSpeed = 8.0f;
    UAnimMontage* DashMontage = nullptr;
    FName StartSection;
    FName LoopSection;
    bool bRotateToTarget = true;
    float RotateInterp = 0.5f;
    float AcceptanceRadius = 150.0f;
    bool bIgnoreZ = true;
    float Timeout = 4.0f;
    bool bTimeoutSucceeds = true;

    FString GetStaticDescription() const override;
    float GetStartSpeedAlpha() const { return StartSpeedAlpha; }
    bool IsDashActive() const { return bDashActive; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

private:
    void RestoreMovement(APawn* ControlledPawn);
    double DistanceTo(const AActor& Enemy, const AActor& Target) const;

    float ElapsedTime = 0.0f;
    float StartSpeedAlpha = 1.0f;
    float LastDistance = 0.0f;
    float ClosingSpeed = 0.0f;
    float SavedMaxWalkSpeed = 0.0f;
    float SavedMaxAcceleration = 0.0f;
    bool bDashActive = false;
    TWeakObjectPtr<AActor> TrackedTarget;
};

class PRODUCTION_API UBTTSwitchMovementType : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTSwitchMovementType, UBTTaskNodeBase)
public:
    ECharacterMovementType MovementType = ECharacterMovementType::Walk;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
