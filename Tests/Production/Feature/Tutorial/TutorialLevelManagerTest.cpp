// The tutorial level's manager on the level test map: a script that records the streaming lists
// it is given, two topics in a table, analytics read back from the plug-in's store, and the run
// timer on the engine loop's clock.
#include "Feature/Tutorial/TutorialLevelManager.h"

#include "../Level/LevelTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Data/DataTable.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "GameAnalytics.h"
#include "GameFramework/PlayerStart.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// A name of its own lets the fixture register a changed copy without replacing the shared main
// map.
constexpr const TCHAR* TutorialMap = TEXT("/Game/Maps/TutorialManagerTest");
// One log shared by the HUD, the manager and the tests, so the order of calls across them can be
// compared as a single list. It outlives each test, which is why SetUp and TearDown both reset it.
TArray<FString> GLog;

// Turns an entry into one comparable line: a load of sub-level A after half a second with garbage
// collection gives "Load /Game/Maps/LevelTest_SubA 0.5 gc". An entry without a level leaves its
// name blank, which shows as two spaces, as in "Unload  0.5 gc".
FString Describe(const FLevelToLoad& Entry)
{
    return FString::Printf(TEXT("%s %s %.1f %s"),
                           Entry.LoadOperation == ELevelLoadOperation::Load ? TEXT("Load") : TEXT("Unload"),
                           *LevelLoad::GetPackageName(Entry.LevelToLoad), Entry.DelayLoadUnLoad,
                           Entry.bCollectGarbage ? TEXT("gc") : TEXT("keep"));
}
} // namespace

// The HUD of the test: a fade border and a fade-out of a quarter second.
class UTestTutorialMain : public UWidgetTutorialMain
{
    DECLARE_CLASS(UTestTutorialMain, UWidgetTutorialMain)
public:
    void OnWidgetLayoutUpdate_Implementation() override { GLog.Add(TEXT("LayoutUpdate")); }

protected:
    // The border and the animation carry the names of the widget members FadeBorder and
    // FadeOutAnimation, through which the tests read them. Nothing here sets those members
    // directly, so keep the names in step.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("FadeBorder")));
        UWidgetAnimation* Fade = NewObject<UWidgetAnimation>(this, FName(TEXT("FadeOutAnimation")));
        // Shorter than the 0.3 s that the load-success test advances, so one step is enough to
        // finish the fade.
        Fade->EndTime = 0.25f;
        Animations.Add(Fade);
    }
};
IMPLEMENT_CLASS(UTestTutorialMain, "/Script/ProductionTests") {}

// The level script of the test map: the manager, recording the streaming lists and events.
class ATestTutorialManager : public ATutorialLevelManager
{
    DECLARE_CLASS(ATestTutorialManager, ATutorialLevelManager)
public:
    // Both constructors set the template, so the test HUD is used whichever of them builds the
    // manager.
    ATestTutorialManager() { TutorialWidgetTemplate = UTestTutorialMain::StaticClass(); }
    explicit ATestTutorialManager(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        TutorialWidgetTemplate = UTestTutorialMain::StaticClass();
    }
    // Records the request and streams nothing, as the base is not called. No sub-level arrives by
    // this path, so a test that needs a finished load reports it itself.
    void OnLoadLevels(const TArray<FLevelToLoad>& LevelToLoads, ACharacterPlayerBase* Player,
                      bool bIsDisableInput) override
    {
        for (const FLevelToLoad& Entry : LevelToLoads)
        {
            // The suffix " locked" appears just when input is to be disabled. Expected lines
            // without it therefore also check that the switch left input enabled.
            GLog.Add(Describe(Entry) + (Player ? TEXT(" player") : TEXT(" none")) +
                     (bIsDisableInput ? TEXT(" locked") : TEXT("")));
        }
    }
    void RecordStart(FName ID) { GLog.Add(TEXT("Start ") + ID.ToString()); }
    void RecordFadeOut() { GLog.Add(TEXT("FadeOutSuccess")); }
    // The state is logged by its number, so TutorialPractice reads "State 2"; renumbering the enum
    // would change the expected text.
    void RecordState(ETutorialState State) { GLog.Add(FString::Printf(TEXT("State %d"), int32(State))); }
};
IMPLEMENT_CLASS(ATestTutorialManager, "/Script/ProductionTests")
{
    // Dynamic delegates call reflected functions, so each handler that the tests pass to
    // AddDynamic is registered here with its parameter names. A new handler needs its own entry.
    REFLECT_FUNCTION(Class, RecordStart, {"ID"});
    REFLECT_FUNCTION(Class, RecordFadeOut, {});
    REFLECT_FUNCTION(Class, RecordState, {"State"});
}

