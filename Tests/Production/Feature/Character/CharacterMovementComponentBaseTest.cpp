/*
 * Checks how characters find the ground below them and how they pass root-motion scales to their
 * movement component. The fixture lays a floor, spawns a character and opens one ground channel;
 * the tests then place the feet at a chosen height and compare the character's answers with
 * hand-computed reaches. Queries go through the character, while the length, channels and mode
 * they depend on are set on its movement component. Cases in one test share a character, so
 * settings carry over from case to case.
 */
#include "Feature/Character/CharacterMovementComponentBase.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A floor with its top at z 0 and a plain character above it; the ground test looks on the
// world-static channel. The world does not tick, so nothing falls.
class CharacterGroundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion returns from SetUp at once and GoogleTest then skips the test body, so
        // the tests can use the pointers below without checking them again.
        ASSERT_TRUE(Game.IsReady());
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        // Extents are half sizes: 10 up from a centre at z -10 puts the top at 0, and the floor
        // reaches 2000 from the origin in X and Y. An offset of 5000 is therefore off it.
        Box->SetBoxExtent(FVector(2000.0, 2000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
        Character = Game.World()->SpawnActor<ACharacterBase>();
        ASSERT_NE(Character, nullptr);
        Movement = Character->GetCharacterMovementComponentBase();
        ASSERT_NE(Movement, nullptr);
        Movement->GroundCollisionChannels = {ECC_WorldStatic};
        HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    }

    // The actor's location is the capsule's centre, so the half height is added to bring the feet,
    // not the centre, to Height.
    void PlaceFeetAt(double Height) { Character->SetActorLocation(FVector(0.0, 0.0, Height + HalfHeight)); }

    FEngineTestFixture Game;
    ACharacterBase* Character = nullptr;
    UCharacterMovementComponentBase* Movement = nullptr;
    double HalfHeight = 0.0;
};
} // namespace

TEST(CharacterMovementComponentBase, EveryCharacterKindMovesWithTheGamesMovement)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    const ACharacterBase* Characters[] = {
        Game.World()->SpawnActor<ACharacterBase>(),
        Game.World()->SpawnActor<ACharacterAIBase>(),
        Game.World()->SpawnActor<ACharacterPlayerBase>(),
    };
    for (const ACharacterBase* Character : Characters)
    {
        ASSERT_NE(Character, nullptr);
        SCOPED_TRACE(*Character->GetClass()->GetName());
        const UCharacterMovementComponentBase* Movement = Character->GetCharacterMovementComponentBase();
        ASSERT_NE(Movement, nullptr);
        // The component carries the name Unreal gives a character's movement subobject, so lookups
        // by that name find this one.
        EXPECT_EQ(Movement->GetFName(), ACharacter::CharacterMovementComponentName);
        EXPECT_EQ(Movement->UpdatedComponent, Character->GetCapsuleComponent());
        EXPECT_EQ(Movement->GroundDetectedLength, 100.0f);
    }
}

TEST_F(CharacterGroundTest, GroundQueriesLookBelowTheFeetOverTheirLength)
{
    struct FCase
    {
        const char* Name;
        double FeetHeight;
        bool bOnGround;
    };
    const FCase Cases[] = {
        {"Standing", 1.0, true},
        {"WithinTheLength", 90.0, true},
        {"BeyondTheLength", 110.0, false},
    };
    // In a walking mode the mode itself could answer IsFalling; flying leaves the answer to the
    // ground test.
    Movement->SetMovementMode(MOVE_Flying);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        PlaceFeetAt(Case.FeetHeight);
        EXPECT_EQ(Character->IsOnGround(), Case.bOnGround);
        EXPECT_EQ(Character->CheckGroundByOffset(FVector::ZeroVector, true, false, 0.0f), Case.bOnGround)
            << "from the feet over the default length";
        EXPECT_EQ(Character->IsFalling(), !Case.bOnGround)
            << "not moving on ground, so the ground test decides";
    }
    // The feet are still at 110 from the last case: out of reach for the default 100, within reach
    // for 200.
    Movement->GroundDetectedLength = 200.0f;
    EXPECT_TRUE(Character->IsOnGround()) << "a longer test reaches the floor";
}

