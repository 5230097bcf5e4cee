// The cutscene manager's instant sequences: one plays for its movie scene's length, counts as
// playing meanwhile and raises its start and end once; one that cannot advance ends on the next
// tick; the sequence actor can be asked for and stopped.
#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieScene.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Writes the manager's start and end to the event log.
class UInstantSequenceTestListener : public UObject
{
    DECLARE_CLASS(UInstantSequenceTestListener, UObject)
public:
    // The context is ignored; the log holds just the order and number of the calls, which is what
    // the tests compare.
    void HandleStarted(const CutsceneContext&) { FTestScope::Get().Events().Add(TEXT("Started")); }
    void HandleFinished() { FTestScope::Get().Events().Add(TEXT("Finished")); }
};

// The tests compare the whole event log, so they rely on it being empty when a test body begins.
class InstantSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use the world
        // and the manager without checking them again.
        ASSERT_TRUE(Game.IsReady());
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        UInstantSequenceTestListener* Listener = NewObject<UInstantSequenceTestListener>(Cutscenes);
        Cutscenes->OnCutsceneStarted.AddDynamic(Listener, &UInstantSequenceTestListener::HandleStarted);
        Cutscenes->OnCutsceneFinished.AddDynamic(Listener, &UInstantSequenceTestListener::HandleFinished);
    }
    // A sequence of Frames frames at Rate frames a second; Rate 0 gives no valid rate, Frames < 0
    // no movie scene.
    ULevelSequence* MakeSequence(int32 Frames, int32 Rate)
    {
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Game.World());
        if (Frames >= 0)
        {
            Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
            // The rate is the fraction Rate/1, so Rate 0 gives 0/1 and the length in seconds has
            // no value.
            Sequence->MovieScene->DisplayRate = FFrameRate(Rate, 1);
            // The length in seconds is Frames / Rate: 60 frames at 30 make 2 s.
            Sequence->MovieScene->PlaybackEndFrame = Frames;
        }
        return Sequence;
    }
    // This is a reference to the live log, so a test can also empty it between cases.
    TArray<FString>& Events() { return FTestScope::Get().Events().Events; }
    // Null stands for two outcomes, nothing playing and a playing actor that is not a level
    // sequence actor, so tests that need the actor assert on it first.
    ALevelSequenceActor* PlayingActor() const
    {
        CutSceneData Playing;
        return Cutscenes->GetPlayingCutscene(Playing)
                   ? Cast<ALevelSequenceActor>(Playing.ActiveLevelSequenceActor.Get())
                   : nullptr;
    }

    FEngineTestFixture Game;
    UCutSceneManager* Cutscenes = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UInstantSequenceTestListener, "/Script/ProductionTests")
{
    // Handlers bound with AddDynamic are registered here by name; a renamed handler has to be
    // changed here as well.
    REFLECT_FUNCTION(Class, HandleStarted, {"Context"});
    REFLECT_FUNCTION(Class, HandleFinished);
}

TEST_F(InstantSequenceTest, SixtyFramesAtThirtyPlayTwoSecondsOfGameTimeAndRaiseEachEventOnce)
{
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(60, 30), InstanceCutsceneContext()));
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying());
    ALevelSequenceActor* Actor = PlayingActor();
    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(Cutscenes->IsCutsceneActorPlaying(Actor));
    EXPECT_EQ(Events(), TArray<FString>{TEXT("Started")});

    // The two steps end at 1.9 s and 2.1 s, so the 2 s end is bracketed with 0.1 s to spare on
    // each side for frame rounding.
    Game.AdvanceSeconds(1.9);
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying()) << "1.9 s of a 2 s sequence";
    Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    EXPECT_EQ(PlayingActor(), nullptr);
    // The actor pointer was taken while the sequence played; the manager has to answer false for
    // it once the sequence is over.
    EXPECT_FALSE(Cutscenes->IsCutsceneActorPlaying(Actor));
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Started"), TEXT("Finished")}));
    EXPECT_NEAR(Cutscenes->GetTotalCutsceneTime(), 2.0f, 0.05f);
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Events().Num(), 2) << "nothing more after the end";
}

