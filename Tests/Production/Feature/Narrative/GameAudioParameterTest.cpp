// The background track's adaptive parameters: triggers, plain sets and eases over time.
#include "Feature/Narrative/Music/GameAudioSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
const FName Intensity(TEXT("Intensity"));

class GameAudioParameterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Audio = UGameAudioSubsystem::GetGameAudioSubsystem(Game.World());
        ASSERT_NE(Audio, nullptr);
        USoundBase* Music = NewObject<USoundBase>();
        Music->Duration = 600.0f;
        Track = UGameplayStatics::SpawnSound2D(Game.World(), Music);
        ASSERT_NE(Track, nullptr);
        Audio->AudioBackgroundMusic = Track;
    }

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

    Audio->AudioBackgroundMusic = nullptr;
    Audio->SetTriggerParameter(FName(TEXT("Combat")));
    Audio->SetFloatParameter(Intensity, 0.9f);
    Audio->SetFloatParameterLerp(Intensity, 0.0f, 1.0f, 0.0f, EMetaMusicEasing::Linear);
    Game.TickFrames(2);
    EXPECT_EQ(Track->GetTriggerParameterCount(FName(TEXT("Combat"))), 1);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 0.4f);
}

TEST_F(GameAudioParameterTest, AnEaseRunsItsCurveToTheEndAndASecondOneReplacesIt)
{
    EXPECT_FLOAT_EQ(UGameAudioSubsystem::EaseAlpha(0.25f, EMetaMusicEasing::EaseInOut), 0.125f);
    EXPECT_FLOAT_EQ(UGameAudioSubsystem::EaseAlpha(0.75f, EMetaMusicEasing::EaseInOut), 0.875f);
    EXPECT_FLOAT_EQ(UGameAudioSubsystem::EaseAlpha(0.25f, EMetaMusicEasing::Linear), 0.25f);

    Audio->SetFloatParameterLerp(Intensity, 0.0f, 1.0f, 0.0f, EMetaMusicEasing::Linear);
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 1.0f) << "no length: the end at the first step";
    EXPECT_FALSE(Audio->ParameterLerps.Contains(Intensity));

    Audio->SetFloatParameterLerp(Intensity, 0.0f, 10.0f, 1.0f, EMetaMusicEasing::Linear);
    Game.AdvanceSeconds(0.5);
    const float Halfway = Track->GetFloatParameter(Intensity);
    EXPECT_NEAR(Halfway, 5.0f, 0.5f);
    Audio->SetFloatParameterLerp(Intensity, 20.0f, 30.0f, 1.0f, EMetaMusicEasing::Linear);
    Game.AdvanceSeconds(0.2);
    EXPECT_GE(Track->GetFloatParameter(Intensity), 20.0f) << "only the second ease runs";
    Game.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Intensity), 30.0f);
    EXPECT_FALSE(Audio->ParameterLerps.Contains(Intensity));
}
