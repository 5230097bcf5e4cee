// UBTTaskNavigationBase: the base of the script-defined tasks that move an enemy over the
// navigation mesh. It adds nothing to UBTTaskNodeBase yet; the path query its tasks share
// (FindPathSync) comes with the locomotion tasks.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"

class PRODUCTION_API UBTTaskNavigationBase : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTaskNavigationBase, UBTTaskNodeBase)
};
