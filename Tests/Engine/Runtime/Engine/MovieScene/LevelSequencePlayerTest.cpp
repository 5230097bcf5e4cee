/*
 * Plays a two-second sequence built in code and checks what the player does to the world: view
 * target, montages, visibility, sound and events. SetUp spawns the actors and builds the sequence,
 * MakePlayer creates a player and binds them, and TickTo advances the game in fixed steps. The
 * listener and the receivers write into one shared log, so its joined text proves the order of
 * calls across objects. Tests that play several times in one fixture clear the state they reuse
 * and destroy the sequence actor between passes.
 */
#include "MovieScene/LevelSequencePlayer.h"

#include "../../Core/AllocationCounter.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieSceneTracks.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Records the player's events and the key functions a sequence calls, with the sequence time.
class USequenceTestListener : public UObject
{
    DECLARE_CLASS(USequenceTestListener, UObject)
public:
    // Not owned. While it is null, Record drops the event without complaint.
    FEventLog* Log = nullptr;
    void HandlePlay() { Record(TEXT("Play")); }
    void HandlePause() { Record(TEXT("Pause")); }
    void HandleStop() { Record(TEXT("Stop")); }
    void HandleFinished() { Record(TEXT("Finished")); }
    void Record(const TCHAR* Event) const
    {
        if (Log)
        {
            Log->Add(Event);
        }
    }
};

IMPLEMENT_CLASS(USequenceTestListener, "/Script/EngineTests")
{
    // These are the handlers that MakePlayer binds to the player's four events. A handler added
    // there needs its line here too.
    REFLECT_FUNCTION(Class, HandlePlay);
    REFLECT_FUNCTION(Class, HandlePause);
    REFLECT_FUNCTION(Class, HandleStop);
    REFLECT_FUNCTION(Class, HandleFinished);
}

class ASequenceTestReceiver : public AActor
{
    DECLARE_CLASS(ASequenceTestReceiver, AActor)
public:
    // Not owned; without it calls are still counted in CalledAt but leave no text.
    FEventLog* Log = nullptr;
    // MakePlayer sets this for the fixture's own Receiver. Receivers that a test spawns itself
    // keep null unless the test fills it in.
    ULevelSequencePlayer* Player = nullptr;
    // Seconds of the sequence at each call.
    TArray<double> CalledAt;
    // Run inside the call, after the record.
    TFunction<void()> OnCalled;

    void OnHalfway()
    {
        // Without a player the entry is -1.0, which no time in the sequence's range of 0 to 2 s
        // can equal, so the call still counts.
        CalledAt.Add(Player ? Player->GetCurrentTime().AsSeconds() : -1.0);
        if (Log)
        {
            // The actor's name tells several receivers of the same key apart in the log.
            Log->Add(TEXT("Event OnHalfway ") + GetName());
        }
        // Comes last because the callback may stop the player or rebind actors. What that logs,
        // such as "Stop", then follows the entry of the call that caused it.
        if (OnCalled)
        {
            OnCalled();
        }
    }
};

IMPLEMENT_CLASS(ASequenceTestReceiver, "/Script/EngineTests")
{
    REFLECT_FUNCTION(Class, OnHalfway);
}

