// UBTDecorator_BlackboardBase: a decorator that watches one blackboard key while it is relevant
// and reacts when the key's value changes (OnBlackboardKeyValueChange).
#pragma once

#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BlackboardComponent.h"

class AIMODULE_API UBTDecorator_BlackboardBase : public UBTDecorator
{
    DECLARE_CLASS(UBTDecorator_BlackboardBase, UBTDecorator)
public:
    UBTDecorator_BlackboardBase();

    FBlackboardKeySelector BlackboardKey;

    void InitializeFromAsset(UBehaviorTree& Asset) override;
    FName GetSelectedBlackboardKey() const { return BlackboardKey.SelectedKeyName; }

protected:
    void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    // Asks the tree to re-plan; subclasses narrow it to changes that matter.
    virtual EBlackboardNotificationResult::Type
    OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID);
};
