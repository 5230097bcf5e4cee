// Whether a path exists from a context to each item (PathExist, 1 when it does), or its length
// (PathLength) on the navigation mesh; items without a path fail the filter.
#pragma once

#include "EnvironmentQuery/EnvQueryTest.h"

namespace EEnvTestPathfinding
{
enum Type : uint8
{
    PathExist,
    PathLength,
};
}
using EEnvTestPathfindingType = EEnvTestPathfinding::Type;
DECLARE_ENUM(EEnvTestPathfindingType)

class AIMODULE_API UEnvQueryTest_Pathfinding : public UEnvQueryTest
{
    DECLARE_CLASS(UEnvQueryTest_Pathfinding, UEnvQueryTest)
public:
    UEnvQueryTest_Pathfinding();

    EEnvTestPathfinding::Type TestMode = EEnvTestPathfinding::PathExist;
    TSubclassOf<UEnvQueryContext> Context;

protected:
    void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const override;
    bool IsBoolTest() const override { return TestMode == EEnvTestPathfinding::PathExist; }
};
