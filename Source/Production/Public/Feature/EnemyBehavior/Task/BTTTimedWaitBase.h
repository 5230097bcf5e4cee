// UBTTTimedWaitBase: the base of the behaviour-tree tasks that wait for something with a time
// limit. Starting the wait with a Timeout above 1.1920929e-7 seconds sets a one-shot timer whose
// end finishes the task Failed; a smaller Timeout waits without limit.
//
// Rules a caller must know:
// - The task is instanced (each tree keeps its own timer); finishing or aborting it clears the
//   timer.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class UBehaviorTreeComponent;

class PRODUCTION_API UBTTTimedWaitBase : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTTimedWaitBase, UBTTaskNodeBase)
public:
    // A Timeout at or below this waits without limit.
    static constexpr float MinTimeout = 1.1920929e-7f;

    UBTTTimedWaitBase();

    // Limit of the wait in seconds.
    float Timeout = 0.0f;

    bool IsTimeoutPending() const;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
    void OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          AAIController* OwnerController, APawn* ControlledPawn,
                          EBTNodeResult::Type TaskResult) override;

    // Sets the timeout timer for the tree component that started the task.
    void StartTimeout(UBehaviorTreeComponent& OwnerComp);
    void StopTimeout();

private:
    FTimerHandle TimeoutTimer;
};

namespace StateWait
{
// Whether the state's bit is set in Flags (states 0 to 31).
inline bool IsMatched(int32 Flags, int32 State)
{
    return State >= 0 && State < 32 && (static_cast<uint32>(Flags) & (1u << State)) != 0;
}
// "Waiting State: <names joined by " | " or No State>\nTimeout: <seconds or No Timeout>\nInverse: ...".
PRODUCTION_API FString Describe(const UEnum* StateEnum, int32 Flags, float Timeout, bool bIsInverse);
} // namespace StateWait
