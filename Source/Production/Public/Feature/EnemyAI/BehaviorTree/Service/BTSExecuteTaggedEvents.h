// UBTSExecuteTaggedEvents: executes one list of tagged events on the tree's pawn when its branch
// becomes relevant and another when the branch ceases to be. Without a pawn nothing is sent. It
// does not tick.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"
#include "Feature/GameCore/TaggedEvent.h"

class PRODUCTION_API UBTSExecuteTaggedEvents : public UBTServiceBase
{
    DECLARE_CLASS(UBTSExecuteTaggedEvents, UBTServiceBase)
public:
    UBTSExecuteTaggedEvents();

    // Executed in array order when the branch becomes relevant.
    TArray<TaggedEvent> OnActivateEvents;
    // Executed in array order when the branch ceases to be relevant.
    TArray<TaggedEvent> OnDeactivateEvents;

    FString GetStaticDescription() const override;

protected:
    void OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                            AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                           AAIController* OwnerController, APawn* ControlledPawn) override;
};
