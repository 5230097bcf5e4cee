/*
 * Offers the item now being tested as the context, as an actor or a location depending on the
 * query's item type. It depends on CurrentItem, which UEnvQueryTest::RunTest sets for each item
 * and clears afterwards.
 */
#include "EnvironmentQuery/Contexts/EnvQueryContext_Item.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryContext_Item, "/Script/AIModule") {}

void UEnvQueryContext_Item::ProvideContext(FEnvQueryInstance& QueryInstance,
                                           FEnvQueryContextData& ContextData) const
{
    if (!QueryInstance.Items.IsValidIndex(QueryInstance.CurrentItem))
    {
        // Outside a test there is no current item, so the context is an empty list.
        SetContextHelper(ContextData, TArray<FVector>());
        return;
    }
    const FEnvQueryItem& Item = QueryInstance.Items[QueryInstance.CurrentItem];
    if (QueryInstance.bActorItems)
    {
        SetContextHelper(ContextData, Item.Actor.Get());
    }
    else
    {
        SetContextHelper(ContextData, Item.Location);
    }
}