namespace
{
class TutorialLevelManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLog.Reset();
        // The analytics state is static and outlasts a run, so it is cleared on both sides of a
        // test; otherwise progressions of one test could be counted in the next.
        UGameAnalytics::Reset();
        LevelTestMaps::Register();
        const FMapDescription* Main = FMapRegistry::Get().Find(LevelTestMaps::Main);
        ASSERT_NE(Main, nullptr);
        // A copy, so the changes below leave the registered main map as it was. The copy must be
        // registered before Runs.Start, which opens the map by its name.
        FMapDescription Map = *Main;
        Map.PackageName = TutorialMap;
        Map.LevelScriptClass = ATestTutorialManager::StaticClass();
        // The load-success tests expect the player at exactly this place, facing 90 degrees. Both
        // values are far from the defaults, so they cannot match by chance.
        Map.Actors[0].Transform = FTransform(FRotator(0.0, 90.0, 0.0), FVector(300.0, 40.0, 0.0));
        FMapRegistry::Get().Register(Map);
        ASSERT_TRUE(Runs.Start(nullptr, TutorialMap));
        Manager = Cast<ATestTutorialManager>(Runs.World()->GetLevelScriptActor());
        ASSERT_NE(Manager, nullptr);
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(TutorialDescription::StaticStruct());
        // Each topic has its own sub-level and analytics ID, so a log line or a progression tells
        // which of the two it came from.
        Table->AddRow(FName(TEXT("Guard")), Topic(LevelTestMaps::SubA, TEXT("T_Guard")));
        Table->AddRow(FName(TEXT("Dodge")), Topic(LevelTestMaps::SubB, TEXT("T_Dodge")));
        Manager->TutorialDataTable = Table;
        // Bound after the run has started, so these handlers see nothing from BeginPlay. The log
        // is not reset again here: one test expects it to be empty without a reset of its own, so
        // start-up must add no lines.
        Manager->OnEventStartTutorial.AddDynamic(Manager, &ATestTutorialManager::RecordStart);
        Manager->OnLevelFadeOutSuccess.AddDynamic(Manager, &ATestTutorialManager::RecordFadeOut);
    }
    void TearDown() override
    {
        // The run stops before the resets, so anything it records while ending is cleared too.
        Runs.Stop();
        UGameAnalytics::Reset();
        GLog.Reset();
    }

    static TutorialDescription Topic(const TCHAR* SubLevel, const TCHAR* AnalyticsID)
    {
        TutorialDescription Row;
        Row.SubLevelRef = LevelRef(SubLevel);
        Row.AnalyticsID = AnalyticsID;
        return Row;
    }

    // The progression events of the analytics store: "status:id:score".
    TArray<FString> Progressions()
    {
        FString Text;
        Runs.FileSystem().LoadFileToString(Text, UGameAnalytics::GetEventStorePath());
        TArray<FString> Lines;
        // The store holds one JSON object per line. Empty lines are culled because json::parse
        // throws on empty text.
        Text.ParseIntoArrayLines(Lines, true);
        TArray<FString> Out;
        for (const FString& Line : Lines)
        {
            const nlohmann::json Event = nlohmann::json::parse(Line.ToStdString());
            // Events without a status are skipped, so other kinds of analytics event do not
            // disturb the expected lists.
            if (Event.contains("status"))
            {
                // A missing score becomes -1, which keeps it apart from a real score of 0. A run
                // of Guard that scored one second reads "3:T_Guard:1".
                Out.Add(FString::Printf(TEXT("%d:%s:%d"), Event["status"].get<int>(),
                                        *FString(Event["progression02"].get<std::string>().c_str()),
                                        Event.contains("score") ? Event["score"].get<int>() : -1));
            }
        }
        return Out;
    }

    // The whole span is passed as one tick, not split into frames.
    void Advance(double Seconds) { Runs.GetLoop().Tick(Seconds); }

    FGameRuns Runs;
    ATestTutorialManager* Manager = nullptr;
    UDataTable* Table = nullptr;
};
} // namespace

