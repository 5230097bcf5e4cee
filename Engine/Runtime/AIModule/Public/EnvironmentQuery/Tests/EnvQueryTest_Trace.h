// Whether a line from a context to each item is blocked on a channel (1 when blocked). The
// default filter keeps items that can be seen (BoolValue false: not blocked).
#pragma once

#include "Engine/EngineTypes.h"
#include "EnvironmentQuery/EnvQueryTest.h"

class AIMODULE_API UEnvQueryTest_Trace : public UEnvQueryTest
{
    DECLARE_CLASS(UEnvQueryTest_Trace, UEnvQueryTest)
public:
    UEnvQueryTest_Trace();

    TSubclassOf<UEnvQueryContext> Context;
    ECollisionChannel TraceChannel = ECC_Visibility;
    // Raise the line ends above the item and the context.
    float ItemHeightOffset = 0.0f;
    float ContextHeightOffset = 0.0f;
    bool bTraceFromItem = false;

protected:
    void ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const override;
    bool IsBoolTest() const override { return true; }
};
