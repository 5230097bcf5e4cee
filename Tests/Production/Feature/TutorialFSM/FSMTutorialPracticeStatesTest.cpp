// The tutorial's practice states on the tutorial manager's machine, the player sending damage
// results and relevant actions and its state type set by the test: hits evaluated once per
// update (a table of cases of the counting states), entries into a player state, the burning
// buff's frames, qi regeneration on fixed steps and the Cindervane state's restore at its end.
#include "Feature/TutorialFSM/FSMTutorialPracticeStates.h"

#include "Components/TextBlock.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "Templates/Function.h"
#include "TutorialFSMTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Read by the graph's transition conditions, which capture nothing and so need globals. Setting
// GEnter opens the way into Practice, GLeave the way out to Left.
bool GEnter = false;
bool GLeave = false;

// Start -> Practice (once the test lets it in) -> Done through the success transition, Checked
// through a check-state success, Left when the test lets it out.
struct FPracticeGraph
{
    // Configure may be null, in which case the practice node keeps the defaults of its class.
    FPracticeGraph(UClass* PracticeClass, TFunction<void(USMNodeInstance&)> Configure)
        : Builder(TEXT("BP_TutorialPractice"))
    {
        // The machine waits here until GEnter is set, which gives a test time to prepare qi, gauge
        // or state type before the practice state begins.
        const FSMNodeHandle Start = Builder.AddState(TEXT("Start"), Builder.Root());
        Practice = Builder.AddState(TEXT("Practice"), Builder.Root(), PracticeClass);
        const FSMNodeHandle Done = Builder.AddState(TEXT("Done"), Builder.Root());
        const FSMNodeHandle Checked = Builder.AddState(TEXT("Checked"), Builder.Root());
        const FSMNodeHandle Left = Builder.AddState(TEXT("Left"), Builder.Root());
        Builder.Entry(Start);
        if (Configure)
        {
            // Changes the node's template, so it has to happen before the game starts from this
            // builder. Configure is moved away and must not be used after this line.
            Builder.EditTemplate(Practice, MoveTemp(Configure));
        }
        Builder.Condition(Builder.AddTransition(Start, Practice), [](USMInstance&) { return GEnter; });
        // Two separate exits for success: this transition leads practice states to Done, the
        // content transition below leads a check state to Checked. The name of the active state
        // therefore tells which kind of success was seen.
        Builder.AddTransition(Practice, Done, 0, UFSMTutorialSuccess::StaticClass());
        Builder.EditTemplate(
            Builder.AddTransition(Practice, Checked, 1, UFSMTutorialContentTransition::StaticClass()),
            [](USMNodeInstance& Node) {
                // The cast holds because the transition was added with this very class.
                static_cast<UFSMTutorialContentTransition&>(Node).Condition =
                    ETutorialContentCondition::CheckSucceeded;
            });
        Builder.Condition(Builder.AddTransition(Practice, Left, 2), [](USMInstance&) { return GLeave; });
    }

    FSMGeneratedClassBuilder Builder;
    // The tests pass this handle to Node to get the running instance of the practice state.
    FSMNodeHandle Practice;
};

class FSMTutorialPracticeTest : public ::testing::Test
{
protected:
    // The flags are globals and outlive a test. A GEnter left true would let the next machine out
    // of Start before its test has set up the player.
    void SetUp() override
    {
        GEnter = false;
        GLeave = false;
    }
    void TearDown() override
    {
        GEnter = false;
        GLeave = false;
    }

