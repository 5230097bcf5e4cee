/*
 * Drives a character's move to a target in a ticking test world, and checks the arithmetic that
 * fits the end montage to the strike by calling its functions directly. The world tests share one
 * fixture: SetUp builds floor, character and config, a test adjusts the config, starts a request
 * and advances the game by hand, then compares phase, montage, position or callback log. Requests
 * hold the fixture's own config object, so its settings must be in place before a start. Expected
 * numbers combine SetUp's values with config defaults that the first test pins down.
 */
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Gives the mesh an anim instance class, so that Anim() has an instance on which the tests can
// query montages.
class AMoveTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AMoveTestCharacter, ACharacterBase)
public:
    AMoveTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// A floor with its top at z 0, a character at the origin facing +X and a config whose start
// montage lasts 10 s and whose end montage lasts 1 s with 200 units of forward root motion.
class CharacterMoveToTargetTest : public ::testing::Test
{
protected:
    // An eighth of a second is exact in binary, so frame times add up without rounding: four steps
    // make exactly 0.5 s, which the minimum duration test relies on.
    static constexpr double Step = 0.125;

    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown, which then walks whatever
        // Garbage holds so far.
        ASSERT_TRUE(Game.IsReady());
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        Box->SetBoxExtent(FVector(5000.0, 5000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        // The box reaches 10 units above and below its centre, so a centre at -10 puts its top at
        // 0.
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
        Character = Game.World()->SpawnActor<AMoveTestCharacter>();
        ASSERT_NE(Character, nullptr);
        Character->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        const double HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // The actor location is the capsule's centre. Half its height plus 1 leaves the capsule 1
        // unit above the floor instead of starting in contact with it.
        Character->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
        Character->GetCharacterMovement()->SetMovementMode(MOVE_Walking);

        Config = NewObject<UCharacterMoveToTargetConfig>();
        Garbage.Add(Config);
        Config->StartMontage = MakeMontage(10.0f);
        Config->EndMontage = MakeMontage(1.0f, 200.0);
        // Equal to the end montage's length, so the full 200 units of root motion count as travel
        // up to the strike. The fit test's expected scales depend on this.
        Config->StrikeTime = 1.0f;
        // With the speed curves off, the approach adds no speed of its own. The approach test
        // switches the start curve back on.
        Config->bUseStartSpeedCurve = false;
        Config->bUseEndSpeedCurve = false;
    }
    // Garbage keeps its own pointers, so montages are still marked after a test has replaced or
    // cleared them in the config. Floor and character are not listed, as they are spawned into the
    // world.
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    UAnimMontage* MakeMontage(float Length, double RootMotion = 0.0)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // Zero blend times keep a stopped montage from lingering in a fade, which matters where a
        // test checks one tick later that it no longer plays.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        // Without root motion the montage gets no segment and is just a timed section. Otherwise a
        // sequence of the same length carries the displacement along +X, from zero at its first
        // key to the full amount at its last.
        if (RootMotion > 0.0)
        {
            UAnimSequence* Sequence = NewObject<UAnimSequence>();
            Garbage.Add(Sequence);
            Sequence->SequenceLength = Length;
            Sequence->bEnableRootMotion = true;
            Sequence->RootMotionTrack = {FVector::ZeroVector, FVector(RootMotion, 0.0, 0.0)};
            Montage->AddSegment(Sequence);
        }
        return Montage;
    }

    // A request toward a location X units ahead that logs its end under Label.
    MoveToTargetRequest Request(double X, const TCHAR* Label, bool bHasLocation = true)
    {
        MoveToTargetRequest Out;
        Out.Config = Config;
        Out.bHasTargetLocation = bHasLocation;
        // X is a world coordinate, so it equals the distance ahead only while the character stands
        // at the origin. Taking the character's own height keeps the target level with it.
        Out.TargetLocation = FVector(X, 0.0, Character->GetActorLocation().Z);
        // The lambda keeps the Label pointer, not a copy of its text, so callers must pass text
        // that outlives the move, as string literals do. An entry reads "Move 0" for a normal end
        // and "Move 1" for an interrupted one.
        Out.OnMoveFinished.BindLambda(
            [this, Label](bool bInterrupted)
            { Events.Add(FString::Printf(TEXT("%s %d"), Label, bInterrupted ? 1 : 0)); });
        return Out;
    }
    // Reads the character's member on each call, so it returns null while a test has that member
    // cleared.
    UCharacterMoveToTargetComponent* Move() const { return Character->MoveToTargetComponent; }
    UAnimInstance* Anim() const { return Character->GetMesh()->GetAnimInstance(); }
    FString Log() const { return FString::Join(Events, TEXT(", ")); }

