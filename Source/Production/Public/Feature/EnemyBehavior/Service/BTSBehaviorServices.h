// The behaviour services of the enemy trees: each acts while its branch is relevant. A temporary
// defend flag, the player's camera keeping the enemy in frame, the attacking target and its
// location in the blackboard, a blackboard bool, a navigation-mesh hole, turning toward the target
// and a raised guard.
//
// Rules a caller must know:
// - A missing pawn, player, target, blackboard or component makes an operation do nothing.
// - The defend flag counts its holders on the character: a service withdraws only what it applied,
//   and the flag is reset only when no holder is left. Its tick re-applies an overwritten flag
//   (ReapplyMode), never during an animation's invulnerability window, nor (with WhenCleared)
//   during an animation's defend-flag window.
// - The player is player character 0 of the pawn's world when it is of the player class.
// - The turn closes the fraction sin(InterpFactor x pi/2) of the remaining angle on every tick.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

enum class EDefendFlagReapplyMode : uint8
{
    Never = 0,
    WhenCleared = 1,
    Always = 2,
};
DECLARE_ENUM(EDefendFlagReapplyMode)

enum class ENavMeshHoleTarget : uint8
{
    Owner = 0,
    Player = 1,
};
DECLARE_ENUM(ENavMeshHoleTarget)

#define PRODUCTION_SERVICE_RELEVANCE                                                                         \
protected:                                                                                                  \
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,                           \
                            AAIController* OwnerController, APawn* ControlledPawn) override;                \
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,                            \
                           AAIController* OwnerController, APawn* ControlledPawn) override;

#define PRODUCTION_SERVICE_TICK                                                                              \
protected:                                                                                                  \
    void TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,   \
                    APawn* ControlledPawn, float DeltaSeconds) override;

// A temporary defend flag on the pawn for the duration of the branch.
class PRODUCTION_API UBTSSetDefendFlag : public UBTServiceBase
{
    DECLARE_CLASS(UBTSSetDefendFlag, UBTServiceBase)
public:
    struct FMemory
    {
        bool bApplied = false;
        TWeakObjectPtr<ACharacterBase> Character;
    };

    UBTSSetDefendFlag();
    ECharacterDefendFlag DefendFlag = ECharacterDefendFlag::SuperArmor;
    float HitPointDefendPercentage = 0.0f;
    float GuardPointDefendPercentage = 0.0f;
    FGameplayTagContainer HitTags;
    EDefendFlagReapplyMode ReapplyMode = EDefendFlagReapplyMode::WhenCleared;

    FString GetStaticDescription() const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                       EBTMemoryClear::Type CleanupType) const override;
    PRODUCTION_SERVICE_RELEVANCE
    PRODUCTION_SERVICE_TICK
};

// Keeps the pawn in the player camera's frame while the branch is relevant.
class PRODUCTION_API UBTSCameraIncludeTarget : public UBTServiceBase
{
    DECLARE_CLASS(UBTSCameraIncludeTarget, UBTServiceBase)
public:
    UBTSCameraIncludeTarget();
    PRODUCTION_SERVICE_RELEVANCE
};

// Writes the enemy's attacking target and its location into the blackboard on every tick.
class PRODUCTION_API UBTSSetBBAttackingTarget : public UBTServiceBase
{
    DECLARE_CLASS(UBTSSetBBAttackingTarget, UBTServiceBase)
public:
    UBTSSetBBAttackingTarget();
    FBlackboardKeySelector CharacterKey;
    FBlackboardKeySelector LocationKey;
    bool bUseFeetLocation = false;

    FString GetStaticDescription() const override;
    PRODUCTION_SERVICE_TICK
};

// Writes a blackboard bool when the branch becomes relevant and another when it ceases to be.
class PRODUCTION_API UBTSFlagBlackboardBoolValue : public UBTServiceBase
{
    DECLARE_CLASS(UBTSFlagBlackboardBoolValue, UBTServiceBase)
public:
    UBTSFlagBlackboardBoolValue();
    FBlackboardKeySelector BoolValueKey;
    bool bIsInverse = false;
    bool bOverrideActiveValue = false;
    bool bActiveValue = true;
    bool bOverrideDeactiveValue = false;
    bool bDeactiveValue = false;

    bool GetActiveValue() const { return bOverrideActiveValue ? bActiveValue : !bIsInverse; }
    bool GetDeactiveValue() const { return bOverrideDeactiveValue ? bDeactiveValue : bIsInverse; }

    FString GetStaticDescription() const override;
    PRODUCTION_SERVICE_RELEVANCE
};

// A hole in the navigation mesh around the pawn or the player while the branch is relevant.
class PRODUCTION_API UBTSNavMeshHole : public UBTServiceBase
{
    DECLARE_CLASS(UBTSNavMeshHole, UBTServiceBase)
public:
    UBTSNavMeshHole() = default;
    ENavMeshHoleTarget Target = ENavMeshHoleTarget::Owner;
    float Radius = 100.0f;
    PRODUCTION_SERVICE_RELEVANCE

private:
    ACharacterBase* HoleCharacter(APawn* ControlledPawn) const;
};

// Turns the pawn toward its attacking target on every tick.
class PRODUCTION_API UBTSRotateToAttackingTarget : public UBTServiceBase
{
    DECLARE_CLASS(UBTSRotateToAttackingTarget, UBTServiceBase)
public:
    UBTSRotateToAttackingTarget();
    float InterpFactor = 0.5f;

    FString GetStaticDescription() const override;
    PRODUCTION_SERVICE_TICK
};

// Raises the enemy's guard while the branch is relevant.
class PRODUCTION_API UBTSGuardUp : public UBTServiceBase
{
    DECLARE_CLASS(UBTSGuardUp, UBTServiceBase)
public:
    UBTSGuardUp();
    PRODUCTION_SERVICE_RELEVANCE
};

#undef PRODUCTION_SERVICE_RELEVANCE
#undef PRODUCTION_SERVICE_TICK