    // Starts the map and lets the player into the practice state.
    void Enter(FPracticeGraph& Graph)
    {
        ASSERT_TRUE(Game.Start(Graph.Builder));
        ASSERT_NE(Game.Player(), nullptr);
        // Set before entry, so the practice state begins with the player in Idle. Tests that need
        // another starting state or an earlier change to the player start the game themselves.
        Game.SetStateType(EFSMPlayerStateType::Idle);
        GEnter = true;
        // One frame is enough to take the transition from Start, which the check below confirms.
        Game.TickFrames(1);
        ASSERT_EQ(ActiveName(), TEXT("Practice"));
    }
    // Gives an empty string while no state is active, so a comparison fails instead of reading a
    // null state.
    FString ActiveName() const
    {
        const USMStateInstance_Base* State = Game.ActiveState();
        return State ? State->GetNodeName() : FString();
    }
    // Reads the text the player would see, not the state's counter. Needs the manager's tutorial
    // widget to exist; a missing goal line or text block gives an empty string.
    FString Score() const
    {
        const UWidgetGoalTutorial* Goal = Game.Manager()->TutorialWidget->TutorialGoal;
        return Goal && Goal->ScoreHitTextBlock ? Goal->ScoreHitTextBlock->GetText().ToString() : FString();
    }

    FTutorialFSMGame Game;
};

// One step of a case: the player's state type, the hits and actions of one frame, then a frame.
struct FStep
{
    // An empty step, {Idle, {}, {}}, still runs a frame: it gives the machine one more update with
    // nothing new sent.
    EFSMPlayerStateType StateType = EFSMPlayerStateType::Idle;
    TArray<EDamageResolve> Hits;
    TArray<EPlayerRelevantAction> Actions;
};

// One row of the table: the node class and its settings, the steps to play, and the count and
// success expected after the last step. Class must derive from UFSMTutorialPractice, because the
// test reads the node through that type.
struct FCountCase
{
    const TCHAR* Name;
    UClass* Class;
    TFunction<void(USMNodeInstance&)> Configure;
    TArray<FStep> Steps;
    int32 ExpectedCount;
    bool bExpectedSuccess;
};

constexpr EFSMPlayerStateType Idle = EFSMPlayerStateType::Idle;
constexpr EFSMPlayerStateType Parrying = EFSMPlayerStateType::Parrying;
constexpr EDamageResolve Hit = EDamageResolve::Hit;
constexpr EDamageResolve Miss = EDamageResolve::Miss;

// Returns a function that runs later, when the graph edits its template, so the count is captured
// by value. It suits any class derived from UFSMTutorialPractice.
TFunction<void(USMNodeInstance&)> Practice(int32 RequireCount)
{
    return [RequireCount](USMNodeInstance& Node)
    { static_cast<UFSMTutorialPractice&>(Node).RequireCount = RequireCount; };
}

// The required state is Parrying and the required action Parry in all cases built here. The action
// is set even when bRelevantAction is false; those cases count hits with no action sent.
TFunction<void(USMNodeInstance&)> StateCount(int32 RequireCount, bool bOnlyOnce, bool bRelevantAction)
{
    return [=](USMNodeInstance& Node)
    {
        auto& Count = static_cast<UFSMTutorialStateCount&>(Node);
        Count.RequireCount = RequireCount;
        Count.RequireStateType = Parrying;
        Count.bIsOnlyOneTime = bOnlyOnce;
        Count.bCheckRelevantAction = bRelevantAction;
        Count.RequireRelevantAction = EPlayerRelevantAction::Parry;
    };
}

