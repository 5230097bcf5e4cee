// UAITask: a piece of latent work owned by an AI controller (a move, ...). It is made inactive,
// set up, then started with ReadyForActivation; it ends with EndTask (or ExternalCancel from its
// owner), after which IsFinished is true.
#pragma once

#include "AIController.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

namespace EAITaskPriority
{
constexpr uint8 Lowest = 0;
constexpr uint8 Low = 64;
constexpr uint8 AutonomousAI = 127;
constexpr uint8 High = 192;
constexpr uint8 Ultimate = 254;
} // namespace EAITaskPriority

namespace EGameplayTaskState
{
enum Type : uint8
{
    Uninitialized,
    AwaitingActivation,
    Paused,
    Active,
    Finished,
};
}

class AIMODULE_API UAITask : public UObject
{
    DECLARE_CLASS(UAITask, UObject)
public:
    template <class T>
    static T* NewAITask(AAIController& Controller, uint8 Priority = EAITaskPriority::AutonomousAI)
    {
        T* Task = NewObject<T>(static_cast<UObject*>(&Controller));
        Task->InitAITask(Controller, Priority);
        return Task;
    }

    void InitAITask(AAIController& Controller, uint8 InPriority);
    void ReadyForActivation();
    void EndTask();
    // The owner stops the task (it ends as cancelled).
    virtual void ExternalCancel();

    AAIController* GetAIController() const { return OwnerController; }
    uint8 GetPriority() const { return Priority; }
    EGameplayTaskState::Type GetState() const { return TaskState; }
    bool IsActive() const { return TaskState == EGameplayTaskState::Active; }
    bool IsFinished() const { return TaskState == EGameplayTaskState::Finished; }

protected:
    virtual void Activate() {}
    // Runs once when the task ends (EndTask, cancel, owner gone).
    virtual void OnDestroy(bool bInOwnerFinished) { (void)bInOwnerFinished; }

    NOT_OWNED AAIController* OwnerController = nullptr;

private:
    uint8 Priority = EAITaskPriority::AutonomousAI;
    EGameplayTaskState::Type TaskState = EGameplayTaskState::Uninitialized;
};
