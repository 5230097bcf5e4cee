// Points on a circle of CircleRadius around a context, NumberOfPoints of them starting along +X.
#pragma once

#include "EnvironmentQuery/Generators/EnvQueryGenerator_ProjectedPoints.h"

class AIMODULE_API UEnvQueryGenerator_OnCircle : public UEnvQueryGenerator_ProjectedPoints
{
    DECLARE_CLASS(UEnvQueryGenerator_OnCircle, UEnvQueryGenerator_ProjectedPoints)
public:
    UEnvQueryGenerator_OnCircle();

    FAIDataProviderFloatValue CircleRadius{1000.0f};
    FAIDataProviderIntValue NumberOfPoints{8};
    TSubclassOf<UEnvQueryContext> CircleCenter;

    void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
};
