/*
 * Checks whether a sphere at the current item touches anything on a collision channel and appends
 * a single value, 1 for an overlap and 0 for none. Without a world it appends nothing.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Overlap.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryTest_Overlap, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, OverlapRadius);
    REFLECT_PROPERTY(Class, OverlapChannel);
    REFLECT_PROPERTY(Class, ZOffset);
}

UEnvQueryTest_Overlap::UEnvQueryTest_Overlap()
{
    TestPurpose = EEnvTestPurpose::Filter;
    FilterType = EEnvTestFilterType::Match;
    // The default expected result is false, meaning no overlap.
    BoolValue = FAIDataProviderBoolValue(false);
}

void UEnvQueryTest_Overlap::ComputeItemValues(FEnvQueryInstance& QueryInstance,
                                              TArray<float>& OutValues) const
{
    if (!QueryInstance.World)
    {
        return;
    }
    // ZOffset shifts the sphere's centre up from the item, so an offset of 50 puts it 50 units
    // above.
    const FVector Center = QueryInstance.Items[QueryInstance.CurrentItem].Location + FVector(0, 0, ZOffset);
    const bool bOverlaps = QueryInstance.World->OverlapAnyTestByChannel(
        Center, FQuat::Identity, OverlapChannel, FCollisionShape::MakeSphere(OverlapRadius),
        FCollisionQueryParams(FName(TEXT("EnvQueryOverlap"))), FCollisionResponseParams());
    OutValues.Add(bOverlaps ? 1.0f : 0.0f);
}
