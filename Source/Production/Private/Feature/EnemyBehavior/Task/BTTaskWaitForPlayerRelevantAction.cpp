/*
 * Holds a behavior tree branch until the player has performed enough chosen actions while inside a
 * distance band around the enemy, or until an optional timeout runs out. Execute subscribes to the
 * player's action event and returns in progress; the event handler only counts, and the tick
 * compares count and time and finishes the task. The finish callback takes the subscription down
 * again, so counting is limited to one run of the task.
 */
#include "Feature/EnemyBehavior/Task/BTTaskWaitForPlayerRelevantAction.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/EnemyBehavior/Decorator/BTDWatchingDecorators.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UBTTaskWaitForPlayerRelevantAction, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ActionFlags, Edit);
    REFLECT_PROPERTY(Class, NeedActionCount, Edit);
    REFLECT_PROPERTY(Class, MinDistanceFromPlayer, Edit);
    REFLECT_PROPERTY(Class, MaxDistanceFromPlayer, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
    REFLECT_FUNCTION(Class, OnPlayerRelevantAction, {"Action"});
}

UBTTaskWaitForPlayerRelevantAction::UBTTaskWaitForPlayerRelevantAction()
{
    // The counters, the cached player and the delegate handle are members, so each behavior tree
    // needs its own instance of this node.
    bCreateNodeInstance = true;
    bNotifyTick = true;
    bNotifyTaskFinished = true;
}

EBTNodeResult::Type UBTTaskWaitForPlayerRelevantAction::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                                      AAIController*, APawn* ControlledPawn)
{
    Enemy = ControlledPawn;
    if (!Player.IsValid())
    {
        Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(ControlledPawn, 0));
    }
    ACharacterBase* Watched = Player.Get();
    FOnRelevantActionPerformed* Event = Watched ? Watched->GetRelevantActionPerformedEvent() : nullptr;
    if (!Event)
    {
        return EBTNodeResult::Failed;
    }
    ActionCount = 0;
    ElapsedTime = 0.0f;
    // Removing any binding left from an earlier run first keeps one action from being counted
    // twice.
    Event->Remove(RelevantActionHandle);
    RelevantActionHandle =
        Event->AddUObject(this, &UBTTaskWaitForPlayerRelevantAction::OnPlayerRelevantAction);
    return EBTNodeResult::InProgress;
}

void UBTTaskWaitForPlayerRelevantAction::OnPlayerRelevantAction(EPlayerRelevantAction Action)
{
    // ActionFlags holds one bit per action value: value 3 tests mask 8. Values of 32 and up are
    // rejected first because shifting a 32-bit number that far is undefined.
    if (uint8(Action) < 32 && (uint32(ActionFlags) & (1u << uint32(Action))) != 0 &&
        EnemyReaction::IsWithinDistanceBand(Enemy.Get(), Player.Get(), MinDistanceFromPlayer,
                                            MaxDistanceFromPlayer))
    {
        ++ActionCount;
    }
}

void UBTTaskWaitForPlayerRelevantAction::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                                    APawn*, float DeltaSeconds)
{
    // A zero or negative Timeout switches the time limit off, and the task then waits for the
    // count alone.
    if (Timeout > std::numeric_limits<float>::min())
    {
        ElapsedTime += DeltaSeconds;
        // Time is checked before the count, so a tick that reaches both limits fails the task.
        if (ElapsedTime >= Timeout)
        {
            FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
            return;
        }
    }
    // A NeedActionCount of zero or less succeeds on the first tick that has not timed out.
    if (ActionCount >= NeedActionCount)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

void UBTTaskWaitForPlayerRelevantAction::OnTaskFinishedAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                          APawn*, EBTNodeResult::Type)
{
    if (ACharacterBase* Watched = Player.Get())
    {
        if (FOnRelevantActionPerformed* Event = Watched->GetRelevantActionPerformedEvent())
        {
            Event->Remove(RelevantActionHandle);
        }
    }
    RelevantActionHandle.Reset();
}
