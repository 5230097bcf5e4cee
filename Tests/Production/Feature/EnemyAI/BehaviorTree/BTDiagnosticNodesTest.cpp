// The diagnostic nodes: the shipping-log service's lines on disk, the debug-input decorator driven
// by the first local player's key, and the print task.
#include "BTTestNodes.h"
#include "Feature/EnemyAI/BehaviorTree/Decorator/BTDDebugInput.h"
#include "Feature/EnemyAI/BehaviorTree/Service/BTSShippingLog.h"
#include "Feature/EnemyAI/BehaviorTree/Task/BTTPrint.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// The message of a shipping-log line "[YYYY.MM.DD-hh.mm.ss:mmm] [message]"; false when the line
// has another form.
bool ParseShippingLine(const FString& Line, FString& OutMessage)
{
    const std::string& Text = Line.ToStdString();
    // In this template a d stands for one digit and every other character must match exactly. It
    // ends with the bracket that opens the message, so its length is also the message's start
    // offset.
    const std::string Stamp = "[dddd.dd.dd-dd.dd.dd:ddd] [";
    // The extra one is the closing bracket. The template has 27 characters, so the shortest
    // accepted line has 28 and carries an empty message. This check also keeps the indexing and
    // the length subtraction below in range.
    if (Text.size() < Stamp.size() + 1 || Text.back() != ']')
    {
        return false;
    }
    for (size_t Index = 0; Index < Stamp.size(); ++Index)
    {
        const bool bDigit = Text[Index] >= '0' && Text[Index] <= '9';
        if (Stamp[Index] == 'd' ? !bDigit : Text[Index] != Stamp[Index])
        {
            return false;
        }
    }
    // The last bracket alone is cut off, so brackets inside a message survive.
    OutMessage = FString(Text.substr(Stamp.size(), Text.size() - Stamp.size() - 1));
    return true;
}

class BTDiagnosticNodesTest : public ::testing::Test
{
protected:
    explicit BTDiagnosticNodesTest(bool bOnDisk = false) : Game(Options(bOnDisk)) {}
    // Static because it runs in the constructor's initializer list, before Game exists. The
    // fixture takes its options at construction, so the choice of file system can't be left to
    // SetUp.
    static FEngineTestOptions Options(bool bOnDisk)
    {
        FEngineTestOptions Result;
        Result.bMemoryFileSystem = !bOnDisk;
        return Result;
    }
    // A fatal failure here keeps the test body from running, so the tests use Controller and
    // Player without null checks.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Game.World()->SpawnActor<APawn>());
        Player = UGameplayStatics::GetPlayerController(Game.World(), 0);
        ASSERT_NE(Player, nullptr);
    }

    // Name is what ActiveName and the event log are compared with. With bSucceed left false the
    // tests count on the task staying active once it has started.
    UBTRecordingTestTask* AddTask(FBehaviorTreeBuilder& Builder, UBTCompositeNode* Parent, const TCHAR* Name,
                                  bool bSucceed = false)
    {
        auto* Task = Builder.AddTask<UBTRecordingTestTask>(Parent);
        Task->NodeName = Name;
        Task->bSucceed = bSucceed;
        return Task;
    }
    // The assertion returns from this helper alone, not from the calling test. Tree then keeps its
    // previous value, which is null in a first run, and ActiveName answers that with an empty
    // name.
    void Run(FBehaviorTreeBuilder& Builder)
    {
        ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    }
    // Sends the event straight to the player's input. The tests tick at least one frame before
    // they look at its effect.
    void Key(EInputEvent Event) { Player->InputKey(FInputKeyParams(EKeys::F, Event)); }
    FString ActiveName() const
    {
        const UBTNode* Active = Tree ? Tree->GetActiveNode() : nullptr;
        return Active ? Active->NodeName : FString();
    }
    TArray<FString> ShippingLogLines() const
    {
        TArray<FString> Lines;
        IFileSystem::Get().LoadFileToStringArray(Lines, UBTSShippingLog::GetLogFilePath());
        return Lines;
    }

    // The order of these three matters. LogScope refers to Log and so comes after it. Destruction
    // runs in reverse: the scope goes first, then the log, and the world last.
    FEngineTestFixture Game;
    FEventLog Log;
    FScopedBTTestLog LogScope{Log};
    AAIController* Controller = nullptr;
    APlayerController* Player = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
};

