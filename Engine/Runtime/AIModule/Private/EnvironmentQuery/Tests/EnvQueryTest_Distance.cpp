/*
 * Measures how far the current item lies from each context location. ComputeItemValues resolves
 * the context, then appends one float per location in the form TestMode selects, so several
 * locations give several values for one item. If the context can't be resolved, nothing is
 * appended.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Distance.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EEnvTestDistanceType, "/Script/AIModule")
{
    Enum.Value(EEnvTestDistance::Distance3D, "Distance3D");
    Enum.Value(EEnvTestDistance::Distance2D, "Distance2D");
    Enum.Value(EEnvTestDistance::DistanceZ, "DistanceZ");
    Enum.Value(EEnvTestDistance::DistanceAbsoluteZ, "DistanceAbsoluteZ");
}

IMPLEMENT_CLASS(UEnvQueryTest_Distance, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, TestMode);
    REFLECT_PROPERTY(Class, DistanceTo);
}

UEnvQueryTest_Distance::UEnvQueryTest_Distance() : DistanceTo(UEnvQueryContext_Querier::StaticClass())
{
    TestPurpose = EEnvTestPurpose::Score;
}

void UEnvQueryTest_Distance::ComputeItemValues(FEnvQueryInstance& QueryInstance,
                                               TArray<float>& OutValues) const
{
    TArray<FVector> ContextLocations;
    if (!QueryInstance.PrepareContext(DistanceTo, ContextLocations))
    {
        return;
    }
    // CurrentItem must index a valid entry of Items when this runs, since it isn't checked here.
    const FVector ItemLocation = QueryInstance.Items[QueryInstance.CurrentItem].Location;
    for (const FVector& Location : ContextLocations)
    {
        // The difference runs from context to item, which fixes the sign of the DistanceZ result.
        const FVector Delta = ItemLocation - Location;
        switch (TestMode)
        {
        case EEnvTestDistance::Distance3D:
            OutValues.Add(float(Delta.Size()));
            break;
        case EEnvTestDistance::Distance2D:
            OutValues.Add(float(Delta.Size2D()));
            break;
        case EEnvTestDistance::DistanceZ:
            // The sign is kept: an item at height 100 with the context at 300 gives -200, where
            // DistanceAbsoluteZ gives 200.
            OutValues.Add(float(Delta.Z));
            break;
        case EEnvTestDistance::DistanceAbsoluteZ:
            OutValues.Add(float(FMath::Abs(Delta.Z)));
            break;
        }
    }
}
