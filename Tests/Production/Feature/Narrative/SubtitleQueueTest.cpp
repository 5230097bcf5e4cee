// The subtitle queue: lines bound to sounds, their order, their end by time, by sound and by handle.
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class SubtitleQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
        ASSERT_NE(Subtitles, nullptr);
        Ended = Subtitles->OnSubtitleEnded.AddLambda([this](const SubtitleHandle& Handle)
                                                     { EndedHandles.Add(Handle); });
    }
    void TearDown() override { Subtitles->OnSubtitleEnded.Remove(Ended); }

    UAudioComponent* Play(float Duration)
    {
        USoundBase* Sound = NewObject<USoundBase>();
        Sound->Duration = Duration;
        return UGameplayStatics::SpawnSoundAtLocation(Game.World(), Sound, FVector::ZeroVector);
    }
    SubtitleHandle Show(const TCHAR* Text, ESubtitlePriority Priority, int32 Weight, UAudioComponent* Audio)
    {
        return Subtitles->ShowSubtitleByAudioComponent(FText::FromString(TEXT("Guard")),
                                                       FText::FromString(Text), Priority, Weight, Audio);
    }
    bool Shows(const TCHAR* Text) const
    {
        return Subtitles->GetSubtitles().ContainsByPredicate([Text](const SubtitleData& Line)
                                                             { return Line.Text.ToString() == Text; });
    }

    FEngineTestFixture Game;
    USubtitleSubsystem* Subtitles = nullptr;
    FDelegateHandle Ended;
    TArray<SubtitleHandle> EndedHandles;
};
} // namespace

TEST_F(SubtitleQueueTest, WeightOutranksPriorityAndEqualLinesKeepTheirOrder)
{
    UAudioComponent* Audio = Play(5.0f);
    Show(TEXT("first"), ESubtitlePriority::Gameplay, 0, Audio);
    Show(TEXT("cutscene"), ESubtitlePriority::Cutscene, 0, Audio);
    Show(TEXT("heavy"), ESubtitlePriority::Gameplay, 5, Audio);
    Show(TEXT("second"), ESubtitlePriority::Gameplay, 0, Audio);
    const TArray<SubtitleData>& Queue = Subtitles->GetSubtitles();
    ASSERT_EQ(Queue.Num(), 4);
    EXPECT_EQ(Queue[0].Text.ToString(), TEXT("heavy"));
    EXPECT_EQ(Queue[1].Text.ToString(), TEXT("cutscene"));
    EXPECT_EQ(Queue[2].Text.ToString(), TEXT("first"));
    EXPECT_EQ(Queue[3].Text.ToString(), TEXT("second"));

    EXPECT_FALSE(Show(TEXT(""), ESubtitlePriority::Gameplay, 0, Audio).IsValid());
    EXPECT_FALSE(Show(TEXT("no sound"), ESubtitlePriority::Gameplay, 0, nullptr).IsValid());
    EXPECT_EQ(Queue.Num(), 4);
}

TEST_F(SubtitleQueueTest, ALineLastsItsSoundsLengthEvenWhenTheSoundStopsEarly)
{
    UAudioComponent* Audio = Play(3.0f);
    const SubtitleHandle Handle = Show(TEXT("three seconds"), ESubtitlePriority::Gameplay, 0, Audio);
    ASSERT_TRUE(Handle.IsValid());
    Game.AdvanceSeconds(1.0);
    Audio->Stop();
    EXPECT_TRUE(Shows(TEXT("three seconds")));
    Game.AdvanceSeconds(1.9);
    EXPECT_TRUE(Shows(TEXT("three seconds")));
    Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(Shows(TEXT("three seconds")));
    ASSERT_EQ(EndedHandles.Num(), 1);
    EXPECT_TRUE(EndedHandles[0] == Handle);
}

TEST_F(SubtitleQueueTest, ALineOfASoundWithoutLengthEndsWithTheSoundAndAHandleRemovesItsLine)
{
    UAudioComponent* Blip = Play(0.0f);
    UAudioComponent* Other = Play(10.0f);
    Show(TEXT("blip"), ESubtitlePriority::Gameplay, 0, Blip);
    const SubtitleHandle Removed = Show(TEXT("removed"), ESubtitlePriority::Gameplay, 0, Other);
    EXPECT_TRUE(Shows(TEXT("blip")));
    Game.AdvanceSeconds(0.1);
    EXPECT_FALSE(Shows(TEXT("blip"))) << "its sound finished";
    ASSERT_EQ(EndedHandles.Num(), 1);

    Subtitles->RemoveSubtitleByHandle(Removed, true);
    EXPECT_FALSE(Shows(TEXT("removed")));
    Subtitles->RemoveSubtitleByHandle(Removed, true);
    Subtitles->RemoveSubtitleByHandle(SubtitleHandle(), true);
    ASSERT_EQ(EndedHandles.Num(), 2);
    EXPECT_TRUE(EndedHandles[1] == Removed);
    Other->Stop();
    EXPECT_EQ(EndedHandles.Num(), 2) << "a sound whose line is gone ends nothing";
}
