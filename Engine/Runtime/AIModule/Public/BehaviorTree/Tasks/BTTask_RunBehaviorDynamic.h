// Runs the subtree injected for its InjectionTag (UBehaviorTreeComponent::SetDynamicSubtree),
// or DefaultBehaviorAsset until one is injected. Instanced per behaviour-tree component, so each
// AI keeps its own injected tree.
#pragma once

#include "BehaviorTree/Tasks/BTTask_RunBehavior.h"
#include "GameplayTagContainer.h"

class AIMODULE_API UBTTask_RunBehaviorDynamic : public UBTTask_RunBehavior
{
    DECLARE_CLASS(UBTTask_RunBehaviorDynamic, UBTTask_RunBehavior)
public:
    UBTTask_RunBehaviorDynamic();

    FGameplayTag InjectionTag;
    UBehaviorTree* DefaultBehaviorAsset = nullptr;

    bool HasMatchingTag(const FGameplayTag& Tag) const { return InjectionTag == Tag; }
    // Answers whether the tree changed.
    bool SetBehaviorAsset(UBehaviorTree* NewBehaviorAsset);
    UBehaviorTree* GetSubtreeAsset(const UBehaviorTreeComponent& OwnerComp) const override;
    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;

private:
    NOT_OWNED UBehaviorTree* InjectedAsset = nullptr;
};