    FEngineTestFixture Game;
    AMoveTestCharacter* Character = nullptr;
    UCharacterMoveToTargetConfig* Config = nullptr;
    TArray<UObject*> Garbage;
    TArray<FString> Events;
};
} // namespace

IMPLEMENT_CLASS(AMoveTestCharacter, "/Script/ProductionTests") {}

// Uses a fresh object because SetUp has already changed fields of Config. Later tests leave the
// radius of 200, the top speed of 800 and the 5 s time-out at these defaults and calculate with
// them, so retuning one also shifts their expected values.
TEST_F(CharacterMoveToTargetTest, TheConfigDefaultsAreTheTunedOnes)
{
    const UCharacterMoveToTargetConfig* Defaults = NewObject<UCharacterMoveToTargetConfig>();
    EXPECT_TRUE(Defaults->bIgnoreVerticalMovement);
    EXPECT_TRUE(Defaults->bRotateToTarget);
    EXPECT_EQ(Defaults->AcceptanceRadius, 200.0f);
    EXPECT_EQ(Defaults->StrikeDistance, 100.0f);
    EXPECT_EQ(Defaults->MinEndingRootMotionScale, 0.3f);
    EXPECT_EQ(Defaults->TimeoutSeconds, 5.0f);
    EXPECT_EQ(Defaults->StartAccelerateDuration, 2.0f);
    EXPECT_EQ(Defaults->MaxStartSpeed, 800.0f);
    EXPECT_TRUE(Defaults->bUseEndMontage);
    EXPECT_EQ(Defaults->StartSpeedCurve.SpeedOption, EAlphaBlendOption::Cubic);
    EXPECT_FALSE(Defaults->StartSpeedCurve.bInvertSpeedOption);
    EXPECT_TRUE(Defaults->EndSpeedCurve.bInvertSpeedOption);
    EXPECT_EQ(Defaults->EndingDuration, 1.0f);
}

TEST_F(CharacterMoveToTargetTest, ARequestWithoutTargetEndsAtOnceAndANormalEndReportsFalse)
{
    // No tick runs between the start and the phase check, so the end part must begin inside the
    // call itself.
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(0.0, TEXT("Move"), false)));
    EXPECT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Ending);
    EXPECT_TRUE(Anim()->Montage_IsPlaying(Config->EndMontage));
    // Outlasts the 1 s end montage, so the move finishes by itself and reports 0.
    Game.AdvanceSeconds(1.5);
    EXPECT_EQ(Log(), TEXT("Move 0"));
    EXPECT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Idle);
}

TEST_F(CharacterMoveToTargetTest, TheCharacterIsMovingToTargetFromTheStartToTheEndOfItsMove)
{
    EXPECT_FALSE(Character->IsMovingToTarget());
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(3000.0, TEXT("Stopped"))));
    // At 3000 units the target is far outside the acceptance radius, so one tick cannot end the
    // approach.
    Game.Tick(Step);
    ASSERT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Approach);
    EXPECT_TRUE(Character->IsMovingToTarget());
    Character->StopMoveToTarget(true);
    EXPECT_FALSE(Character->IsMovingToTarget());

    // Without a target the move goes straight to its end part, which still counts.
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(0.0, TEXT("Move"), false)));
    ASSERT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Ending);
    EXPECT_TRUE(Character->IsMovingToTarget());
    Game.AdvanceSeconds(1.5);
    EXPECT_EQ(Log(), TEXT("Move 0")) << "a stop calls nothing back";
    EXPECT_FALSE(Character->IsMovingToTarget());

    // Without the move component nothing can be running.
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(3000.0, TEXT("Orphan"))));
    // The local copy is needed to put the component back, since Move() reads the same member. The
    // component still has a started move here, so the false result must come from the character's
    // handling of a null member.
    UCharacterMoveToTargetComponent* Component = Character->MoveToTargetComponent;
    Character->MoveToTargetComponent = nullptr;
    EXPECT_FALSE(Character->IsMovingToTarget());
    Character->MoveToTargetComponent = Component;
}