// A frame is judged as a whole, and its last result decides: {Hit, Miss} gives 0 and {Miss, Hit}
// gives 1, so those two steps end at 1. Two hits in one frame also give 1. With bOnlyOnce, three
// parrying frames with a hit count 1, and a frame in Idle between two of them makes it 2. A
// required count of 0 still needs a hit to succeed, and the counter stays at 0.
const FCountCase CountCases[] = {
    {TEXT("TwoHitsInOneFrameCountOnce"),
     UFSMTutorialPractice::StaticClass(),
     Practice(5),
     {{Idle, {Hit, Hit}, {}}},
     1,
     false},
    {TEXT("AMissMarksNothing"),
     UFSMTutorialPractice::StaticClass(),
     Practice(5),
     {{Idle, {Miss}, {}}},
     0,
     false},
    {TEXT("AMissAfterAHitOfTheFrameCancelsIt"),
     UFSMTutorialPractice::StaticClass(),
     Practice(5),
     {{Idle, {Hit, Miss}, {}}, {Idle, {Miss, Hit}, {}}},
     1,
     false},
    {TEXT("HitsOfSeparateFramesCountEach"),
     UFSMTutorialPractice::StaticClass(),
     Practice(2),
     {{Idle, {Hit}, {}}, {Idle, {}, {}}, {Idle, {Hit}, {}}, {Idle, {}, {}}},
     2,
     true},
    {TEXT("OnlyOnceCountsOnePerStayInTheState"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, true, false),
     {{Idle, {}, {}}, {Parrying, {Hit}, {}}, {Parrying, {Hit}, {}}, {Parrying, {Hit}, {}}},
     1,
     false},
    {TEXT("OnlyOnceCountsAgainAfterLeavingTheState"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, true, false),
     {{Idle, {}, {}}, {Parrying, {Hit}, {}}, {Idle, {}, {}}, {Parrying, {Hit}, {}}},
     2,
     false},
    {TEXT("OnlyOnceWaitsForAnEntryWhenThePracticeBeginsInTheState"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, true, false),
     {{Parrying, {Hit}, {}}, {Parrying, {Hit}, {}}},
     0,
     false},
    {TEXT("AHitOutsideTheRequiredStateDoesNotCount"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, false, false),
     {{Idle, {Hit}, {}}, {Idle, {}, {}}},
     0,
     false},
    {TEXT("TheRelevantActionIsNeeded"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, false, true),
     {{Parrying, {Hit}, {}},
      {Parrying, {}, {}},
      {Parrying, {Hit}, {EPlayerRelevantAction::Parry}},
      {Parrying, {}, {}}},
     1,
     false},
    {TEXT("AnotherRelevantActionDoesNotCount"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, false, true),
     {{Parrying, {Hit}, {EPlayerRelevantAction::Block}}, {Parrying, {}, {}}},
     0,
     false},
    {TEXT("TheRelevantActionIsForgottenOnLeavingTheState"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(5, false, true),
     {{Parrying, {}, {EPlayerRelevantAction::Parry}},
      {Idle, {}, {}},
      {Parrying, {Hit}, {}},
      {Parrying, {}, {}}},
     0,
     false},
    {TEXT("RequireCountZeroSucceedsOnTheFirstEvaluatedHit"),
     UFSMTutorialStateCount::StaticClass(),
     StateCount(0, false, false),
     {{Idle, {Hit}, {}}, {Idle, {}, {}}},
     0,
     true},
    {TEXT("TheSkillComboCountsInItsRequiredState"),
     UFSMTutorialSkillAttackCombo::StaticClass(),
     [](USMNodeInstance& Node)
     {
         // The hit while Parrying counts and the one in Idle does not, hence 1 of the 5 required.
         auto& Combo = static_cast<UFSMTutorialSkillAttackCombo&>(Node);
         Combo.RequireCount = 5;
         Combo.RequireStateType = Parrying;
     },
     {{Parrying, {Hit}, {}}, {Idle, {Hit}, {}}, {Idle, {}, {}}},
     1,
     false},
};
} // namespace

