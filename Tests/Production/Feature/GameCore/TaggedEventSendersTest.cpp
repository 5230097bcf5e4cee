// The senders of tagged events: the montage notify and notify window, and the behaviour-tree task,
// service and wait task, driven through a playing montage and a running tree.
#include "Feature/CombatNotify/NotifyExecuteTaggedEvents.h"
#include "Feature/CombatNotify/NotifyStateExecuteTaggedEvents.h"
#include "Feature/EnemyAI/BehaviorTree/Service/BTSExecuteTaggedEvents.h"
#include "Feature/EnemyAI/BehaviorTree/Task/BTTExecuteTaggedEvents.h"
#include "Feature/EnemyAI/BehaviorTree/Task/BTTWaitTaggedEvent.h"

#include "AIController.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "GameFramework/Pawn.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Filled by the listener and emptied again by SetUp, ExpectEvents and TearDown, so that a check
// sees only the events sent since the check before it.
FEventLog GTaggedEvents;

// A character as the game's characters are: it hands every executed tagged event to the
// listeners of its executed-event delegate.
class ATaggedEventTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ATaggedEventTestCharacter, ACharacterBase)
public:
    ATaggedEventTestCharacter()
    {
        // PlayAnimMontage plays through the mesh's anim instance. Without this class the mesh
        // would have none and the montage test would get a length of zero.
        GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
    }
};

class UTaggedEventTestListener : public UObject
{
    DECLARE_CLASS(UTaggedEventTestListener, UObject)
public:
    void HandleTaggedEvent(const TaggedEvent& Event)
    {
        // One entry per event, such as "AI.GetDeflect:1". The number tells events of the same tag
        // apart, which is why the tests give their events different values.
        GTaggedEvents.Add(FString::Printf(TEXT("%s:%d"), *Event.EventTag.ToString(), Event.IntValue));
    }
};

// Builds an event from the name of a registered tag. The value may be left out where only the tag
// matters, as in the events that the wait test sends.
TaggedEvent Event(const TCHAR* Tag, int32 Value = 0)
{
    TaggedEvent Result;
    Result.EventTag = FGameplayTag::RequestGameplayTag(FName(Tag));
    Result.IntValue = Value;
    return Result;
}

class TaggedEventSendersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log outlives a single test, so it is emptied before anything can be sent.
        GTaggedEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<ATaggedEventTestCharacter>();
        ASSERT_NE(Character, nullptr);
        Listener = NewObject<UTaggedEventTestListener>();
        // This binding stays for the whole test. The wait-task tests count on it: one binding on
        // the delegate means that no task is listening.
        Character->OnTaggedEventExecutedDelegate.AddDynamic(Listener,
                                                            &UTaggedEventTestListener::HandleTaggedEvent);
    }
    void TearDown() override
    {
        // The listener is created without an owner, so the fixture itself gives it up for
        // collection.
        Listener->MarkAsGarbage();
        GTaggedEvents.Reset();
    }

    // Compares the whole log, in order, and then empties it. Calls therefore describe consecutive
    // stretches of time, and an empty list states that nothing was sent in the last one.
    void ExpectEvents(std::initializer_list<const TCHAR*> Expected)
    {
        TArray<FString> ExpectedEvents;
        for (const TCHAR* Entry : Expected)
        {
            ExpectedEvents.Add(Entry);
        }
        EXPECT_EQ(GTaggedEvents.Events, ExpectedEvents) << *GTaggedEvents.Join();
        GTaggedEvents.Reset();
    }

    // Runs a tree whose root sequence is the given builder's, with the character as the pawn.
    UBehaviorTreeComponent* Run(FBehaviorTreeBuilder& Builder)
    {
        // The controller is made on the first call and kept. A second call in the same test thus
        // starts its tree on the same brain component and replaces the running tree.
        if (!Controller)
        {
            Controller = Game.World()->SpawnActor<AAIController>();
            Controller->Possess(Character);
        }
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // the component. The caller checks the result for null where it matters.
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        return Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    }

    FEngineTestFixture Game;
    ATaggedEventTestCharacter* Character = nullptr;
    UTaggedEventTestListener* Listener = nullptr;
    AAIController* Controller = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ATaggedEventTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTaggedEventTestListener, "/Script/ProductionTests")
{
    // A dynamic delegate calls its target by function name, so the handler has to be known to the
    // class's reflection data before SetUp can bind it.
    REFLECT_FUNCTION(Class, HandleTaggedEvent, {TEXT("Event")}, FUNC_None);
}

