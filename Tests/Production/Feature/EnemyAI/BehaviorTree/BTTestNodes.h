// Nodes shared by the enemy AI's behaviour-tree suites.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Tests/EventLog.h"

// A task that adds its NodeName to the log when it runs, then waits (or succeeds at once with
// bSucceed). The log is the one of the running FScopedBTTestLog, none outside one.
class UBTRecordingTestTask : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTRecordingTestTask, UBTTaskNodeBase)
public:
    bool bSucceed = false;

    static inline FEventLog* Log = nullptr;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

// Gives the recording nodes a log for the life of the object (hold it as a fixture member).
class FScopedBTTestLog
{
public:
    explicit FScopedBTTestLog(FEventLog& InLog) { UBTRecordingTestTask::Log = &InLog; }
    ~FScopedBTTestLog() { UBTRecordingTestTask::Log = nullptr; }
    FScopedBTTestLog(const FScopedBTTestLog&) = delete;
    FScopedBTTestLog& operator=(const FScopedBTTestLog&) = delete;
};
