// UBTTRunBehaviorFromDataAsset: runs the enemy's common behaviour subtree of SubtreeTag
// (ACharacterAIBase::GetCommonBehaviorSubtree: its override map, then its common behaviour data).
// Instanced per behaviour-tree component, like the dynamic run-behaviour task it extends.
//
// Rules a caller must know:
// - The subtree is looked up when the node instance is made and again at each execution, when the
//   tree's owner is an AControllerAIBase controlling an enemy; otherwise the task runs whatever
//   tree it already holds (its default behaviour asset, or an injected one).
// - No subtree fails the task.
#pragma once

#include "BehaviorTree/Tasks/BTTask_RunBehaviorDynamic.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UBTTRunBehaviorFromDataAsset : public UBTTask_RunBehaviorDynamic
{
    DECLARE_CLASS(UBTTRunBehaviorFromDataAsset, UBTTask_RunBehaviorDynamic)
public:
    UBTTRunBehaviorFromDataAsset();

    FGameplayTag SubtreeTag;

    void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) override;
    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;

private:
    // Takes the enemy's subtree for SubtreeTag when the component's owner qualifies.
    void RefreshSubtree(const UBehaviorTreeComponent& OwnerComp);
};