TEST_F(TaggedEventSendersTest, MontageNotifiesSendTheirEventsAtTheMomentAndAtTheWindowsBeginAndEnd)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>(Character, FName(TEXT("TaggedEvents")));
    auto* Moment = NewObject<UNotifyExecuteTaggedEvents>(Montage);
    // Two events of one tag in a single notify: both must arrive, in the order of the array.
    Moment->Events = {Event(TEXT("AI.GetDeflect"), 1), Event(TEXT("AI.GetDeflect"), 2)};
    auto* Window = NewObject<UNotifyStateExecuteTaggedEvents>(Montage);
    Window->BeginEvents = {Event(TEXT("Animation.LoopEnd"), 3)};
    Window->EndEvents = {Event(TEXT("Animation.LoopEnd"), 4), Event(TEXT("AI.GetDeflect"), 5)};
    Montage->SequenceLength = 2.0f;
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    Montage->AddNotify(0.25f, Moment);
    // The window starts at 0.5 s and lasts 0.5 s, so it ends at 1.0 s. The checks below stop the
    // clock between these moments and never exactly on one.
    Montage->AddNotifyState(0.5f, 0.5f, Window);
    // The return value is the length of the montage, and zero means that it did not start. Without
    // a playing montage the checks below would have nothing to observe.
    ASSERT_GT(Character->PlayAnimMontage(Montage), 0.0f);

    // At 0.4 s the moment at 0.25 s has passed and the window has not begun.
    Game.AdvanceSeconds(0.4);
    ExpectEvents({TEXT("AI.GetDeflect:1"), TEXT("AI.GetDeflect:2")});
    // At 0.7 s the window is open. Only its begin event is in the log, so the frames spent inside
    // the window send nothing.
    Game.AdvanceSeconds(0.3);
    ExpectEvents({TEXT("Animation.LoopEnd:3")});
    // At 1.2 s the window has closed at 1.0 s, and both end events come in array order.
    Game.AdvanceSeconds(0.5);
    ExpectEvents({TEXT("Animation.LoopEnd:4"), TEXT("AI.GetDeflect:5")});
    // At 2.2 s the montage has run past its 2.0 s, and its end must not send the window's events
    // again.
    Game.AdvanceSeconds(1.0);
    ExpectEvents({});
}

TEST_F(TaggedEventSendersTest, ServiceSendsItsEventsWhenItsBranchStartsAndEnds)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
    // The service sits on the inner sequence and not on the root, so its branch can end while the
    // tree goes on running.
    auto* Service = Builder.AddService<UBTSExecuteTaggedEvents>(Branch);
    Service->OnActivateEvents = {Event(TEXT("AI.GetDeflect"), 1)};
    Service->OnDeactivateEvents = {Event(TEXT("Animation.LoopEnd"), 2), Event(TEXT("Animation.LoopEnd"), 3)};
    Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 1.0f;
    // Keeps the tree busy after the branch. At the second check, 1.5 s in, this wait still runs;
    // without it the root would finish and start over, and the activate event would be logged
    // again.
    Builder.AddTask<UBTTask_Wait>(Root)->WaitTime = 1.0f;
    Run(Builder);

    Game.AdvanceSeconds(0.5);
    ExpectEvents({TEXT("AI.GetDeflect:1")});
    Game.AdvanceSeconds(1.0);
    ExpectEvents({TEXT("Animation.LoopEnd:2"), TEXT("Animation.LoopEnd:3")});
    // The description names the tags only, without values, and lists a repeated tag once per
    // event.
    EXPECT_EQ(
        Service->GetStaticDescription(),
        FString(TEXT("Activate:\n\tAI.GetDeflect\nDeactivate:\n\tAnimation.LoopEnd\n\tAnimation.LoopEnd\n")));
}

