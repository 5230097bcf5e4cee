// The subtitle queue as its listeners see it: what each change broadcasts and in which order (a
// line's end at once, then one update: the whole queue, then the current line), the queue's order,
// the current line by enabled priority, and the ends of lines by real time, sound, handle and clear.
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Containers/Map.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Writes the subsystem's updates into the test's event log: "Data:a,b" (the queue's texts in
// queue order) and "Text:a" (the current line; "Name: a" when it has a speaker).
class USubtitleQueueTestListener : public UObject
{
    DECLARE_CLASS(USubtitleQueueTestListener, UObject)
public:
    // Not owned. Both handlers dereference it without a check, so it must be set before the
    // listener is bound.
    FEventLog* Events = nullptr;

    // An empty queue is written as "Data:" with nothing behind it, which is how the cases
    // recognise the update after the last line has gone.
    void HandleDataChanged(const TArray<SubtitleData>& Subtitles)
    {
        TArray<FString> Texts;
        for (const SubtitleData& Line : Subtitles)
        {
            Texts.Add(Line.Text.ToString());
        }
        Events->Add(TEXT("Data:") + FString::Join(Texts, TEXT(",")));
    }
    // Without a speaker the ": " is dropped as well. With no current line both texts are empty and
    // the entry is a bare "Text:".
    void HandleTextChanged(const FText& Name, const FText& Text)
    {
        Events->Add(TEXT("Text:") +
                    (Name.IsEmpty() ? Text.ToString() : Name.ToString() + TEXT(": ") + Text.ToString()));
    }
};

// Dynamic delegates find their handler by its name, so both handlers have to be registered with
// reflection before AddDynamic can bind them. A renamed handler must be renamed here too.
IMPLEMENT_CLASS(USubtitleQueueTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleDataChanged, {"Subtitles"});
    REFLECT_FUNCTION(Class, HandleTextChanged, {"Name", "Text"});
}

namespace
{
// One running game with its queue under watch. Lines are known by their texts; "Ended:a" is a's
// end, "Ended:a!" its end by a clear (interrupted). Time goes in quarter seconds, exact in floats.
class FSubtitleQueueScript
{
public:
    // Binds the listener to the two updates and a lambda to the line ends, so that all three kinds
    // of event land in one log, in the order they are broadcast.
    FSubtitleQueueScript()
    {
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
        // Returns with nothing bound and IsReady false; the other methods dereference Subtitles,
        // so the tests check IsReady before they run a script.
        if (!Subtitles)
        {
            return;
        }
        USubtitleQueueTestListener* Listener = NewObject<USubtitleQueueTestListener>(Game.GameInstance());
        Listener->Events = &Game.Events();
        Subtitles->OnSubtitleDataChanged.AddDynamic(Listener, &USubtitleQueueTestListener::HandleDataChanged);
        Subtitles->OnSubtitleTextChanged.AddDynamic(Listener, &USubtitleQueueTestListener::HandleTextChanged);
        // The lambda keeps a pointer to this object, so the script must stay where it was built
        // and not be copied or moved while the subsystem can broadcast.
        Subtitles->OnSubtitleEnded.AddLambda(
            [this](const SubtitleHandle& Handle)
            {
                // "?" stands for a line without a label, such as one queued directly through
                // Subtitles and not through Line or Voiced.
                const FString* Label = Labels.Find(Handle.Identifier);
                Log(FString(TEXT("Ended:")) + (Label ? *Label : TEXT("?")) +
                    (Handle.bInterrupted ? TEXT("!") : TEXT("")));
            });
    }

    bool IsReady() const { return Subtitles != nullptr; }

