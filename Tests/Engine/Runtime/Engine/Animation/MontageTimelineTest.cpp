/*
 * Plays montages built from notifies, states, sections and segments, advances the game, and
 * compares the logged events with lists worked out by hand. Events land in the shared Recorder,
 * stamped with its current frame. TickFrames moves that number on by one for each 1/64 s frame, so
 * its lists pin both order and frame. Tests that cover a long stretch in one Game.Tick set the
 * number by hand and check order alone through EventsInOrder. A frame owns its start time but not
 * its end: an event at 0.25 s, 16 frames in, fires in frame 17.
 */
#include "AnimTestTypes.h"

#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotify.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Adds nothing to FAnimTestBase; the separate type gives these tests a suite name of their own.
class FMontageTimelineTest : public FAnimTestBase
{
};

const FName DefaultSection(TEXT("Default"));
} // namespace

// Rate 1.5 at 1/64 s a frame moves the montage 3/128 s a frame: frame k covers [3(k-1), 3k)/128.
TEST_F(FMontageTimelineTest, NotifiesAndAStateFireInOrderAtTheirFramesAtRateOneAndAHalf)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Attack"), 1.0f);
    Montage->AddNotify(0.25f, MakeNotify(TEXT("A"))); // 32/128: frame 11
    UTestRecordNotifyState* Window = MakeNotifyState(TEXT("S"));
    Montage->AddNotifyState(0.375f, 0.25f, Window);   // 48/128 to 80/128: frames 17 to 27
    Montage->AddNotify(0.75f, MakeNotify(TEXT("B"))); // 96/128: frame 33

    // The return value is the montage length, not divided by the rate. The start is not reported
    // from inside this call: Started appears with the first tick, in frame 1.
    EXPECT_FLOAT_EQ(Anim->Montage_Play(Montage, 1.5f), 1.0f);
    TickFrames(44);

    const TArray<FString> Expected = {
        TEXT("1:Started Attack"),
        TEXT("11:Notify A"),
        TEXT("17:Begin S 0.250"),
        TEXT("27:End S"),
        TEXT("33:Notify B"),
        TEXT("43:BlendingOut Attack normal"),
        TEXT("43:Ended Attack normal"),
    };
    EXPECT_EQ(Recorder.Log.Events, Expected) << *Recorder.Log.Join();
    // Frames 17 to 27 inclusive make 11. The frame in which the state begins ticks it too, and the
    // frame in which it ends ticks it before the end.
    EXPECT_EQ(Window->Ticks, 11) << "one tick in each frame of the window, its last included";
    EXPECT_FALSE(Anim->Montage_IsActive(Montage));
}

// A single step of 0.75 s has to walk the events one by one. A state that closes within the step
// ticks just before its end, so Tick S follows Notify B at 0.3; a state still open at 0.75 ticks
// after the walk, so Tick Open comes last.
TEST_F(FMontageTimelineTest, OneFrameCrossingSeveralEventsFiresThemAllInTimeOrder)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Combo"), 2.0f);
    // Placed out of time order on purpose: the timeline sorts by time.
    Montage->AddNotify(0.5f, MakeNotify(TEXT("C")));
    // The true argument makes the state log its ticks; without it only the begin and the end are
    // logged.
    Montage->AddNotifyState(0.2f, 0.2f, MakeNotifyState(TEXT("S"), true));
    Montage->AddNotify(0.3f, MakeNotify(TEXT("B")));
    Montage->AddNotify(0.1f, MakeNotify(TEXT("A")));
    // A state of zero length still gets its begin and its end, in that order and at the same time.
    Montage->AddNotifyState(0.6f, 0.0f, MakeNotifyState(TEXT("Zero")));
    // Shares time 0.5 with notify C, which was added earlier and is expected first. The end at 1.5
    // lies beyond the step, so no End Open may appear.
    Montage->AddNotifyState(0.5f, 1.0f, MakeNotifyState(TEXT("Open"), true));

    Anim->Montage_Play(Montage);
    // Game.Tick is called directly here, so the frame number has to be set by hand.
    Recorder.Frame = 1;
    Game.Tick(0.75);

    const TArray<FString> Expected = {
        TEXT("Started Combo"),    TEXT("Notify A"), TEXT("Begin S 0.200"), TEXT("Notify B"),
        TEXT("Tick S"),           TEXT("End S"),    TEXT("Notify C"),      TEXT("Begin Open 1.000"),
        TEXT("Begin Zero 0.000"), TEXT("End Zero"), TEXT("Tick Open"),
    };
    EXPECT_EQ(EventsInOrder(), Expected) << *Recorder.Log.Join();
}

