// The background track: a new one over the old, and its adaptive parameters (triggers, plain
// sets and eases over time).
#include "Feature/Narrative/Music/GameAudioSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the tests so that the value they set and the value they read belong to the same
// parameter.
const FName Intensity(TEXT("Intensity"));

// Every test starts with a track already playing, assigned to the subsystem's field by hand, so
// parameters can be tested without going through PlayBackgroundMusic.
class GameAudioParameterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Audio = UGameAudioSubsystem::GetGameAudioSubsystem(Game.World());
        ASSERT_NE(Audio, nullptr);
        USoundBase* Music = NewObject<USoundBase>();
        // Far longer than any test advances the clock, so the track cannot end by itself and empty
        // the reference halfway through a test.
        Music->Duration = 600.0f;
        Track = UGameplayStatics::SpawnSound2D(Game.World(), Music);
        ASSERT_NE(Track, nullptr);
        Audio->AudioBackgroundMusic = Track;
    }

    // Owns the world that Audio and Track live in; both are plain pointers and must not be used
    // once it is gone.
    FEngineTestFixture Game;
    UGameAudioSubsystem* Audio = nullptr;
    UAudioComponent* Track = nullptr;
};
} // namespace

TEST_F(GameAudioParameterTest, TriggersAndSetsReachTheTrackAndNothingHappensWithoutOne)
{
    Audio->SetTriggerParameter(FName(TEXT("Combat")));
    Audio->SetFloatParameter(Intensity, 0.4f);
    EXPECT_EQ(Track->GetTriggerParameterCount(FName(TEXT("Combat"))), 1);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 0.4f);

    // Only the reference is dropped here. Track is still held by the fixture, so its old count and
    // value can be read to show that nothing reached it.
    Audio->AudioBackgroundMusic = nullptr;
    Audio->SetTriggerParameter(FName(TEXT("Combat")));
    Audio->SetFloatParameter(Intensity, 0.9f);
    // An ease of no length would write its end value, 1.0, at the first step, so two frames are
    // enough to expose one that still found the track.
    Audio->SetFloatParameterLerp(Intensity, 0.0f, 1.0f, 0.0f, EMetaMusicEasing::Linear);
    Game.TickFrames(2);
    EXPECT_EQ(Track->GetTriggerParameterCount(FName(TEXT("Combat"))), 1);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 0.4f);
}

TEST_F(GameAudioParameterTest, AnEaseRunsItsCurveToTheEndAndASecondOneReplacesIt)
{
    // The expected values fit a quadratic curve mirrored at the middle: 2 * 0.25 * 0.25 = 0.125 in
    // the first half and 1 - 2 * 0.25 * 0.25 = 0.875 in the second.
    EXPECT_FLOAT_EQ(UGameAudioSubsystem::EaseAlpha(0.25f, EMetaMusicEasing::EaseInOut), 0.125f);
    EXPECT_FLOAT_EQ(UGameAudioSubsystem::EaseAlpha(0.75f, EMetaMusicEasing::EaseInOut), 0.875f);
    EXPECT_FLOAT_EQ(UGameAudioSubsystem::EaseAlpha(0.25f, EMetaMusicEasing::Linear), 0.25f);

    Audio->SetFloatParameterLerp(Intensity, 0.0f, 1.0f, 0.0f, EMetaMusicEasing::Linear);
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 1.0f) << "no length: the end at the first step";
    EXPECT_FALSE(Audio->ParameterLerps.Contains(Intensity));

    // Half of a one-second ease from 0 to 10 gives 5. The tolerance of 0.5 allows for 0.05 s of
    // difference in where the frames fall.
    Audio->SetFloatParameterLerp(Intensity, 0.0f, 10.0f, 1.0f, EMetaMusicEasing::Linear);
    Game.AdvanceSeconds(0.5);
    const float Halfway = Track->GetFloatParameter(Intensity);
    EXPECT_NEAR(Halfway, 5.0f, 0.5f);
    // The second ease covers 20 to 30, a range the first (0 to 10) can never write, so a value
    // below 20 would show that the first is still running.
    Audio->SetFloatParameterLerp(Intensity, 20.0f, 30.0f, 1.0f, EMetaMusicEasing::Linear);
    Game.AdvanceSeconds(0.2);
    EXPECT_GE(Track->GetFloatParameter(Intensity), 20.0f) << "only the second ease runs";
    // 0.2 s and 1.0 s together pass the ease's one second, so the value must sit exactly on its
    // end and the entry must be gone.
    Game.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 30.0f);
    EXPECT_FALSE(Audio->ParameterLerps.Contains(Intensity));
}

namespace
{
// Only the length matters to these tests: it decides when a track comes to its own end.
USoundBase* MakeMusic(float Duration)
{
    USoundBase* Music = NewObject<USoundBase>();
    Music->Duration = Duration;
    return Music;
}
} // namespace

