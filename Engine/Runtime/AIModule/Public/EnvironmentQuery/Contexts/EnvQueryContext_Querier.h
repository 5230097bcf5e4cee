// The querier itself (its actor, or the pawn of a controller querier).
#pragma once

#include "EnvironmentQuery/EnvQueryContext.h"

class AIMODULE_API UEnvQueryContext_Querier : public UEnvQueryContext
{
    DECLARE_CLASS(UEnvQueryContext_Querier, UEnvQueryContext)
public:
    void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;
};
