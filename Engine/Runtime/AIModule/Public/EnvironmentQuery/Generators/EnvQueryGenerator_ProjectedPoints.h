// A generator of points that are projected onto the navigation data before they become items
// (when ProjectData asks for it and the world has navigation): a point with nothing below it
// within the extent is dropped.
#pragma once

#include "EnvironmentQuery/EnvQueryGenerator.h"

struct AIMODULE_API FEnvTraceData
{
    DECLARE_STRUCT(FEnvTraceData)

    // Project onto the navigation mesh.
    bool bProjectToNavigation = true;
    float ProjectDown = 1024.0f;
    float ProjectUp = 1024.0f;
    float ExtentX = 10.0f;
};

class AIMODULE_API UEnvQueryGenerator_ProjectedPoints : public UEnvQueryGenerator
{
    DECLARE_CLASS(UEnvQueryGenerator_ProjectedPoints, UEnvQueryGenerator)
public:
    FEnvTraceData ProjectionData;

    // Projects the points as ProjectionData says and adds the survivors as items.
    void StoreNavPoints(const TArray<FVector>& Points, FEnvQueryInstance& QueryInstance) const;
    // ", projected" style text for descriptions; empty when nothing is projected.
    FText GetProjectionDescription() const;
};