    // Shows a line without a speaker. Its updates are broadcast inside ShowSubtitle, before the
    // label is stored; that works because the updates are logged by text, and the label is needed
    // only when the line ends.
    SubtitleHandle Line(const TCHAR* Text, float Duration,
                        ESubtitlePriority Priority = ESubtitlePriority::Gameplay, int32 Weight = 0)
    {
        return Label(Subtitles->ShowSubtitle(FText(), FText::FromString(Text), Priority, Weight, Duration),
                     Text);
    }
    // Like Line, but without a duration: the subsystem takes the display time from the audio
    // component's sound.
    SubtitleHandle Voiced(const TCHAR* Text, UAudioComponent* Audio,
                          ESubtitlePriority Priority = ESubtitlePriority::Gameplay, int32 Weight = 0)
    {
        return Label(Subtitles->ShowSubtitleByAudioComponent(FText(), FText::FromString(Text), Priority,
                                                             Weight, Audio),
                     Text);
    }
    // A sound of Length seconds playing at the origin.
    UAudioComponent* Play(float Length)
    {
        USoundBase* Sound = NewObject<USoundBase>(Game.GameInstance());
        // A length of 0 is used on purpose by some cases: it gives the line no display time of its
        // own, so its end depends on the sound.
        Sound->Duration = Length;
        return UGameplayStatics::SpawnSoundAtLocation(Game.World(), Sound, FVector::ZeroVector);
    }
    // Ticks without logging, unlike the movie test's helper: entries come from broadcasts, so a
    // stretch of time in which nothing changes leaves no trace.
    void Advance(float Seconds)
    {
        for (int32 Step = 0; Step < FMath::RoundToInt(Seconds * 4.0f); ++Step)
        {
            Game.Tick(0.25);
        }
    }
    void Log(const FString& Event) { Game.Events().Add(Event); }
    // Separates the phases of a script in the log. It shows on which side of a step an event fell,
    // and that a step caused none when two marks stand next to each other.
    void Mark(const TCHAR* What) { Log(FString(TEXT("-- ")) + What); }

    FEngineTestFixture Game;
    USubtitleSubsystem* Subtitles = nullptr;

private:
    // Hands the handle back so that Line and Voiced can return it directly. A refused line gives
    // an invalid handle, which is not stored, so refused lines do not share one entry.
    SubtitleHandle Label(const SubtitleHandle& Handle, const TCHAR* Text)
    {
        if (Handle.IsValid())
        {
            Labels.Add(Handle.Identifier, Text);
        }
        return Handle;
    }

    // Texts by handle identifier. An entry stays after its line has ended, so a second end of the
    // same line would be logged under its name.
    TMap<FGuid, FString> Labels;
};

struct FScriptCase
{
    const char* Name;
    TFunction<void(FSubtitleQueueScript&)> Script;
    // The complete log after the script, so an unexpected additional update fails the case as
    // well.
    TArray<FString> Expected;
};

// Runs each script in a game of its own, so settings such as a disabled priority, time dilation or
// a pause do not reach the next case.
void RunScripts(const TArray<FScriptCase>& Cases)
{
    for (const FScriptCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FSubtitleQueueScript Queue;
        // Leaves RunScripts at the first failure, so the cases after it are skipped.
        ASSERT_TRUE(Queue.IsReady());
        // Removes what the game logged during its start; Expected begins with the script's first
        // event.
        Queue.Game.Events().Reset();
        Case.Script(Queue);
        EXPECT_EQ(Queue.Game.Events().Events, Case.Expected) << *Queue.Game.Events().Join();
    }
}
} // namespace

