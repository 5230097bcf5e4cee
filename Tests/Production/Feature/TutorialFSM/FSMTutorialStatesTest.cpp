// The tutorial's flow states on the tutorial manager's machine: a sequencer walking two topics
// through the loading gate, the description, a practice and the success display (the states
// published in order, the topics loaded, the analytics of each run and of the level), the
// sequencer's restart and empty list, the description's end, and the timed wait.
#include "Feature/TutorialFSM/FSMTutorialStates.h"

#include "Component/SMStateMachineComponent.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "Feature/TutorialFSM/FSMTutorialPracticeStates.h"
#include "TutorialFSMTestSupport.h"

#include <gtest/gtest.h>

namespace
{
FName Id(const TCHAR* Name)
{
    return FName(Name);
}

// The condition is written to the transition's template, so the machine built later starts with
// it. The static_cast is unchecked and holds because the line above it adds the transition with
// this very class; changing one without the other breaks the cast.
void AddContentTransition(FSMGeneratedClassBuilder& Builder, FSMNodeHandle From, FSMNodeHandle To,
                          ETutorialContentCondition Condition)
{
    Builder.EditTemplate(Builder.AddTransition(From, To, 0, UFSMTutorialContentTransition::StaticClass()),
                         [Condition](USMNodeInstance& Node)
                         { static_cast<UFSMTutorialContentTransition&>(Node).Condition = Condition; });
}

// The topic sits on the transition, not on the description state, which lets one description
// branch to a different practice per topic. Topic is captured as a bare pointer and must outlive
// the builder's use of the lambda; the callers here pass string literals.
void AddDetailEnd(FSMGeneratedClassBuilder& Builder, FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Topic)
{
    Builder.EditTemplate(Builder.AddTransition(From, To, 0, UFSMTutorialDetailEnd::StaticClass()),
                         [Topic](USMNodeInstance& Node)
                         { static_cast<UFSMTutorialDetailEnd&>(Node).TutorialID = FName(Topic); });
}

// Sequencer -> loading gate -> description -> one practice per topic -> success -> sequencer;
// the finished list leads to Done.
struct FTopicWalkGraph
{
    // Topics may be empty; the sequencer then takes the way to Done on its first entry. The
    // handles are assigned in the body because they come from Builder, which the initializer list
    // has made by then.
    explicit FTopicWalkGraph(TArray<FName> Topics) : Builder(TEXT("BP_TutorialWalk"))
    {
        Sequencer =
            Builder.AddState(TEXT("Sequencer"), Builder.Root(), UFSMTutorialCheckSequencer::StaticClass());
        Gate = Builder.AddState(TEXT("Gate"), Builder.Root(), UFSMTutorialWaitLoadingScene::StaticClass());
        Detail = Builder.AddState(TEXT("Detail"), Builder.Root(), UFSMTutorialDetail::StaticClass());
        PracticeGuard =
            Builder.AddState(TEXT("PracticeGuard"), Builder.Root(), UFSMTutorialPractice::StaticClass());
        PracticeDodge =
            Builder.AddState(TEXT("PracticeDodge"), Builder.Root(), UFSMTutorialPractice::StaticClass());
        Success = Builder.AddState(TEXT("Success"), Builder.Root(), UFSMTutorialWidgetSuccess::StaticClass());
        Done = Builder.AddState(TEXT("Done"), Builder.Root());
        Builder.Entry(Sequencer);
        Builder.EditTemplate(Sequencer, [Topics](USMNodeInstance& Node)
                             { static_cast<UFSMTutorialCheckSequencer&>(Node).TutorialID = Topics; });
        // One required hit per practice matches the single hit that PlayTopic lands. With
        // RequireCount at 2 the walk would stay in the practice and PlayTopic would give up
        // waiting for the success state.
        for (const FSMNodeHandle Practice : {PracticeGuard, PracticeDodge})
        {
            Builder.EditTemplate(Practice, [](USMNodeInstance& Node)
                                 { static_cast<UFSMTutorialPractice&>(Node).RequireCount = 1; });
            Builder.AddTransition(Practice, Success, 0, UFSMTutorialSuccess::StaticClass());
        }
        // Two ways leave the sequencer: to the gate when it has handed out a topic, to Done when
        // the list is used up. The graph does not rank them, so it counts on the two conditions
        // not holding together.
        AddContentTransition(Builder, Sequencer, Gate, ETutorialContentCondition::SequencerRan);
        AddContentTransition(Builder, Sequencer, Done, ETutorialContentCondition::SequencerFinished);
        Builder.AddTransition(Gate, Detail, 0, UFSMTutorialIsLoadingSceneEnd::StaticClass());
        // Each topic needs its own line here. A list entry other than Guard or Dodge would reach
        // the description and find no transition out of it.
        AddDetailEnd(Builder, Detail, PracticeGuard, TEXT("Guard"));
        AddDetailEnd(Builder, Detail, PracticeDodge, TEXT("Dodge"));
        AddContentTransition(Builder, Success, Sequencer, ETutorialContentCondition::SuccessAnimationEnded);
    }

