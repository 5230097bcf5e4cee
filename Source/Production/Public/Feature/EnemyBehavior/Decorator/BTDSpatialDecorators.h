// The spatial decorators of the enemy trees: room for the capsule, a navigable point beside the
// enemy, a line of sight to its target (with a grace time), distance to the target, ground ahead,
// presence on the player's screen, and a weapon on the floor it could pick up.
//
// Rules a caller must know:
// - Locations are root-component world locations; a missing pawn, target, world or blackboard
//   value answers false. A pawn that is no engine character answers false for the capsule trace
//   and the relocation check.
// - The line of sight keeps the last time the line was clear in node memory (world time); a fresh
//   node counts as never having seen its target.
// - Only the relocation check writes the blackboard, and only when its projection succeeds.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"

#define PRODUCTION_SPATIAL_CONDITION                                                                         \
protected:                                                                                                  \
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,                    \
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;

// Nothing blocks the pawn's capsule swept from where it stands to the base point plus the offset.
class PRODUCTION_API UBTDTracePawnCapsule : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDTracePawnCapsule, UBTDecoratorBase)
public:
    UBTDTracePawnCapsule();
    bool bUseBlackboardLocation = false;
    FBlackboardKeySelector InLocationKey;
    FVector RelativePosition = FVector::ZeroVector;
    // In world axes.
    FVector RelativeEndOffset = FVector::ZeroVector;
    // The object channels swept against (the first three object types by default).
    TArray<ECollisionChannel> ObjectTypes;
    bool bTraceComplex = false;
    bool bEnableDebugTrace = false;
    FString GetStaticDescription() const override;
    PRODUCTION_SPATIAL_CONDITION
};

// The navigation mesh takes a point beside the enemy's feet; the projected point goes to the
// blackboard.
class PRODUCTION_API UBTDRelocationNavCheck : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDRelocationNavCheck, UBTDecoratorBase)
public:
    UBTDRelocationNavCheck();
    FBlackboardKeySelector OutNavLocationKey;
    FVector RelativePosition = FVector::ZeroVector;
    FVector RaycastExtent = FVector(0.0, 0.0, 100.0);
    bool bEnableDebugTrace = false;
    FString GetStaticDescription() const override;
    PRODUCTION_SPATIAL_CONDITION
};

// The target was seen (a clear line from the eyes) within the last LostSightGraceTime seconds.
class PRODUCTION_API UBTDHasLineOfSightToAttackingTarget : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasLineOfSightToAttackingTarget, UBTDecoratorBase)
public:
    // The last-seen time of a node that has never seen its target.
    static constexpr double NeverSeen = double(-3.4e38f);

    UBTDHasLineOfSightToAttackingTarget() = default;
    ECollisionChannel TraceChannel = ECC_Visibility;
    FVector EyeOffset = FVector(0.0, 0.0, 60.0);
    FVector TargetOffset = FVector(0.0, 0.0, 30.0);
    float LostSightGraceTime = 0.5f;
    bool bShowDebugTrace = false;
    FString GetStaticDescription() const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(double); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    PRODUCTION_SPATIAL_CONDITION
};

// The enemy is at least the threshold (its staff walk or attack range, or Distance) from its target.
class PRODUCTION_API UBTDIsFarFromAttackingTarget : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsFarFromAttackingTarget, UBTDecoratorBase)
public:
    bool bIgnoreZAxis = false;
    bool bIsOverrideDistance = false;
    EAIDistanceType DistanceType = EAIDistanceType::StaffWalkRange;
    float Distance = 0.0f;
    FString GetStaticDescription() const override;
    PRODUCTION_SPATIAL_CONDITION
};

// There is ground below the enemy's feet shifted toward its target (or forward, or right).
class PRODUCTION_API UBTDCheckGround : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCheckGround, UBTDecoratorBase)
public:
    bool bIsCheckForward = true;
    float ForwardLenght = 50.0f;
    float RightLenght = 50.0f;
    bool bIsCheckDirectionByPlayerPosition = true;
    FString GetStaticDescription() const override;
    PRODUCTION_SPATIAL_CONDITION
};

// The enemy's location projects onto player 0's viewport (bounds included).
class PRODUCTION_API UBTDIsInCameraView : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsInCameraView, UBTDecoratorBase)
public:
    FString GetStaticDescription() const override;
    PRODUCTION_SPATIAL_CONDITION
};

// A pickable weapon the enemy may pick lies within DetectingRadius.
class PRODUCTION_API UBTDCheckWeaponOnGround : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCheckWeaponOnGround, UBTDecoratorBase)
public:
    UBTDCheckWeaponOnGround();
    TArray<ECollisionChannel> TraceQueries;
    float DetectingRadius = 1500.0f;
    PRODUCTION_SPATIAL_CONDITION
};

#undef PRODUCTION_SPATIAL_CONDITION