// Runs the same set-up against the real file system, so that the path and the appending are tested
// on an actual file.
class BTShippingLogOnDiskTest : public BTDiagnosticNodesTest
{
protected:
    BTShippingLogOnDiskTest() : BTDiagnosticNodesTest(true) {}
};
} // namespace

TEST_F(BTShippingLogOnDiskTest, BranchesAppendStampedLinesInNotificationOrder)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Outer = Builder.AddService<UBTSShippingLog>(Root);
    Outer->StartMessage = TEXT("enter patrol");
    Outer->EndMessage = TEXT("leave patrol");
    UBTRecordingTestTask* Task = AddTask(Builder, Root, TEXT("Patrol"));
    // StartMessage is left unset here, and the test expects it to produce a stamped line with an
    // empty message rather than no line.
    auto* Inner = Builder.AddTaskService<UBTSShippingLog>(Task);
    Inner->EndMessage = TEXT("stop walking");
    Run(Builder);
    Game.TickFrames(3);
    // Stopping the tree ends both services. The inner one, on the task, reports before the outer
    // one, on the branch.
    Controller->GetBrainComponent()->StopLogic(TEXT("done"));

    const FString Path = UBTSShippingLog::GetLogFilePath();
    EXPECT_TRUE(Path.StartsWith(Game.GetSavedDir().ToStdString())) << *Path;
    EXPECT_TRUE(Path.EndsWith(TEXT("Logs/ShippingLog.log"))) << *Path;
    const TArray<FString> Lines = ShippingLogLines();
    // Fatal because the loop below indexes the four expected messages by the number of lines read.
    ASSERT_EQ(Lines.Num(), 4);
    const TCHAR* Messages[] = {TEXT("enter patrol"), TEXT(""), TEXT("stop walking"), TEXT("leave patrol")};
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        FString Message;
        ASSERT_TRUE(ParseShippingLine(Lines[Index], Message)) << *Lines[Index];
        EXPECT_EQ(Message, FString(Messages[Index]));
    }
    EXPECT_TRUE(Lines[1].EndsWith(TEXT(" []"))) << "an empty message";

    // A second run appends: the file is never truncated.
    Controller->GetBrainComponent()->StartLogic();
    Game.TickFrames(1);
    // The restart adds the two start messages to the four lines already there. The tree is still
    // running, so no end message has been added yet.
    EXPECT_EQ(ShippingLogLines().Num(), 6);
}

TEST_F(BTDiagnosticNodesTest, ALineThatCannotBeWrittenIsLostWithAWarning)
{
    // Has to come before the tree starts, because the start message is written when the service's
    // branch is entered.
    Game.GetMemoryFileSystem()->FailOperationsOfKind(EFileOp::Append);
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    Builder.AddService<UBTSShippingLog>(Root)->StartMessage = TEXT("lost line");
    AddTask(Builder, Root, TEXT("Patrol"));
    Run(Builder);
    Game.TickFrames(2);
    // A single entry shows that the task was started once and was neither blocked nor restarted by
    // the failed write.
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("Patrol")})) << "the tree carries on";
    EXPECT_TRUE(Game.Log().Contains(TEXT("lost line")));
    EXPECT_TRUE(Game.Log().Contains(TEXT("Warning")));
    Game.GetMemoryFileSystem()->ClearFailures();
    EXPECT_TRUE(ShippingLogLines().IsEmpty());
}

TEST_F(BTDiagnosticNodesTest, TriggerPassesOncePerPress)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    AddTask(Builder, Root, TEXT("Triggered"), true);
    // The decorator guards the child added just before it, so it must be added between Triggered
    // and Idle. InputMode keeps its default, and the test relies on that being the trigger
    // behaviour.
    Builder.AddDecorator<UBTDDebugInput>(Root)->InputKey = EKeys::F;
    AddTask(Builder, Root, TEXT("Idle"));
    Run(Builder);
    Game.TickFrames(2);
    ASSERT_EQ(ActiveName(), TEXT("Idle"));

    for (int32 Press = 1; Press <= 2; ++Press)
    {
        SCOPED_TRACE(Press);
        // Clearing the log makes the count below apply to this press alone.
        Log.Reset();
        Key(IE_Pressed);
        // Triggered succeeds at once, so the tree soon runs through again while the key is still
        // down. Several held frames would show a second pass if the latch outlived the branch.
        Game.TickFrames(6); // held
        EXPECT_EQ(Log.Filter(TEXT("Triggered")).Num(), 1);
        EXPECT_EQ(ActiveName(), TEXT("Idle")) << "the latch cleared with the branch";
        Key(IE_Released);
        Game.TickFrames(2);
    }
}

