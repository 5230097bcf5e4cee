/*
 * Base for query contexts, with helpers that fill the context data. Each helper sets bActors,
 * which tells PrepareContext whether to read Actors or Locations.
 */
#include "EnvironmentQuery/EnvQueryContext.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryContext, "/Script/AIModule", CLASS_Abstract) {}

void UEnvQueryContext::ProvideContext(FEnvQueryInstance&, FEnvQueryContextData&) const {}

void UEnvQueryContext::SetContextHelper(FEnvQueryContextData& ContextData, AActor* Actor)
{
    ContextData.bActors = true;
    ContextData.Actors.Reset();
    // A null actor leaves the list empty, which PrepareContext reports as failure.
    if (Actor)
    {
        ContextData.Actors.Add(Actor);
    }
}

void UEnvQueryContext::SetContextHelper(FEnvQueryContextData& ContextData, const TArray<AActor*>& Actors)
{
    ContextData.bActors = true;
    ContextData.Actors = Actors;
}

void UEnvQueryContext::SetContextHelper(FEnvQueryContextData& ContextData, const FVector& Location)
{
    // Only Locations is written, so a reader must check bActors before using either array.
    ContextData.bActors = false;
    ContextData.Locations = {Location};
}

void UEnvQueryContext::SetContextHelper(FEnvQueryContextData& ContextData, const TArray<FVector>& Locations)
{
    ContextData.bActors = false;
    ContextData.Locations = Locations;
}
