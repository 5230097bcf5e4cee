// The subtitle trigger boxes: the NPC exchange played line by line as the player walks in (with
// its script events, its talk blocker and every way it ends), the voice of each line by speaker
// mode, and the one-line show box; both made once per playthrough through their saved identifiers.
#include "../../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/NarrativeBehavior/Subtitle/NPCSubtitleTriggerBox.h"
#include "Feature/NarrativeBehavior/Subtitle/ShowSubtitleTriggerBox.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two spots lie 2500 units apart on X at the same height. The boxes reach 100 units each way
// from BoxAt, so moving the player between the spots crosses a box edge.
const FVector Away(-2000.0, 0.0, 100.0);
const FVector BoxAt(500.0, 0.0, 100.0);

// Script events, line steps and the tests' own marks all go into this one list, so a test can
// check their order against each other and not only that they happened.
void Log(const FString& Event)
{
    FTestScope::Get().Events().Add(Event);
}

// Content's exchange box: it records its script events.
UClass* RecordingExchangeBox()
{
    // The class is built on the first call and shared by the tests after it. A static pointer does
    // not keep an object alive for the garbage collector, so AddToRoot below does that.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ANPCSubtitleTriggerBox::StaticClass(), TEXT("BP_TestExchangeBox_C"));
        Builder.Override(TEXT("OnTriggered"), [](ANPCSubtitleTriggerBox*) { Log(TEXT("OnTriggered")); });
        Builder.Override(TEXT("OnFinished"),
                         [](ANPCSubtitleTriggerBox* Box)
                         {
                             // The blocker is read while the event runs. The expected lists hold a
                             // plain "OnFinished", so the box has to release the blocker before it
                             // calls the event; the other order would log "OnFinished blocked".
                             Log(FString(TEXT("OnFinished")) + (ANPCSubtitleTriggerBox::IsNPCTalkBlocked(Box)
                                                                    ? TEXT(" blocked")
                                                                    : TEXT("")));
                         });
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// With the default of 1 s a line, the seconds passed to Advance equal the number of lines played:
// three lines need Advance(3.0f).
NPCSubtitleParams Params(const TCHAR* Text, float Duration = 1.0f)
{
    NPCSubtitleParams Line;
    Line.Name = FText::FromString(TEXT("Innkeeper"));
    Line.Text = FText::FromString(Text);
    Line.Duration = Duration;
    return Line;
}
} // namespace

// Cuts every queued line whose text is "cut" the moment the queue shows it: its end comes while
// the box is still starting it.
class USubtitleCutter : public UObject
{
    DECLARE_CLASS(USubtitleCutter, UObject)
public:
    USubtitleSubsystem* Subtitles = nullptr;
    // Runs inside the queue's own change broadcast, so the removal reaches the box before the call
    // that queued the line has returned. The listener is given only the line data, so it rebuilds
    // a handle from the identifier.
    void HandleDataChanged(const TArray<SubtitleData>& Lines)
    {
        for (const SubtitleData& Line : Lines)
        {
            if (Line.Text.ToString() == TEXT("cut"))
            {
                SubtitleHandle Handle;
                Handle.Identifier = Line.Identifier;
                Subtitles->RemoveSubtitleByHandle(Handle, true);
            }
        }
    }
};

IMPLEMENT_CLASS(USubtitleCutter, "/Script/ProductionTests")
{
    // Dynamic delegates call their target through reflection, so the handler has to be registered
    // here before AddDynamic can bind it in the "cut" case.
    REFLECT_FUNCTION(Class, HandleDataChanged, {"Lines"});
}

