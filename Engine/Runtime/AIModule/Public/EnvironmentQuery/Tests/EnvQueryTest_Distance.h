// Distance from each item to a context (3D, 2D, or along Z; absolute Z with Z).
#pragma once

#include "EnvironmentQuery/EnvQueryTest.h"

namespace EEnvTestDistance
{
enum Type : uint8
{
    Distance3D,
    Distance2D,
    DistanceZ,
    DistanceAbsoluteZ,
};
}
using EEnvTestDistanceType = EEnvTestDistance::Type;
DECLARE_ENUM(EEnvTestDistanceType)

class AIMODULE_API UEnvQueryTest_Distance : public UEnvQueryTest
{
    DECLARE_CLASS(UEnvQueryTest_Distance, UEnvQueryTest)
public:
    UEnvQueryTest_Distance();

    EEnvTestDistance::Type TestMode = EEnvTestDistance::Distance3D;
    TSubclassOf<UEnvQueryContext> DistanceTo;

protected:
    void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const override;
};
