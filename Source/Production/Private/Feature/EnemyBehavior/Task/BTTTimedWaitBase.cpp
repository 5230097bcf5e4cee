/*
 * Base for tasks that wait for something and may give up after a time limit. Execution only arms
 * the timer and returns InProgress, so a derived class has to finish the task when its condition
 * is met; if the timer fires first, the task fails. StateWait::Describe builds the descriptive
 * text for waits on states.
 */
#include "Feature/EnemyBehavior/Task/BTTTimedWaitBase.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTTimedWaitBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Timeout, CPF_Edit | CPF_BlueprintVisible);
}

UBTTTimedWaitBase::UBTTTimedWaitBase()
{
    bCreateNodeInstance = true;
}

EBTNodeResult::Type UBTTTimedWaitBase::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                     AAIController*, APawn*)
{
    StartTimeout(OwnerComp);
    return EBTNodeResult::InProgress;
}

void UBTTTimedWaitBase::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                         AAIController* OwnerController, APawn* ControlledPawn,
                                         EBTNodeResult::Type TaskResult)
{
    StopTimeout();
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

void UBTTTimedWaitBase::StartTimeout(UBehaviorTreeComponent& OwnerComp)
{
    // Clearing comes before the early return, so a timer left from an earlier run cannot survive
    // into one without a timeout.
    StopTimeout();
    UWorld* World = OwnerComp.GetWorld();
    // A Timeout at or below MinTimeout means no limit.
    if (Timeout <= MinTimeout || !World)
    {
        return;
    }
    // The timer can outlive the node or the tree, so both are captured weakly and checked when it
    // fires.
    TWeakObjectPtr<UBTTTimedWaitBase> WeakThis(this);
    TWeakObjectPtr<UBehaviorTreeComponent> WeakComp(&OwnerComp);
    World->GetTimerManager().SetTimer(
        TimeoutTimer,
        [WeakThis, WeakComp]
        {
            UBTTTimedWaitBase* This = WeakThis.Get();
            UBehaviorTreeComponent* Comp = WeakComp.Get();
            if (This && Comp)
            {
                This->FinishLatentTask(*Comp, EBTNodeResult::Failed);
            }
        },
        Timeout, false);
}

void UBTTTimedWaitBase::StopTimeout()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimeoutTimer);
    }
    TimeoutTimer.Invalidate();
}

bool UBTTTimedWaitBase::IsTimeoutPending() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(TimeoutTimer);
}

// Tests the state values 0 to 31 and joins the matches with a bar. Without StateEnum a state shows
// as its number, so matches 1 and 3 read "1 | 3"; no match reads "No State".
FString StateWait::Describe(const UEnum* StateEnum, int32 Flags, float Timeout, bool bIsInverse)
{
    FString Names;
    for (int32 State = 0; State < 32; ++State)
    {
        if (!IsMatched(Flags, State))
        {
            continue;
        }
        Names += Names.IsEmpty() ? TEXT("") : TEXT(" | ");
        Names += StateEnum ? StateEnum->GetDisplayNameStringByValue(State) : FString::FromInt(State);
    }
    FString Text =
        TEXT("Waiting State: ") + (Names.IsEmpty() ? FString(TEXT("No State")) : Names) + TEXT("\n");
    Text += Timeout > UBTTTimedWaitBase::MinTimeout ? FString::Printf(TEXT("Timeout: %f"), Timeout)
                                                    : FString(TEXT("No Timeout"));
    Text += TEXT("\n");
    Text += FString::Printf(TEXT("Inverse: %s"), bIsInverse ? TEXT("True") : TEXT("False"));
    return Text;
}
