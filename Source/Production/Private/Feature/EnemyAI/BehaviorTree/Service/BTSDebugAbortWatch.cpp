/*
 * Registers the editable reporting options of a debug service and gives each tree its own node
 * object.
 */
#include "Feature/EnemyAI/BehaviorTree/Service/BTSDebugAbortWatch.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTSDebugAbortWatch, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bPrintToScreen, CPF_Edit);
    REFLECT_PROPERTY(Class, bReportBranchEnterExit, CPF_Edit);
    REFLECT_PROPERTY(Class, NameFilter, CPF_Edit);
    REFLECT_PROPERTY(Class, ScreenMessageDuration, CPF_Edit);
}

UBTSDebugAbortWatch::UBTSDebugAbortWatch()
{
    // With its own instance, the node can keep running state in ordinary members.
    bCreateNodeInstance = true;
}
