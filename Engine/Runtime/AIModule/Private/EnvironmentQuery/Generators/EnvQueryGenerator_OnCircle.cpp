/*
 * Places evenly spaced points on a horizontal circle around each context location. GenerateItems
 * binds its two values, builds the whole point list and passes it to the inherited StoreNavPoints,
 * which makes the items.
 */
#include "EnvironmentQuery/Generators/EnvQueryGenerator_OnCircle.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryGenerator_OnCircle, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, CircleRadius);
    REFLECT_PROPERTY(Class, NumberOfPoints);
    REFLECT_PROPERTY(Class, CircleCenter);
}

UEnvQueryGenerator_OnCircle::UEnvQueryGenerator_OnCircle()
    : CircleCenter(UEnvQueryContext_Querier::StaticClass())
{
}

void UEnvQueryGenerator_OnCircle::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
    auto* Self = const_cast<UEnvQueryGenerator_OnCircle*>(this);
    Self->CircleRadius.BindData(QueryInstance);
    Self->NumberOfPoints.BindData(QueryInstance);
    const int32 Count = NumberOfPoints.GetValue();
    TArray<FVector> Centers;
    // A count of zero or less stops here, ahead of the division by Count.
    if (Count <= 0 || !QueryInstance.PrepareContext(CircleCenter, Centers))
    {
        return;
    }
    TArray<FVector> Points;
    for (const FVector& Center : Centers)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // Four points give 0, 90, 180 and 270 degrees; Index stays below Count, so the first
            // point is not repeated at 360.
            const double Angle = 2.0 * UE_DOUBLE_PI * Index / Count;
            Points.Add(Center + FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.0) * CircleRadius.GetValue());
        }
    }
    StoreNavPoints(Points, QueryInstance);
}
