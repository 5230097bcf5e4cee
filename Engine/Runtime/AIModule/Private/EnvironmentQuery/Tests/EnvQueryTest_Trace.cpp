/*
 * Traces a line between the current item and each context location and appends 1 if something
 * blocks it, 0 if not. The context is resolved twice, as locations for the line ends and as actors
 * to ignore. The item's own actor is ignored too.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Trace.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/World.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryTest_Trace, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Context);
    REFLECT_PROPERTY(Class, TraceChannel);
    REFLECT_PROPERTY(Class, ItemHeightOffset);
    REFLECT_PROPERTY(Class, ContextHeightOffset);
    REFLECT_PROPERTY(Class, bTraceFromItem);
}

UEnvQueryTest_Trace::UEnvQueryTest_Trace() : Context(UEnvQueryContext_Querier::StaticClass())
{
    TestPurpose = EEnvTestPurpose::Filter;
    FilterType = EEnvTestFilterType::Match;
    BoolValue = FAIDataProviderBoolValue(false);
}

void UEnvQueryTest_Trace::ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const
{
    TArray<AActor*> ContextActors;
    TArray<FVector> ContextLocations;
    if (!QueryInstance.World || !QueryInstance.PrepareContext(Context, ContextLocations))
    {
        return;
    }
    // This result is not checked: a context that gives locations but no actors is still traced,
    // just with nothing of its own to ignore.
    QueryInstance.PrepareContext(Context, ContextActors);
    // The false argument selects simple collision instead of per-triangle tracing.
    FCollisionQueryParams Params(FName(TEXT("EnvQueryTrace")), false);
    Params.AddIgnoredActors(ContextActors);
    const FEnvQueryItem& Item = QueryInstance.Items[QueryInstance.CurrentItem];
    // Only items that stand for a live actor have one to ignore; otherwise the pointer is null.
    if (AActor* ItemActor = Item.Actor.Get())
    {
        Params.AddIgnoredActor(ItemActor);
    }
    // The offsets lift the line's ends, so it need not start at the item's or context's base
    // height.
    const FVector ItemPoint = Item.Location + FVector(0, 0, ItemHeightOffset);
    for (const FVector& Location : ContextLocations)
    {
        const FVector ContextPoint = Location + FVector(0, 0, ContextHeightOffset);
        // Swapping the ends changes the trace direction only; each end keeps its own height
        // offset.
        const FVector Start = bTraceFromItem ? ItemPoint : ContextPoint;
        const FVector End = bTraceFromItem ? ContextPoint : ItemPoint;
        const bool bBlocked = QueryInstance.World->LineTraceTestByChannel(Start, End, TraceChannel, Params,
                                                                          FCollisionResponseParams());
        OutValues.Add(bBlocked ? 1.0f : 0.0f);
    }
}
