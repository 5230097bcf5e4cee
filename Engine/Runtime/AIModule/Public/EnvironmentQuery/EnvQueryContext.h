// UEnvQueryContext: a frame of reference for a query (the querier, the item being tested, the
// player, ...). ProvideContext fills actors or locations.
#pragma once

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "UObject/Object.h"

class AIMODULE_API UEnvQueryContext : public UObject
{
    DECLARE_CLASS(UEnvQueryContext, UObject)
public:
    virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const;
    static void SetContextHelper(FEnvQueryContextData& ContextData, AActor* Actor);
    static void SetContextHelper(FEnvQueryContextData& ContextData, const TArray<AActor*>& Actors);
    static void SetContextHelper(FEnvQueryContextData& ContextData, const FVector& Location);
    static void SetContextHelper(FEnvQueryContextData& ContextData, const TArray<FVector>& Locations);
};