TEST_F(GameAudioParameterTest, ANewTrackStopsTheOldOneAndTheEasesThatDroveIt)
{
    // Replaced after 0.3 s, this ease still has about 0.7 s to run.
    Audio->SetFloatParameterLerp(Intensity, 0.0f, 10.0f, 1.0f, EMetaMusicEasing::Linear);
    Game.AdvanceSeconds(0.3);
    EXPECT_GT(Track->GetFloatParameter(Intensity), 0.0f);

    UAudioComponent* Next = Audio->PlayBackgroundMusic(Game.World(), MakeMusic(600.0f), nullptr, 0.0f);
    ASSERT_NE(Next, nullptr);
    EXPECT_NE(Next, Track);
    EXPECT_EQ(Audio->AudioBackgroundMusic, Next);
    EXPECT_FALSE(Track->IsPlaying()) << "the old track stops at once";
    // Checked before any frame runs: the eases are dropped inside PlayBackgroundMusic, not at the
    // next step.
    EXPECT_TRUE(Audio->ParameterLerps.IsEmpty());

    // Longer than the 0.7 s the old ease had left, so if it had survived it would have carried the
    // new track to 10 by now.
    Game.AdvanceSeconds(1.5);
    EXPECT_FLOAT_EQ(Next->GetFloatParameter(Intensity), 0.0f) << "the old ease never reaches the new track";

    Audio->SetFloatParameterLerp(Intensity, 0.0f, 4.0f, 0.5f, EMetaMusicEasing::Linear);
    Game.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Next->GetFloatParameter(Intensity), 4.0f) << "the new track's own eases run";
}

TEST_F(GameAudioParameterTest, ANullSoundChangesNothing)
{
    // Started before the refused call, so that reaching 10 afterwards shows the call left both the
    // track and its running ease in place.
    Audio->SetFloatParameterLerp(Intensity, 0.0f, 10.0f, 1.0f, EMetaMusicEasing::Linear);
    EXPECT_EQ(Audio->PlayBackgroundMusic(Game.World(), nullptr, nullptr, 0.0f), nullptr);
    EXPECT_EQ(Audio->AudioBackgroundMusic, Track);
    EXPECT_TRUE(Track->IsPlaying());
    Game.AdvanceSeconds(1.5);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 10.0f);
}

TEST_F(GameAudioParameterTest, ATrackFadesInOverItsFadeOrPlaysAtFullVolumeAtOnce)
{
    // Held weakly because a track destroys itself once it is replaced, and the test asks about it
    // after that point.
    const TWeakObjectPtr<UAudioComponent> Faded =
        Audio->PlayBackgroundMusic(Game.World(), MakeMusic(600.0f), nullptr, 2.0f);
    ASSERT_TRUE(Faded.IsValid());
    EXPECT_FLOAT_EQ(Faded->GetEffectiveVolume(), 0.0f);
    Game.AdvanceSeconds(2.1);
    EXPECT_FLOAT_EQ(Faded->GetEffectiveVolume(), 1.0f);

    UAudioComponent* Plain = Audio->PlayBackgroundMusic(Game.World(), MakeMusic(600.0f), nullptr, 0.0f);
    ASSERT_NE(Plain, nullptr);
    // Passes whether the old component is already destroyed or merely stopped; either way it must
    // not sound together with the new track.
    EXPECT_FALSE(Faded.IsValid() && Faded->IsPlaying()) << "the faded-in track stops at once";
    EXPECT_FLOAT_EQ(Plain->GetEffectiveVolume(), 1.0f) << "no fade: full volume at once";
}

// However a track ends (played to its end, stopped, faded out, or replaced), it destroys itself
// and the subsystem's reference empties; until then it plays.
TEST_F(GameAudioParameterTest, AnEndedTrackIsDestroyedAndForgotten)
{
    struct FEndCase
    {
        const TCHAR* Name;
        float Duration;
        // Receives the subsystem and the world as arguments, so the lambdas in the table need no
        // captures.
        TFunction<void(UGameAudioSubsystem&, UWorld&)> End;
        // How long the track still plays after End.
        double PlaysOn;
    };
    // PlaysOn stops just short of the end, and the 0.2 s added later steps over it: 0.4 + 0.2
    // passes the 0.5 s sound, and 0.9 + 0.2 passes the one-second fade. With 0.0 the track ends
    // inside End, so there is no check that it still plays.
    const FEndCase Cases[] = {
        {TEXT("played to its end"), 0.5f, [](UGameAudioSubsystem&, UWorld&) {}, 0.4},
        {TEXT("stopped at once"), 600.0f, [](UGameAudioSubsystem& Subsystem, UWorld&)
         { Subsystem.StopBackgroundMusic(0.0f); }, 0.0},
        {TEXT("faded out"), 600.0f, [](UGameAudioSubsystem& Subsystem, UWorld&)
         { Subsystem.StopBackgroundMusic(1.0f); }, 0.9},
        {TEXT("replaced"), 600.0f, [](UGameAudioSubsystem& Subsystem, UWorld& World)
         { Subsystem.PlayBackgroundMusic(&World, MakeMusic(600.0f), nullptr, 0.0f); }, 0.0},
    };
    for (const FEndCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const TWeakObjectPtr<UAudioComponent> Played =
            Audio->PlayBackgroundMusic(Game.World(), MakeMusic(Case.Duration), nullptr, 0.0f);
        ASSERT_TRUE(Played.IsValid());
        Case.End(*Audio, *Game.World());
        if (Case.PlaysOn > 0.0)
        {
            Game.AdvanceSeconds(Case.PlaysOn);
            ASSERT_TRUE(Played.IsValid());
            EXPECT_TRUE(Played->IsPlaying());
        }
        Game.AdvanceSeconds(0.2);
        EXPECT_FALSE(Played.IsValid());
        // Only the 0.5 s track gets here. After the replaced case the field holds the successor,
        // so expecting null for every case would fail.
        if (Case.Duration < 1.0f)
        {
            EXPECT_EQ(Audio->AudioBackgroundMusic, nullptr) << "the subsystem forgets a track that went";
        }
    }
}
