// The actors of a class within SearchRadius of a context (actor items).
#pragma once

#include "EnvironmentQuery/EnvQueryGenerator.h"

class AIMODULE_API UEnvQueryGenerator_ActorsOfClass : public UEnvQueryGenerator
{
    DECLARE_CLASS(UEnvQueryGenerator_ActorsOfClass, UEnvQueryGenerator)
public:
    UEnvQueryGenerator_ActorsOfClass();

    TSubclassOf<AActor> SearchedActorClass;
    FAIDataProviderFloatValue SearchRadius{500.0f};
    TSubclassOf<UEnvQueryContext> SearchCenter;

    void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
};
