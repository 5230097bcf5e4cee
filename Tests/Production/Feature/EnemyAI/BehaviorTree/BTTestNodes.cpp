/*
 * Registers the recording task for reflection and runs it, logging its NodeName only while a log
 * is set and returning its result at once.
 */
#include "BTTestNodes.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTRecordingTestTask, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, bSucceed);
}

EBTNodeResult::Type UBTRecordingTestTask::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                        APawn*)
{
    if (Log)
    {
        Log->Add(NodeName);
    }
    return bSucceed ? EBTNodeResult::Succeeded : EBTNodeResult::InProgress;
}
