// Projectile aiming: the launch velocity of an arc and the lead toward a moving target (the
// function libraries offer them to content; bombs and bullets call them here).
#include "Feature/GameCore/GameCoreLibrary.h"

#include "Math/UnrealMathUtility.h"

#include <cmath>

FVector FGameCoreLibrary::CalculateProjectileVelocity(float ForwardSpeed, float Gravity, float Height,
                                                      float Distance, const FVector& Direction)
{
    const float Time = ForwardSpeed != 0.f ? Distance / ForwardSpeed : 0.f;
    const float VerticalSpeed = Time != 0.f ? (Height - 0.5f * Gravity * Time * Time) / Time : 0.f;
    return FVector(ForwardSpeed * Direction.X, ForwardSpeed * Direction.Y, VerticalSpeed);
}

bool FGameCoreLibrary::InterceptionDirection(const FVector& a, const FVector& b, const FVector& vA, float sB,
                                             FVector& Result)
{
    Result = FVector::ZeroVector;
    if (!(sB > 0.f))
    {
        // A pursuer that does not move meets nothing.
        return false;
    }
    // With x the pursuer's path length, the target covers Ratio * x; the law of cosines at a
    // gives (1 - Ratio^2) x^2 + 2 Ratio dc cos(alpha) x - dc^2 = 0.
    const double Distance = (b - a).Size();
    const double CosAlpha = FMath::Clamp((b - a).GetSafeNormal() | vA.GetSafeNormal(), -1.0, 1.0);
    const double Ratio = vA.Size() / double(sB);
    const double A = 1.0 - Ratio * Ratio;
    const double B = 2.0 * Ratio * Distance * CosAlpha;
    const double C = -Distance * Distance;
    double PathLength = 0.0;
    if (std::abs(A) < UE_DOUBLE_SMALL_NUMBER)
    {
        // Equal speeds: the equation is linear, B x = dc^2.
        if (Distance == 0.0)
        {
            PathLength = 0.0;
        }
        else if (B <= 0.0)
        {
            return false;
        }
        else
        {
            PathLength = -C / B;
        }
    }
    else
    {
        const double Discriminant = B * B - 4.0 * A * C;
        if (Discriminant < 0.0)
        {
            return false;
        }
        const double Root = std::sqrt(Discriminant);
        PathLength = FMath::Max((Root - B) / (2.0 * A), (-B - Root) / (2.0 * A));
    }
    if (PathLength < 0.0)
    {
        // Both meetings lie in the past.
        return false;
    }
    const FVector Meeting = a + vA * (PathLength / double(sB));
    Result = (Meeting - b).GetSafeNormal();
    return true;
}

FVector FGameCoreLibrary::GetPredictDirection(const FVector& StartLocation, const FVector& TargetLocation,
                                              float Acceleration, const FVector& InVelocity,
                                              float MaxAccuracyPercentages, float MinAccuracyPercentages)
{
    const float Accuracy =
        (FMath::FRand() * (MaxAccuracyPercentages - MinAccuracyPercentages) + MinAccuracyPercentages) * 0.01f;
    FVector Direction;
    // A zero Acceleration (the projectile's speed) cannot intercept: the interception reports
    // failure and the aim falls back to the target itself.
    if (InterceptionDirection(TargetLocation, StartLocation, InVelocity * double(Accuracy), Acceleration,
                              Direction))
    {
        return Direction.GetSafeNormal2D();
    }
    return (TargetLocation - StartLocation).GetSafeNormal2D();
}