namespace
{
// Two ticks make one sequence frame at 30 per second, so frame 15 is reached after 30 ticks.
constexpr float Step = 1.0f / 60.0f;

// A two-second sequence at 30 frames per second: an event key at 1 s on the scene's own track, a
// camera cut from 0.5 s to 1.5 s and a three-second montage on the "Hero" binding for the whole
// playing.
class FLevelSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        Controller = Game.GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        Hero = World->SpawnActor<ACharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Hero, nullptr);
        // Gives the mesh the anim instance that is fetched on the next line and asked about the
        // montage throughout the tests.
        Hero->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
        HeroAnim = Hero->GetMesh()->GetAnimInstance();
        ASSERT_NE(HeroAnim, nullptr);
        Camera = World->SpawnActor<AActor>();
        Receiver = World->SpawnActor<ASequenceTestReceiver>();
        Receiver->Log = &Log;
        Listener = NewObject<USequenceTestListener>(Game.GameInstance());
        Listener->Log = &Log;
        Montage = NewObject<UAnimMontage>(Game.GameInstance(), FName(TEXT("AM_Wave")));
        // One second longer than the sequence, so when the montage ends at 2 s it was stopped by
        // the player and did not run out.
        Montage->SequenceLength = 3.0f;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.25f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        // Comes after the montage is set up, because MakeSequence puts Montage into the animation
        // section.
        Sequence = MakeSequence();
        // Taken before any player exists. It is the view most tests expect back once a cut has
        // ended.
        ViewTargetBefore = Controller->GetViewTarget();
    }

    ULevelSequence* MakeSequence(const TCHAR* Name = TEXT("LS_Intro"))
    {
        ULevelSequence* Made = NewObject<ULevelSequence>(Game.GameInstance(), FName(Name));
        UMovieScene* Scene = NewObject<UMovieScene>(Made, FName(TEXT("MovieScene")));
        Made->MovieScene = Scene;
        Scene->DisplayRate = FFrameRate(30, 1);
        Scene->PlaybackStartFrame = 0;
        // The end frame is exclusive: frames 0 to 59 at 30 per second give 60 / 30 = 2 s.
        Scene->PlaybackEndFrame = 60;

        UMovieSceneEventTrack* Events = NewObject<UMovieSceneEventTrack>(Scene);
        UMovieSceneEventSection* Keys = NewObject<UMovieSceneEventSection>(Events);
        Keys->StartFrame = 0;
        Keys->EndFrame = 60;
        // Frame 30 is 30 / 30 = 1 s.
        Keys->Keys.Add({30, FName(TEXT("OnHalfway"))});
        Events->Sections.Add(Keys);
        // On the scene's own list the track belongs to no binding, so its key goes to the actor's
        // AdditionalEventReceivers.
        Scene->Tracks.Add(Events);

        UMovieSceneCameraCutTrack* Cuts = NewObject<UMovieSceneCameraCutTrack>(Scene);
        UMovieSceneCameraCutSection* Cut = NewObject<UMovieSceneCameraCutSection>(Cuts);
        // Frames 15 to 45 are 0.5 s to 1.5 s, which leaves time without a cut on both sides to
        // check the view before and after.
        Cut->StartFrame = 15;
        Cut->EndFrame = 45;
        Cut->CameraBindingID = FMovieSceneObjectBindingID(FName(TEXT("Camera")));
        Cuts->Sections.Add(Cut);
        Scene->CameraCutTrack = Cuts;

        // The reference points into the ObjectBindings array, and adding the camera's binding
        // below may move its elements. Everything for the hero has to be filled in before that.
        FMovieSceneBinding& HeroBinding = Scene->ObjectBindings.AddDefaulted_GetRef();
        HeroBinding.BindingName = FName(TEXT("Hero"));
        HeroBinding.Tags.Add(FName(TEXT("Actor.Hero")));
        UMovieSceneSkeletalAnimationTrack* Animation = NewObject<UMovieSceneSkeletalAnimationTrack>(Scene);
        UMovieSceneSkeletalAnimationSection* Wave = NewObject<UMovieSceneSkeletalAnimationSection>(Animation);
        Wave->StartFrame = 0;
        Wave->EndFrame = 60;
        Wave->Params.Animation = Montage;
        Animation->Sections.Add(Wave);
        HeroBinding.Tracks.Add(Animation);

        FMovieSceneBinding& CameraBinding = Scene->ObjectBindings.AddDefaulted_GetRef();
        // Has to be the name the camera cut refers to above. The binding needs no tracks of its
        // own, since the cut looks through whatever actor is bound to it.
        CameraBinding.BindingName = FName(TEXT("Camera"));
        FString Error;
        // Runs once everything is in place, because the cut refers to a binding that is added
        // after it. It is an EXPECT since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Scene->Validate(Error)) << *Error;
        return Made;
    }

    // Looks the scene up through Sequence on each call, so it follows a test that puts another
    // sequence there.
    UMovieScene* Scene() const { return Sequence->GetMovieScene(); }
    FMovieSceneBinding& Binding(const TCHAR* Name) const
    {
        // The result is dereferenced unchecked, so Name must be a binding of the scene. The
        // reference lasts until ObjectBindings grows. Casting const away is allowed because
        // MakeSequence created the scene as a mutable object.
        return *const_cast<FMovieSceneBinding*>(Scene()->FindBinding(FName(Name)));
    }

    // A player of the sequence in a new actor, bound to the hero (by tag) and the camera (by name).
    ULevelSequencePlayer* MakePlayer(const FMovieSceneSequencePlaybackSettings& Settings = {})
    {
        // SequenceActor is filled in by this call and replaces the pointer from an earlier one.
        // The earlier actor is not destroyed here, so a test that makes several players destroys
        // each actor before asking for the next.
        ULevelSequencePlayer* Player =
            ULevelSequencePlayer::CreateLevelSequencePlayer(World, Sequence, Settings, SequenceActor);
        if (!Player)
        {
            return nullptr;
        }
        // The hero goes in by tag and the camera by binding name, so both ways of binding are used
        // by every test that makes a player here.
        SequenceActor->SetBindingByTag(FName(TEXT("Actor.Hero")), {Hero});
        SequenceActor->SetBinding(FMovieSceneObjectBindingID(FName(TEXT("Camera"))), {Camera});
        SequenceActor->AdditionalEventReceivers.Add(Receiver);
        // Points the receiver at the newest player, whose time it notes at each call.
        Receiver->Player = Player;
        Player->OnPlay.AddDynamic(Listener, &USequenceTestListener::HandlePlay);
        Player->OnPause.AddDynamic(Listener, &USequenceTestListener::HandlePause);
        Player->OnStop.AddDynamic(Listener, &USequenceTestListener::HandleStop);
        Player->OnFinished.AddDynamic(Listener, &USequenceTestListener::HandleFinished);
        return Player;
    }

    // Ticks until the sequence has played Seconds in all (from the start of the test's playing).
    void TickTo(double Seconds)
    {
        // Half a step of slack absorbs rounding in the running sum. For 0.5 s the loop ends after
        // 30 ticks even if the sum falls a hair short, where a plain comparison would add a 31st.
        // A time that has already been reached ticks nothing.
        while (Ticked + 0.5 * Step < Seconds)
        {
            Game.Tick(Step);
            Ticked += Step;
        }
    }

    // Before the game: the game's end stops the sequences, which record into it.
    FEventLog Log;
    FEngineTestFixture Game;
    UWorld* World = nullptr;
    APlayerController* Controller = nullptr;
    ACharacter* Hero = nullptr;
    UAnimInstance* HeroAnim = nullptr;
    AActor* Camera = nullptr;
    AActor* ViewTargetBefore = nullptr;
    ASequenceTestReceiver* Receiver = nullptr;
    USequenceTestListener* Listener = nullptr;
    UAnimMontage* Montage = nullptr;
    ULevelSequence* Sequence = nullptr;
    ALevelSequenceActor* SequenceActor = nullptr;
    // Counts just the time passed through TickTo, not direct calls of Game.Tick. A test that plays
    // again sets it back to 0, or TickTo would take the time as already reached.
    double Ticked = 0.0;
};
} // namespace

