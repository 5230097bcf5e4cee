/*
 * Adds to the query the actors of one class that stand within a radius of at least one context
 * location. GenerateItems binds the radius, resolves the centres and then walks the world's
 * actors. A missing world, class or context leaves the query without new items.
 */
#include "EnvironmentQuery/Generators/EnvQueryGenerator_ActorsOfClass.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryGenerator_ActorsOfClass, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, SearchedActorClass);
    REFLECT_PROPERTY(Class, SearchRadius);
    REFLECT_PROPERTY(Class, SearchCenter);
}

UEnvQueryGenerator_ActorsOfClass::UEnvQueryGenerator_ActorsOfClass()
    : SearchedActorClass(AActor::StaticClass()), SearchCenter(UEnvQueryContext_Querier::StaticClass())
{
}

void UEnvQueryGenerator_ActorsOfClass::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
    // The radius is bound to this query before it is read below; the cast is there because
    // GenerateItems is const.
    const_cast<UEnvQueryGenerator_ActorsOfClass*>(this)->SearchRadius.BindData(QueryInstance);
    TArray<FVector> Centers;
    if (!QueryInstance.World || !SearchedActorClass.Get() ||
        !QueryInstance.PrepareContext(SearchCenter, Centers))
    {
        return;
    }
    QueryInstance.bActorItems = true;
    // Squared distances are compared, so a radius of 500 becomes 250000 and no square root is
    // taken per actor.
    const double RadiusSquared = double(SearchRadius.GetValue()) * SearchRadius.GetValue();
    for (TActorIterator<AActor> It(QueryInstance.World, SearchedActorClass.Get()); It; ++It)
    {
        for (const FVector& Center : Centers)
        {
            if (FVector::DistSquared(It->GetActorLocation(), Center) <= RadiusSquared)
            {
                QueryInstance.AddItemData(*It);
                // One centre in range is enough; going on would add an actor near two centres
                // twice.
                break;
            }
        }
    }
}
