/*
 * Lays a square, flat grid of points around each context location and hands the list to the
 * inherited StoreNavPoints, which makes the items.
 */
#include "EnvironmentQuery/Generators/EnvQueryGenerator_SimpleGrid.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryGenerator_SimpleGrid, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, GridSize);
    REFLECT_PROPERTY(Class, SpaceBetween);
    REFLECT_PROPERTY(Class, GenerateAround);
}

UEnvQueryGenerator_SimpleGrid::UEnvQueryGenerator_SimpleGrid()
    : GenerateAround(UEnvQueryContext_Querier::StaticClass())
{
}

void UEnvQueryGenerator_SimpleGrid::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
    auto* Self = const_cast<UEnvQueryGenerator_SimpleGrid*>(this);
    Self->GridSize.BindData(QueryInstance);
    Self->SpaceBetween.BindData(QueryInstance);
    const float HalfExtent = GridSize.GetValue();
    const float Step = SpaceBetween.GetValue();
    TArray<FVector> Centers;
    // The spacing is a divisor below, so zero or negative values end the method here.
    if (Step <= 0.0f || !QueryInstance.PrepareContext(GenerateAround, Centers))
    {
        return;
    }
    // GridSize is half the side. Size 500 and spacing 100 give 1000 / 100 + 1 = 11 points per
    // side, from -500 to 500. Spacing 300 truncates 3.33 to 3, giving 4 points at -500, -200, 100
    // and 400.
    const int32 PerSide = FMath::TruncToInt(HalfExtent * 2.0f / Step) + 1;
    TArray<FVector> Points;
    for (const FVector& Center : Centers)
    {
        for (int32 X = 0; X < PerSide; ++X)
        {
            for (int32 Y = 0; Y < PerSide; ++Y)
            {
                Points.Add(Center + FVector(X * Step - HalfExtent, Y * Step - HalfExtent, 0.0));
            }
        }
    }
    StoreNavPoints(Points, QueryInstance);
}
