// Dot product between the direction from a context to each item and a context rotation
// (the forward direction of LineFrom's actors), in 3D or on the ground plane.
#pragma once

#include "EnvironmentQuery/EnvQueryTest.h"

class AIMODULE_API UEnvQueryTest_Dot : public UEnvQueryTest
{
    DECLARE_CLASS(UEnvQueryTest_Dot, UEnvQueryTest)
public:
    UEnvQueryTest_Dot();

    // The actor whose forward vector is one line.
    TSubclassOf<UEnvQueryContext> LineFrom;
    // The other line runs from this context to the item.
    TSubclassOf<UEnvQueryContext> DirectionFrom;
    bool b2D = false;
    bool bAbsoluteValue = false;

protected:
    void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const override;
};