TEST(SubtitleQueueTest, EachChangeTellsTheEndsAtOnceThenOneUpdateOfTheQueueThenTheCurrentLine)
{
    using Q = FSubtitleQueueScript;
    RunScripts({
        {"a show", [](Q& Queue) { Queue.Line(TEXT("a"), 1.0f); }, {TEXT("Data:a"), TEXT("Text:a")}},
        {"a speaker's name goes with the text",
         [](Q& Queue)
         {
             // Calls the subsystem directly, because Line passes an empty speaker. The line gets
             // no label, which does not matter as it does not end in this script.
             Queue.Subtitles->ShowSubtitle(FText::FromString(TEXT("Guard")), FText::FromString(TEXT("halt")),
                                           ESubtitlePriority::Gameplay, 0, 1.0f);
         },
         {TEXT("Data:halt"), TEXT("Text:Guard: halt")}},
        {"expiries: ends last to first, one update for the tick",
         [](Q& Queue)
         {
             // Four ticks of 0.25 s bring a and b to zero in the same tick, while c has 1.0 s
             // left. The ends come from the back of the queue, b before a, and then a single
             // update shows the queue without both.
             Queue.Line(TEXT("a"), 1.0f);
             Queue.Line(TEXT("b"), 1.0f);
             Queue.Line(TEXT("c"), 2.0f);
             Queue.Mark("shown");
             Queue.Advance(1.0f);
         },
         {TEXT("Data:a"), TEXT("Text:a"), TEXT("Data:a,b"), TEXT("Text:a"), TEXT("Data:a,b,c"),
          TEXT("Text:a"), TEXT("-- shown"), TEXT("Ended:b"), TEXT("Ended:a"), TEXT("Data:c"),
          TEXT("Text:c")}},
        {"a weight clear: the cleared lines end interrupted, last to first, then one update",
         [](Q& Queue)
         {
             // Higher weight goes first and priority decides between equal weights, so the queue
             // becomes g2, d0, g0 although g0 was added first.
             Queue.Line(TEXT("g0"), 5.0f);
             Queue.Line(TEXT("g2"), 5.0f, ESubtitlePriority::Gameplay, 2);
             Queue.Line(TEXT("d0"), 5.0f, ESubtitlePriority::Dialogue);
             Queue.Mark("clear");
             // Takes the Gameplay lines of weight 2 or less, so g0 and g2 go. d0 has a lower
             // weight than g2 but stays, as its priority is another one. From the back of g2, d0,
             // g0 the first to end is g0.
             Queue.Subtitles->ClearSubtitleByWeightPriority(
                 ESubtitlePriority::Gameplay, ESubtitleWeightResolve::ClearUnderWeightAndSameWeightPriority,
                 2);
             Queue.Mark("clear by None");
             // Weight 9 lies well above d0's, but the rule None selects nothing, and where nothing
             // is removed there is no update either.
             Queue.Subtitles->ClearSubtitleByWeightPriority(ESubtitlePriority::Dialogue,
                                                            ESubtitleWeightResolve::None, 9);
         },
         {TEXT("Data:g0"), TEXT("Text:g0"), TEXT("Data:g2,g0"), TEXT("Text:g2"), TEXT("Data:g2,d0,g0"),
          TEXT("Text:g2"), TEXT("-- clear"), TEXT("Ended:g0!"), TEXT("Ended:g2!"), TEXT("Data:d0"),
          TEXT("Text:d0"), TEXT("-- clear by None")}},
        {"a handle removal updates only when asked",
         [](Q& Queue)
         {
             const SubtitleHandle A = Queue.Line(TEXT("a"), 5.0f);
             const SubtitleHandle B = Queue.Line(TEXT("b"), 5.0f);
             Queue.Mark("remove a");
             // The end of a line removed by its handle carries no "!": it does not count as
             // interrupted, unlike the end by a weight clear.
             Queue.Subtitles->RemoveSubtitleByHandle(A, true);
             Queue.Mark("remove b quietly");
             // The end is still told, but the listeners are not given the now empty queue, so what
             // they hold is out of date until the next update.
             Queue.Subtitles->RemoveSubtitleByHandle(B, false);
             Queue.Mark("remove a again, and no line");
             // Both calls ask for an update, yet a handle whose line is gone and a default handle
             // remove nothing, so nothing is broadcast.
             Queue.Subtitles->RemoveSubtitleByHandle(A, true);
             Queue.Subtitles->RemoveSubtitleByHandle(SubtitleHandle(), true);
         },
         {TEXT("Data:a"), TEXT("Text:a"), TEXT("Data:a,b"), TEXT("Text:a"), TEXT("-- remove a"),
          TEXT("Ended:a"), TEXT("Data:b"), TEXT("Text:b"), TEXT("-- remove b quietly"), TEXT("Ended:b"),
          TEXT("-- remove a again, and no line")}},
        {"an audio end: a line of no display time goes with its sound; a sound whose line is gone ends "
         "nothing",
         [](Q& Queue)
         {
             // The zero-length sound finishes in the first tick, and its line, having no display
             // time of its own, ends with it.
             Queue.Voiced(TEXT("blip"), Queue.Play(0.0f));
             UAudioComponent* Long = Queue.Play(10.0f);
             const SubtitleHandle Removed = Queue.Voiced(TEXT("long"), Long);
             Queue.Mark("tick");
             Queue.Advance(0.25f);
             // Quiet removal while the sound is still playing: "Ended:long" is logged without an
             // update behind it.
             Queue.Subtitles->RemoveSubtitleByHandle(Removed, false);
             Queue.Mark("stop");
             // The sound's finish now finds no line. A second "Ended:long" after the last mark
             // would mean that the removed line was still tied to it.
             Long->Stop();
         },
         {TEXT("Data:blip"), TEXT("Text:blip"), TEXT("Data:blip,long"), TEXT("Text:blip"), TEXT("-- tick"),
          TEXT("Ended:blip"), TEXT("Data:long"), TEXT("Text:long"), TEXT("Ended:long"), TEXT("-- stop")}},
        {"ClearAllSubtitles: the sounds stop, no line ends, one update of nothing, no talk blocker left",
         [](Q& Queue)
         {
             UAudioComponent* Audio = Queue.Play(5.0f);
             Queue.Voiced(TEXT("voiced"), Audio);
             Queue.Line(TEXT("text"), 5.0f);
             Queue.Subtitles->RegisterNPCTalkBlocker(Queue.Game.World()->SpawnActor<AActor>());
             Queue.Mark("clear all");
             // Unlike a weight clear with ClearAll, which ends every line as interrupted, this
             // empties the queue without an "Ended" entry. Code that waits for a line's end does
             // not hear of it here.
             Queue.Subtitles->ClearAllSubtitles();
             // The states of the sound and the blocker are written into the log, so they are
             // checked with the same list as the broadcasts.
             Queue.Log(Audio->IsPlaying() ? TEXT("playing") : TEXT("stopped"));
             Queue.Log(Queue.Subtitles->HasNPCTalkBlocker(Queue.Game.World()) ? TEXT("blocked")
                                                                              : TEXT("free"));
         },
         {TEXT("Data:voiced"), TEXT("Text:voiced"), TEXT("Data:voiced,text"), TEXT("Text:voiced"),
          TEXT("-- clear all"), TEXT("Data:"), TEXT("Text:"), TEXT("stopped"), TEXT("free")}},
    });
}