TEST_F(FLevelSequenceTest, PlaysItsEventCameraCutAndMontageThenFinishesOnce)
{
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    EXPECT_DOUBLE_EQ(Player->GetDuration().AsSeconds(), 2.0);
    EXPECT_EQ(Player->GetBoundObjects(FMovieSceneObjectBindingID(FName(TEXT("Hero")))).Num(), 0)
        << "bindings resolve when the playing starts";
    Player->Play();
    EXPECT_TRUE(Player->IsPlaying());
    EXPECT_FALSE(HeroAnim->Montage_IsPlaying(Montage)) << "the first update evaluates";

    // A single tick: enough for the first evaluation, and well before the cut at 0.5 s.
    TickTo(1.0 / 60.0);
    EXPECT_TRUE(HeroAnim->Montage_IsPlaying(Montage));
    EXPECT_EQ(Player->GetBoundObjects(FMovieSceneObjectBindingID(FName(TEXT("Hero")))),
              TArray<AActor*>({Hero}));
    EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore);

    TickTo(0.5);
    EXPECT_EQ(Controller->GetViewTarget(), Camera) << "the cut starts at frame 15";
    EXPECT_TRUE(Receiver->CalledAt.IsEmpty());

    TickTo(1.0);
    ASSERT_EQ(Receiver->CalledAt.Num(), 1);
    EXPECT_GE(Receiver->CalledAt[0], 1.0);
    // Keys are met tick by tick, so the recorded time may lie past the key, but by less than one
    // step.
    EXPECT_LT(Receiver->CalledAt[0], 1.0 + Step) << "the key fires on the frame that reaches it";

    // Frame 45 is the cut's exclusive end, so the view is already back at exactly 1.5 s.
    TickTo(1.5);
    EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore) << "the view comes back when the cut ends";
    EXPECT_TRUE(HeroAnim->Montage_IsPlaying(Montage));

    TickTo(2.0);
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_FALSE(HeroAnim->Montage_IsPlaying(Montage)) << "a montage longer than its section is stopped";
    EXPECT_DOUBLE_EQ(Player->GetCurrentTime().AsSeconds(), 2.0) << "a finished playing stays at its end";
    // A further second of ticking shows that the finished player fires nothing more. The log below
    // would reveal a second "Finished".
    TickTo(3.0);
    EXPECT_EQ(Receiver->CalledAt.Num(), 1);
    EXPECT_EQ(Log.Join(), TEXT("Play, Event OnHalfway ") + Receiver->GetName() + TEXT(", Stop, Finished"));
}

