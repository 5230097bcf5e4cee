// Projectile aiming: the launch velocity of an arc and the lead toward a moving target.
#include "Feature/GameCore/GameCoreLibrary.h"

#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

TEST(GameCoreLibraryProjectile, TheArcCoversTheDistanceAndRisesTheHeightUnderGravity)
{
    struct FCase
    {
        const char* Name;
        float Speed;
        float Height;
        float Distance;
        FVector Expected;
    };
    const FVector Direction(0.6, 0.8, 0.0);
    // t = Distance / Speed; vertical (Height - t^2 g / 2) / t with g = -1000.
    const FCase Cases[] = {
        {"level", 1000.0f, 0.0f, 1000.0f, FVector(600.0, 800.0, 500.0)},
        {"target above", 1000.0f, 250.0f, 1000.0f, FVector(600.0, 800.0, 750.0)},
        {"target below", 500.0f, -500.0f, 1000.0f, FVector(300.0, 400.0, 750.0)},
        {"zero speed", 0.0f, 250.0f, 1000.0f, FVector(0.0, 0.0, 0.0)},
        {"zero distance", 1000.0f, 250.0f, 0.0f, FVector(600.0, 800.0, 0.0)},
    };
    for (const FCase& Case : Cases)
    {
        const FVector Velocity =
            FGameCoreLibrary::CalculateProjectileVelocity(Case.Speed, -1000.0f, Case.Height, Case.Distance, Direction);
        EXPECT_TRUE(Velocity.Equals(Case.Expected, 1e-3)) << Case.Name;
    }
}

TEST(GameCoreLibraryProjectile, TheLeadTakesTheDrawnShareOfTheTargetsVelocity)
{
    const FVector Start(0.0, 0.0, 0.0);
    const FVector Target(1000.0, 0.0, 50.0);
    const FVector Moving(0.0, 500.0, 0.0);
    // No share of the velocity: straight at the target, flattened.
    EXPECT_TRUE(FGameCoreLibrary::GetPredictDirection(Start, Target, 1000.0f, Moving, 0.0f, 0.0f)
                    .Equals(FVector(1.0, 0.0, 0.0), 1e-6));
    // The full velocity: the meeting point of a pursuer at 1000 and a target at 500 across.
    const FVector Full = FGameCoreLibrary::GetPredictDirection(Start, Target, 1000.0f, Moving, 100.0f, 100.0f);
    EXPECT_NEAR(Full.Z, 0.0, 1e-9);
    EXPECT_NEAR(Full.Size(), 1.0, 1e-6);
    EXPECT_NEAR(FMath::RadiansToDegrees(FMath::Atan2(Full.Y, Full.X)), 30.0, 0.5)
        << "sin(angle) = 500 / 1000 for a target crossing at right angles";
    // A target that outruns the projectile: no meeting, straight at it.
    EXPECT_TRUE(FGameCoreLibrary::GetPredictDirection(Start, Target, 100.0f, FVector(1000.0, 0.0, 0.0), 100.0f,
                                                      100.0f)
                    .Equals(FVector(1.0, 0.0, 0.0), 1e-6));
}