    // The handles belong to this builder's machine; a test passes them to Game.Node to reach the
    // running instances.
    FSMGeneratedClassBuilder Builder;
    FSMNodeHandle Sequencer, Gate, Detail, PracticeGuard, PracticeDodge, Success, Done;
};

// GoogleTest makes a new fixture for each test, so Game's constructor empties the log and the
// analytics before the test body, and its destructor stops the map afterwards.
class FSMTutorialFlowTest : public ::testing::Test
{
protected:
    // Ticks until the active state is of class T (at most MaxFrames); false when it never was.
    template <class T> bool TickUntil(int32 MaxFrames = 120)
    {
        // The state is checked before the tick, so a state that is already active costs no frame.
        // With 120 frames there are up to 121 checks, the last one after the loop. Cast also
        // accepts subclasses of T, so a base class as T matches more than one kind of state.
        for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
        {
            if (Cast<T>(Game.ActiveState()))
            {
                return true;
            }
            Game.TickFrames(1);
        }
        return Cast<T>(Game.ActiveState()) != nullptr;
    }

    // The test map keeps the player's input off while it streams its levels in at the start.
    void ReleaseInput(ACharacterPlayerBase& Player)
    {
        // These frames pass unchecked, since the input may still be on before the streaming starts
        // and the loop would then end too early. The loop waits for at most 100 * 0.1 = 10 seconds
        // of game time.
        Game.TickFrames(5);
        for (int32 Frame = 0; Frame < 100 && !Player.IsEnableAllInput(); ++Frame)
        {
            Game.Tick(0.1);
        }
        // A failed ASSERT leaves just this helper, not the calling test, which goes on with the
        // failure recorded. The same holds for ClosePopup and PlayTopic.
        ASSERT_TRUE(Player.IsEnableAllInput());
    }

    // The pop-up's close button.
    void ClosePopup()
    {
        // Needs a started game, because Manager() is used without a check. The pop-up must be
        // visible before it is closed; otherwise a description that never opened it would go
        // unnoticed.
        UWidgetTutorialDetail* Popup = Cast<UWidgetTutorialDetail>(Game.Manager()->GetTutorialDetailWidget());
        ASSERT_NE(Popup, nullptr);
        EXPECT_TRUE(Popup->IsVisible());
        Popup->ClosePopup();
    }

    // From the description: closes the pop-up, practises for Seconds, lands the hit that
    // succeeds and waits out the success panel.
    void PlayTopic(double Seconds)
    {
        // The machine must already be on its way to a description, as after Start or after a
        // previous PlayTopic. Two calls in a row thus play two topics of the list.
        ASSERT_TRUE(TickUntil<UFSMTutorialDetail>());
        // Two frames with the pop-up open show that the description does not end by itself.
        Game.TickFrames(2);
        EXPECT_TRUE(Cast<UFSMTutorialDetail>(Game.ActiveState())) << "the pop-up is still open";
        ClosePopup();
        ASSERT_TRUE(TickUntil<UFSMTutorialPractice>());
        // The time has to pass before the hit, because that one hit completes the practice and
        // fixes the time reported to the analytics.
        Game.Tick(Seconds);
        Game.Hit(EDamageResolve::Hit);
        ASSERT_TRUE(TickUntil<UFSMTutorialWidgetSuccess>());
        // The success animation of the test HUD lasts 0.5 seconds, so 0.6 gets past its end and
        // opens the transition back to the sequencer. A longer animation needs a longer tick here.
        Game.Tick(0.6);
    }

