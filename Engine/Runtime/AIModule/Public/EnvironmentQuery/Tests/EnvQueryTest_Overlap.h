// Whether a sphere of OverlapRadius at each item overlaps anything on a channel (1 when it
// does). The default filter keeps free items.
#pragma once

#include "Engine/EngineTypes.h"
#include "EnvironmentQuery/EnvQueryTest.h"

class AIMODULE_API UEnvQueryTest_Overlap : public UEnvQueryTest
{
    DECLARE_CLASS(UEnvQueryTest_Overlap, UEnvQueryTest)
public:
    UEnvQueryTest_Overlap();

    float OverlapRadius = 50.0f;
    ECollisionChannel OverlapChannel = ECC_WorldStatic;
    float ZOffset = 0.0f;

protected:
    void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const override;
    bool IsBoolTest() const override { return true; }
};
