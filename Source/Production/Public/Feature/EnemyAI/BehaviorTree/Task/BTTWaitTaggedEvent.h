// UBTTWaitTaggedEvent: waits until the tree's pawn executes a tagged event whose tag is EventTag
// or a child of it, then succeeds. Instanced per behaviour-tree component.
//
// Rules a caller must know:
// - Fails at once when the pawn is missing, does not implement the tagged-event interface or
//   broadcasts no executed-event delegate.
// - There is no time-out: with an empty EventTag it waits until the tree aborts it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/GameCore/TaggedEvent.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UBTTWaitTaggedEvent : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTWaitTaggedEvent, UBTTaskNodeBase)
public:
    UBTTWaitTaggedEvent();

    FGameplayTag EventTag;

    FString GetStaticDescription() const override;

    // Bound to the watched pawn's executed-event delegate while the task waits.
    void OnTaggedEventExecuted(const TaggedEvent& Event);

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    EBTNodeResult::Type AbortTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    AAIController* OwnerController, APawn* ControlledPawn) override;

private:
    void StopWatching();

    TWeakObjectPtr<UBehaviorTreeComponent> OwnerTreeComponent;
    TWeakObjectPtr<APawn> WatchedPawn;
};