TEST_F(TutorialLevelManagerTest, BeginPlayShowsTheHudAndStartsInNoState)
{
    ASSERT_NE(Manager->TutorialWidget, nullptr);
    EXPECT_TRUE(Manager->TutorialWidget->IsInViewport());
    ASSERT_NE(Manager->StateMachineComp, nullptr);
    EXPECT_EQ(Manager->StateMachineComp->GetFName(), FName(TEXT("StateMachine")));
    EXPECT_EQ(Manager->GetLastTutorialState(), ETutorialState::None);
    EXPECT_FALSE(Manager->IsShowingTutorialMenu());
    EXPECT_FALSE(Manager->IsShowTutorialDetailWidget());
    EXPECT_FALSE(Manager->bEnableSaveAndLoadLevelSaveData);
}

TEST_F(TutorialLevelManagerTest, ASwitchUnloadsTheOldTopicThenLoadsTheNewOne)
{
    Manager->LoadTutorial(FName(TEXT("Guard")));
    Manager->LoadTutorial(FName(TEXT("Dodge")));
    // The first switch has no old topic but still sends an unload with a blank level, hence the
    // double space. Unload comes before load in each switch, and the second unload names the
    // sub-level of the first topic.
    const TArray<FString> Expected = {
        TEXT("LayoutUpdate"),
        TEXT("Unload  0.5 gc player"),
        TEXT("Load /Game/Maps/LevelTest_SubA 0.5 gc player"),
        TEXT("LayoutUpdate"),
        TEXT("Unload /Game/Maps/LevelTest_SubA 0.5 gc player"),
        TEXT("Load /Game/Maps/LevelTest_SubB 0.5 gc player"),
    };
    EXPECT_EQ(GLog, Expected);
    EXPECT_EQ(Manager->GetCurrentTutorialID(), FName(TEXT("Dodge")));
    EXPECT_EQ(Manager->CurrentTutorialData.AnalyticsID, TEXT("T_Dodge"));
    // Still loading, because the recording override never reports success; the fade border
    // therefore stays up at full opacity.
    EXPECT_TRUE(Manager->IsLoadingTutorial());
    ASSERT_NE(Manager->TutorialWidget->FadeBorder, nullptr);
    EXPECT_TRUE(Manager->TutorialWidget->FadeBorder->IsVisible());
    EXPECT_EQ(Manager->TutorialWidget->FadeBorder->GetRenderOpacity(), 1.0f);
}

// After a switch to a row that is not in the table, the topic data is blank while the ID still
// names the last topic found. Code that reads both must expect them to differ.
TEST_F(TutorialLevelManagerTest, AnUnknownTopicUnloadsLoadsNothingAndKeepsTheId)
{
    Manager->LoadTutorial(FName(TEXT("Guard")));
    GLog.Reset();
    Manager->LoadTutorial(FName(TEXT("Missing")));
    const TArray<FString> Expected = {
        TEXT("LayoutUpdate"),
        TEXT("Unload /Game/Maps/LevelTest_SubA 0.5 gc player"),
        TEXT("Load  0.5 gc player"),
    };
    EXPECT_EQ(GLog, Expected);
    EXPECT_EQ(Manager->GetCurrentTutorialID(), FName(TEXT("Guard")));
    EXPECT_TRUE(Manager->CurrentTutorialData.AnalyticsID.IsEmpty());
}

