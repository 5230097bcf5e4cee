/*
 * Registers the editable settings of a behaviour tree task and describes the node by its message.
 */
#include "Feature/EnemyAI/BehaviorTree/Task/BTTPrint.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTPrint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Message, CPF_Edit);
    REFLECT_PROPERTY(Class, Duration, CPF_Edit);
    REFLECT_PROPERTY(Class, Color, CPF_Edit);
    REFLECT_PROPERTY(Class, Key, CPF_Edit);
    REFLECT_PROPERTY(Class, bPrintToScreen, CPF_Edit);
    REFLECT_PROPERTY(Class, bPrintToLog, CPF_Edit);
}

FString UBTTPrint::GetStaticDescription() const
{
    // Duration, colour, key and the two output switches do not appear in this text.
    return FString::Printf(TEXT("Message: %s"), *Message);
}
