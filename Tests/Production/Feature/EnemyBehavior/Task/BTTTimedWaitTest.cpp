// The timed waits and the turn task, driven through a running tree: a wait with a Timeout finishes
// Failed when it runs out, one without waits on; the turn task's flags follow its command's events.
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandTurnToAttackingTarget.h"
#include "Feature/EnemyBehavior/Task/BTTTurnToAttackingTarget.h"
#include "Feature/EnemyBehavior/Task/BTTWaitFSMState.h"
#include "Feature/EnemyBehavior/Task/BTTWaitForPlayerState.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class ATimedWaitTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ATimedWaitTestEnemy, ACharacterAIBase)
public:
    void HandleCommand(UCommandBase* Command) { Received = Command; }
    UCommandBase* Received = nullptr;
};

class BTTTimedWaitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ATimedWaitTestEnemy>();
        ASSERT_NE(Enemy, nullptr);
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
    }

    // Runs Selector [Task, Wait 100 s]: once the task fails, the fallback wait is the active node.
    template <class T> T* Run(TFunction<void(T&)> SetUpTask = {})
    {
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        T* Task = Builder.AddTask<T>(Root);
        if (SetUpTask)
        {
            SetUpTask(*Task);
        }
        Fallback = Builder.AddTask<UBTTask_Wait>(Root);
        Fallback->WaitTime = 100.0f;
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
        Game.TickFrames(2);
        return Task;
    }
    bool HasFailed() const { return Tree && Tree->GetActiveNode() == Fallback; }

    FEngineTestFixture Game;
    ATimedWaitTestEnemy* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    UBTTask_Wait* Fallback = nullptr;
};

struct TimeoutCase
{
    float Timeout;
    bool bFailsAfterTwoSeconds;
};
constexpr TimeoutCase TimeoutCases[] = {{2.0f, true}, {0.0f, false}, {1.1920929e-7f, false}, {2.5f, false}};
} // namespace

IMPLEMENT_CLASS(ATimedWaitTestEnemy, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

TEST_F(BTTTimedWaitTest, StateWaitsFailWhenTheirTimeoutRunsOutAndWaitOnWithoutOne)
{
    for (const TimeoutCase& Each : TimeoutCases)
    {
        Run<UBTTWaitFSMState>([&](UBTTWaitFSMState& Task) { Task.Timeout = Each.Timeout; });
        Game.AdvanceSeconds(1.9);
        EXPECT_FALSE(HasFailed()) << "FSM state, timeout " << Each.Timeout;
        Game.AdvanceSeconds(0.2);
        Game.TickFrames(2);
        EXPECT_EQ(HasFailed(), Each.bFailsAfterTwoSeconds) << "FSM state, timeout " << Each.Timeout;

        Run<UBTTWaitForPlayerState>([&](UBTTWaitForPlayerState& Task) { Task.Timeout = Each.Timeout; });
        Game.AdvanceSeconds(2.1);
        Game.TickFrames(2);
        EXPECT_EQ(HasFailed(), Each.bFailsAfterTwoSeconds) << "player state, timeout " << Each.Timeout;
    }
}

TEST_F(BTTTimedWaitTest, AnAbortedWaitLeavesNoTimerBehind)
{
    UBTTWaitFSMState* Wait = Run<UBTTWaitFSMState>([](UBTTWaitFSMState& Task) { Task.Timeout = 2.0f; });
    ASSERT_TRUE(Wait);
    Controller->GetBrainComponent()->StopLogic(TEXT("test"));
    Game.TickFrames(2);
    EXPECT_FALSE(Wait->IsTimeoutPending());
}

TEST_F(BTTTimedWaitTest, TurnTaskSendsItsCommandAndFinishesAsTheTurnEnds)
{
    Enemy->OnExecuteCommand.AddDynamic(Enemy, &ATimedWaitTestEnemy::HandleCommand);
    for (const bool bTurnFails : {false, true})
    {
        SCOPED_TRACE(bTurnFails ? "the turn fails" : "the turn finishes");
        UCommandTurnToAttackingTarget* Command = NewObject<UCommandTurnToAttackingTarget>();
        UBTTTurnToAttackingTarget* Template = Run<UBTTTurnToAttackingTarget>(
            [Command](UBTTTurnToAttackingTarget& Task)
            {
                Task.TurnToAttackingTargetCommand = Command;
                Task.bUseCustomAngles = true;
                Task.AngleFrontLeft = -30.0f;
            });
        ASSERT_EQ(Tree->GetActiveNode(), Template);
        auto* Turn = Cast<UBTTTurnToAttackingTarget>(Tree->FindNodeInstance(Template));
        ASSERT_NE(Turn, nullptr);
        ASSERT_EQ(Enemy->Received, Command);
        EXPECT_TRUE(Command->bUseCustomAngles);
        EXPECT_FLOAT_EQ(Command->AngleFrontLeft, -30.0f);
        Game.TickFrames(2);
        EXPECT_EQ(Tree->GetActiveNode(), Template) << "the task waits for the turn";

        (bTurnFails ? Command->OnTurnFailed : Command->OnTurnFinished).Broadcast();
        Game.TickFrames(2);
        EXPECT_NE(Tree->GetActiveNode(), Template);
        EXPECT_EQ(HasFailed(), bTurnFails);
        EXPECT_FALSE(Command->OnTurnFinished.IsBound()) << "the finished task lets go of the command";
        EXPECT_FALSE(Command->OnTurnFailed.IsBound());
        Command->MarkAsGarbage();
    }
}

TEST_F(BTTTimedWaitTest, TurnTaskFailsWithoutACommandOrWithoutAnEnemy)
{
    Run<UBTTTurnToAttackingTarget>();
    EXPECT_TRUE(HasFailed()) << "no command";

    // A pawn that is no enemy takes no commands: the task fails before it sends anything.
    Controller->UnPossess();
    APawn* Pawn = Game.World()->SpawnActor<APawn>();
    ASSERT_NE(Pawn, nullptr);
    Controller->Possess(Pawn);
    UCommandTurnToAttackingTarget* Command = NewObject<UCommandTurnToAttackingTarget>();
    Run<UBTTTurnToAttackingTarget>([Command](UBTTTurnToAttackingTarget& Task)
                                   { Task.TurnToAttackingTargetCommand = Command; });
    EXPECT_TRUE(HasFailed()) << "a pawn that is no enemy";
    EXPECT_FALSE(Command->OnTurnFinished.IsBound());
    Command->MarkAsGarbage();
}