    FTutorialFSMGame Game;
};
} // namespace

// The practice times are chosen with fractions, 1.6 and 2.5 seconds, so that the expected scores
// tell whole seconds from rounded ones.
TEST_F(FSMTutorialFlowTest, TheSequencerWalksTwoTopicsAndReportsTheLevelOnce)
{
    FTopicWalkGraph Graph({Id(TEXT("Guard")), Id(TEXT("Dodge"))});
    ASSERT_TRUE(Game.Start(Graph.Builder));
    PlayTopic(1.6);
    PlayTopic(2.5);
    ASSERT_TRUE(TickUntil<USMStateInstance>());
    // Some frames beyond the end of the walk, so that a surplus state or a second total would show
    // up in the comparisons below.
    Game.TickFrames(2);

    // Each topic yields six entries, from None to TutorialSuccess, with the load right after None.
    // The thirteenth entry is the sequencer's third entry: it publishes None again, finds no topic
    // left and loads nothing.
    const TArray<FString> Expected = {
        TEXT("State None"),
        TEXT("Load Guard"),
        TEXT("State Wait"),
        TEXT("State TutorialDescription"),
        TEXT("State TutorialPractice"),
        TEXT("State TutorialSuccess"),
        TEXT("State None"),
        TEXT("Load Dodge"),
        TEXT("State Wait"),
        TEXT("State TutorialDescription"),
        TEXT("State TutorialPractice"),
        TEXT("State TutorialSuccess"),
        TEXT("State None"),
    };
    EXPECT_EQ(FTutorialFSMGame::Log(), Expected) << *FString::Join(FTutorialFSMGame::Log(), TEXT(", "));
    // The entries read status:id:score, with -1 for an event that carries no score. A practice of
    // 1.6 seconds scores 1, so the fraction is cut, not rounded. The total of 3 matches 1 + 2; the
    // raw times add up to 4.1 and would read back as 4.
    const TArray<FString> Analytics = {
        TEXT("1:T_Guard:-1"), TEXT("2:T_Guard:1"),     TEXT("1:T_Dodge:-1"),
        TEXT("2:T_Dodge:2"),  TEXT("TotalPlayTime:3"),
    };
    EXPECT_EQ(Game.Progressions(), Analytics) << *FString::Join(Game.Progressions(), TEXT(", "));
    // The instance can still be read after the machine has left the sequencer, which shows the
    // final count of its two topics.
    const auto* Sequencer = Game.Node<UFSMTutorialCheckSequencer>(Graph.Sequencer);
    ASSERT_NE(Sequencer, nullptr);
    EXPECT_EQ(Sequencer->CompletedCount, 2);
    EXPECT_TRUE(Sequencer->IsListFinished());
    // The success panel must not stay on screen once the walk is over.
    EXPECT_EQ(Game.Manager()->TutorialWidget->TutorialSuccess->GetVisibility(), ESlateVisibility::Collapsed);
}

// The manager gets no machine class here, just the path under which the built machine is
// registered. The log of the first four steps proves that the path led to this graph.
TEST_F(FSMTutorialFlowTest, AManagerRunsTheGraphItNamesByPath)
{
    FTopicWalkGraph Graph({Id(TEXT("Guard")), Id(TEXT("Dodge"))});
    ASSERT_TRUE(Game.StartNamed(&Graph.Builder, TEXT("/Game/Tutorial/FSM_NamedTest")));
    ASSERT_NE(Game.Machine(), nullptr);
    ASSERT_TRUE(TickUntil<UFSMTutorialDetail>());
    const TArray<FString> Expected = {TEXT("State None"), TEXT("Load Guard"), TEXT("State Wait"),
                                      TEXT("State TutorialDescription")};
    EXPECT_EQ(FTutorialFSMGame::Log(), Expected) << *FString::Join(FTutorialFSMGame::Log(), TEXT(", "));
}

