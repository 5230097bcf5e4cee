// UBTSGetEQSLocation: a service that carries the blackboard key an environment query's location is
// written to (TargetLocation); it adds no behaviour to the service base.
#pragma once

#include "BehaviorTree/BehaviorTreeTypes.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTServiceBase.h"

class PRODUCTION_API UBTSGetEQSLocation : public UBTServiceBase
{
    DECLARE_CLASS(UBTSGetEQSLocation, UBTServiceBase)
public:
    FBlackboardKeySelector TargetLocation;
};