// Both a jump and a stop end the open states at once, under the current frame number: Early in 16,
// Late in 24. The stop's montage events wait for the next tick instead, so BlendingOut shows 25.
// The blend of 0.25 s takes 16 frames, 25 to 40, and the montage is reported ended in the last of
// them.
TEST_F(FMontageTimelineTest, AJumpAndAStopEndTheCutShortStatesAndTheStopEndsInterrupted)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Swing"), 1.0f, 0.25f);
    // Default leads on into Finish, so the montage does not run out at 0.5, where Default stops.
    Montage->CompositeSections[0].NextSectionName = FName(TEXT("Finish"));
    Montage->AddSection(FName(TEXT("Finish")), 0.5f);
    Montage->AddNotifyState(0.1f, 0.3f, MakeNotifyState(TEXT("Early")));
    Montage->AddNotifyState(0.55f, 0.4f, MakeNotifyState(TEXT("Late")));
    // Lies between the jump's origin, 0.25, and its target, 0.5. A jump does not play the time it
    // leaps over, so this must stay out of the log.
    Montage->AddNotify(0.45f, MakeNotify(TEXT("Skipped")));

    Anim->Montage_Play(Montage);
    TickFrames(16); // 0.25 s: inside Early
    Anim->Montage_JumpToSection(FName(TEXT("Finish")), Montage);
    EXPECT_EQ(Anim->Montage_GetCurrentSection(Montage), FName(TEXT("Finish")));
    // Late starts 0.05 s after the jump target, which is 3.2 frames, so it begins in the fourth
    // frame after the jump, frame 20.
    TickFrames(8); // 0.625 s: inside Late
    Anim->Montage_Stop(0.25f, Montage);
    TickFrames(20);

    const TArray<FString> Expected = {
        TEXT("1:Started Swing"),
        TEXT("7:Begin Early 0.300"),
        TEXT("16:End Early"),
        TEXT("20:Begin Late 0.400"),
        TEXT("24:End Late"),
        TEXT("25:BlendingOut Swing interrupted"),
        TEXT("40:Ended Swing interrupted"),
    };
    EXPECT_EQ(Recorder.Log.Events, Expected) << *Recorder.Log.Join();
}

// BlendingOut marks the moment the remaining time no longer exceeds the blend-out time, while
// Ended stays at the montage's end whatever the blend. For 0.125 the position 0.375 is reached
// after 24 frames and the end after 32.
TEST_F(FMontageTimelineTest, BlendOutReportsBlendingOutBeforeEnded)
{
    struct FBlendCase
    {
        float BlendOut;
        int32 BlendingOutFrame;
        int32 EndedFrame;
    };
    // A 0.5 s montage at rate 1: the blend-out starts when 0.25 s or less are left, or at the end.
    const FBlendCase Cases[] = {{0.0f, 32, 32}, {0.25f, 16, 32}, {0.125f, 24, 32}};
    for (const FBlendCase& Case : Cases)
    {
        // The anim instance and the recorder are shared by the cases. Clearing the log and the
        // frame number lets each case count from frame 1.
        Recorder.Log.Reset();
        Recorder.Frame = 0;
        // Gives each case its own name, such as Blend125 for 0.125. The three values are exact in
        // binary, so the cast to an integer cuts nothing off.
        UAnimMontage* Montage = MakeMontage(
            *FString::Printf(TEXT("Blend%d"), static_cast<int32>(Case.BlendOut * 1000)), 0.5f, Case.BlendOut);
        Anim->Montage_Play(Montage);
        TickFrames(34);
        const FString Name = Montage->GetName();
        const TArray<FString> Expected = {
            TEXT("1:Started ") + Name,
            FString::Printf(TEXT("%d:BlendingOut %s normal"), Case.BlendingOutFrame, *Name),
            FString::Printf(TEXT("%d:Ended %s normal"), Case.EndedFrame, *Name),
        };
        EXPECT_EQ(Recorder.Log.Events, Expected) << Case.BlendOut << ": " << *Recorder.Log.Join();
    }
}