TEST_F(TaggedEventSendersTest, WaitTaskEndsOnItsTagOrAChildTagThenTheExecuteTaskSendsItsEvents)
{
    // One pair of tags: the one the task waits for, the one sent to the character, and whether the
    // wait ends.
    struct Case
    {
        const TCHAR* Awaited;
        const TCHAR* Sent;
        bool bEnds;
    };
    const Case Cases[] = {
        {TEXT("Animation.LoopEnd"), TEXT("Animation.LoopEnd"), true},
        {TEXT("Animation"), TEXT("Animation.LoopEnd"), true},  // a child of the awaited tag
        {TEXT("Animation.LoopEnd"), TEXT("Animation"), false}, // a parent
        {TEXT("Animation.LoopEnd"), TEXT("AI.GetDeflect"), false},
    };
    for (const Case& Each : Cases)
    {
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Sequence>();
        auto* Wait = Builder.AddTask<UBTTWaitTaggedEvent>(Root);
        Wait->EventTag = FGameplayTag::RequestGameplayTag(FName(Each.Awaited));
        // The value 9 marks the events of the execute task. The last case sends AI.GetDeflect
        // itself, but with value 0, so the two cannot be confused in the log.
        Builder.AddTask<UBTTExecuteTaggedEvents>(Root)->Events = {Event(TEXT("AI.GetDeflect"), 9)};
        // Holds the tree after the execute task. Otherwise the sequence would finish, restart and
        // possibly be back at the wait when the active node is checked.
        Builder.AddTask<UBTTask_Wait>(Root)->WaitTime = 10.0f;
        // A new tree on the same controller aborts the previous case's wait.
        UBehaviorTreeComponent* Tree = Run(Builder);
        ASSERT_NE(Tree, nullptr);
        Game.TickFrames(2);
        // The event has to be sent while the wait is active, since the task hears only what is
        // sent after it started listening.
        ASSERT_EQ(Tree->GetActiveNode(), Wait) << Each.Awaited;
        GTaggedEvents.Reset();

        // Sent to the pawn and not to the tree: the task learns of it through the character's
        // delegate.
        UGameLibrarySystem::ExecuteTaggedEvents(Character, {Event(Each.Sent)});
        Game.TickFrames(2);
        EXPECT_EQ(Tree->GetActiveNode() != Wait, Each.bEnds) << Each.Awaited << " / " << Each.Sent;
        // Checks the effect as well as the active node: the next task in the sequence runs only if
        // the wait succeeded.
        EXPECT_EQ(GTaggedEvents.Events.Contains(TEXT("AI.GetDeflect:9")), Each.bEnds)
            << Each.Awaited << " / " << Each.Sent;
    }
    // The last case's wait is still pending. The two waits that ended and the one aborted by the
    // following tree must have removed their bindings, or the count would be higher.
    EXPECT_EQ(Character->OnTaggedEventExecutedDelegate.GetBindings().Num(), 2) << "the listener and one wait";
}

TEST_F(TaggedEventSendersTest, WaitTaskFailsOnAPawnWithoutEventsAndStopsListeningWhenAborted)
{
    FBehaviorTreeBuilder Builder;
    // A selector tries its next child only when one fails, so reaching the fallback proves that
    // the wait failed and did not merely end.
    auto* Root = Builder.Root<UBTComposite_Selector>();
    auto* Wait = Builder.AddTask<UBTTWaitTaggedEvent>(Root);
    Wait->EventTag = FGameplayTag::RequestGameplayTag(FName(TEXT("Animation.LoopEnd")));
    auto* Fallback = Builder.AddTask<UBTTask_Wait>(Root);
    Fallback->WaitTime = 10.0f;
    // One finished tree is run by both controllers below, first with a plain pawn and then with
    // the character.
    UBehaviorTree* Tree = Builder.Finish();
    EXPECT_EQ(Wait->GetStaticDescription(), FString(TEXT("EventTag: Animation.LoopEnd")));

    AAIController* PlainController = Game.World()->SpawnActor<AAIController>();
    PlainController->Possess(Game.World()->SpawnActor<APawn>());
    ASSERT_TRUE(PlainController->RunBehaviorTree(Tree));
    Game.TickFrames(2);
    EXPECT_EQ(Cast<UBehaviorTreeComponent>(PlainController->GetBrainComponent())->GetActiveNode(), Fallback)
        << "the wait failed on a pawn that is no tagged-event receiver";

    Controller = Game.World()->SpawnActor<AAIController>();
    Controller->Possess(Character);
    ASSERT_TRUE(Controller->RunBehaviorTree(Tree));
    Game.TickFrames(2);
    auto* CharacterTree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    ASSERT_EQ(CharacterTree->GetActiveNode(), Wait);
    // The test's own listener and the running wait.
    EXPECT_EQ(Character->OnTaggedEventExecutedDelegate.GetBindings().Num(), 2);
    // Stopping the tree aborts the wait, which has to unbind on this path too. A binding left
    // behind would call a task that no longer waits.
    CharacterTree->StopTree();
    EXPECT_EQ(Character->OnTaggedEventExecutedDelegate.GetBindings().Num(), 1) << "only the test's listener";
}