TEST_F(FLevelSequenceTest, APausedWorldHoldsTheSequenceUnlessItTicksWhilePaused)
{
    struct FCase
    {
        bool bTickWhenPaused;
        double SecondsAfterPause;
    };
    // Play runs for 0.25 s, then the world is paused for 0.5 s. A player that holds stays at 0.25
    // s, and one that ticks while paused reaches 0.25 + 0.5 = 0.75 s.
    for (const FCase& Case : {FCase{false, 0.25}, FCase{true, 0.75}})
    {
        SCOPED_TRACE(Case.bTickWhenPaused ? TEXT("ticks while paused") : TEXT("paused with the world"));
        Log.Reset();
        Ticked = 0.0;
        FMovieSceneSequencePlaybackSettings Settings;
        Settings.TickInterval.bTickWhenPaused = Case.bTickWhenPaused;
        ULevelSequencePlayer* Player = MakePlayer(Settings);
        ASSERT_NE(Player, nullptr);
        Player->Play();
        TickTo(0.25);
        ASSERT_TRUE(Controller->SetPause(true));
        TickTo(0.75);
        EXPECT_NEAR(Player->GetCurrentTime().AsSeconds(), Case.SecondsAfterPause, 1.0e-4);
        EXPECT_TRUE(Player->IsPlaying()) << "the world's pause is not the player's";
        ASSERT_TRUE(Controller->SetPause(false));
        // Late enough for both cases: the held player lost half a second and ends at 2.5 s of test
        // time, the other one at 2 s.
        TickTo(3.0);
        EXPECT_EQ(Receiver->CalledAt.Num(), 1);
        EXPECT_EQ(Log.Join(),
                  TEXT("Play, Event OnHalfway ") + Receiver->GetName() + TEXT(", Stop, Finished"));
        // The receiver outlives the pass, so its calls are cleared for the next one.
        Receiver->CalledAt.Reset();
        SequenceActor->Destroy();
    }
}

TEST_F(FLevelSequenceTest, StopFiresOnStopOnlyAndHandsBackWhatItTook)
{
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    Player->Play();
    // Inside the cut, which runs from 0.5 s to 1.5 s, but ahead of the key at 1 s. That is why no
    // event may appear in the log below.
    TickTo(0.75);
    ASSERT_EQ(Controller->GetViewTarget(), Camera);
    ASSERT_TRUE(HeroAnim->Montage_IsPlaying(Montage));
    Player->Stop();
    EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore);
    EXPECT_FALSE(HeroAnim->Montage_IsPlaying(Montage));
    EXPECT_DOUBLE_EQ(Player->GetCurrentTime().AsSeconds(), 0.0) << "a stop goes back to the start";
    // A second stop while already stopped has to be silent; the log expects a single "Stop".
    Player->Stop();
    TickTo(3.0);
    EXPECT_TRUE(Receiver->CalledAt.IsEmpty());
    EXPECT_EQ(Log.Join(), TEXT("Play, Stop"));

    Log.Reset();
    // No tick runs between these calls, so the events come from the calls themselves and not from
    // an update.
    Player->Play();
    Player->Pause();
    Player->Stop();
    EXPECT_EQ(Log.Join(), TEXT("Play, Pause, Stop")) << "a paused playing stops too";
}

TEST_F(FLevelSequenceTest, ACutDuringABlendGivesTheViewBackToWhereTheBlendWasGoing)
{
    AActor* Destination = World->SpawnActor<AActor>();
    // Ten seconds is far longer than the test, so the blend is still under way when the cut takes
    // the view at 0.5 s. The current target is then not yet Destination, and handing back that one
    // would lose the blend's goal.
    Controller->SetViewTargetWithBlend(Destination, 10.0f);
    ASSERT_EQ(Controller->PlayerCameraManager->GetPendingViewTarget(), Destination);
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    Player->Play();
    TickTo(0.75);
    EXPECT_EQ(Controller->GetViewTarget(), Camera);
    Player->Stop();
    EXPECT_EQ(Controller->GetViewTarget(), Destination);
}