TEST_F(TutorialLevelManagerTest, ASwitchDuringARunFailsItWithTheOldTopicAndWholeSeconds)
{
    Manager->LoadTutorial(FName(TEXT("Guard")));
    EXPECT_TRUE(Manager->IsTutorialTimerRunning());
    EXPECT_TRUE(Progressions().IsEmpty()) << "the first switch starts the timer silently";
    // 1.6 s is chosen to tell truncation from rounding: the score below is 1, where rounding would
    // give 2.
    Advance(1.6);
    Manager->LoadTutorial(FName(TEXT("Dodge")));
    EXPECT_FALSE(Manager->IsTutorialTimerRunning());
    // The progression carries the ID of Guard although Dodge is the current topic by now, so the
    // run is reported with the data from before the switch.
    const TArray<FString> Expected = {TEXT("3:T_Guard:1")};
    EXPECT_EQ(Progressions(), Expected);
}

// Each run is cut to whole seconds before it is added: 1.6 s twice gives 1 + 1 = 2. Adding first
// would give 3.2 s, or 3 after the cut.
TEST_F(TutorialLevelManagerTest, RunsAddWholeSecondsToTheTotal)
{
    for (int32 Run = 0; Run < 2; ++Run)
    {
        Manager->StartTutorialTimer();
        Advance(1.6);
        Manager->StopTutorialTimer();
    }
    EXPECT_EQ(Manager->GetTotalTutorialTime(), 2.0f);
    EXPECT_FALSE(Manager->IsTutorialTimerRunning());
}

TEST_F(TutorialLevelManagerTest, LoadSuccessPlacesThePlayerAndFadesOut)
{
    ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Runs.World(), 0));
    ASSERT_NE(Player, nullptr);
    Manager->LoadTutorial(FName(TEXT("Guard")));
    GLog.Reset();
    // Moved away first, so that the position checked below can only come from the placement.
    Player->SetActorLocation(FVector(-500.0, 0.0, 0.0));
    // Stands in for the end of streaming, which the recording manager does not perform.
    Manager->OnLoadSuccessDelegate.Broadcast();
    EXPECT_EQ(Player->GetActorLocation(), FVector(300.0, 40.0, 0.0));
    // Compared with a tolerance, as a yaw can pick up a small error when it is converted between
    // rotation forms.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3);
    EXPECT_TRUE(Manager->TutorialWidget->IsAnimationPlaying(Manager->TutorialWidget->FadeOutAnimation));
    // Past the 0.25 s fade, so its end is reached in this tick. The log then shows the start event
    // before the fade's success, and loading is over.
    Advance(0.3);
    const TArray<FString> Expected = {TEXT("Start Guard"), TEXT("FadeOutSuccess")};
    EXPECT_EQ(GLog, Expected);
    EXPECT_FALSE(Manager->IsLoadingTutorial());
}

TEST_F(TutorialLevelManagerTest, LoadSuccessWithoutATopicPlacesThePlayerOnly)
{
    ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Runs.World(), 0));
    ASSERT_NE(Player, nullptr);
    Player->SetActorLocation(FVector(-500.0, 0.0, 0.0));
    // Called directly with no topic ever loaded. The player is still placed, but neither the start
    // event nor the fade follows.
    Manager->OnTutorialLoadSuccess();
    EXPECT_EQ(Player->GetActorLocation(), FVector(300.0, 40.0, 0.0));
    EXPECT_TRUE(GLog.IsEmpty());
    EXPECT_FALSE(Manager->TutorialWidget->IsAnimationPlaying(Manager->TutorialWidget->FadeOutAnimation));
}

TEST_F(TutorialLevelManagerTest, EveryStateIsBroadcastEvenUnchanged)
{
    // Bound in this test alone, so the logs of the others hold no state lines.
    Manager->OnStateUpdate.AddDynamic(Manager, &ATestTutorialManager::RecordState);
    Manager->SetLastTutorialState(ETutorialState::TutorialPractice);
    // The same value again on purpose: listeners are called on every set, so they must cope with a
    // state that has not changed.
    Manager->SetLastTutorialState(ETutorialState::TutorialPractice);
    EXPECT_EQ(Manager->GetLastTutorialState(), ETutorialState::TutorialPractice);
    const TArray<FString> Expected = {TEXT("State 2"), TEXT("State 2")};
    EXPECT_EQ(GLog, Expected);
}