TEST_F(BTDiagnosticNodesTest, ToggleAndHoldRestartTheBranchThroughBoth)
{
    struct FStep
    {
        EInputEvent Event;
        const TCHAR* Active;
    };
    // Steps lists key events in order, each with the task that must be active one frame later.
    // Both lists end with a release, so the next case starts with the key up.
    struct FCase
    {
        const char* Name;
        EBTDebugInputMode Mode;
        TArray<FStep> Steps;
    };
    const FCase Cases[] = {
        {"toggle",
         EBTDebugInputMode::Toggle,
         {{IE_Pressed, TEXT("On")},
          {IE_Released, TEXT("On")},
          {IE_Pressed, TEXT("Off")},
          {IE_Released, TEXT("Off")}}},
        {"hold", EBTDebugInputMode::Hold, {{IE_Pressed, TEXT("On")}, {IE_Released, TEXT("Off")}}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        AddTask(Builder, Root, TEXT("On"));
        auto* Decorator = Builder.AddDecorator<UBTDDebugInput>(Root);
        Decorator->InputKey = EKeys::F;
        Decorator->InputMode = Case.Mode;
        AddTask(Builder, Root, TEXT("Off"));
        Run(Builder);
        Game.TickFrames(2);
        ASSERT_EQ(ActiveName(), TEXT("Off"));
        for (const FStep& Step : Case.Steps)
        {
            Key(Step.Event);
            Game.TickFrames(1);
            // Toggle ignores releases: press gives On, release keeps On, the second press gives
            // Off. Hold follows the key, so the first release already gives Off.
            EXPECT_EQ(ActiveName(), Step.Active) << (Step.Event == IE_Pressed ? "pressed" : "released");
        }
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
    }
}

TEST_F(BTDiagnosticNodesTest, WithoutAPlayerControllerTheKeyCountsAsUp)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    AddTask(Builder, Root, TEXT("On"));
    auto* Decorator = Builder.AddDecorator<UBTDDebugInput>(Root);
    Decorator->InputKey = EKeys::F;
    Decorator->InputMode = EBTDebugInputMode::Hold;
    AddTask(Builder, Root, TEXT("Off"));
    Run(Builder);
    // Pressed before the first frame and never released, so that the loss of the player is the one
    // thing that can end the branch later.
    Key(IE_Pressed);
    Game.TickFrames(2);
    ASSERT_EQ(ActiveName(), TEXT("On"));

    // Player must not be used after this, which rules out further calls to Key.
    Player->Destroy();
    Game.TickFrames(2);
    EXPECT_EQ(ActiveName(), TEXT("Off"));
}

TEST_F(BTDiagnosticNodesTest, DescriptionsShowTheirSettings)
{
    // No tree owns this node, so the test marks it as garbage itself when done. The abort mode
    // isn't set, so the expected text also pins down the default of aborting both.
    auto* Decorator = NewObject<UBTDDebugInput>();
    Decorator->InputKey = EKeys::F;
    Decorator->InputMode = EBTDebugInputMode::Toggle;
    EXPECT_EQ(Decorator->GetStaticDescription(), FString(TEXT("( aborts both )\nKey: F\nMode: Toggle")));
    EXPECT_EQ(Decorator->GetNodeName(), FString(TEXT("Debug Input")));
    Decorator->MarkAsGarbage();

    auto* Print = NewObject<UBTTPrint>();
    EXPECT_EQ(Print->GetStaticDescription(), FString(TEXT("Message: This is message.")));
    Print->MarkAsGarbage();
}

TEST_F(BTDiagnosticNodesTest, PrintSucceedsAtOnce)
{
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    Builder.AddTask<UBTTPrint>(Root);
    // A sequence moves on only after a success, so After in the log proves that the print task
    // succeeded. After then waits, which keeps the log at one entry.
    AddTask(Builder, Root, TEXT("After"));
    Run(Builder);
    Game.TickFrames(2);
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("After")}));
}