TEST(SubtitleQueueTest, TheQueueOrdersItsLinesAndEndsThemOnRealTimeOrWithTheirSounds)
{
    using Q = FSubtitleQueueScript;
    RunScripts({
        {"equal lines: the first added is current",
         [](Q& Queue)
         {
             Queue.Line(TEXT("first"), 5.0f);
             Queue.Line(TEXT("second"), 5.0f);
         },
         {TEXT("Data:first"), TEXT("Text:first"), TEXT("Data:first,second"), TEXT("Text:first")}},
        {"equal lines added from the front: the second added is current",
         [](Q& Queue)
         {
             // Changes where a new line goes among its equals; the sorting by weight and priority
             // stays on.
             Queue.Subtitles->SetShouldAddSubtitleFromFront(true);
             Queue.Line(TEXT("first"), 5.0f);
             Queue.Line(TEXT("second"), 5.0f);
         },
         {TEXT("Data:first"), TEXT("Text:first"), TEXT("Data:second,first"), TEXT("Text:second")}},
        {"unsorted: queue order is insertion order",
         [](Q& Queue)
         {
             // With sorting off even a Cutscene line of weight 9 waits behind an Ambient one of
             // weight 0, and the current line is the one at the front.
             Queue.Subtitles->SetShouldSortSubtitles(false);
             Queue.Line(TEXT("low"), 5.0f, ESubtitlePriority::Ambient);
             Queue.Line(TEXT("high"), 5.0f, ESubtitlePriority::Cutscene, 9);
         },
         {TEXT("Data:low"), TEXT("Text:low"), TEXT("Data:low,high"), TEXT("Text:low")}},
        {"weight outranks priority; a disabled priority stays queued and shows at the next update",
         [](Q& Queue)
         {
             Queue.Line(TEXT("cutscene"), 5.0f, ESubtitlePriority::Cutscene, 0);
             // Weight 5 puts a Gameplay line ahead of a Cutscene line of weight 0; priority would
             // decide only if the weights were equal.
             Queue.Line(TEXT("gameplay5"), 5.0f, ESubtitlePriority::Gameplay, 5);
             Queue.Mark("disable Gameplay");
             // Broadcasts nothing by itself, so the two marks follow each other directly and
             // listeners keep showing gameplay5 until something else changes the queue.
             Queue.Subtitles->SetEnableSubtitlePriority(ESubtitlePriority::Gameplay, false);
             Queue.Mark("next update");
             // Triggers the next update: gameplay5 still leads the "Data" entry, but the current
             // line is now the first one of an enabled priority, cutscene.
             Queue.Line(TEXT("ambient"), 5.0f, ESubtitlePriority::Ambient, 0);
         },
         {TEXT("Data:cutscene"), TEXT("Text:cutscene"), TEXT("Data:gameplay5,cutscene"),
          TEXT("Text:gameplay5"), TEXT("-- disable Gameplay"), TEXT("-- next update"),
          TEXT("Data:gameplay5,cutscene,ambient"), TEXT("Text:cutscene")}},
        {"a line of priority None is queued but never current",
         [](Q& Queue) { Queue.Line(TEXT("none"), 5.0f, ESubtitlePriority::None); },
         {TEXT("Data:none"), TEXT("Text:")}},
        {"empty text or no sound queues nothing and tells nothing",
         [](Q& Queue)
         {
             // A refused line is recognised by its invalid handle; the log holds neither "Data"
             // nor "Text" for it.
             Queue.Log(Queue.Line(TEXT(""), 2.0f).IsValid() ? TEXT("queued") : TEXT("invalid"));
             Queue.Log(Queue.Voiced(TEXT("no sound"), nullptr).IsValid() ? TEXT("queued") : TEXT("invalid"));
         },
         {TEXT("invalid"), TEXT("invalid")}},
        {"a 2.0 s line ends when 2.0 s of real time have passed, slow time or not",
         [](Q& Queue)
         {
             // Were the countdown to follow the slowed game time, 2.0 s would take 8 s here.
             // Instead the line is still there after 7 ticks, 1.75 s, and ends with the eighth.
             UGameplayStatics::SetGlobalTimeDilation(Queue.Game.World(), 0.25f);
             Queue.Line(TEXT("two"), 2.0f);
             Queue.Advance(1.75f);
             Queue.Mark("1.75 s");
             Queue.Advance(0.25f);
             Queue.Mark("2.0 s");
         },
         {TEXT("Data:two"), TEXT("Text:two"), TEXT("-- 1.75 s"), TEXT("Ended:two"), TEXT("Data:"),
          TEXT("Text:"), TEXT("-- 2.0 s")}},
        {"a paused world does not count down",
         [](Q& Queue)
         {
             Queue.Line(TEXT("two"), 2.0f);
             // The result is logged, so a pause that was not granted shows up as "?" and not as a
             // puzzling countdown.
             Queue.Log(UGameplayStatics::SetGamePaused(Queue.Game.World(), true) ? TEXT("paused")
                                                                                 : TEXT("?"));
             // Longer than the line's 2 s, so any countdown during the pause would end it before
             // the mark.
             Queue.Advance(3.0f);
             UGameplayStatics::SetGamePaused(Queue.Game.World(), false);
             Queue.Advance(1.75f);
             Queue.Mark("1.75 s unpaused");
             Queue.Advance(0.25f);
         },
         {TEXT("Data:two"), TEXT("Text:two"), TEXT("paused"), TEXT("-- 1.75 s unpaused"), TEXT("Ended:two"),
          TEXT("Data:"), TEXT("Text:")}},
        {"a 3 s sound stopped at 1 s keeps its line 2 s more",
         [](Q& Queue)
         {
             UAudioComponent* Audio = Queue.Play(3.0f);
             Queue.Voiced(TEXT("three"), Audio);
             Queue.Advance(1.0f);
             // Stopping the sound writes nothing: the line has a display time of its own, 3 s, and
             // keeps it. 1.0 + 1.75 = 2.75 s leaves it queued, and the last quarter second ends
             // it.
             Audio->Stop();
             Queue.Mark("stopped at 1 s");
             Queue.Advance(1.75f);
             Queue.Mark("2.75 s");
             Queue.Advance(0.25f);
         },
         {TEXT("Data:three"), TEXT("Text:three"), TEXT("-- stopped at 1 s"), TEXT("-- 2.75 s"),
          TEXT("Ended:three"), TEXT("Data:"), TEXT("Text:")}},
        {"a sound of no length keeps its line until it finishes",
         [](Q& Queue)
         {
             UAudioComponent* Audio = Queue.Play(0.0f);
             // Paused before the line is queued, since a sound of length 0 would otherwise finish
             // in the first tick, as "blip" does in the test above.
             Audio->SetPaused(true);
             Queue.Voiced(TEXT("endless"), Audio);
             Queue.Advance(5.0f);
             Queue.Mark("5 s");
             // Without a display time the line ends inside this call: no tick follows, yet its end
             // and the update are in the log.
             Audio->Stop();
         },
         {TEXT("Data:endless"), TEXT("Text:endless"), TEXT("-- 5 s"), TEXT("Ended:endless"), TEXT("Data:"),
          TEXT("Text:")}},
    });
}

