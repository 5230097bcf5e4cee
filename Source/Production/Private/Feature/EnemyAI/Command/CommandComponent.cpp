#include "Feature/EnemyAI/Command/CommandComponent.h"

#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CurrentCommand, CPF_Transient);
    REFLECT_PROPERTY(Class, PendingCommand, CPF_Transient);
    REFLECT_FUNCTION(Class, ReceiveCommand, {"Command"}, FUNC_BlueprintCallable);
}

void UCommandComponent::ReceiveCommand(UCommandBase* Command)
{
    if (!Command)
    {
        return;
    }
    if (CurrentCommand)
    {
        PendingCommand = Command;
        return;
    }
    CurrentCommand = Command;
}

void UCommandComponent::ClearCommands()
{
    CurrentCommand = nullptr;
    PendingCommand = nullptr;
}