// Start and end events are held until the next tick, so a stop and a replay between two frames are
// reported together. The old play must be closed completely, its own delegate included, before the
// new one is announced; otherwise a listener would take the old end for the end of the new play.
TEST_F(FMontageTimelineTest, AReplayInOneFrameReportsTheOldEndBeforeTheNewStart)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Hit"), 1.0f, 0.25f);
    // Plays the montage, binds an end delegate that logs its label, and returns the instance's ID.
    // The order matters: the delegate goes to the play that is active now, so it can only be bound
    // after Montage_Play. This keeps the label of an older play with that play.
    const auto PlayWithEndDelegate = [this, Montage](const TCHAR* Play)
    {
        Anim->Montage_Play(Montage);
        FOnMontageEnded EndDelegate = FOnMontageEnded::CreateLambda(
            [this, Play](UAnimMontage*, bool bInterrupted)
            { Recorder.Add(FString::Printf(TEXT("%s own end %d"), Play, bInterrupted ? 1 : 0)); });
        Anim->Montage_SetEndDelegate(EndDelegate, Montage);
        // The new instance can be looked up at once, although its Started event is still waiting
        // for the tick.
        return Anim->GetActiveInstanceForMontage(Montage)->GetInstanceID();
    };
    const int32 FirstId = PlayWithEndDelegate(TEXT("first"));
    TickFrames(4);
    // A blend time of 0 leaves nothing to fade, so BlendingOut and Ended both come in frame 5.
    Anim->Montage_Stop(0.0f, Montage);
    const int32 SecondId = PlayWithEndDelegate(TEXT("second"));
    EXPECT_NE(FirstId, SecondId);
    TickFrames(1);
    // Played over the running play: with the montage's blend-in of 0 the old play ends at once.
    const int32 ThirdId = PlayWithEndDelegate(TEXT("third"));
    TickFrames(1);

    const TArray<FString> Expected = {
        TEXT("1:Started Hit"),      TEXT("5:BlendingOut Hit interrupted"),
        TEXT("5:first own end 1"),  TEXT("5:Ended Hit interrupted"),
        TEXT("5:Started Hit"),      TEXT("6:BlendingOut Hit interrupted"),
        TEXT("6:second own end 1"), TEXT("6:Ended Hit interrupted"),
        TEXT("6:Started Hit"),
    };
    EXPECT_EQ(Recorder.Log.Events, Expected) << *Recorder.Log.Join();
    // IDs tell plays of the same montage apart: the third is the active one, and the first no
    // longer resolves to an instance.
    EXPECT_EQ(Anim->GetActiveMontageInstance()->GetInstanceID(), ThirdId);
    EXPECT_EQ(Anim->GetMontageInstanceForID(FirstId), nullptr);
}

// Actor dilation, mesh rate and play rate multiply. The fourth case gives 0.25 * 0.5 * 2 * 1.5 =
// 0.375, and a dilation of 0 holds the montage at its start.
TEST_F(FMontageTimelineTest, CustomTimeDilationAndTheMeshRateScaleTheTimeline)
{
    struct FDilationCase
    {
        float Dilation;
        float GlobalRate;
        float PlayRate;
        float Expected; // position after 16 frames (0.25 s of world time)
    };
    const FDilationCase Cases[] = {
        {1.0f, 1.0f, 1.0f, 0.25f},  {0.5f, 1.0f, 1.0f, 0.125f}, {2.0f, 1.0f, 1.0f, 0.5f},
        {0.5f, 2.0f, 1.5f, 0.375f}, {0.0f, 1.0f, 1.0f, 0.0f},
    };
    // At 10 s the montage is far longer than any case plays, so neither its end nor a blend-out
    // can touch the positions.
    UAnimMontage* Montage = MakeMontage(TEXT("Long"), 10.0f);
    for (const FDilationCase& Case : Cases)
    {
        Character->CustomTimeDilation = Case.Dilation;
        Mesh->GlobalAnimRateScale = Case.GlobalRate;
        // Playing again starts from position 0, so no case inherits the position of the one
        // before.
        Anim->Montage_Play(Montage, Case.PlayRate);
        TickFrames(16);
        EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), Case.Expected)
            << Case.Dilation << " " << Case.GlobalRate;
    }
    Character->CustomTimeDilation = 1.0f;
    Mesh->GlobalAnimRateScale = 1.0f;
}