TEST_F(CharacterMoveToTargetTest, RefusedStartsAndAMissingEndPartReportClearly)
{
    MoveToTargetRequest NoConfig = Request(0.0, TEXT("NoConfig"));
    NoConfig.Config = nullptr;
    EXPECT_FALSE(Move()->StartMoveToTarget(MoveTemp(NoConfig)));
    Config->EndMontage = nullptr;
    // A missing end montage is no refusal: the start returns true and the move ends as
    // interrupted. As this test never ticks, "NoEnd 1" has to be logged during the call.
    EXPECT_TRUE(Move()->StartMoveToTarget(Request(0.0, TEXT("NoEnd"), false)));
    // The start montage is required even for a request without a target, which would skip the
    // approach anyway.
    Config->StartMontage = nullptr;
    EXPECT_FALSE(Move()->StartMoveToTarget(Request(0.0, TEXT("NoStart"))));
    EXPECT_EQ(Log(), TEXT("NoEnd 1")) << "a refused start never calls back";
}

TEST_F(CharacterMoveToTargetTest, TheMinimumStartDurationHoldsTheAcceptanceTest)
{
    Config->MinStartDuration = 0.5f;
    // A target 100 units away is already inside the radius of 200, so only the minimum duration
    // can hold the move in its approach. Frames 1 to 3 reach 0.125, 0.25 and 0.375 s; the fourth
    // reaches 0.5 s.
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(100.0, TEXT("Move"))));
    for (int32 Frame = 1; Frame <= 3; ++Frame)
    {
        Game.Tick(Step);
        EXPECT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Approach) << Frame;
    }
    Game.Tick(Step);
    EXPECT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Ending) << "first update at 0.5 s";
}

TEST_F(CharacterMoveToTargetTest, EndsOfTheStartMontageAndTimeOutsReportInterruptedOnce)
{
    // Another montage interrupts the start montage.
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(3000.0, TEXT("Interrupted"))));
    Game.Tick(Step);
    Character->PlayMontage(CharacterPlayMontageInfo(MakeMontage(1.0f), NAME_None, 1.0f, true),
                           FVector::ZeroVector);
    // About 2.1 s have passed by now, well short of the 5 s time-out, so the logged end comes from
    // the other montage. A single entry also shows that the end was not reported twice.
    Game.AdvanceSeconds(2.0);
    EXPECT_EQ(Log(), TEXT("Interrupted 1"));
    EXPECT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Idle);

    // The target is never reached: the time-out ends the move and stops its montage.
    Events.Reset();
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(3000.0, TEXT("TimeOut"))));
    // The checks bracket the 5 s limit at 4.5 and 5.5 s. The start montage lasts 10 s, so its own
    // end cannot be what finishes the move.
    Game.AdvanceSeconds(4.5);
    EXPECT_TRUE(Events.IsEmpty());
    EXPECT_TRUE(Anim()->Montage_IsPlaying(Config->StartMontage));
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Log(), TEXT("TimeOut 1"));
    Game.Tick(Step);
    EXPECT_FALSE(Anim()->Montage_IsPlaying(Config->StartMontage));

    // A new start drops the callback of the running move unseen.
    Events.Reset();
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(3000.0, TEXT("Old"))));
    Game.Tick(Step);
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(3000.0, TEXT("New"))));
    // Long enough for the second move to time out. "Old" must be absent from the log, even though
    // its move was replaced while running.
    Game.AdvanceSeconds(6.0);
    EXPECT_EQ(Log(), TEXT("New 1"));
}