TEST(SubtitleQueueTest, TheCurrentLineIsTheFirstOfAnEnabledPriority)
{
    FSubtitleQueueScript Queue;
    ASSERT_TRUE(Queue.IsReady());
    USubtitleSubsystem& Subtitles = *Queue.Subtitles;
    // Starts as OnSuccess so that the OnFailure expected below can come only from the call itself.
    EGetCurrentSubtitleDataResult Result = EGetCurrentSubtitleDataResult::OnSuccess;
    EXPECT_TRUE(Subtitles.GetCurrentSubtitleExecute(Result).Text.IsEmpty());
    EXPECT_EQ(Result, EGetCurrentSubtitleDataResult::OnFailure);

    // Weight 1 puts this line in front, so it is the current one until its priority is disabled.
    Queue.Line(TEXT("dialogue"), 5.0f, ESubtitlePriority::Dialogue, 1);
    Queue.Line(TEXT("ambient"), 5.0f, ESubtitlePriority::Ambient, 0);
    EXPECT_EQ(Subtitles.GetCurrentSubtitleExecute(Result).Text.ToString(), TEXT("dialogue"));
    EXPECT_EQ(Result, EGetCurrentSubtitleDataResult::OnSuccess);
    // Asking for the current line takes the new setting into account at once; only the broadcasts
    // wait for the next change of the queue.
    Subtitles.SetEnableSubtitlePriority(ESubtitlePriority::Dialogue, false);
    EXPECT_EQ(Subtitles.GetCurrentSubtitleExecute(Result).Text.ToString(), TEXT("ambient"));
    // Both lines are still queued, but neither has an enabled priority, which gives the same
    // failure as an empty queue.
    Subtitles.SetEnableSubtitlePriority(ESubtitlePriority::Ambient, false);
    EXPECT_TRUE(Subtitles.GetCurrentSubtitleExecute(Result).Text.IsEmpty());
    EXPECT_EQ(Result, EGetCurrentSubtitleDataResult::OnFailure);

    EXPECT_FALSE(Subtitles.IsSubtitlePriorityEnabled(ESubtitlePriority::None));
    EXPECT_TRUE(Subtitles.IsSubtitlePriorityEnabled(ESubtitlePriority::Cutscene));
    const ESubtitlePriority OutOfRange = static_cast<ESubtitlePriority>(7);
    Subtitles.SetEnableSubtitlePriority(OutOfRange, true);
    EXPECT_FALSE(Subtitles.IsSubtitlePriorityEnabled(OutOfRange)) << "values past Cutscene read as disabled";
}

