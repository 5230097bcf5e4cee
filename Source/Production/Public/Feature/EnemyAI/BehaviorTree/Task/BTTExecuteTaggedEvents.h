// UBTTExecuteTaggedEvents: executes a list of tagged events on the tree's pawn and succeeds; fails
// without a pawn. A pawn that does not implement the tagged-event interface receives nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/GameCore/TaggedEvent.h"

class PRODUCTION_API UBTTExecuteTaggedEvents : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTExecuteTaggedEvents, UBTTaskNodeBase)
public:
    UBTTExecuteTaggedEvents();

    // Executed in array order.
    TArray<TaggedEvent> Events;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