TEST_F(CharacterMoveToTargetTest, TheApproachSpeedsUpAndNeverOvershootsTheReach)
{
    struct Case
    {
        const TCHAR* Name;
        float AccelerateDuration;
        double Target;
        double ExpectedX;
    };
    // One frame of 0.125 s at 800 u/s is 100 units; the reach (200) caps the step.
    const Case Cases[] = {
        {TEXT("zero duration is full speed"), 0.0f, 3000.0, 100.0},
        {TEXT("negative duration is full speed"), -1.0f, 3000.0, 100.0},
        {TEXT("capped at the reach"), 0.0f, 250.0, 50.0},
    };
    // SetUp turned this curve off; without it the approach would not cover the expected distance.
    Config->bUseStartSpeedCurve = true;
    Config->TimeoutSeconds = 0.0f;
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const double Z = Character->GetActorLocation().Z;
        // Resets X so that the target distance is right again after the previous case moved the
        // character, and keeps the current height.
        Character->SetActorLocation(FVector(0.0, 0.0, Z));
        // Zero or less leaves no ramp to follow, so the first frame already runs at 800. In the
        // capped case 250 - 200 leaves 50 units, less than the 100 a full frame would cover.
        Config->StartAccelerateDuration = C.AccelerateDuration;
        ASSERT_TRUE(Move()->StartMoveToTarget(Request(C.Target, TEXT("Move"))));
        Game.Tick(Step);
        EXPECT_NEAR(Character->GetActorLocation().X, C.ExpectedX, 1.0);
        Move()->StopMoveToTarget(true);
    }
}

// Checks the fit on a live move: the scale must reach the movement component and the rate the end
// montage, and a stop must put both back to 1.
TEST_F(CharacterMoveToTargetTest, TheFitScalesTheEndRootMotionToTheStrike)
{
    // For a target at 200 with strike distance 100, 100 of the 200 units are needed, giving scale
    // 0.5. The matching rate is 1 / 0.5 = 2, cut to 1.5 where that is the bound. At 120 the scale
    // would be 0.1 and is raised to 0.3.
    struct Case
    {
        const TCHAR* Name;
        double Target;
        float StrikeDistance;
        float Min;
        float MaxRate;
        float ExpectedScale;
        float ExpectedRate;
    };
    // The end part moves 200 units up to its strike.
    const Case Cases[] = {
        {TEXT("compressed"), 200.0, 100.0f, 0.3f, 1.5f, 0.5f, 1.5f},
        {TEXT("compressed, rate within its bound"), 200.0, 100.0f, 0.3f, 4.0f, 0.5f, 2.0f},
        {TEXT("clamped at the minimum"), 120.0, 100.0f, 0.3f, 4.0f, 0.3f, 1.0f / 0.3f},
        {TEXT("exactly within reach"), 300.0, 100.0f, 0.3f, 4.0f, 1.0f, 1.0f},
    };
    Config->bFitEndingToStrike = true;
    // Lasts two of the short frames below. The target at 300 lies outside the acceptance radius,
    // yet its case must also get to the end part within the four frames allowed.
    Config->StartMontage = MakeMontage(Step / 2);
    UCharacterMovementComponentBase* Movement = Character->GetCharacterMovementComponentBase();
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Config->StrikeDistance = C.StrikeDistance;
        Config->MinEndingRootMotionScale = C.Min;
        Config->MaxEndingPlayRate = C.MaxRate;
        ASSERT_TRUE(Move()->StartMoveToTarget(Request(C.Target, TEXT("Fit"))));
        // Stops ticking as soon as the end part begins, so little root motion plays before the
        // values are read. The frame limit keeps a stuck approach from looping forever.
        for (int32 Frame = 0; Frame < 4 && Move()->GetPhase() == EMoveToTargetPhase::Approach; ++Frame)
        {
            Game.Tick(Step / 4);
        }
        ASSERT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Ending);
        EXPECT_NEAR(Movement->HorizontalRootMotionScale, C.ExpectedScale, 1e-3);
        EXPECT_NEAR(Anim()->Montage_GetPlayRate(Config->EndMontage), C.ExpectedRate, 1e-3);
        Move()->StopMoveToTarget(false);
        EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 1.0f) << "the reset restores the saved scale";
        EXPECT_FLOAT_EQ(Anim()->Montage_GetPlayRate(Config->EndMontage), 1.0f);
    }

    // Another write of the scale ends the fit, and the reset leaves that scale.
    ASSERT_TRUE(Move()->StartMoveToTarget(Request(200.0, TEXT("Foreign"))));
    Game.Tick(Step / 4);
    ASSERT_EQ(Move()->GetPhase(), EMoveToTargetPhase::Ending);
    Game.Tick(Step / 4);
    // 0.7 differs from both the fitted 0.5 and the saved 1, so the checks can tell which write
    // won. Neither the next tick nor the stop may replace it.
    Character->SetRootMotionScale(0.7f);
    Game.Tick(Step / 4);
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 0.7f);
    Move()->StopMoveToTarget(false);
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 0.7f);
}

