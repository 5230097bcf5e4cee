/*
 * Scores how well the direction to an item lines up with the way the context actors face. Each
 * LineFrom actor is paired with each DirectionFrom location, so two actors and three locations
 * append six values.
 */
#include "EnvironmentQuery/Tests/EnvQueryTest_Dot.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryTest_Dot, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, LineFrom);
    REFLECT_PROPERTY(Class, DirectionFrom);
    REFLECT_PROPERTY(Class, b2D);
    REFLECT_PROPERTY(Class, bAbsoluteValue);
}

UEnvQueryTest_Dot::UEnvQueryTest_Dot()
    : LineFrom(UEnvQueryContext_Querier::StaticClass()),
      DirectionFrom(UEnvQueryContext_Querier::StaticClass())
{
    TestPurpose = EEnvTestPurpose::Score;
    // The dot product of two unit vectors lies between -1 and 1, and the default bounds match
    // that.
    FloatValueMin = FAIDataProviderFloatValue(-1.0f);
    FloatValueMax = FAIDataProviderFloatValue(1.0f);
}

void UEnvQueryTest_Dot::ComputeItemValues(FEnvQueryInstance& QueryInstance, TArray<float>& OutValues) const
{
    TArray<AActor*> LineActors;
    TArray<FVector> Origins;
    // LineFrom is resolved as actors because a forward vector is needed; locations are enough for
    // DirectionFrom.
    if (!QueryInstance.PrepareContext(LineFrom, LineActors) ||
        !QueryInstance.PrepareContext(DirectionFrom, Origins))
    {
        return;
    }
    const FVector ItemLocation = QueryInstance.Items[QueryInstance.CurrentItem].Location;
    for (const AActor* Actor : LineActors)
    {
        FVector Forward = Actor->GetActorForwardVector();
        for (const FVector& Origin : Origins)
        {
            FVector ToItem = ItemLocation - Origin;
            if (b2D)
            {
                // Height is removed before normalising, so the result is still a full cosine
                // within the horizontal plane.
                Forward.Z = 0.0;
                ToItem.Z = 0.0;
            }
            // GetSafeNormal turns a zero vector into zero, so an item exactly at the origin gives
            // 0.
            float Dot = float(FVector::DotProduct(Forward.GetSafeNormal(), ToItem.GetSafeNormal()));
            OutValues.Add(bAbsoluteValue ? FMath::Abs(Dot) : Dot);
        }
    }
}
