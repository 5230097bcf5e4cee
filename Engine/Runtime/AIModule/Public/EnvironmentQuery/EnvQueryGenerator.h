// UEnvQueryGenerator: makes a query's items.
#pragma once

#include "EnvironmentQuery/EnvQueryNode.h"
#include "EnvironmentQuery/EnvQueryTypes.h"

class AIMODULE_API UEnvQueryGenerator : public UEnvQueryNode
{
    DECLARE_CLASS(UEnvQueryGenerator, UEnvQueryNode)
public:
    // The base adds no items; an override is const, so its results go into QueryInstance, not the
    // generator.
    virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const { (void)QueryInstance; }
};
