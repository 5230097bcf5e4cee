// UBTDHasSubtreeFromDataAsset: passes when the enemy has a common behaviour subtree for SubtreeTag
// (its override map first, then its common behaviour data), the test that guards a
// UBTTRunBehaviorFromDataAsset. A pawn that is no enemy, or no tag, fails it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UBTDHasSubtreeFromDataAsset : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasSubtreeFromDataAsset, UBTDecoratorBase)
public:
    UBTDHasSubtreeFromDataAsset();

    FGameplayTag SubtreeTag;

    FString GetStaticDescription() const override;

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};
