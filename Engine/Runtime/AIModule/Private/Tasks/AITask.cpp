#include "Tasks/AITask.h"

#include "AIController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAITask, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, ReadyForActivation);
    REFLECT_FUNCTION(Class, EndTask);
}

void UAITask::InitAITask(AAIController& Controller, uint8 InPriority)
{
    OwnerController = &Controller;
    Priority = InPriority;
    TaskState = EGameplayTaskState::AwaitingActivation;
}

void UAITask::ReadyForActivation()
{
    if (TaskState != EGameplayTaskState::AwaitingActivation)
    {
        return;
    }
    TaskState = EGameplayTaskState::Active;
    Activate();
}

void UAITask::EndTask()
{
    if (TaskState == EGameplayTaskState::Finished)
    {
        return;
    }
    TaskState = EGameplayTaskState::Finished;
    OnDestroy(false);
}

void UAITask::ExternalCancel()
{
    EndTask();
}
