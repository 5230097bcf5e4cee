/*
 * Latent behaviour tree task that waits until the controlled pawn reports a tagged event matching
 * EventTag. Execution binds a handler to the pawn's delegate and leaves the task in progress; the
 * handler finishes it with success, and an abort only unbinds. The owning tree and the watched
 * pawn are remembered between these calls.
 */
#include "Feature/EnemyAI/BehaviorTree/Task/BTTWaitTaggedEvent.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitTaggedEvent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventTag, CPF_Edit | CPF_BlueprintVisible);
    // A dynamic delegate finds its handler by name, so the handler has to be a reflected function.
    REFLECT_FUNCTION(Class, OnTaggedEventExecuted, {TEXT("Event")}, FUNC_None);
}

namespace
{
OnTaggedEventExecutedDelegate* ExecutedDelegateOf(APawn* Pawn)
{
    ITaggedEventInterface* Receiver = Cast<ITaggedEventInterface>(Pawn);
    return Receiver ? Receiver->GetTaggedEventExecutedDelegate() : nullptr;
}
} // namespace

UBTTWaitTaggedEvent::UBTTWaitTaggedEvent()
{
    NodeName = TEXT("Wait Tagged Event");
    // The node keeps per-run state in members, so each running tree needs its own instance; a
    // shared node would mix up pawns and trees.
    bCreateNodeInstance = true;
}

FString UBTTWaitTaggedEvent::GetStaticDescription() const
{
    return FString::Printf(TEXT("EventTag: %s"), *EventTag.ToString());
}

EBTNodeResult::Type UBTTWaitTaggedEvent::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                       AAIController*, APawn* ControlledPawn)
{
    OnTaggedEventExecutedDelegate* Executed = ExecutedDelegateOf(ControlledPawn);
    if (!Executed)
    {
        return EBTNodeResult::Failed;
    }
    // Drops a binding left from an earlier run before WatchedPawn is replaced, since that member
    // is the only way back to the old delegate.
    StopWatching();
    OwnerTreeComponent = &OwnerComp;
    WatchedPawn = ControlledPawn;
    Executed->AddUniqueDynamic(this, &UBTTWaitTaggedEvent::OnTaggedEventExecuted);
    return EBTNodeResult::InProgress;
}

EBTNodeResult::Type UBTTWaitTaggedEvent::AbortTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    StopWatching();
    return EBTNodeResult::Aborted;
}

void UBTTWaitTaggedEvent::OnTaggedEventExecuted(const TaggedEvent& Event)
{
    UBehaviorTreeComponent* OwnerComp = OwnerTreeComponent.Get();
    // MatchesTag accepts child tags: waiting for A.B is satisfied by A.B.C, but not by A. An unset
    // EventTag matches nothing.
    if (!EventTag.IsValid() || !Event.EventTag.MatchesTag(EventTag) || !OwnerComp)
    {
        return;
    }
    // Unbind before finishing, because finishing lets the tree move on and a further event must
    // not complete this task again.
    StopWatching();
    FinishLatentTask(*OwnerComp, EBTNodeResult::Succeeded);
}

void UBTTWaitTaggedEvent::StopWatching()
{
    if (OnTaggedEventExecutedDelegate* Executed = ExecutedDelegateOf(WatchedPawn.Get()))
    {
        Executed->RemoveDynamic(this, &UBTTWaitTaggedEvent::OnTaggedEventExecuted);
    }
    WatchedPawn.Reset();
}