namespace
{
class SubtitleTriggerBoxes : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        // A new save object is set before any box is spawned, so the identifiers recorded by one
        // test do not stop the boxes of the next.
        Game->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player = Runs.World()->SpawnActor<ACharacterPlayerBase>(Away, FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        // Without movement the pawn does not fall between ticks and stays exactly where Enter and
        // Leave put it.
        Player->GetCharacterMovement()->DisableMovement();
        Controller->Possess(Player);
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Runs.World());
        ASSERT_NE(Subtitles, nullptr);
        // The delegate is reached through the class, not through one box, so this one binding
        // hears every exchange box a test spawns. Other steps are ignored because OnTriggered and
        // OnFinished are already logged by the recording class.
        ExchangeHandle = ANPCSubtitleTriggerBox::OnAnyExchange().AddLambda(
            [](const ANPCSubtitleTriggerBox& Box, ENPCExchangeStep Step)
            {
                if (Step == ENPCExchangeStep::Line)
                {
                    Log(FString::Printf(TEXT("line %d%s"), Box.GetCurrentLineIndex(),
                                        ANPCSubtitleTriggerBox::IsNPCTalkBlocked(&Box) ? TEXT(" blocked")
                                                                                       : TEXT("")));
                }
            });
        // Drops whatever start-up logged, so a test's list begins with its own events.
        FTestScope::Get().Events().Reset();
    }
    void TearDown() override
    {
        // The delegate does not belong to the world, so stopping the game would not unbind the
        // lambda. Left bound, it would log each line a second time in the next test.
        ANPCSubtitleTriggerBox::OnAnyExchange().Remove(ExchangeHandle);
        Runs.Stop();
    }

    // Spawning is deferred so that SetUpBox fills in the flags, lines and identifier before
    // FinishSpawning runs construction and begin play. A box given its UniqueID here therefore
    // already has one when it would otherwise make its own.
    template <class T> T* SpawnBox(UClass* Class, const TFunction<void(T&)>& SetUpBox)
    {
        const FTransform Where(BoxAt);
        T* Box = Runs.World()->SpawnActorDeferred<T>(Class, Where);
        Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(100.0));
        SetUpBox(*Box);
        Box->FinishSpawning(Where);
        return Box;
    }
    ANPCSubtitleTriggerBox* SpawnExchange(TArray<NPCSubtitleParams> Lines,
                                          const TFunction<void(ANPCSubtitleTriggerBox&)>& SetUpBox = {})
    {
        return SpawnBox<ANPCSubtitleTriggerBox>(RecordingExchangeBox(),
                                                [&](ANPCSubtitleTriggerBox& Box)
                                                {
                                                    // Lines can be moved out because SpawnBox runs this
                                                    // lambda once, before SpawnExchange returns; that
                                                    // also keeps the by-reference captures valid.
                                                    Box.ParamsArray = MoveTemp(Lines);
                                                    Box.Weight = 4;
                                                    // Tests that need no extra set-up leave the function
                                                    // empty, and an empty TFunction must not be called.
                                                    if (SetUpBox)
                                                    {
                                                        SetUpBox(Box);
                                                    }
                                                });
    }
    // Setting the location updates overlaps within the call, so the box has already reacted when
    // Enter returns and tests can read the queue without a tick. The player must be outside first:
    // a second Enter without Leave begins no new overlap.
    void Enter() { Player->SetActorLocation(BoxAt); }
    void Leave() { Player->SetActorLocation(Away); }
    // Quarter seconds of real time; each tick's current line goes to the log when it changed.
    void Advance(float Seconds)
    {
        // A quarter second is exact in binary, so ticks add up without drift: Advance(1.25f) is 5
        // ticks and Advance(3.0f) is 12, just enough for three lines of 1 s.
        for (int32 Step = 0; Step < FMath::RoundToInt(Seconds * 4.0f); ++Step)
        {
            Runs.GetLoop().Tick(0.25);
        }
    }
    // Writes the queue in its own order as text/priority/weight, with the priority as its number:
    // a Gameplay line "a" of weight 4 becomes "a/2/4".
    FString Texts() const
    {
        TArray<FString> Lines;
        for (const SubtitleData& Line : Subtitles->GetSubtitles())
        {
            Lines.Add(FString::Printf(TEXT("%s/%d/%d"), *Line.Text.ToString(),
                                      static_cast<int32>(Line.Priority), Line.Weight));
        }
        return FString::Join(Lines, TEXT(","));
    }
    // The sound carries no audio data. Only its length is set, because that is what the subtitle's
    // duration is checked against.
    USoundBase* Sound(float Length)
    {
        USoundBase* Made = NewObject<USoundBase>(Game);
        Made->Duration = Length;
        return Made;
    }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    USubtitleSubsystem* Subtitles = nullptr;
    FDelegateHandle ExchangeHandle;
};