TEST_F(FLevelSequenceTest, PauseHoldsTimeAndMontageAndPlayResumes)
{
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    Player->Play();
    // Exactly the start of the cut, so the camera already has the view when the pause begins.
    TickTo(0.5);
    Player->Pause();
    const float MontageAt = HeroAnim->Montage_GetPosition(Montage);
    // A whole second of world time passes while the player is paused.
    TickTo(1.5);
    EXPECT_NEAR(Player->GetCurrentTime().AsSeconds(), 0.5, 1.0e-4);
    EXPECT_FLOAT_EQ(HeroAnim->Montage_GetPosition(Montage), MontageAt) << "the montage waits too";
    EXPECT_EQ(Controller->GetViewTarget(), Camera) << "a pause keeps the cut";
    Player->Play();
    // The pause lasted from 0.5 s to 1.5 s of test time, so at 2.5 s the sequence stands at 1.5 s,
    // past its key. It then ends at 3 s of test time, ahead of the last TickTo.
    TickTo(2.5);
    EXPECT_EQ(Receiver->CalledAt.Num(), 1);
    TickTo(4.0);
    EXPECT_EQ(Log.Join(),
              TEXT("Play, Pause, Play, Event OnHalfway ") + Receiver->GetName() + TEXT(", Stop, Finished"));
}

TEST_F(FLevelSequenceTest, PlayRateAndLoopsSetWhenItFinishes)
{
    struct FCase
    {
        float PlayRate;
        int32 LoopCount;
        double FinishedAfter;
        int32 Calls;
    };
    // Time to finish is 2 s divided by the rate's size, times the passes. Rate 2 gives 1 s and
    // rate 0.5 gives 4 s. LoopCount counts repeats after the first pass, so 2 means three passes,
    // 6 s and three calls. At rate -1 the sequence runs from its end to its start and still meets
    // the key once.
    for (const FCase& Case :
         {FCase{2.0f, 0, 1.0, 1}, FCase{0.5f, 0, 4.0, 1}, FCase{1.0f, 2, 6.0, 3}, FCase{-1.0f, 0, 2.0, 1}})
    {
        SCOPED_TRACE(*FString::Printf(TEXT("rate %.1f loops %d"), Case.PlayRate, Case.LoopCount));
        Log.Reset();
        Ticked = 0.0;
        Receiver->CalledAt.Reset();
        FMovieSceneSequencePlaybackSettings Settings;
        Settings.PlayRate = Case.PlayRate;
        Settings.LoopCount.Value = Case.LoopCount;
        ULevelSequencePlayer* Player = MakePlayer(Settings);
        ASSERT_NE(Player, nullptr);
        Player->Play();
        // Checking one step before and one step after the expected time pins the end to within a
        // tick on either side.
        TickTo(Case.FinishedAfter - Step);
        EXPECT_TRUE(Player->IsPlaying());
        TickTo(Case.FinishedAfter + Step);
        EXPECT_FALSE(Player->IsPlaying());
        EXPECT_EQ(Receiver->CalledAt.Num(), Case.Calls);
        // Looping must not report an end for each pass, so one entry is expected for the case with
        // three passes too.
        EXPECT_EQ(Log.Filter(TEXT("Finished")).Num(), 1);
        SequenceActor->Destroy();
    }
}

TEST_F(FLevelSequenceTest, SetPlaybackPositionFiresKeysOnlyWhenPlayedThere)
{
    struct FCase
    {
        EUpdatePositionMethod Method;
        int32 Calls;
    };
    for (const FCase& Case : {FCase{EUpdatePositionMethod::Play, 1}, FCase{EUpdatePositionMethod::Jump, 0},
                              FCase{EUpdatePositionMethod::Scrub, 0}})
    {
        SCOPED_TRACE(static_cast<int32>(Case.Method));
        Receiver->CalledAt.Reset();
        ULevelSequencePlayer* Player = MakePlayer();
        ASSERT_NE(Player, nullptr);
        Player->Play();
        // One tick puts the player at frame 0.5, so the move to frame 40 below crosses the key at
        // frame 30.
        Game.Tick(Step);
        // Frame 40 lies past the key and inside the cut, so one move shows both whether the key
        // fires and whether the camera takes the view.
        Player->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(FFrameTime(40), Case.Method));
        EXPECT_NEAR(Player->GetCurrentTime().AsSeconds(), 40.0 / 30.0, 1.0e-6);
        EXPECT_EQ(Receiver->CalledAt.Num(), Case.Calls);
        EXPECT_EQ(Controller->GetViewTarget(), Camera) << "the new time's state holds at once";
        // Given as a float, the position is in seconds: 1.8 s is frame 54, after the cut's end at
        // 45. The key lies behind the player by now, so the number of calls must not change.
        Player->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(1.8f, Case.Method));
        EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore);
        Player->Stop();
        // 0.5 s is frame 15, where the cut would take the view if the player were running.
        Player->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(0.5f, EUpdatePositionMethod::Play));
        EXPECT_DOUBLE_EQ(Player->GetCurrentTime().AsSeconds(), 0.5) << "stopped, the cursor only moves";
        EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore);
        EXPECT_EQ(Receiver->CalledAt.Num(), Case.Calls);
        SequenceActor->Destroy();
    }
}

