// Points on a square grid around a context: GridSize is the half extent, SpaceBetween the step.
#pragma once

#include "EnvironmentQuery/Generators/EnvQueryGenerator_ProjectedPoints.h"

class AIMODULE_API UEnvQueryGenerator_SimpleGrid : public UEnvQueryGenerator_ProjectedPoints
{
    DECLARE_CLASS(UEnvQueryGenerator_SimpleGrid, UEnvQueryGenerator_ProjectedPoints)
public:
    UEnvQueryGenerator_SimpleGrid();

    FAIDataProviderFloatValue GridSize{500.0f};
    FAIDataProviderFloatValue SpaceBetween{100.0f};
    TSubclassOf<UEnvQueryContext> GenerateAround;

    void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
};
