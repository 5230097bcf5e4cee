// The combat-control nodes of the enemy trees: a service that requests a token for its branch, a
// decorator that lets a branch run only with a token and holds it while the branch runs, a test
// for a held token, and a task and a decorator that block requests on the target for a while.
//
// Rules a caller must know:
// - Every node reaches the combat-control component of the pawn's attacking target: the pawn must
//   be an enemy (ACharacterAIBase), its attacking target a character with a component; otherwise
//   the node does nothing (decorators answer false before the inverse flag, the task fails).
// - The key selectors name blackboard object keys meant for UCombatControlToken.
// - UBTDCombatControlPreventation asks for its activation and deactivation notices only as its two
//   flags say (set when the tree is initialised) and its condition answers false: a branch under
//   it runs only when the tree inverts it.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class APawn;
class UCombatControlComponent;
class UCombatControlToken;

namespace CombatControlNodes
{
// The combat-control component of the pawn's attacking target, or null.
PRODUCTION_API UCombatControlComponent* TargetComponentOf(APawn* Pawn);
} // namespace CombatControlNodes

class PRODUCTION_API UBTSRequestCombatControlToken : public UBTServiceBase
{
    DECLARE_CLASS(UBTSRequestCombatControlToken, UBTServiceBase)
public:
    UBTSRequestCombatControlToken();

    FBlackboardKeySelector TargetKey;
    int32 Power = 1;
    int32 Weight = 0;
    bool bShouldTakeTokenByForce = false;
    bool bUseTokenCooldown = true;

protected:
    void OnSearchStartAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController* OwnerController,
                         APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTDUseCombatControlToken : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDUseCombatControlToken, UBTDecoratorBase)
public:
    struct FMemory
    {
        bool bActive = false;
        // A request may succeed.
        bool bGranted = false;
        TWeakObjectPtr<UCombatControlToken> Token;
    };

    UBTDUseCombatControlToken();

    FBlackboardKeySelector TargetKey;
    int32 Power = 1;
    int32 Weight = 0;
    bool bShouldTakeTokenByForce = false;
    bool bUseTokenCooldown = true;

    void InitializeFromAsset(UBehaviorTree& Asset) override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                       EBTMemoryClear::Type CleanupType) const override;
    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTDHasCombatControlToken : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasCombatControlToken, UBTDecoratorBase)
public:
    UBTDHasCombatControlToken();

    FBlackboardKeySelector TargetKey;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};

class PRODUCTION_API UBTTCombatControlPreventation : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTCombatControlPreventation, UBTTaskNodeBase)
public:
    UBTTCombatControlPreventation();

    float PreventationDelay = 1.0f;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTDCombatControlPreventation : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCombatControlPreventation, UBTDecoratorBase)
public:
    UBTDCombatControlPreventation();

    bool bCallOnExecutionStart = false;
    bool bCallOnExecutionFinish = false;
    float PreventationDelay = 1.0f;

    // Turns the notices on exactly as the two flags say.
    void InitializeFromAsset(UBehaviorTree& Asset) override;
    FString GetStaticDescription() const override;

protected:
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

private:
    void Prevent(APawn* ControlledPawn) const;
};