TEST_F(CharacterGroundTest, OffsetQueriesStartAtTheCapsuleAndReachItsHeightFurther)
{
    struct FCase
    {
        const char* Name;
        FVector Offset;
        bool bUseFeet;
        bool bOverride;
        float Length;
        bool bExpected;
    };
    // Feet 50 above the floor, so the capsule's centre is 50 + half height above it.
    const FCase Cases[] = {
        {"CentreShortLength", FVector::ZeroVector, false, true, 40.0f, false},
        {"CentreLongEnough", FVector::ZeroVector, false, true, 60.0f, true},
        {"CentreDefaultLength", FVector::ZeroVector, false, false, 0.0f, true},
        {"RaisedStart", FVector(0.0, 0.0, 30.0), false, true, 60.0f, false},
        {"FeetBesideOnTheFloor", FVector(100.0, 0.0, 0.0), true, true, 60.0f, true},
        {"FeetOffsetOffTheFloor", FVector(5000.0, 0.0, 0.0), true, true, 60.0f, false},
        {"FeetOffsetUpLengthAlone", FVector(0.0, 0.0, 30.0), true, true, 60.0f, false},
        {"OffTheFloor", FVector(5000.0, 0.0, 0.0), false, false, 0.0f, false},
    };
    // A centre query adds the half height to its length, a feet query does not. From 50 up, length
    // 40 from the centre stops 10 above the floor and 60 ends 10 below it. Raised by 30, the same
    // 60 stops 20 short, from the centre and from the feet alike.
    PlaceFeetAt(50.0);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Character->CheckGroundByOffset(Case.Offset, Case.bUseFeet, Case.bOverride, Case.Length),
                  Case.bExpected);
    }
}

TEST_F(CharacterGroundTest, GroundTestIgnoresTheCharacterAndNeedsAChannel)
{
    PlaceFeetAt(1.0);
    // The feet are only 1 above the floor, so the empty channel list is what makes the query fail.
    Movement->GroundCollisionChannels.Reset();
    EXPECT_FALSE(Character->IsOnGround()) << "no channel, no ground";

    // On the pawn channel the floor is not ground, the character's own capsule is skipped, and
    // another character below is ground.
    Movement->GroundCollisionChannels = {ECC_Pawn};
    PlaceFeetAt(500.0);
    // From above the capsule's top down through it.
    EXPECT_FALSE(Character->CheckGroundByOffset(FVector(0.0, 0.0, HalfHeight + 20.0), false, true, 10.0f));
    ACharacterBase* Below = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Below, nullptr);
    // Puts the other capsule's top at 480, 20 below the feet at 500 and well within the default
    // length of 100.
    Below->SetActorLocation(FVector(0.0, 0.0, 500.0 - HalfHeight - 20.0));
    EXPECT_TRUE(Character->IsOnGround());
}

TEST_F(CharacterGroundTest, CharacterSetsTheRootMotionScalesOfItsMovement)
{
    struct FCase
    {
        const char* Name;
        bool bAxis;
        float Both;
        ScaleRootMotion Axis;
        FVector Expected;
    };
    // The first axis value scales X and Y, the second Z: {2, 0.25} turns (100, 50, 20) into (200,
    // 100, 5). BackToOne runs last to show that a single scale replaces both axis values left by
    // the case before.
    const FCase Cases[] = {
        {"Both", false, 0.5f, {}, FVector(50, 25, 10)},
        {"OnlyVertical", true, 0.0f, {0.0f, 1.0f}, FVector(0, 0, 20)},
        {"AxisApart", true, 0.0f, {2.0f, 0.25f}, FVector(200, 100, 5)},
        {"BackToOne", false, 1.0f, {}, FVector(100, 50, 20)},
    };
    // While falling, Unreal keeps the current vertical velocity, here zero, instead of the root
    // motion's. Walking lets the Z of 20 through to be scaled.
    Movement->SetMovementMode(MOVE_Walking);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        if (Case.bAxis)
        {
            Character->SetAxisRootMotionScale(Case.Axis);
        }
        else
        {
            Character->SetRootMotionScale(Case.Both);
        }
        EXPECT_EQ(Movement->ConstrainAnimRootMotionVelocity(FVector(100, 50, 20), FVector::ZeroVector),
                  Case.Expected);
    }
}