TEST(MoveToTargetFit, ScaleAndRateFollowTheDistanceWithinTheirBounds)
{
    // The scale is (Distance - StrikeDistance) / RootMotion, held between Min and the larger of 1
    // and Min. At distance 50 that is -0.25, raised to 0.3; at 1000 it is 4.5, lowered to 1. With
    // Min at 1.5 both limits coincide, so the distance no longer matters.
    struct Case
    {
        const TCHAR* Name;
        float Distance;
        float StrikeDistance;
        float RootMotion;
        float Min;
        float MaxRate;
        float Scale;
        float Rate;
    };
    const Case Cases[] = {
        {TEXT("compressed"), 200.0f, 100.0f, 200.0f, 0.3f, 4.0f, 0.5f, 2.0f},
        {TEXT("rate at its bound"), 200.0f, 100.0f, 200.0f, 0.3f, 1.5f, 0.5f, 1.5f},
        {TEXT("clamped at the minimum"), 120.0f, 100.0f, 200.0f, 0.3f, 4.0f, 0.3f, 1.0f / 0.3f},
        {TEXT("inside the strike distance"), 50.0f, 100.0f, 200.0f, 0.3f, 4.0f, 0.3f, 1.0f / 0.3f},
        {TEXT("never stretched beyond 1"), 1000.0f, 100.0f, 200.0f, 0.3f, 4.0f, 1.0f, 1.0f},
        {TEXT("a minimum above 1 stretches"), 1000.0f, 100.0f, 200.0f, 1.5f, 4.0f, 1.5f, 1.0f},
        {TEXT("a minimum above 1 is also the maximum"), 200.0f, 100.0f, 200.0f, 1.5f, 4.0f, 1.5f, 1.0f},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const float Scale = EndingRootMotionScale(C.Distance, C.StrikeDistance, C.RootMotion, C.Min);
        EXPECT_FLOAT_EQ(Scale, C.Scale);
        // Takes the computed scale, not the table's, so the two functions are checked as a chain.
        EXPECT_FLOAT_EQ(EndingPlayRateForScale(Scale, C.MaxRate), C.Rate);
    }
}

// The rate is 1 / scale, held between 1 and the given bound, so the end montage is never slowed
// down.
TEST(MoveToTargetFit, PlayRateFollowsTheScaleWithinItsBounds)
{
    // A scale of zero or below has no usable inverse and gives the normal rate of 1.
    EXPECT_EQ(EndingPlayRateForScale(0.0f, 2.0f), 1.0f);
    EXPECT_EQ(EndingPlayRateForScale(-1.0f, 2.0f), 1.0f);
    // 1 / 0.25 = 4 is cut to the bound of 2, while 1 / 0.8 = 1.25 stays below it and passes
    // unchanged.
    EXPECT_FLOAT_EQ(EndingPlayRateForScale(0.25f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(EndingPlayRateForScale(0.8f, 2.0f), 1.25f);
    EXPECT_FLOAT_EQ(EndingPlayRateForScale(0.5f, 0.5f), 1.0f) << "a bound below 1 counts as 1";
    // A stretched scale of 2 would give 0.5, which is raised to 1.
    EXPECT_FLOAT_EQ(EndingPlayRateForScale(2.0f, 2.0f), 1.0f);
}
