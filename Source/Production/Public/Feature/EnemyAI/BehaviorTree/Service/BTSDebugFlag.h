// UBTSDebugFlag: a marker service for trees under test: it carries no settings and does nothing
// when notified or ticked.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"

class PRODUCTION_API UBTSDebugFlag : public UBTServiceBase
{
    DECLARE_CLASS(UBTSDebugFlag, UBTServiceBase)
};