TEST_F(FSMTutorialPracticeTest, HitsCountOncePerUpdateWhenTheirConditionHolds)
{
    for (const FCountCase& Case : CountCases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case runs in a game of its own, so counts, player state and machine start afresh;
        // the fixture's Game stays unused here.
        FTutorialFSMGame CaseGame;
        // The case before left the flag true. It must be false again before the game starts, or
        // the machine could enter Practice before the player is set to Idle.
        GEnter = false;
        FPracticeGraph Graph(Case.Class, Case.Configure);
        ASSERT_TRUE(CaseGame.Start(Graph.Builder));
        CaseGame.SetStateType(Idle);
        GEnter = true;
        CaseGame.TickFrames(1);
        auto* State = CaseGame.Node<UFSMTutorialPractice>(Graph.Practice);
        ASSERT_NE(State, nullptr);
        // Makes sure the steps are played against the practice state and not while the machine
        // still waits in Start.
        ASSERT_EQ(CaseGame.ActiveState(), State);
        for (const FStep& Step : Case.Steps)
        {
            // The state type comes first, then the actions, then the hits, and one frame evaluates
            // them together. Hits sent with a frame between them would count as separate frames.
            CaseGame.SetStateType(Step.StateType);
            for (const EPlayerRelevantAction Action : Step.Actions)
            {
                CaseGame.Action(Action);
            }
            for (const EDamageResolve Resolve : Step.Hits)
            {
                CaseGame.Hit(Resolve);
            }
            CaseGame.TickFrames(1);
        }
        EXPECT_EQ(State->CurrentCount, Case.ExpectedCount);
        EXPECT_EQ(State->bIsSuccess, Case.bExpectedSuccess);
        // The machine must have left the state exactly when success is expected, so an early exit
        // fails as much as a missing one.
        EXPECT_EQ(CaseGame.ActiveState() != State, Case.bExpectedSuccess) << "the success transition";
    }
}

TEST_F(FSMTutorialPracticeTest, TheGoalLineShowsTheScoreAndHidesAtTheEnd)
{
    FPracticeGraph Graph(UFSMTutorialPractice::StaticClass(), Practice(3));
    Enter(Graph);
    // Fetched once and kept: the same widget is checked again after the state has ended.
    UWidgetGoalTutorial* Goal = Game.Manager()->TutorialWidget->TutorialGoal;
    ASSERT_NE(Goal, nullptr);
    EXPECT_EQ(Goal->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Score(), TEXT("0/3"));
    Game.Hit(Hit);
    Game.TickFrames(1);
    EXPECT_EQ(Score(), TEXT("1/3"));
    // Leaves at 1 of 3, so the goal line has to hide at any end of the state, not only on success.
    GLeave = true;
    Game.TickFrames(1);
    EXPECT_EQ(ActiveName(), TEXT("Left"));
    EXPECT_EQ(Goal->GetVisibility(), ESlateVisibility::Collapsed);
    // A hit sent after the end must not reach the state: the count stays at 1.
    Game.Hit(Hit);
    Game.TickFrames(1);
    EXPECT_EQ(Game.Node<UFSMTutorialPractice>(Graph.Practice)->CurrentCount, 1) << "unbound at the end";
}

TEST_F(FSMTutorialPracticeTest, TheCheckStateCountsEntriesAndLeavesThroughTheContentTransition)
{
    FPracticeGraph Graph(UFSMTutorialCheckPlayerState::StaticClass(),
                         [](USMNodeInstance& Node)
                         {
                             auto& Check = static_cast<UFSMTutorialCheckPlayerState&>(Node);
                             Check.State = Idle;
                             // Two entries are needed, so a single one must not be enough to
                             // leave.
                             Check.ExpectCount = 2;
                         });
    Enter(Graph);
    auto* Check = Game.Node<UFSMTutorialCheckPlayerState>(Graph.Practice);
    ASSERT_NE(Check, nullptr);
    // Enter has put the player in Idle, the very state looked for. Two frames in it must still
    // count nothing.
    Game.TickFrames(2);
    EXPECT_EQ(Check->CurrentCount, 0) << "Idle at the start is no entry";
    for (int32 Entry = 0; Entry < 2; ++Entry)
    {
        // Each change gets its own frame so that the state can see it. One round, Parrying and
        // back to Idle, is one entry; two rounds make 2.
        Game.SetStateType(Parrying);
        Game.TickFrames(1);
        Game.SetStateType(Idle);
        Game.TickFrames(1);
    }
    EXPECT_EQ(Check->CurrentCount, 2);
    EXPECT_TRUE(Check->IsSuccess());
    // The success is already set; this frame lets the transition to Checked read it.
    Game.TickFrames(1);
    EXPECT_EQ(ActiveName(), TEXT("Checked")) << "the success transition reads practice states only";
}