TEST_F(FSMTutorialFlowTest, AGraphPathThatNamesNoGraphIsLoggedAndRunsNothing)
{
    // StartNamed still returns true, because a graph that cannot be found does not keep the map
    // from starting. The failure shows in the missing machine, in the empty record of states and
    // loads, and in the message of the game's log.
    ASSERT_TRUE(Game.StartNamed(nullptr, TEXT("/Game/Tutorial/FSM_NoSuchGraph")));
    Game.TickFrames(5);
    EXPECT_EQ(Game.Machine(), nullptr);
    EXPECT_TRUE(FTutorialFSMGame::Log().IsEmpty()) << *FString::Join(FTutorialFSMGame::Log(), TEXT(", "));
    EXPECT_TRUE(Game.GameRuns().Log().Contains(TEXT("no graph /Game/Tutorial/FSM_NoSuchGraph")))
        << *Game.GameRuns().Log().Text();
}

TEST_F(FSMTutorialFlowTest, AnEmptyListFinishesOnTheFirstBegin)
{
    // With no topic the sequencer still publishes None once and reports a total of 0, but there is
    // no load and no progression event.
    FTopicWalkGraph Graph({});
    ASSERT_TRUE(Game.Start(Graph.Builder));
    Game.TickFrames(2);
    const TArray<FString> Expected = {TEXT("State None")};
    EXPECT_EQ(FTutorialFSMGame::Log(), Expected) << *FString::Join(FTutorialFSMGame::Log(), TEXT(", "));
    const TArray<FString> Analytics = {TEXT("TotalPlayTime:0")};
    EXPECT_EQ(Game.Progressions(), Analytics) << *FString::Join(Game.Progressions(), TEXT(", "));
    // Done has no state class of its own, so the node name identifies it.
    EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Done"));
}

// Unlike in the walk, where coming back from the success state moves on to Dodge, the sequencer is
// re-entered here from a plain wait. It has to begin again at Guard.
TEST_F(FSMTutorialFlowTest, ASequencerEnteredFromAnotherStateStartsAtTheFirstTopic)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_TutorialRestart"));
    const FSMNodeHandle Sequencer =
        Builder.AddState(TEXT("Sequencer"), Builder.Root(), UFSMTutorialCheckSequencer::StaticClass());
    const FSMNodeHandle Wait =
        Builder.AddState(TEXT("Wait"), Builder.Root(), UFSMTutorialWait::StaticClass());
    Builder.Entry(Sequencer);
    Builder.EditTemplate(Sequencer,
                         [](USMNodeInstance& Node) {
                             static_cast<UFSMTutorialCheckSequencer&>(Node).TutorialID = {Id(TEXT("Guard")),
                                                                                          Id(TEXT("Dodge"))};
                         });
    Builder.EditTemplate(Wait,
                         [](USMNodeInstance& Node) { static_cast<UFSMTutorialWait&>(Node).WaitTime = 0.5f; });
    AddContentTransition(Builder, Sequencer, Wait, ETutorialContentCondition::SequencerRan);
    AddContentTransition(Builder, Wait, Sequencer, ETutorialContentCondition::WaitEnded);
    ASSERT_TRUE(Game.Start(Builder));
    Game.TickFrames(3);
    // 0.6 seconds outlast the WaitTime of 0.5 set above, and the machine returns to the sequencer.
    Game.Tick(0.6);
    Game.TickFrames(3);
    // Both rounds load Guard. The exact comparison also requires that the second wait has not run
    // out by now, since a third round would add entries.
    const TArray<FString> Expected = {TEXT("State None"), TEXT("Load Guard"), TEXT("State Wait"),
                                      TEXT("State None"), TEXT("Load Guard"), TEXT("State Wait")};
    EXPECT_EQ(FTutorialFSMGame::Log(), Expected) << *FString::Join(FTutorialFSMGame::Log(), TEXT(", "));
}

