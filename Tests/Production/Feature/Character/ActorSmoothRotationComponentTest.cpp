/*
 * Runs one character through a table of turns, each started by SmoothRotateTo, advanced by engine
 * frames and ended by StopSmoothRotation. The cases share that character, so each sets its own
 * start rotation first and stops the turn last; otherwise the next would begin in the state left
 * behind.
 */
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Feature/Character/CharacterBase.h"

#include "Engine/World.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

TEST(ActorSmoothRotationComponent, TurnsUntilEveryAxisIsWithinATenthOfADegree)
{
    struct FCase
    {
        const char* Name;
        FRotator Start;
        FRotator Target;
        float Speed;
        float ExpectedSpeed;
        int32 Frames;
        bool bStillRotating;
    };
    // Speeds at or near zero fall back to 5. 89.95 is 0.05 from its target, within the tenth of a
    // degree, so one update ends that turn, while a pitch 10 degrees off keeps the turn going
    // although the yaw is already there.
    const FCase Cases[] = {
        {"SpeedZeroUsesTheDefault", FRotator(0, 0, 0), FRotator(0, 90, 0), 0.0f, 5.0f, 1, true},
        {"TinySpeedUsesTheDefault", FRotator(0, 0, 0), FRotator(0, 90, 0), 1.0e-7f, 5.0f, 1, true},
        {"AlreadyWithinStopsAfterOneUpdate", FRotator(0, 89.95, 0), FRotator(0, 90, 0), 1.0f, 1.0f, 1, false},
        {"OneAxisStillOffKeepsTurning", FRotator(0, 90, 0), FRotator(10, 90, 0), 1.0f, 1.0f, 1, true},
        {"ReachesTheTarget", FRotator(0, 0, 0), FRotator(0, 90, 0), 10.0f, 10.0f, 240, false},
        {"TheShortWayAcross180", FRotator(0, 170, 0), FRotator(0, -170, 0), 10.0f, 10.0f, 240, false},
    };
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterBase* Character = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Character, nullptr);
    Character->DisableGravity();
    UActorSmoothRotationComponent* Rotation = Character->SmoothRotationComponent;
    ASSERT_NE(Rotation, nullptr);
    EXPECT_FALSE(Rotation->IsRotating()) << "off at begin play";
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Character->SetActorRotation(Case.Start);
        Character->SmoothRotateTo(Case.Target, Case.Speed);
        EXPECT_FLOAT_EQ(Rotation->GetCurrentSpeed(), Case.ExpectedSpeed);
        EXPECT_TRUE(Rotation->IsRotating());
        double FarthestFromStart = 0.0;
        for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
        {
            Game.TickFrames(1);
            FarthestFromStart = FMath::Max(
                FarthestFromStart,
                FMath::Abs(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw - Case.Start.Yaw)));
        }
        EXPECT_EQ(Rotation->IsRotating(), Case.bStillRotating);
        if (!Case.bStillRotating)
        {
            EXPECT_TRUE(Character->GetActorRotation().Equals(Case.Target, 0.1));
            // From 170 to -170 the short way is 20 degrees, so the limit is 20 + 0.1 + 20 = 40.1.
            // The long way is 340 degrees and would pass it, although it ends at the same
            // rotation.
            EXPECT_LE(FarthestFromStart,
                      20.0 + 0.1 + FMath::Abs(FRotator::NormalizeAxis(Case.Target.Yaw - Case.Start.Yaw)));
        }
        Character->StopSmoothRotation();
        EXPECT_FALSE(Rotation->IsRotating());
    }
}