TEST_F(FSMTutorialPracticeTest, TheCheckStateCountsAStateThePlayerIsAlreadyIn)
{
    FPracticeGraph Graph(UFSMTutorialCheckPlayerState::StaticClass(),
                         [](USMNodeInstance& Node)
                         {
                             auto& Check = static_cast<UFSMTutorialCheckPlayerState&>(Node);
                             Check.State = Parrying;
                             Check.ExpectCount = 1;
                         });
    ASSERT_TRUE(Game.Start(Graph.Builder));
    // Set before GEnter, so the player is already Parrying when the check begins. Enter would have
    // put the player in Idle first.
    Game.SetStateType(Parrying);
    GEnter = true;
    // Parrying lasts for all three frames but counts once: 1 meets the expected count, and the
    // machine moves on within the same frames.
    Game.TickFrames(3);
    EXPECT_EQ(Game.Node<UFSMTutorialCheckPlayerState>(Graph.Practice)->CurrentCount, 1);
    EXPECT_EQ(ActiveName(), TEXT("Checked"));
}

TEST_F(FSMTutorialPracticeTest, TheBurningStateSucceedsOnTheFirstFrameOfTheBuff)
{
    // No configuration: the class defaults are what is under test.
    FPracticeGraph Graph(UFSMTutorialActivateBurningState::StaticClass(), nullptr);
    Enter(Graph);
    auto* Burning = Game.Node<UFSMTutorialActivateBurningState>(Graph.Practice);
    // The maximum is set first so that the value of 100 on the next line fills the gauge. A full
    // gauge and a hit together must still not count, since only the buff does.
    Game.Player()->IgniteGauge.MaxValue = 100.0f;
    Game.Player()->SetIgniteValue(100.0f, EIgniteEvent::System);
    Game.Hit(Hit);
    Game.TickFrames(2);
    EXPECT_EQ(Burning->CurrentCount, 0) << "hits never count";
    EXPECT_EQ(ActiveName(), TEXT("Practice"));
    // From here the buff is active: the count goes to 1 and the machine reaches Done within two
    // frames.
    Game.Player()->ActivateBurningBuff(1.0f);
    Game.TickFrames(2);
    EXPECT_EQ(Burning->CurrentCount, 1);
    EXPECT_EQ(ActiveName(), TEXT("Done"));
}

TEST_F(FSMTutorialPracticeTest, TheGuardSkillRegeneratesOneQiPerPeriodAfterAFullPeriod)
{
    FPracticeGraph Graph(UFSMTutorialGuardSkill::StaticClass(),
                         [](USMNodeInstance& Node)
                         {
                             auto& Guard = static_cast<UFSMTutorialGuardSkill&>(Node);
                             Guard.RequireCount = 5;
                             // One qi per second, the period that the waits below are measured
                             // against.
                             Guard.RegenerateQiDuration = 1.0f;
                         });
    ASSERT_TRUE(Game.Start(Graph.Builder));
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    Player->SetMaxQi(5, true);
    // Emptied before entry, so that the 5 read after the first frame can only come from the state.
    Player->SetQiValue(0);
    GEnter = true;
    Game.TickFrames(1);
    EXPECT_EQ(Player->GetQiValue(), 5) << "the state begins with full qi";
    // Half a second at full qi must not count towards the period. If it did, the 0.9 after the
    // drop to 2 would make 1.4 seconds and a point would already have come.
    Game.Tick(0.5);
    Player->SetQiValue(2);
    Game.Tick(0.9);
    EXPECT_EQ(Player->GetQiValue(), 2);
    // 0.9 + 0.2 = 1.1 seconds below the maximum, so one period is over: 2 becomes 3. Another
    // second brings the total to 2.1 and the qi to 4.
    Game.Tick(0.2);
    EXPECT_EQ(Player->GetQiValue(), 3);
    Game.Tick(1.0);
    EXPECT_EQ(Player->GetQiValue(), 4);
}