TEST_F(FLevelSequenceTest, ASequenceThatCannotAdvanceEndsOnTheNextTickWithALogLine)
{
    struct FCase
    {
        const TCHAR* Name;
        // Spoils the sequence or the settings after MakeSequence has validated the scene, so the
        // defect reaches the player itself.
        TFunction<void(ULevelSequence&, FMovieSceneSequencePlaybackSettings&)> Break;
        const TCHAR* Logged;
    };
    const FCase Cases[] = {
        {TEXT("no movie scene"),
         [](ULevelSequence& Broken, FMovieSceneSequencePlaybackSettings&) { Broken.MovieScene = nullptr; },
         TEXT("has no movie scene")},
        {TEXT("rate 0"),
         [](ULevelSequence& Broken, FMovieSceneSequencePlaybackSettings&)
         { Broken.MovieScene->DisplayRate = FFrameRate(0, 1); },
         TEXT("counts no frames")},
        {TEXT("play rate 0"),
         [](ULevelSequence&, FMovieSceneSequencePlaybackSettings& Settings) { Settings.PlayRate = 0.0f; },
         TEXT("does not advance")},
    };
    int32 Made = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Log.Reset();
        // Each case has a sequence name of its own. The game's log is not cleared between cases,
        // so a shared name could be found in a line from an earlier one.
        const FString Name = FString::Printf(TEXT("LS_Broken%d"), Made++);
        // Replaces the fixture's sequence, because MakePlayer plays whatever Sequence points to.
        Sequence = MakeSequence(*Name);
        FMovieSceneSequencePlaybackSettings Settings;
        Case.Break(*Sequence, Settings);
        ULevelSequencePlayer* Player = MakePlayer(Settings);
        ASSERT_NE(Player, nullptr);
        Player->Play();
        // Play by itself reports nothing yet; the line is expected from the tick that follows.
        EXPECT_FALSE(Game.Log().Contains(Case.Logged));
        Game.Tick(Step);
        EXPECT_FALSE(Player->IsPlaying());
        EXPECT_TRUE(Game.Log().Contains(Case.Logged));
        EXPECT_TRUE(Game.Log().Contains(Name));
        // One more tick, to show that the end is not reported again.
        Game.Tick(Step);
        EXPECT_EQ(Log.Join(), TEXT("Play, Stop, Finished"));
        SequenceActor->Destroy();
    }
}

TEST_F(FLevelSequenceTest, HandlersThatStopTheSequenceEndTheUpdate)
{
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    ASequenceTestReceiver* Second = World->SpawnActor<ASequenceTestReceiver>();
    Second->Log = &Log;
    // Added after MakePlayer, which creates the actor and lists Receiver first. Second is
    // therefore called after the receiver that stops the player.
    SequenceActor->AdditionalEventReceivers.Add(Second);
    Receiver->OnCalled = [Player]() { Player->Stop(); };
    Player->Play();
    TickTo(1.5);
    EXPECT_FALSE(Player->IsPlaying());
    // "Stop" stands between the two events because the first receiver stops the player from inside
    // its call. "Finished" is missing, as the sequence did not reach its end.
    EXPECT_EQ(Log.Join(), TEXT("Play, Event OnHalfway ") + Receiver->GetName() +
                              TEXT(", Stop, Event OnHalfway ") + Second->GetName())
        << "every receiver of the key hears it, then the update ends";
    EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore);
    EXPECT_FALSE(HeroAnim->Montage_IsPlaying(Montage));
}