// The sections are Default from 0 to 0.5, Loop from 0.5 to 1.0 and End from 1.0 to 1.5. Loop names
// itself as its next section, so End is reached only after the link is changed during play.
TEST_F(FMontageTimelineTest, SectionsFollowTheirLinksAndLoopUntilRelinked)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Loop"), 1.5f);
    Montage->CompositeSections[0].NextSectionName = FName(TEXT("Loop"));
    Montage->AddSection(FName(TEXT("Loop")), 0.5f, FName(TEXT("Loop")));
    Montage->AddSection(FName(TEXT("End")), 1.0f);
    UTestRecordNotify* LoopNotify = MakeNotify(TEXT("InLoop"));
    Montage->AddNotify(0.75f, LoopNotify);
    Montage->AddNotify(1.25f, MakeNotify(TEXT("InEnd")));

    Anim->Montage_Play(Montage);
    // Half a second goes to Default and 1.5 s to three passes of Loop. InLoop at 0.75 is crossed
    // after 0.75, 1.25 and 1.75 s.
    TickSeconds(2.0); // Default, then Loop three times over
    EXPECT_EQ(Anim->Montage_GetCurrentSection(Montage), FName(TEXT("Loop")));
    EXPECT_EQ(LoopNotify->Count, 3);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Montage)) << "a looping section never blends out by itself";

    // The change does not move the position. The current pass of Loop plays out for 0.5 s, then
    // End takes the other 0.5 s, so one second finishes the montage.
    Anim->Montage_SetNextSection(FName(TEXT("Loop")), FName(TEXT("End")), Montage);
    TickSeconds(1.0);
    EXPECT_FALSE(Anim->Montage_IsActive(Montage));
    // Loop is the montage's name here, not the section's.
    EXPECT_EQ(EventsInOrder().Last(), TEXT("Ended Loop normal"));
    EXPECT_NE(EventsInOrder().Find(TEXT("Notify InEnd")), INDEX_NONE);
}

// Follows one play through its controls. Each expected position builds on the last, so the order
// of the steps is part of the test.
TEST_F(FMontageTimelineTest, PauseResumePositionAndPlayRateAreAnswered)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Idle"), 4.0f);
    // The last argument is the start position, 1.0. At rate 2 the next 16 frames, 0.25 s, add 0.5.
    Anim->Montage_Play(Montage, 2.0f, EMontagePlayReturnType::MontageLength, 1.0f);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.0f);
    TickFrames(16);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.5f);
    Anim->Montage_Pause(Montage);
    // A paused montage is still active but not playing; the two queries differ exactly here.
    EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
    EXPECT_TRUE(Anim->Montage_IsActive(Montage));
    TickFrames(16);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.5f);
    Anim->Montage_Resume(Montage);
    Anim->Montage_SetPlayRate(Montage, 4.0f);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 4.0f);
    // The new rate of 4 applies from the resumed position: 1.5 + 0.25 * 4 = 2.5.
    TickFrames(16);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 2.5f);
    Anim->Montage_SetPosition(Montage, 0.5f);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 0.5f);
    EXPECT_EQ(Anim->GetCurrentActiveMontage(), Montage);
    EXPECT_TRUE(Anim->IsAnyMontagePlaying());
    // Asked for Duration, the call answers the length divided by the rate, 4.0 / 2.0, where
    // MontageLength would give 4.0.
    EXPECT_FLOAT_EQ(Anim->Montage_Play(Montage, 2.0f, EMontagePlayReturnType::Duration), 2.0f);
}

// A refusal shows in three ways: the call returns 0, nothing starts, and the game log gets a
// message. The cases are a null montage, one with no length, a rate of zero and a negative rate.
TEST_F(FMontageTimelineTest, MontagePlayRefusesWhatCannotPlay)
{
    UAnimMontage* Empty = MakeMontage(TEXT("Empty"), 0.0f);
    UAnimMontage* Fine = MakeMontage(TEXT("Fine"), 1.0f);
    EXPECT_EQ(Anim->Montage_Play(nullptr), 0.0f);
    EXPECT_EQ(Anim->Montage_Play(Empty), 0.0f);
    EXPECT_EQ(Anim->Montage_Play(Fine, 0.0f), 0.0f);
    EXPECT_EQ(Anim->Montage_Play(Fine, -1.0f), 0.0f);
    EXPECT_FALSE(Anim->IsAnyMontagePlaying());
    EXPECT_TRUE(Game.Log().Contains(TEXT("Montage_Play refused")));
    Anim->Montage_JumpToSection(FName(TEXT("Nowhere")), Fine);
    EXPECT_FALSE(Anim->IsAnyMontagePlaying()) << "jumping on a montage that does not play does nothing";
}