TEST_F(FSMTutorialPracticeTest, FreePracticeRegeneratesAtOnceOnItsFirstVisitAndTimesItsRun)
{
    FPracticeGraph Graph(UFSMTutorialFreeAttackDefense::StaticClass(), [](USMNodeInstance& Node)
                         { static_cast<UFSMTutorialFreeAttackDefense&>(Node).bResetPlayerQitoMax = true; });
    ASSERT_TRUE(Game.Start(Graph.Builder));
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    Player->SetMaxQi(5, true);
    Player->SetQiValue(0);
    // A topic has to be loaded for the progressions checked at the end to carry its name. The
    // manager's own timer is stopped so that it does not run alongside the state.
    Game.Manager()->LoadTutorial(FName(TEXT("Guard")));
    Game.Manager()->StopTutorialTimer();
    GEnter = true;
    Game.TickFrames(1);
    EXPECT_EQ(Player->GetQiValue(), 5) << "qi reset to its maximum";
    // Below the maximum for the first time: 3 becomes 4 on the very next frame, where the guard
    // skill would wait a whole period.
    Player->SetQiValue(3);
    Game.TickFrames(1);
    EXPECT_EQ(Player->GetQiValue(), 4) << "the first point comes on the first frame below the maximum";
    // After that first point the period applies: nothing after 0.9 seconds, the next point by 1.1,
    // which brings the qi to 5.
    Game.Tick(0.9);
    EXPECT_EQ(Player->GetQiValue(), 4);
    Game.Tick(0.2);
    EXPECT_EQ(Player->GetQiValue(), 5);
    // Lengthens the run to 0.9 + 0.2 + 1.0 = 2.1 seconds plus a few frames, which the second
    // progression gives as 2.
    Game.Tick(1.0);
    GLeave = true;
    Game.TickFrames(1);
    const TArray<FString> Expected = {TEXT("1:T_Guard:-1"), TEXT("2:T_Guard:2")};
    // On failure the message joins all progressions, so an extra or missing one can be read at
    // once.
    EXPECT_EQ(Game.Progressions(), Expected) << *FString::Join(Game.Progressions(), TEXT(", "));
}

TEST_F(FSMTutorialPracticeTest, TheCindervaneStateLeftWithoutSuccessRestoresThePlayer)
{
    // The practice settings fit here too. Five required hits, none of which are sent, keep the
    // state from succeeding.
    FPracticeGraph Graph(UFSMTutorialCindervaneBuff::StaticClass(), Practice(5));
    ASSERT_TRUE(Game.Start(Graph.Builder));
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    // Remembered before entry, because the state swaps the character configuration and has to
    // bring this one back.
    const FName Original = Player->GetCharacterConfigID();
    Player->IgniteGauge.MaxValue = 100.0f;
    GEnter = true;
    Game.TickFrames(2);
    ASSERT_EQ(ActiveName(), TEXT("Practice"));
    EXPECT_EQ(Player->GetCharacterConfigID(), FName(TEXT("S-C01_BurningState")));
    EXPECT_TRUE(Player->IsBurningBuffActive());
    // Compared with the maximum as it is now, after the swap, and only as a lower bound: at least
    // 30 percent of the gauge.
    EXPECT_GE(Player->GetIgniteGaugeRawValue(), Player->GetIgniteGaugeMaxValue() * 0.3f);
    // Ends the buff from outside. The state has to notice within one frame and turn it on again.
    Player->DeactivateBurningBuff();
    Game.TickFrames(1);
    EXPECT_TRUE(Player->IsBurningBuffActive()) << "kept active";
    // Leaves with no success, the case in which the configuration has to return to the original
    // and the gauge to 0.
    GLeave = true;
    Game.TickFrames(1);
    EXPECT_EQ(ActiveName(), TEXT("Left"));
    EXPECT_EQ(Player->GetCharacterConfigID(), Original);
    EXPECT_EQ(Player->GetIgniteGaugeRawValue(), 0.0f);
}