// One row of the exchange test. Expected is the complete log in order, so an extra event fails the
// case just as a missing one does.
struct FExchangeCase
{
    const char* Name;
    TArray<NPCSubtitleParams> Lines;
    // May be empty, in which case the box keeps its default flags.
    TFunction<void(ANPCSubtitleTriggerBox&)> SetUpBox;
    TFunction<void(SubtitleTriggerBoxes&, ANPCSubtitleTriggerBox&)> Script;
    TArray<FString> Expected;
};
} // namespace

TEST_F(SubtitleTriggerBoxes, AnExchangePlaysItsLinesInOrderAndEndsEveryWayItShould)
{
    // Marks a step of the script itself in the shared log, so the expected list shows whether an
    // event came during the step before the mark or only later.
    const auto Mark = [](const TCHAR* What) { Log(FString(TEXT("-- ")) + What); };
    const FExchangeCase Cases[] = {
        {"three lines in order, then OnFinished; a second entry does nothing",
         {Params(TEXT("a")), Params(TEXT("b")), Params(TEXT("c"))},
         {},
         [Mark](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             T.Enter();
             T.Advance(3.0f);
             T.Leave();
             // The box is still there but spent: the expected list has no second OnTriggered, and
             // the mark confirms that nothing was queued.
             T.Enter();
             Mark(T.Subtitles->GetSubtitles().IsEmpty() ? TEXT("entered again, queue empty")
                                                        : TEXT("queued"));
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("line 1 blocked"), TEXT("line 2 blocked"),
          TEXT("OnFinished"), TEXT("-- entered again, queue empty")}},
        {"leaving during line 1 with bStopWhenPlayerExit lets line 1 finish and ends there",
         {Params(TEXT("a")), Params(TEXT("b"))},
         [](ANPCSubtitleTriggerBox& Box) { Box.bStopWhenPlayerExit = true; },
         [Mark](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             T.Enter();
             T.Advance(0.5f);
             T.Leave();
             Mark(TEXT("left"));
             T.Advance(1.0f);
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("-- left"), TEXT("OnFinished")}},
        {"leaving without bStopWhenPlayerExit plays on",
         {Params(TEXT("a")), Params(TEXT("b"))},
         {},
         [Mark](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             T.Enter();
             // The player is gone before the first tick, so both lines play their full 2 s with
             // nobody in the box.
             T.Leave();
             T.Advance(2.0f);
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("line 1 blocked"), TEXT("OnFinished")}},
        {"a Cutscene clear of the current line ends the exchange instead of going on",
         {Params(TEXT("a")), Params(TEXT("b")), Params(TEXT("c"))},
         {},
         [Mark](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             T.Enter();
             T.Advance(1.25f);
             T.Subtitles->ClearSubtitleByWeightPriority(ESubtitlePriority::Cutscene,
                                                        ESubtitleWeightResolve::ClearUnderPriority, 0);
             Mark(TEXT("cleared"));
             // OnFinished is expected before the "cleared" mark, so the end comes within the clear
             // itself. These 2 s give the third line time to appear if the exchange were still
             // running.
             T.Advance(2.0f);
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("line 1 blocked"), TEXT("OnFinished"),
          TEXT("-- cleared")}},
        {"a line's end told while it starts is applied once the start returns",
         {Params(TEXT("cut")), Params(TEXT("b"))},
         {},
         [Mark](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             USubtitleCutter* Cutter = NewObject<USubtitleCutter>(T.Game);
             Cutter->Subtitles = T.Subtitles;
             T.Subtitles->OnSubtitleDataChanged.AddDynamic(Cutter, &USubtitleCutter::HandleDataChanged);
             T.Enter();
             Mark(TEXT("entered"));
             T.Advance(1.0f);
             // The subtitle subsystem is shared by the cases that follow, so the listener is taken
             // off before this one ends.
             T.Subtitles->OnSubtitleDataChanged.RemoveDynamic(Cutter, &USubtitleCutter::HandleDataChanged);
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("line 1 blocked"), TEXT("-- entered"),
          TEXT("OnFinished")}},
        {"emptying the queue mid-line (no end told) finishes the exchange and frees the NPCs",
         {Params(TEXT("a")), Params(TEXT("b"))},
         {},
         [Mark](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox& Box)
         {
             T.Enter();
             T.Advance(0.5f);
             T.Subtitles->ClearAllSubtitles();
             // No tick runs between the clear and this mark, yet OnFinished is expected ahead of
             // it: the exchange may not wait for the line's remaining 0.5 s, or NPC talk would
             // stay blocked.
             Mark(Box.IsPlaying() ? TEXT("still playing") : TEXT("over"));
             T.Advance(1.0f);
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("OnFinished"), TEXT("-- over")}},
        {"an empty exchange is triggered and finished at once",
         {},
         {},
         [](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&) { T.Enter(); },
         {TEXT("OnTriggered"), TEXT("OnFinished")}},
        {"a line that queues nothing ends the exchange",
         {Params(TEXT("a")), Params(TEXT("")), Params(TEXT("c"))},
         {},
         [](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             T.Enter();
             T.Advance(1.0f);
         },
         {TEXT("OnTriggered"), TEXT("line 0 blocked"), TEXT("line 1 blocked"), TEXT("OnFinished")}},
        {"a box without the once flags plays again from its first line",
         {Params(TEXT("a"))},
         [](ANPCSubtitleTriggerBox& Box)
         {
             Box.bDisableAfterTrigger = false;
             Box.bSaveWhenTrigger = false;
             Box.bBlockNPCTalkWhilePlaying = false;
         },
         [](SubtitleTriggerBoxes& T, ANPCSubtitleTriggerBox&)
         {
             T.Enter();
             T.Advance(1.0f);
             T.Leave();
             T.Enter();
             T.Advance(1.0f);
         },
         {TEXT("OnTriggered"), TEXT("line 0"), TEXT("OnFinished"), TEXT("OnTriggered"), TEXT("line 0"),
          TEXT("OnFinished")}},
    };
    for (const FExchangeCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The player has to be out before the box is spawned. Otherwise the overlap could begin
        // during spawning, and its events would be wiped by the reset below.
        Leave();
        Subtitles->ClearAllSubtitles();
        ANPCSubtitleTriggerBox* Box = SpawnExchange(Case.Lines, Case.SetUpBox);
        FTestScope::Get().Events().Reset();
        Case.Script(*this, *Box);
        // Joined into one string per side, so a failure prints both logs whole and the differing
        // step is easy to find.
        EXPECT_EQ(std::string(*FString::Join(FTestScope::Get().Events().Events, TEXT("\n"))),
                  std::string(*FString::Join(Case.Expected, TEXT("\n"))));
        EXPECT_FALSE(ANPCSubtitleTriggerBox::IsNPCTalkBlocked(Box)) << "the blocker goes with the finish";
        Box->Destroy();
    }
}