TEST_F(FLevelSequenceTest, AReceiverThatRebindsTheSequenceEndsTheKeysCallsToItsOldBinding)
{
    UMovieSceneEventTrack* Events = NewObject<UMovieSceneEventTrack>(Scene());
    UMovieSceneEventSection* Keys = NewObject<UMovieSceneEventSection>(Events);
    Keys->StartFrame = 0;
    Keys->EndFrame = 60;
    // Frames 6 and 12 are 0.2 s and 0.4 s. The first key triggers the rebinding, and the second
    // shows who is bound afterwards.
    Keys->Keys.Add({6, FName(TEXT("OnHalfway"))});
    Keys->Keys.Add({12, FName(TEXT("OnHalfway"))});
    Events->Sections.Add(Keys);
    FMovieSceneBinding& Guards = Scene()->ObjectBindings.AddDefaulted_GetRef();
    Guards.BindingName = FName(TEXT("Guards"));
    // Under a binding the track calls the actors bound to "Guards" and not the additional
    // receivers.
    Guards.Tracks.Add(Events);
    ASequenceTestReceiver* First = World->SpawnActor<ASequenceTestReceiver>();
    ASequenceTestReceiver* Second = World->SpawnActor<ASequenceTestReceiver>();
    ASequenceTestReceiver* Third = World->SpawnActor<ASequenceTestReceiver>();
    for (ASequenceTestReceiver* Guard : {First, Second, Third})
    {
        Guard->Log = &Log;
    }
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    const FMovieSceneObjectBindingID GuardsID(FName(TEXT("Guards")));
    SequenceActor->SetBinding(GuardsID, {First, Second});
    // Rebinds while the key's calls are still being made. Second is in the list of that moment but
    // has not had its turn.
    First->OnCalled = [this, GuardsID, Third]() { SequenceActor->SetBinding(GuardsID, {Third}); };
    Player->Play();
    // Stops short of the scene's own key at 1 s, so the fixture's Receiver adds nothing to the
    // log.
    TickTo(0.5);
    EXPECT_EQ(Log.Join(), TEXT("Play, Event OnHalfway ") + First->GetName() + TEXT(", Event OnHalfway ") +
                              Third->GetName())
        << "the second guard was unbound before its turn; the next key goes to the new binding";
}

TEST_F(FLevelSequenceTest, BindingsFollowTheCallerAndChangeWhilePlaying)
{
    ACharacter* Double = World->SpawnActor<ACharacter>(FVector(200.0, 0.0, 100.0), FRotator::ZeroRotator);
    Double->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    UAnimInstance* DoubleAnim = Double->GetMesh()->GetAnimInstance();
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(SequenceActor->FindNamedBinding(FName(TEXT("Actor.Hero"))).BindingName, FName(TEXT("Hero")));
    // A tag that no binding carries gives an invalid id.
    EXPECT_FALSE(SequenceActor->FindNamedBinding(FName(TEXT("Actor.None"))).IsValid());
    Player->Play();
    TickTo(0.25);
    // Adds to the binding and keeps Hero in it, so that removing Hero below has something to leave
    // behind.
    SequenceActor->AddBindingByTag(FName(TEXT("Actor.Hero")), Double);
    TickTo(0.3);
    EXPECT_TRUE(DoubleAnim->Montage_IsPlaying(Montage)) << "an actor bound while playing joins at once";
    SequenceActor->RemoveBinding(FMovieSceneObjectBindingID(FName(TEXT("Hero"))), Hero);
    TickTo(0.35);
    EXPECT_FALSE(HeroAnim->Montage_IsPlaying(Montage)) << "an unbound actor's montage ends";
    EXPECT_TRUE(DoubleAnim->Montage_IsPlaying(Montage));
    // Destroyed at 0.35 s, before the cut begins at 0.5 s. At 0.6 s the cut is active but has no
    // actor to look through.
    Camera->Destroy();
    TickTo(0.6);
    EXPECT_EQ(Controller->GetViewTarget(), ViewTargetBefore)
        << "a cut without its camera gives the view back";
    SequenceActor->ResetBindings();
    TickTo(0.65);
    EXPECT_FALSE(DoubleAnim->Montage_IsPlaying(Montage));
}

