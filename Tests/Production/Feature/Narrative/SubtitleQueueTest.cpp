// The subtitle queue: lines bound to sounds, their order, their end by time, by sound and by handle.
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Class.h"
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

TEST_F(SubtitleQueueTest, ClearingByWeightAndPriorityRemovesWhatItsRuleSelects)
{
    struct Case
    {
        ESubtitleWeightResolve Resolve;
        TArray<const TCHAR*> Kept;
    };
    const Case Cases[] = {
        {ESubtitleWeightResolve::None, {TEXT("g0"), TEXT("g2"), TEXT("g3"), TEXT("d0"), TEXT("a5")}},
        {ESubtitleWeightResolve::ClearUnderWeightPriority, {TEXT("g3"), TEXT("d0"), TEXT("a5")}},
        {ESubtitleWeightResolve::ClearUnderWeightAndSameWeightPriority, {TEXT("d0"), TEXT("a5")}},
        {ESubtitleWeightResolve::ClearUnderPriority, {TEXT("g0"), TEXT("g2"), TEXT("g3"), TEXT("d0")}},
        {ESubtitleWeightResolve::ClearAll, {}},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(*UEnum::GetValueAsString(Each.Resolve));
        Subtitles->ClearAllSubtitles();
        EndedHandles.Reset();
        UAudioComponent* Voiced = Play(10.0f);
        Show(TEXT("g0"), ESubtitlePriority::Gameplay, 0, Voiced);
        Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("g2")), ESubtitlePriority::Gameplay, 2, 10.0f);
        Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("g3")), ESubtitlePriority::Gameplay, 3, 10.0f);
        Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("d0")), ESubtitlePriority::Dialogue, 0, 10.0f);
        Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("a5")), ESubtitlePriority::Ambient, 5, 10.0f);

        Subtitles->ClearSubtitleByWeightPriority(ESubtitlePriority::Gameplay, Each.Resolve, 3);

        TArray<FString> Kept;
        for (const SubtitleData& Line : Subtitles->GetSubtitles())
        {
            Kept.Add(Line.Text.ToString());
        }
        Kept.Sort();
        TArray<FString> Expected;
        for (const TCHAR* Text : Each.Kept)
        {
            Expected.Add(Text);
        }
        Expected.Sort();
        EXPECT_EQ(Kept, Expected);
        EXPECT_EQ(EndedHandles.Num(), 5 - Expected.Num());
        for (const SubtitleHandle& Handle : EndedHandles)
        {
            EXPECT_TRUE(Handle.bInterrupted) << "a cleared line ends interrupted";
        }
        EXPECT_EQ(Voiced->IsPlaying(), Expected.Contains(TEXT("g0"))) << "a cleared line's sound stops";
    }
}

TEST_F(SubtitleQueueTest, TextLinesAndSpawnedSoundLinesLastTheirDisplayTime)
{
    EXPECT_FALSE(Subtitles->ShowSubtitle(FText(), FText(), ESubtitlePriority::Gameplay, 0, 2.0f).IsValid());
    EXPECT_TRUE(Subtitles->GetSubtitles().IsEmpty());

    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("text")), ESubtitlePriority::Gameplay, 0, 2.0f);
    USoundBase* Sound = NewObject<USoundBase>();
    Sound->Duration = 3.0f;
    // (3 - 1) / 2: one second in, at double pitch.
    const SubtitleHandle Voiced = Subtitles->SpawnSoundSubtitleAtLocation(
        Game.World(), Sound, FText(), FText::FromString(TEXT("voiced")), ESubtitlePriority::Gameplay, 0,
        FVector::ZeroVector, FRotator::ZeroRotator, 1.0f, 2.0f, 1.0f, nullptr, nullptr);
    ASSERT_TRUE(Voiced.IsValid());
    EXPECT_FLOAT_EQ(USubtitleSubsystem::GetSoundSubtitleDuration(Sound, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(USubtitleSubsystem::GetSoundSubtitleDuration(Sound, 0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(USubtitleSubsystem::GetSoundSubtitleDuration(Sound, 4.0f, 1.0f), 0.0f);
    EXPECT_FALSE(Subtitles
                     ->SpawnSoundSubtitleAtLocation(Game.World(), nullptr, FText(), FText::FromString(TEXT("x")),
                                                    ESubtitlePriority::Gameplay, 0, FVector::ZeroVector,
                                                    FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr, nullptr)
                     .IsValid());

    Game.AdvanceSeconds(1.1);
    EXPECT_FALSE(Shows(TEXT("voiced")));
    EXPECT_TRUE(Shows(TEXT("text")));
    Game.AdvanceSeconds(1.0);
    EXPECT_FALSE(Shows(TEXT("text")));
}

TEST_F(SubtitleQueueTest, ClearingAllStopsTheSoundsAndTellsNoLineEnded)
{
    UAudioComponent* Audio = Play(5.0f);
    Show(TEXT("voiced"), ESubtitlePriority::Gameplay, 0, Audio);
    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("text")), ESubtitlePriority::Gameplay, 0, 5.0f);
    AActor* Blocker = Game.World()->SpawnActor<AActor>();
    Subtitles->RegisterNPCTalkBlocker(Blocker);

    Subtitles->ClearAllSubtitles();

    EXPECT_TRUE(Subtitles->GetSubtitles().IsEmpty());
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_TRUE(EndedHandles.IsEmpty());
    EXPECT_FALSE(Subtitles->HasNPCTalkBlocker(Game.World()));
}
