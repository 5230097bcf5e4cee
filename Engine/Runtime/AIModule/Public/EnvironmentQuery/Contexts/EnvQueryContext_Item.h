// The item being tested (resolved by the test for each item in turn).
#pragma once

#include "EnvironmentQuery/EnvQueryContext.h"

class AIMODULE_API UEnvQueryContext_Item : public UEnvQueryContext
{
    DECLARE_CLASS(UEnvQueryContext_Item, UEnvQueryContext)
public:
    void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;
};