// The manager's topic is Guard while the one transition out of the description asks for Dodge.
// Both halves of the condition are tried in turn: pop-up open, then pop-up closed with the wrong
// topic. PlayTopic covers the case where both hold.
TEST_F(FSMTutorialFlowTest, TheDescriptionEndsOnlyWhenThePopupClosesForItsTopic)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_TutorialDetailEnd"));
    const FSMNodeHandle Load =
        Builder.AddState(TEXT("Load"), Builder.Root(), UFSMTutorialLoadTutorialLevel::StaticClass());
    const FSMNodeHandle Detail =
        Builder.AddState(TEXT("Detail"), Builder.Root(), UFSMTutorialDetail::StaticClass());
    const FSMNodeHandle Dodge = Builder.AddState(TEXT("Dodge"), Builder.Root());
    Builder.Entry(Load);
    Builder.EditTemplate(Load,
                         [](USMNodeInstance& Node) {
                             static_cast<UFSMTutorialLoadTutorialLevel&>(Node).TutorialID = Id(TEXT("Guard"));
                         });
    // The way to the description opens when the manager reports Guard as its topic, so the
    // description cannot start without one.
    Builder.Condition(Builder.AddTransition(Load, Detail), [this](USMInstance&)
                      { return Game.Manager()->GetCurrentTutorialID() == Id(TEXT("Guard")); });
    AddDetailEnd(Builder, Detail, Dodge, TEXT("Dodge"));
    ASSERT_TRUE(Game.Start(Builder));
    ASSERT_TRUE(TickUntil<UFSMTutorialDetail>());
    Game.TickFrames(2);
    EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Detail")) << "the pop-up is open";
    ClosePopup();
    Game.TickFrames(2);
    EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Detail")) << "closed for another topic";
}

TEST_F(FSMTutorialFlowTest, TheWaitEndsAfterItsTimeWithInputOffUntilItsEnd)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_TutorialWait"));
    // The idle start state holds the machine back until the map has given the input back. Without
    // it, input switched off by the streaming could not be told from input switched off by the
    // wait.
    const FSMNodeHandle Start = Builder.AddState(TEXT("Start"), Builder.Root());
    const FSMNodeHandle Wait =
        Builder.AddState(TEXT("Wait"), Builder.Root(), UFSMTutorialWait::StaticClass());
    const FSMNodeHandle Done = Builder.AddState(TEXT("Done"), Builder.Root());
    Builder.Entry(Start);
    bool bEnter = false;
    // The lambda reads bEnter through a reference, so setting the variable later opens the
    // transition at the next evaluation.
    Builder.Condition(Builder.AddTransition(Start, Wait), [&bEnter](USMInstance&) { return bEnter; });
    AddContentTransition(Builder, Wait, Done, ETutorialContentCondition::WaitEnded);
    ASSERT_TRUE(Game.Start(Builder));
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    ReleaseInput(*Player);
    bEnter = true;
    Game.TickFrames(1);
    // WaitTime is left at the value the class brings along. The checks below place the end between
    // 1.9 and about 2.1 seconds, so a changed default needs new numbers here.
    auto* WaitState = Game.Node<UFSMTutorialWait>(Wait);
    ASSERT_EQ(Game.ActiveState(), WaitState);
    EXPECT_FALSE(Player->IsEnableAllInput());
    // Just short of the end, the flag must be down and the input still off.
    Game.Tick(1.9);
    EXPECT_FALSE(WaitState->bIsEnd);
    EXPECT_FALSE(Player->IsEnableAllInput());
    Game.Tick(0.2);
    EXPECT_TRUE(WaitState->bIsEnd);
    // bIsEnd merely allows the transition; this frame gives the machine the chance to take it. The
    // input is expected back once Done is active.
    Game.TickFrames(1);
    EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Done"));
    EXPECT_TRUE(Player->IsEnableAllInput());
}