TEST_F(SubtitleTriggerBoxes, EachLineIsGameplayWithTheBoxWeightAfterTheLinesItOutweighs)
{
    // The box weighs 4, as set in SpawnExchange. So "low" (3) is outweighed and cleared, "equal"
    // (4) stays ahead of the new line, and "ambient" stays behind it because of its lower
    // priority. At 10 s each, none of them can run out first.
    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("low")), ESubtitlePriority::Gameplay, 3, 10.0f);
    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("equal")), ESubtitlePriority::Gameplay, 4, 10.0f);
    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("ambient")), ESubtitlePriority::Ambient, 0,
                            10.0f);
    SpawnExchange({Params(TEXT("a"), 2.0f)});
    Enter();
    EXPECT_EQ(Texts(), TEXT("equal/2/4,a/2/4,ambient/1/0")) << "the weaker Gameplay line is cleared";
}

TEST_F(SubtitleTriggerBoxes, ASavedExchangeIsOncePerPlaythroughAndTheBlockerGoesWithEndOfPlay)
{
    // The line lasts 5 s, so the exchange is still playing when the box is destroyed below.
    ANPCSubtitleTriggerBox* First = SpawnExchange({Params(TEXT("a"), 5.0f)}, [](ANPCSubtitleTriggerBox& Box)
                                                  { Box.UniqueID = TEXT("Inn_Exchange"); });
    Enter();
    // The identifier is recorded on triggering, not on finishing: the line has only just begun
    // here.
    EXPECT_TRUE(Game->HasObjectUniqueID(TEXT("Inn_Exchange")));
    EXPECT_TRUE(ANPCSubtitleTriggerBox::IsNPCTalkBlocked(First));
    First->Destroy();
    // Asked through the player because the first box is gone. A blocker that outlived its box
    // would silence the NPCs with nothing left to release it.
    EXPECT_FALSE(ANPCSubtitleTriggerBox::IsNPCTalkBlocked(Player));
    Leave();
    Subtitles->ClearAllSubtitles();
    FTestScope::Get().Events().Reset();
    // A second box with the same identifier acts as the same box after a level is loaded again.
    // The identifier is already recorded, so entering must neither trigger it nor log anything.
    ANPCSubtitleTriggerBox* Reloaded = SpawnExchange({Params(TEXT("a"))}, [](ANPCSubtitleTriggerBox& Box)
                                                     { Box.UniqueID = TEXT("Inn_Exchange"); });
    Enter();
    EXPECT_FALSE(Reloaded->WasTriggered());
    EXPECT_TRUE(FTestScope::Get().Events().Events.IsEmpty());
}

