// UBTSDebugAbortWatch: a service that holds the settings of an abort watch over a branch (what to
// report and where). It adds no behaviour: it does nothing when notified or ticked. Instanced per
// behaviour-tree component.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"

class PRODUCTION_API UBTSDebugAbortWatch : public UBTServiceBase
{
    DECLARE_CLASS(UBTSDebugAbortWatch, UBTServiceBase)
public:
    UBTSDebugAbortWatch();

    bool bPrintToScreen = true;
    bool bReportBranchEnterExit = true;
    FString NameFilter;
    // Seconds.
    float ScreenMessageDuration = 6.0f;
};