// The step reaches 0.5, but the stop comes from inside a notify at 0.1. The walk must notice this
// before going on: it ends the open Window, drops what lies later and reports the montage as
// interrupted, all within the same tick.
TEST_F(FMontageTimelineTest, ANotifyThatStopsItsMontageEndsTheWalkOfThatFrame)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Interrupt"), 1.0f);
    UTestRecordNotify* Stopper = MakeNotify(TEXT("Stopper"));
    // The blend time of 0 ends the play at once, while the timeline is still handling this very
    // notify.
    Stopper->OnFired = [this, Montage] { Anim->Montage_Stop(0.0f, Montage); };
    Montage->AddNotify(0.1f, Stopper);
    Montage->AddNotifyState(0.05f, 0.5f, MakeNotifyState(TEXT("Window")));
    // Within the span of the step but after the stop, so it must not fire.
    Montage->AddNotify(0.2f, MakeNotify(TEXT("Never")));

    Anim->Montage_Play(Montage);
    Recorder.Frame = 1;
    Game.Tick(0.5);
    const TArray<FString> Expected = {
        TEXT("Started Interrupt"),
        TEXT("Begin Window 0.500"),
        TEXT("Notify Stopper"),
        TEXT("End Window"),
        TEXT("BlendingOut Interrupt interrupted"),
        TEXT("Ended Interrupt interrupted"),
    };
    EXPECT_EQ(EventsInOrder(), Expected) << *Recorder.Log.Join();
}

// The log line is expected to carry the notify's own name and a set instance ID, which lets a
// listener match the event to one play.
TEST_F(FMontageTimelineTest, BranchingPointNotifiesReachTheNotifyBeginDelegateWithTheInstance)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Throw"), 1.0f);
    UAnimNotify_PlayMontageNotify* ThrowBomb = NewObject<UAnimNotify_PlayMontageNotify>(Montage);
    ThrowBomb->NotifyName = FName(TEXT("ThrowBomb"));
    Montage->AddNotify(0.25f, ThrowBomb);
    Anim->Montage_Play(Montage);
    TickFrames(20);
    EXPECT_NE(EventsInOrder().Find(TEXT("MontageNotify ThrowBomb id=set")), INDEX_NONE)
        << *Recorder.Log.Join();
    // The event takes its name from the notify object; no name was given to AddNotify.
    EXPECT_EQ(Montage->Notifies[0].GetNotifyEventName(), FName(TEXT("ThrowBomb")));
}