TEST_F(FLevelSequenceTest, VisibilityAndAudioTracksActOnTheirBindings)
{
    UMovieSceneVisibilityTrack* Visibility = NewObject<UMovieSceneVisibilityTrack>(Scene());
    UMovieSceneVisibilitySection* Shown = NewObject<UMovieSceneVisibilitySection>(Visibility);
    Shown->StartFrame = 0;
    Shown->EndFrame = 60;
    // The keys go in out of frame order, so the checks below also cover a track whose keys are not
    // sorted when added.
    Shown->Keys.Add({30, true});
    Shown->Keys.Add({0, false});
    Visibility->Sections.Add(Shown);
    Binding(TEXT("Hero")).Tracks.Add(Visibility);
    USoundBase* Sound = NewObject<USoundBase>(Game.GameInstance(), FName(TEXT("SW_Sting")));
    // Much longer than the one-second section, so silence at 1.1 s is the section's doing and not
    // the sound running out.
    Sound->Duration = 5.0f;
    UMovieSceneAudioTrack* Audio = NewObject<UMovieSceneAudioTrack>(Scene());
    UMovieSceneAudioSection* Sting = NewObject<UMovieSceneAudioSection>(Audio);
    Sting->StartFrame = 0;
    Sting->EndFrame = 30;
    Sting->Sound = Sound;
    Audio->Sections.Add(Sting);
    // The audio track sits on the scene itself, so it plays without a bound actor.
    Scene()->Tracks.Add(Audio);
    FString Error;
    // MakeSequence validated the scene before these tracks were added, so the extended one is
    // checked again.
    ASSERT_TRUE(Scene()->Validate(Error)) << *Error;

    for (const bool bRestoreState : {false, true})
    {
        SCOPED_TRACE(bRestoreState ? TEXT("restores") : TEXT("keeps"));
        Ticked = 0.0;
        // The pass that keeps its changes leaves the hero hidden, so each pass starts by showing
        // him.
        Hero->SetActorHiddenInGame(false);
        FMovieSceneSequencePlaybackSettings Settings;
        Settings.bRestoreState = bRestoreState;
        ULevelSequencePlayer* Player = MakePlayer(Settings);
        ASSERT_NE(Player, nullptr);
        Player->Play();
        TickTo(0.25);
        EXPECT_TRUE(Hero->IsHidden()) << "hidden until the key at frame 30";
        // Weak pointers, because the component may be gone by the time the section has ended. The
        // later check asks for validity before it looks at the component.
        TArray<TWeakObjectPtr<UAudioComponent>> Playing;
        for (UAudioComponent* Component : UAudioDeviceSubsystem::Get(World)->GetPlayingComponents())
        {
            if (Component->Sound == Sound)
            {
                Playing.Add(Component);
            }
        }
        ASSERT_EQ(Playing.Num(), 1);
        EXPECT_NEAR(Playing[0]->GetPlaybackTime(), 0.25f, 2.0f * Step);
        TickTo(1.1);
        EXPECT_FALSE(Hero->IsHidden());
        EXPECT_FALSE(Playing[0].IsValid() && Playing[0]->IsPlaying()) << "the sound ends with its section";
        // Goes back to frame 3, before the key that shows the hero. He is hidden again when the
        // player stops, which gives the stop a change to keep or undo.
        Player->SetPlaybackPosition(FMovieSceneSequencePlaybackParams(0.1f, EUpdatePositionMethod::Jump));
        EXPECT_TRUE(Hero->IsHidden());
        Player->Stop();
        EXPECT_EQ(Hero->IsHidden(), !bRestoreState) << "the playing's changes are put back only when asked";
        SequenceActor->Destroy();
    }
}

TEST_F(FLevelSequenceTest, AHiddenPlayerIsShownAgainWhenTheSequenceStops)
{
    APawn* Pawn = World->SpawnActor<APawn>();
    Controller->Possess(Pawn);
    FMovieSceneSequencePlaybackSettings Settings;
    Settings.bHidePlayer = true;
    Settings.bDisableCameraCuts = true;
    ULevelSequencePlayer* Player = MakePlayer(Settings);
    ASSERT_NE(Player, nullptr);
    // Read after possessing the pawn, since that can change the view target; the fixture's earlier
    // value may no longer apply.
    const AActor* ViewTarget = Controller->GetViewTarget();
    Player->Play();
    // Inside the cut's range, where the camera would have the view if cuts were on.
    TickTo(0.75);
    EXPECT_TRUE(Pawn->IsHidden());
    EXPECT_EQ(Controller->GetViewTarget(), ViewTarget) << "cuts are off";
    // Past the end at 2 s, so here the sequence finishes by itself and is not stopped by a call.
    TickTo(2.5);
    EXPECT_FALSE(Pawn->IsHidden());
}

TEST_F(FLevelSequenceTest, UpdatesAllocateNothingOnceThePlayingRuns)
{
    ULevelSequencePlayer* Player = MakePlayer();
    ASSERT_NE(Player, nullptr);
    Player->Play();
    // Lets the first evaluation, which resolves the bindings and starts the montage, happen before
    // the counting.
    TickTo(0.1);
    uint64 Allocations = 0;
    {
        FScopedAllocationCount Count;
        // Thirty updates of 1/60 s move the player from 0.1 s to 0.6 s. The start of the cut at
        // 0.5 s is therefore counted as well, while the key at 1 s is not reached.
        for (int32 Frame = 0; Frame < 30; ++Frame)
        {
            // Calls the player directly and not through Game.Tick, so that what the rest of the
            // engine allocates in a frame stays out of the count.
            Player->Update(Step);
        }
        // Read while the counter is alive and compared after its scope has closed, which keeps
        // anything the gtest checks allocate out of the figure.
        Allocations = Count.Num();
    }
    EXPECT_EQ(Allocations, 0u);
    EXPECT_NEAR(Player->GetCurrentTime().AsSeconds(), 0.6, 1.0e-3);
    EXPECT_EQ(Controller->GetViewTarget(), Camera);
}
