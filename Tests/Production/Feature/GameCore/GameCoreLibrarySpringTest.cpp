// The critically damped springs: the one-sided scalar limit, the vector limits, the quaternion's
// shorter way and the rotator form.
#include "Feature/GameCore/GameCoreLibrary.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector4.h"

#include <gtest/gtest.h>

// The limit of 100 caps a velocity above +100 and lets any negative one through: 500 becomes 100,
// while -500 stays.
TEST(GameCoreLibrarySpring, FloatSpringLimitsOnlyThePositiveVelocity)
{
    struct Case
    {
        float Current;
        float Target;
        float ExpectedVelocity;
    };
    // With dt 1 and speed 1 the new velocity is -d / 4: d = 2000 gives -500, d = -2000 gives 500.
    const Case Cases[] = {{2000.f, 0.f, -500.f}, {-2000.f, 0.f, 100.f}, {0.f, 0.f, 0.f}};
    for (const Case& Each : Cases)
    {
        // Passed in and updated by the call, so it starts at zero again for each case.
        float Velocity = 0.f;
        const float Result =
            FGameCoreLibrary::FloatSpringInterpCD(Each.Current, Each.Target, Velocity, 1.f, 1.f, 100.f);
        EXPECT_FLOAT_EQ(Velocity, Each.ExpectedVelocity) << Each.Current;
        // With a time step of 1 the value moves by exactly the new velocity, after the limit:
        // -2000 + 100 = -1900.
        EXPECT_FLOAT_EQ(Result, Each.Current + Each.ExpectedVelocity);
    }
}

TEST(GameCoreLibrarySpring, VectorSpringVelocityLimits)
{
    struct Case
    {
        float MaxVelocity;
        double ExpectedSpeed;
    };
    // The unlimited velocity is (-500, 0, 0).
    const Case Cases[] = {{0.f, 500.0}, {-1.f, 500.0}, {100.f, 100.0}, {1000.f, 500.0}, {0.00005f, 0.0}};
    for (const Case& Each : Cases)
    {
        FVector Velocity = FVector::ZeroVector;
        const FVector Current(2000.0, 0.0, 0.0);
        const FVector Result = FGameCoreLibrary::VectorSpringInterpCD(Current, FVector::ZeroVector, Velocity,
                                                                      1.f, 1.f, Each.MaxVelocity);
        EXPECT_NEAR(Velocity.Size(), Each.ExpectedSpeed, 1e-3) << Each.MaxVelocity;
        // The position follows the limited velocity: with a limit of 100, X goes from 2000 to
        // 1900.
        EXPECT_NEAR(Result.X, 2000.0 - Each.ExpectedSpeed, 1e-3);
    }
}

TEST(GameCoreLibrarySpring, QuatSpringTakesTheShorterWayAndStopsTinyLimits)
{
    const FQuat Current = FRotator(0.0, 30.0, 0.0).Quaternion();
    FVector4 Velocity(0.0, 0.0, 0.0, 0.0);
    // A quaternion and its negative are the same rotation. Had the spring compared them component
    // by component, it would have set off on a full turn; instead nothing moves and the velocity
    // stays zero.
    const FQuat Same = FGameCoreLibrary::QuatSpringInterpCD(Current, -Current, Velocity, 0.1f, 5.f, 0.f);
    EXPECT_TRUE(Same.Equals(Current, 1e-12));
    // A sum of squares is zero only if all four components are.
    EXPECT_EQ(Velocity.X * Velocity.X + Velocity.Y * Velocity.Y + Velocity.Z * Velocity.Z +
                  Velocity.W * Velocity.W,
              0.0);

    const FQuat Target = FRotator(0.0, 90.0, 0.0).Quaternion();
    // Starts with a velocity that is not zero, so the checks below prove that the tiny limit
    // clears it and does not merely leave it alone.
    FVector4 Stopped(1.0, 1.0, 1.0, 1.0);
    const FQuat Held = FGameCoreLibrary::QuatSpringInterpCD(Current, Target, Stopped, 0.1f, 5.f, 0.00005f);
    EXPECT_TRUE(Held.Equals(Current, 1e-12));
    EXPECT_EQ(Stopped.X, 0.0);
    EXPECT_EQ(Stopped.W, 0.0);

    FVector4 Moving(0.0, 0.0, 0.0, 0.0);
    const FRotator Step = FGameCoreLibrary::RotatorSpringInterpCD(
        FRotator(0.0, 30.0, 0.0), FRotator(0.0, 90.0, 0.0), Moving, 0.1f, 5.f, 0.f);
    // One step of 0.1 must move toward 90 without reaching or passing it.
    EXPECT_GT(Step.Yaw, 30.0);
    EXPECT_LT(Step.Yaw, 90.0);
}