TEST_F(SubtitleTriggerBoxes, ABoxMakesItsIdentifierOnceFromItsWorldAndName)
{
    ANPCSubtitleTriggerBox* Made = SpawnExchange({});
    const std::string ID = std::string(*Made->UniqueID.ToString());
    const std::string Expected =
        std::string(*Runs.World()->GetName()) + "_" + std::string(*Made->GetName()) + "_";
    // The identifier is world name, actor name and 32 upper-case hex digits, joined by
    // underscores. The length is asserted first, so the substr and the digit search below work on
    // a string that is long enough.
    ASSERT_EQ(ID.size(), Expected.size() + 32) << ID;
    EXPECT_EQ(ID.substr(0, Expected.size()), Expected);
    EXPECT_EQ(ID.find_first_not_of("0123456789ABCDEF", Expected.size()), std::string::npos) << ID;
    // Construction can run more than once for one actor. A new identifier each time would no
    // longer match the one recorded in a save.
    Made->RerunConstructionScripts();
    EXPECT_EQ(std::string(*Made->UniqueID.ToString()), ID) << "kept once made";
    AShowSubtitleTriggerBox* Kept =
        SpawnBox<AShowSubtitleTriggerBox>(AShowSubtitleTriggerBox::StaticClass(),
                                          [](AShowSubtitleTriggerBox& Box) { Box.UniqueID = TEXT("Set"); });
    EXPECT_EQ(Kept->UniqueID, FName(TEXT("Set")));
}