// Builds a notify class and a state class at run time whose script events are lambdas, then checks
// that the timeline calls them with the right arguments. Overrides are added before Finish, which
// yields the class to create objects from. The ASSERT checks stop the test early, since the
// objects below cannot be made without both classes.
TEST_F(FMontageTimelineTest, ScriptedNotifyHooksRunWithTheMeshAndTheMontageInstance)
{
    FGeneratedClassBuilder NotifyBuilder(UAnimNotify::StaticClass(), TEXT("BP_ScriptNotify_C"));
    ASSERT_TRUE(NotifyBuilder.Override(
        TEXT("Received_Notify"),
        [this](UAnimNotify*, USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
               const FAnimNotifyEventReference& EventReference)
        {
            // The montage context is optional data on the event reference, so the pointer is
            // tested rather than assumed.
            const auto* Context = EventReference.GetContextData<FAnimNotifyMontageInstanceContext>();
            Recorder.Add(FString::Printf(TEXT("script notify %s %s %s"),
                                         MeshComp == Mesh ? TEXT("mesh") : TEXT("?"), *Animation->GetName(),
                                         Context ? TEXT("instance") : TEXT("none")));
            return true;
        }));
    UClass* NotifyClass = NotifyBuilder.Finish();
    FGeneratedClassBuilder StateBuilder(UAnimNotifyState::StaticClass(), TEXT("BP_ScriptState_C"));
    ASSERT_TRUE(StateBuilder.Override(TEXT("Received_NotifyBegin"),
                                      [this](UAnimNotifyState*, USkeletalMeshComponent*, UAnimSequenceBase*,
                                             float TotalDuration, const FAnimNotifyEventReference&)
                                      {
                                          Recorder.Add(
                                              FString::Printf(TEXT("script begin %.2f"), TotalDuration));
                                          return true;
                                      }));
    ASSERT_TRUE(StateBuilder.Override(TEXT("Received_NotifyTick"),
                                      [this](UAnimNotifyState*, USkeletalMeshComponent*, UAnimSequenceBase*,
                                             float, const FAnimNotifyEventReference&)
                                      {
                                          Recorder.Add(TEXT("script tick"));
                                          return true;
                                      }));
    ASSERT_TRUE(StateBuilder.Override(
        TEXT("Received_NotifyEnd"),
        [this](UAnimNotifyState*, USkeletalMeshComponent*, UAnimSequenceBase*,
               const FAnimNotifyEventReference& EventReference)
        {
            // The end time comes from the event itself: trigger time 0.2 plus duration 0.25 gives
            // the 0.45 in the log.
            Recorder.Add(
                FString::Printf(TEXT("script end %.2f"), EventReference.GetNotify()->GetEndTriggerTime()));
            return true;
        }));
    UClass* StateClass = StateBuilder.Finish();
    ASSERT_NE(NotifyClass, nullptr);
    ASSERT_NE(StateClass, nullptr);

    UAnimMontage* Montage = MakeMontage(TEXT("Scripted"), 1.0f);
    Montage->AddNotify(0.1f, NewObject<UAnimNotify>(Montage, NotifyClass));
    Montage->AddNotifyState(0.2f, 0.25f, NewObject<UAnimNotifyState>(Montage, StateClass));
    Anim->Montage_Play(Montage);
    Recorder.Frame = 1;
    // One step spans the notify and the whole state, so a single tick is expected between begin
    // and end.
    Game.Tick(0.5);
    const TArray<FString> Expected = {
        TEXT("Started Scripted"),  TEXT("script notify mesh Scripted instance"),
        TEXT("script begin 0.25"), TEXT("script tick"),
        TEXT("script end 0.45"),
    };
    EXPECT_EQ(EventsInOrder(), Expected) << *Recorder.Log.Join();
}

// Sequence times are mapped into montage time by segment start, rate and loop. In the second
// segment Plant runs from 0.5 + 0.1 / 2 = 0.55 to 0.65 and again from 0.8 to 0.9, and its reported
// duration halves to 0.100. The montage's own notify at 0.45 is merged in by time.
TEST_F(FMontageTimelineTest, NotifiesOfTheSequencesInTheSlotTrackFireAtTheirPlaceInTheMontage)
{
    UAnimSequence* Step = MakeSequence(0.5f);
    Step->AddNotify(0.25f, MakeNotify(TEXT("Foot")));
    Step->AddNotifyState(0.1f, 0.2f, MakeNotifyState(TEXT("Plant")));
    UAnimMontage* Montage = MakeMontage(TEXT("Walk"), 1.0f);
    Montage->AddSegment(Step, 0.0f);
    Montage->AddSegment(Step, 0.5f);
    // A reference into the segment array, taken after both segments are added because growing the
    // array may move its elements.
    FAnimSegment& Fast = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments[1];
    Fast.AnimPlayRate = 2.0f;
    // Two passes of 0.5 s at rate 2 take 0.25 s each and so fill the montage exactly from 0.5 to
    // 1.0.
    Fast.LoopingCount = 2;
    Montage->AddNotify(0.45f, MakeNotify(TEXT("Own")));

    Anim->Montage_Play(Montage);
    TickFrames(64);
    // Segment one at 0 (rate 1), segment two from 0.5 twice at rate 2: Foot at 0.25, 0.625, 0.875.
    const TArray<FString> Expected = {
        TEXT("1:Started Walk"),       TEXT("7:Begin Plant 0.200"), TEXT("17:Notify Foot"),
        TEXT("20:End Plant"),         TEXT("29:Notify Own"),       TEXT("36:Begin Plant 0.100"),
        TEXT("41:Notify Foot"),       TEXT("42:End Plant"),        TEXT("52:Begin Plant 0.100"),
        TEXT("57:Notify Foot"),       TEXT("58:End Plant"),        TEXT("64:BlendingOut Walk normal"),
        TEXT("64:Ended Walk normal"),
    };
    EXPECT_EQ(Recorder.Log.Events, Expected) << *Recorder.Log.Join();
}