// The start state and bEnter serve the same purpose as in the wait test: the menu is entered with
// the input known to be on.
TEST_F(FSMTutorialFlowTest, TheMenuKeepsInputOffWhileItRuns)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_TutorialMenu"));
    const FSMNodeHandle Start = Builder.AddState(TEXT("Start"), Builder.Root());
    const FSMNodeHandle Menu =
        Builder.AddState(TEXT("Menu"), Builder.Root(), UFSMTutorialMenu::StaticClass());
    const FSMNodeHandle Done = Builder.AddState(TEXT("Done"), Builder.Root());
    Builder.Entry(Start);
    bool bEnter = false;
    bool bLeave = false;
    Builder.Condition(Builder.AddTransition(Start, Menu), [&bEnter](USMInstance&) { return bEnter; });
    Builder.Condition(Builder.AddTransition(Menu, Done), [&bLeave](USMInstance&) { return bLeave; });
    ASSERT_TRUE(Game.Start(Builder));
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    ReleaseInput(*Player);
    bEnter = true;
    Game.TickFrames(2);
    EXPECT_FALSE(Player->IsEnableAllInput());
    // The input is forced on from outside while the menu is active. That it is off one frame later
    // shows that the menu does more than switch it off on entry.
    Player->EnableAllInput();
    Game.TickFrames(1);
    EXPECT_FALSE(Player->IsEnableAllInput()) << "switched off again";
    // Leaving the menu must hand the input back, or the player would stay locked in the states
    // that follow.
    bLeave = true;
    Game.TickFrames(1);
    EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Done"));
    EXPECT_TRUE(Player->IsEnableAllInput());
}

TEST_F(FSMTutorialFlowTest, TheGateTransitionOpensWhenTheLoadingGateFinishes)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_TutorialGate"));
    const FSMNodeHandle Gate =
        Builder.AddState(TEXT("Gate"), Builder.Root(), UFSMTutorialWaitLoadingScene::StaticClass());
    const FSMNodeHandle Done = Builder.AddState(TEXT("Done"), Builder.Root());
    Builder.Entry(Gate);
    const FSMNodeHandle Open =
        Builder.AddTransition(Gate, Done, 0, UFSMTutorialIsLoadingSceneEnd::StaticClass());
    ASSERT_TRUE(Game.Start(Builder));
    ULoadingCheckerSubsystem* Checker = ULoadingCheckerSubsystem::Get(Game.Manager());
    ASSERT_NE(Checker, nullptr);
    // The loading must still be under way at this point, otherwise the loop below would never see
    // the closed gate.
    ASSERT_FALSE(Checker->IsFinished());
    auto* Transition = Game.Node<UFSMTutorialIsLoadingSceneEnd>(Open);
    ASSERT_NE(Transition, nullptr);
    // Each round checks the closed gate first and ticks afterwards, for at most 200 * 0.1 = 20
    // seconds. The loop stops on the broadcast flag, as the broadcast is the moment from which the
    // transition is expected to be open.
    for (int32 Frame = 0; Frame < 200 && !Checker->bFinishedBroadcast; ++Frame)
    {
        EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Gate"));
        EXPECT_FALSE(Transition->GetCanEvaluate());
        Game.Tick(0.1);
    }
    ASSERT_TRUE(Checker->bFinishedBroadcast);
    // The transition is ready before the machine has used it; the next frame moves the machine to
    // Done.
    EXPECT_TRUE(Transition->GetCanEvaluate());
    Game.TickFrames(1);
    EXPECT_EQ(Game.ActiveState()->GetNodeName(), TEXT("Done"));
    const TArray<FString> Expected = {TEXT("State Wait")};
    EXPECT_EQ(FTutorialFSMGame::Log(), Expected) << *FString::Join(FTutorialFSMGame::Log(), TEXT(", "));
}
