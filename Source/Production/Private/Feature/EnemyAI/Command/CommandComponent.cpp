// The command slots of the component; sending and registration, which reach the enemies, are in
// the enemy behaviour's command sources.
#include "Feature/EnemyAI/Command/CommandComponent.h"

#include "Feature/EnemyAI/Command/CommandParams.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ReceiveCommand, {"Data"}, FUNC_BlueprintCallable);
}

UCommandComponent::UCommandComponent() : UCommandComponent(FObjectInitializer::Get()) {}

UCommandComponent::UCommandComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

FOnAnyCommandReceived& UCommandComponent::OnAnyCommandReceived()
{
    static FOnAnyCommandReceived Event;
    return Event;
}

void UCommandComponent::ReceiveCommand(const CommandData& Data)
{
    if (!bHasCommand)
    {
        CurrentCommand = Data;
        bHasCommand = true;
    }
    else
    {
        // The newer command interrupts the running one: the tree's has-command branch sees the
        // flag fall, aborts, and its deactivation promotes the pending command.
        PendingCommand = Data;
        bHasPendingCommand = true;
        bHasCommand = false;
    }
    OnAnyCommandReceived().Broadcast(this, Data);
}

void UCommandComponent::PromotePendingCommand()
{
    if (bHasPendingCommand)
    {
        CurrentCommand = PendingCommand;
        bHasCommand = true;
    }
    else
    {
        CurrentCommand = CommandData();
        bHasCommand = false;
    }
    PendingCommand = CommandData();
    bHasPendingCommand = false;
}

void UCommandComponent::ClearCommands()
{
    bHasCommand = false;
    bHasPendingCommand = false;
    CurrentCommand = CommandData();
    PendingCommand = CommandData();
}
