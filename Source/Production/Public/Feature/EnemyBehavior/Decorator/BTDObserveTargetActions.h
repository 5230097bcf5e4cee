// UBTDObserveTargetActions: passes while what the enemy observed holds: a composite condition over
// its recent memories and, in LowerPriority mode, a trigger event latched since its branch last
// started. In LowerPriority mode a trigger that fires while a lower branch runs interrupts it.
//
// Rules a caller must know:
// - One instance per enemy. Its trees are its own: inline trees are copied with the node, trees
//   taken from the enemy's data row (bObserveTargetActionDataFromDT, by tag) are duplicated into
//   the instance, so no two enemies share observers, bindings or latches.
// - A row without the tag, or with an empty asset, leaves no trees (a warning names the tag): the
//   decorator then always passes.
// - Without a composite the composite part is true; without a trigger the trigger part is true. In
//   abort mode None only the composite counts.
// - Each start of the branch clears the trigger's latch; each end resets the flagged memories of
//   count composites that ask for it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "GameplayTagContainer.h"

class UObserveActionCompositeBase;
class UObserveActionTriggerBase;

class PRODUCTION_API UBTDObserveTargetActions : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDObserveTargetActions, UBTDecoratorBase)
public:
    UBTDObserveTargetActions();

    bool bObserveTargetActionDataFromDT = false;
    FGameplayTag ObserveTargetActionDataGameplayTag;
    UObserveActionCompositeBase* CompositeCondition = nullptr;
    UObserveActionTriggerBase* TriggerEvent = nullptr;
    // Shown in the description only.
    float ObserveActionConditionDuration = 0.0f;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    void OnInstanceDestroyed(UBehaviorTreeComponent& OwnerComp) override;
    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnNodeActivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn,
                            FBehaviorTreeSearchData& SearchData) override;
    void OnNodeDeactivationAI(UBehaviorTreeComponent& SearchOwnerComp, uint8* NodeMemory,
                              AAIController* OwnerController, APawn* ControlledPawn,
                              FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

private:
    // Replaces the trees by copies of the enemy's row asset for the tag; false when there is none.
    bool TakeTreesFromDataTable(APawn* Pawn);
};