TEST_F(SubtitleTriggerBoxes, AVoicedLineSpeaksFromItsSpeakerOrFallsBackToTheBox)
{
    // Stands 800 units to the side of the player's path, so a voice at the speaker cannot be
    // mistaken for one at the box.
    ACharacterBase* Innkeeper =
        Runs.World()->SpawnActor<ACharacterBase>(FVector(0.0, 800.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Innkeeper, nullptr);
    struct Case
    {
        const char* Name;
        ESoundAttachTargetMode Mode;
        AActor* Speaker;
        // Null means the voice is attached to nothing and has to sound at the box's own location.
        USceneComponent* AttachedTo;
        bool bNoSpeakerMessage;
    };
    const Case Cases[] = {
        {"an NPC speaks from its speak slot", ESoundAttachTargetMode::NPC, Innkeeper, Innkeeper->GetMesh(),
         false},
        {"an NPC line without its NPC plays at the box", ESoundAttachTargetMode::NPC, nullptr, nullptr, true},
        {"the player speaks from its speak slot", ESoundAttachTargetMode::Player, nullptr, Player->GetMesh(),
         false},
        {"None plays at the box", ESoundAttachTargetMode::None, Innkeeper, nullptr, false},
    };
    for (const Case& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Leave();
        Subtitles->ClearAllSubtitles();
        // The missing-speaker message is searched for in this log, so one left by an earlier case
        // would give a false match.
        Runs.Log().Clear();
        NPCSubtitleParams Line = Params(TEXT("voiced"));
        Line.Sound = Sound(3.0f);
        Line.SoundAttachTargetMode = Case.Mode;
        Line.NPCActor = Case.Speaker;
        ANPCSubtitleTriggerBox* Box =
            SpawnExchange({Line}, [](ANPCSubtitleTriggerBox& B) { B.bSaveWhenTrigger = false; });
        Enter();
        ASSERT_EQ(Subtitles->GetSubtitles().Num(), 1);
        const SubtitleData& Queued = Subtitles->GetSubtitles()[0];
        EXPECT_FLOAT_EQ(Queued.Duration, 3.0f);
        UAudioComponent* Audio = Queued.AudioComponent.Get();
        ASSERT_NE(Audio, nullptr);
        EXPECT_EQ(Audio->GetAttachParent(), Case.AttachedTo);
        if (Case.AttachedTo)
        {
            EXPECT_EQ(Audio->GetAttachSocketName(), FName(TEXT("SpeakSocket")));
        }
        else
        {
            EXPECT_EQ(Audio->GetComponentLocation(), BoxAt);
        }
        EXPECT_EQ(Runs.Log().Contains(ANPCSubtitleTriggerBox::NoNPCActorMessage), Case.bNoSpeakerMessage);
        Box->Destroy();
    }
}

TEST_F(SubtitleTriggerBoxes, TheShowBoxShowsItsLineForThePlayerOnly)
{
    struct Case
    {
        const char* Name;
        TFunction<void(AShowSubtitleTriggerBox&)> SetUpBox;
        FString Expected;
    };
    // Recorded before the cases run, so that the "already saved" box finds its identifier taken.
    Game->AddObjectUniqueID(TEXT("Saved_Box"));
    // Expected reads text/priority/weight/duration/kind, followed by " saved" once New_Box is
    // recorded. "sign/2/2/2.0/voiced" is a Gameplay line of weight 2 lasting as long as its 2 s
    // sound.
    const Case Cases[] = {
        {"by default 5 s of Ambient text", [](AShowSubtitleTriggerBox&) {}, TEXT("sign/1/0/5.0/text")},
        {"voiced at the box for the sound's time",
         [this](AShowSubtitleTriggerBox& Box)
         {
             Box.Sound = Sound(2.0f);
             Box.SubtitlePriority = ESubtitlePriority::Gameplay;
             Box.SubtitleWeight = 2;
         },
         TEXT("sign/2/2/2.0/voiced")},
        {"already saved: nothing",
         [](AShowSubtitleTriggerBox& Box)
         {
             Box.bShouldSaveIfTriggered = true;
             Box.UniqueID = TEXT("Saved_Box");
         },
         TEXT("")},
        {"saved on its first showing",
         [](AShowSubtitleTriggerBox& Box)
         {
             Box.bShouldSaveIfTriggered = true;
             Box.UniqueID = TEXT("New_Box");
         },
         TEXT("sign/1/0/5.0/text saved")},
    };
    for (const Case& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Leave();
        Subtitles->ClearAllSubtitles();
        AShowSubtitleTriggerBox* Box =
            SpawnBox<AShowSubtitleTriggerBox>(AShowSubtitleTriggerBox::StaticClass(),
                                              [&](AShowSubtitleTriggerBox& B)
                                              {
                                                  B.SubtitleText = FText::FromString(TEXT("sign"));
                                                  Case.SetUpBox(B);
                                              });
        // The box itself is passed as the entering actor, simply as one that is not the player.
        // The queue has to be checked before Enter, which fills it.
        Box->NotifyActorBeginOverlap(Box);
        EXPECT_TRUE(Subtitles->GetSubtitles().IsEmpty()) << "only the player counts";
        Enter();
        FString Shown;
        for (const SubtitleData& Line : Subtitles->GetSubtitles())
        {
            // With an empty queue the loop does not run and Shown stays empty, which is what the
            // "already saved" case expects. New_Box is recorded by the last case only; a case
            // placed after it would show " saved" too.
            Shown = FString::Printf(TEXT("%s/%d/%d/%.1f/%s%s"), *Line.Text.ToString(),
                                    static_cast<int32>(Line.Priority), Line.Weight, Line.Duration,
                                    Line.AudioComponent.IsValid() ? TEXT("voiced") : TEXT("text"),
                                    Game->HasObjectUniqueID(TEXT("New_Box")) ? TEXT(" saved") : TEXT(""));
        }
        EXPECT_EQ(std::string(*Shown), std::string(*Case.Expected));
        Box->Destroy();
    }
}

TEST_F(SubtitleTriggerBoxes, TheShowBoxTurnsItsCollisionOffWhenAsked)
{
    AShowSubtitleTriggerBox* Box =
        SpawnBox<AShowSubtitleTriggerBox>(AShowSubtitleTriggerBox::StaticClass(),
                                          [](AShowSubtitleTriggerBox& B)
                                          {
                                              B.SubtitleText = FText::FromString(TEXT("once"));
                                              B.bShouldDisableAfterTriggered = true;
                                          });
    Enter();
    Leave();
    // No time passes between the entries, so the first line is still queued. A box that still
    // reacted would make the count 2.
    Enter();
    EXPECT_EQ(Subtitles->GetSubtitles().Num(), 1);
    EXPECT_FALSE(Box->GetCollisionComponent()->GetGenerateOverlapEvents());
}

TEST(SubtitleTriggerBoxesWithoutTheGame, ASavingBoxDoesNothingWithoutTheGamesInstance)
{
    // This fixture provides a world without the production game instance, which is where the other
    // tests look up saved identifiers.
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
    ASSERT_NE(Subtitles, nullptr);
    ACharacterPlayerBase* Player =
        Game.World()->SpawnActor<ACharacterPlayerBase>(Away, FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    // Both boxes stand at BoxAt while the player stays at Away, so they react only to the overlap
    // calls made by hand below.
    AShowSubtitleTriggerBox* Show =
        Game.World()->SpawnActor<AShowSubtitleTriggerBox>(BoxAt, FRotator::ZeroRotator);
    Show->SubtitleText = FText::FromString(TEXT("sign"));
    Show->bShouldSaveIfTriggered = true;
    ANPCSubtitleTriggerBox* Exchange =
        Game.World()->SpawnActor<ANPCSubtitleTriggerBox>(BoxAt, FRotator::ZeroRotator);
    // bSaveWhenTrigger is left at its default. The exchange therefore needs to record its
    // identifier and, unable to do so, must not trigger.
    Exchange->ParamsArray = {Params(TEXT("a"))};
    Show->NotifyActorBeginOverlap(Player);
    Exchange->NotifyActorBeginOverlap(Player);
    EXPECT_TRUE(Subtitles->GetSubtitles().IsEmpty());
    EXPECT_FALSE(Exchange->WasTriggered());
    // The same box then shows its line, so it was the saving that held it back, and the refused
    // attempt did not use it up.
    Show->bShouldSaveIfTriggered = false;
    Show->NotifyActorBeginOverlap(Player);
    EXPECT_EQ(Subtitles->GetSubtitles().Num(), 1) << "a box that does not save needs no game instance";
}
