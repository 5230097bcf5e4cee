// UBTDAIGroupCanAttackEnemy: passes for an enemy pawn (an ACharacterAIBase); any other pawn, or
// none, fails it. Its flow-abort mode stays None.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"

class PRODUCTION_API UBTDAIGroupCanAttackEnemy : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDAIGroupCanAttackEnemy, UBTDecoratorBase)

protected:
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;
};