TEST_F(InstantSequenceTest, ASequenceThatCannotAdvanceEndsOnTheNextTickWithALogLine)
{
    struct FCase
    {
        const char* Name;
        int32 Frames;
        int32 Rate;
        float PlayRate;
    };
    // Each case removes a different part of the progress: no length at all, 60 frames over a rate
    // of 0, and a position that stands still. Waiting for the position to reach the end would
    // leave all three playing forever.
    const FCase Cases[] = {
        {"no movie scene", -1, 30, 1.0f},
        {"display rate 0", 60, 0, 1.0f},
        {"play rate 0", 60, 30, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Without the reset the second case would find four entries, its own two after those of
        // the first.
        Events().Reset();
        InstanceCutsceneContext Context;
        Context.LSSettings.PlayRate = Case.PlayRate;
        ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(Case.Frames, Case.Rate), Context))
            << Case.Name;
        Game.TickFrames(1);
        EXPECT_FALSE(Cutscenes->IsCutscenePlaying()) << Case.Name;
        EXPECT_EQ(Events(), (TArray<FString>{TEXT("Started"), TEXT("Finished")})) << Case.Name;
    }
}

TEST_F(InstantSequenceTest, StoppingByActorStopsOnlyThePlayingSequence)
{
    // Nothing plays yet, so comparing null with an empty playing actor would match; the answer
    // must still be false.
    EXPECT_FALSE(Cutscenes->StopCutsceneIfActorPlaying(nullptr));
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(60, 30), InstanceCutsceneContext()));
    ALevelSequenceActor* Actor = PlayingActor();
    AActor* Other = Game.World()->SpawnActor<AActor>();
    EXPECT_FALSE(Cutscenes->StopCutsceneIfActorPlaying(Other));
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying());
    // No tick runs between this call and the checks below, so the stop has to raise the end event
    // itself.
    EXPECT_TRUE(Cutscenes->StopCutsceneIfActorPlaying(Actor));
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying());
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("Started"), TEXT("Finished")}));
    // 3 s is longer than the 2 s sequence, so an end still scheduled from the start would show up
    // as a third entry.
    Game.AdvanceSeconds(3.0);
    EXPECT_EQ(Events().Num(), 2) << "the stopped sequence raises nothing later";
}

TEST_F(InstantSequenceTest, AMemberIntroPlaysAtTheMemberOnlyWhileNoCutscenePlays)
{
    AActor* Member =
        Game.World()->SpawnActor<ACharacter>(FVector(100.0, 200.0, 0.0), FRotator(0.0, 90.0, 0.0));
    MemberIntroCutscene Intro;
    EXPECT_EQ(UCutSceneManager::PlayMemberIntroCutscene(Member, Intro), nullptr) << "no sequence";
    Intro.LevelSequence = MakeSequence(30, 30);
    // The sequence is valid now, so the missing member alone causes the refusal. A refused call
    // must leave nothing playing, or the next call would be refused too.
    EXPECT_EQ(UCutSceneManager::PlayMemberIntroCutscene(nullptr, Intro), nullptr);
    AActor* Player = UCutSceneManager::PlayMemberIntroCutscene(Member, Intro);
    ASSERT_NE(Player, nullptr);
    const ALevelSequenceActor* SequenceActor = Cast<ALevelSequenceActor>(Player);
    ASSERT_NE(SequenceActor, nullptr);
    const UDefaultLevelSequenceInstanceData* Origin =
        Cast<UDefaultLevelSequenceInstanceData>(SequenceActor->DefaultInstanceData);
    ASSERT_NE(Origin, nullptr);
    EXPECT_EQ(Origin->TransformOriginActor.Get(), Member) << "the sequence plays in the member's frame";
    // The origin in the instance data counts only while this flag is set, so both are checked.
    EXPECT_TRUE(SequenceActor->bOverrideInstanceData);
    // The arguments are those of the call that succeeded and no time has passed, so the sequence
    // still playing is the one difference.
    EXPECT_EQ(UCutSceneManager::PlayMemberIntroCutscene(Member, Intro), nullptr) << "one plays already";
}