TEST(SubtitleQueueTest, ClearingByWeightAndPriorityRemovesWhatItsRuleSelects)
{
    // One rule and the lines that must survive it. A line's name is the first letter of its
    // priority followed by its weight: g2 is Gameplay with weight 2, a5 is Ambient with weight 5.
    struct Case
    {
        ESubtitleWeightResolve Resolve;
        TArray<const TCHAR*> Kept;
    };
    // The clear below is called with Gameplay and weight 3. ClearUnderWeightPriority takes g0 and
    // g2 but not g3, whose weight is equal; the SameWeight rule takes g3 too. ClearUnderPriority
    // ignores weight: a5 goes despite its 5, because Ambient ranks below Gameplay.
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
        FSubtitleQueueScript Queue;
        ASSERT_TRUE(Queue.IsReady());
        UAudioComponent* Voiced = Queue.Play(10.0f);
        // The one line with a sound, which plays for 10 s, so the check at the end can tell a
        // stopped sound from one that ran out.
        Queue.Voiced(TEXT("g0"), Voiced);
        Queue.Line(TEXT("g2"), 10.0f, ESubtitlePriority::Gameplay, 2);
        Queue.Line(TEXT("g3"), 10.0f, ESubtitlePriority::Gameplay, 3);
        Queue.Line(TEXT("d0"), 10.0f, ESubtitlePriority::Dialogue, 0);
        Queue.Line(TEXT("a5"), 10.0f, ESubtitlePriority::Ambient, 5);
        // Drops the updates from adding the five lines, leaving only the events of the clear.
        Queue.Game.Events().Reset();

        Queue.Subtitles->ClearSubtitleByWeightPriority(ESubtitlePriority::Gameplay, Each.Resolve, 3);

        TArray<FString> Kept;
        for (const SubtitleData& Line : Queue.Subtitles->GetSubtitles())
        {
            Kept.Add(Line.Text.ToString());
        }
        // The queue is ordered by weight, so a5 would come first there. Sorting both lists
        // compares which lines are left, not their order.
        Kept.Sort();
        TArray<FString> Expected;
        for (const TCHAR* Text : Each.Kept)
        {
            Expected.Add(Text);
        }
        Expected.Sort();
        EXPECT_EQ(Kept, Expected);
        const TArray<FString> Ends = Queue.Game.Events().Filter(TEXT("Ended:"));
        // Each line that went must have ended exactly once: ClearUnderPriority keeps 4 of 5 and
        // gives 1 end, None gives 0. No tick runs in this test, so no line can expire and add to
        // the count.
        EXPECT_EQ(Ends.Num(), 5 - Expected.Num());
        for (const FString& End : Ends)
        {
            EXPECT_TRUE(End.EndsWith(TEXT("!"))) << "a cleared line ends interrupted: " << *End;
        }
        // Checked both ways: under None and ClearUnderPriority g0 is kept and its sound must play
        // on, while under the other three rules it must have stopped.
        EXPECT_EQ(Voiced->IsPlaying(), Expected.Contains(TEXT("g0"))) << "a cleared line's sound stops";
    }
}
