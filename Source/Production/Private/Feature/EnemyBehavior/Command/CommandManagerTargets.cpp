// The command manager's choice of targets: it reads the registered enemies' command components.
#include "Engine/Engine.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"

namespace
{
UCommandComponent* ComponentOf(const TWeakObjectPtr<ACharacterAIBase>& Entry)
{
    const ACharacterAIBase* Enemy = Entry.Get();
    return Enemy ? Enemy->GetCommandComponent() : nullptr;
}

// Whether the command the receiver holds lets an order of the priority through. Only the current
// command counts: an interrupted receiver takes anything.
bool PolicyAllows(const UCommandComponent& Receiver, ECommandPriority Incoming)
{
    if (!Receiver.bHasCommand)
    {
        return true;
    }
    const ECommandPriority Held = Receiver.CurrentCommand.CommandPriority;
    // The comparisons rely on the enum's numeric order. If the held command is High, another High
    // order passes under PreventLowerPriority but not under PreventLowerOrEqualPriority.
    switch (Receiver.CurrentCommand.NewCommandPolicy)
    {
    case ENewCommandPolicy::AlwaysAllow:
        return true;
    case ENewCommandPolicy::PreventLowerPriority:
        return static_cast<uint8>(Incoming) >= static_cast<uint8>(Held);
    case ENewCommandPolicy::PreventLowerOrEqualPriority:
        return static_cast<uint8>(Incoming) > static_cast<uint8>(Held);
    }
    // Reached only for a policy value outside the three cases; the order is refused.
    return false;
}

void ShowDebugMessage(const FString& Message)
{
    if (GEngine)
    {
        // Key -1 adds a new line on screen instead of replacing an earlier message.
        GEngine->AddOnScreenDebugMessage(-1, UCommandManagerSubsystem::DebugMessageSeconds, FColor::Red,
                                         Message);
    }
}
} // namespace

TArray<TWeakObjectPtr<ACharacterAIBase>>
UCommandManagerSubsystem::GetValidCommandTargets(const SendCommandParams& Params)
{
    TArray<TWeakObjectPtr<ACharacterAIBase>> Targets;
    const CommandTargetArray* Registered = FindTargets(Params.CommandPriority);
    if (!Registered)
    {
        return Targets;
    }
    const bool bIsComboStep = Params.CommandName == FName(ComboCommandName);
    // Iterates over a copy, so a change to the registered list cannot disturb the loop.
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry :
         TArray<TWeakObjectPtr<ACharacterAIBase>>(Registered->Targets))
    {
        const AActor* Enemy = Entry.Get();
        // Ordinary commands never go back to their sender, but a combo's sender may take a step
        // itself.
        if (Enemy == Params.CommandSender && !bIsComboStep)
        {
            continue;
        }
        const UCommandComponent* Receiver = ComponentOf(Entry);
        if (Receiver && PolicyAllows(*Receiver, Params.CommandPriority))
        {
            Targets.Add(Entry);
        }
    }
    // Counts the targets before the filters run, so the number can be higher than what is
    // returned.
    if (Params.CommandName == FName(CountedCommandName))
    {
        ShowDebugMessage(FString::Printf(TargetCountMessage, Targets.Num()));
    }
    // Each filter works on what the one before it left, so order matters: picking one at random
    // and then testing distance can leave nobody, where the reverse would have found someone. An
    // empty slot is reported and skipped, not treated as refusing everyone.
    for (UCommandTargetFilterBase* Filter : Params.TargetFilters)
    {
        if (!Filter)
        {
            ShowDebugMessage(EmptyFilterMessage);
            continue;
        }
        Filter->ApplyFilter(Params.CommandSender, Targets);
    }
    // Filters may change the array freely, so stale entries are dropped once more. Going backwards
    // keeps RemoveAt from shifting entries not yet visited.
    for (int32 Index = Targets.Num() - 1; Index >= 0; --Index)
    {
        if (!ComponentOf(Targets[Index]))
        {
            Targets.RemoveAt(Index);
        }
    }
    return Targets;
}
