// The tasks that move an enemy to a waypoint without a command from another enemy:
// UBTTExecuteRepositionToRandomWaypoint (its reaction machine walks there with a montage, through
// a reposition command), UBTTTeleportToWaypoint (put there at once, preferably out of the player's
// view, optionally hidden for a moment) and UBTTRandomLocationToPatrol (a navigable point around the
// enemy's home written to the blackboard).
//
// Rules a caller must know:
// - Candidates are the actors overlapping a sphere of MaximumRadius around the pawn on the searched
//   object channels (the pawn ignored), in overlap order, each once, strictly farther than
//   MinimumRadius. A named pick takes the first waypoint of that name; an unnamed pick is one
//   random draw among the candidates, and a draw that is not a waypoint fails (no second draw).
// - The reposition ends Succeeded whenever the reposition state reports its end (a time-out too);
//   an abort always sends the stop command.
// - The hidden teleport: a TimeOutTime of at most 2^-23 means no time-out (it succeeds after the
//   hide time); a set one shorter than the hide time fails before moving; the time-out shows the
//   pawn again before it fails.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "UObject/SoftObjectPtr.h"

class AActor;
class APawn;
class AWaypointActor;
class UAnimMontage;
class UCurveFloat;
class UCurveVector;

// The candidates around the pawn (see the rules above).
PRODUCTION_API TArray<AActor*> FindWaypointCandidates(const APawn& Pawn, const TArray<ECollisionChannel>& Channels,
                                                      float MinimumRadius, float MaximumRadius);
// The named waypoint among the candidates, or one random draw that must be a waypoint; null when
// nothing qualifies. A chosen waypoint is told it was selected.
PRODUCTION_API AWaypointActor* PickWaypoint(const TArray<AActor*>& Candidates, FName WaypointName);

class PRODUCTION_API UBTTExecuteRepositionToRandomWaypoint : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTExecuteRepositionToRandomWaypoint, UBTTaskNodeBase)
public:
    UBTTExecuteRepositionToRandomWaypoint();

    FName WaypointName;
    float TimeOutTime = 3.0f;
    TSoftObjectPtr<UCurveFloat> StartAnimTurnCurve;
    TSoftObjectPtr<UAnimMontage> AnimMontage;
    FName StartSection;
    FName RepositionSection;
    FName EndSection;
    bool bEnableRootMotionOnEndSection = false;
    float RepositionTime = 0.0f;
    float EarlyEndTime = 0.0f;
    float MaximumRadius = 2500.0f;
    float MinimumRadius = 700.0f;
    TSoftObjectPtr<UCurveVector> CurveVector;
    EDirectionTransformType DirectionTransformType = EDirectionTransformType::None;
    bool bIsShowDebug = false;
    UCommandRepositionToLocation* RepositionCommand = nullptr;
    UCommandStopRepositionToLocation* EndRepositionCommand = nullptr;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    bool IsRepositionFinished() const { return bRepositionFinished; }

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    bool bRepositionFinished = false;
};

class PRODUCTION_API UBTTTeleportToWaypoint : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTTeleportToWaypoint, UBTTaskNodeBase)
public:
    static constexpr float NoDuration = 1.1920929e-7f;

    UBTTTeleportToWaypoint();

    bool bIsShowDebug = false;
    FName WaypointName;
    bool bCheckOutsideCameraView = true;
    float Tolerance = 0.2f;
    bool bIsHideWhileTeleport = true;
    float HideWhileTeleportDuration = 0.3f;
    float TimeOutTime = 5.0f;
    float MaximumRadius = 2500.0f;
    float MinimumRadius = 700.0f;
    TArray<ECollisionChannel> ObjectType;

    // The destination (the chosen waypoint's location, not yet raised to the feet); false when none.
    bool FindDestination(APawn& Pawn, FVector& OutLocation) const;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                    APawn* ControlledPawn, float DeltaSeconds) override;

private:
    float RemainingHideTime = 0.0f;
    float RemainingTimeOut = 0.0f;
};

class PRODUCTION_API UBTTRandomLocationToPatrol : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTRandomLocationToPatrol, UBTTaskNodeBase)
public:
    FBlackboardKeySelector BlackboardLocationKey;
    float RandomRadius = 300.0f;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
