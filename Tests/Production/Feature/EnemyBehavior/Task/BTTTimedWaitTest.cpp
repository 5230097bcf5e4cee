// The timed waits and the turn task, driven through a running tree: a wait with a Timeout finishes
// Failed when it runs out, one without waits on; the state waits succeed on the first tick on which
// the watched state matches (or, inverted, does not); the turn task's flags follow its command's
// events.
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
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for a real enemy and keeps the last command handed to it. HandleCommand runs only
// after a test has bound it to OnExecuteCommand, so a null Received proves nothing before that.
class ATimedWaitTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ATimedWaitTestEnemy, ACharacterAIBase)
public:
    void HandleCommand(UCommandBase* Command) { Received = Command; }
    UCommandBase* Received = nullptr;
};

// One enemy possessed by one AI controller for the whole test. Run can be called repeatedly; it
// replaces Tree and Fallback, so the three outcome helpers speak about the latest run.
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
        // The task goes in before the fallback because a selector tries its children from left to
        // right and moves on only when one fails. The pointer returned is the node put into the
        // tree, which is what GetActiveNode is compared with below.
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        T* Task = Builder.AddTask<T>(Root);
        if (SetUpTask)
        {
            SetUpTask(*Task);
        }
        Fallback = Builder.AddTask<UBTTask_Wait>(Root);
        // Far longer than the time the tests let pass, so the fallback cannot finish and hide a
        // failure.
        Fallback->WaitTime = 100.0f;
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
        // Two frames let the tree start the task and tick it, so a wait that is already satisfied,
        // or a task that fails at once, has its outcome by the time Run returns. They also count
        // towards a running timeout.
        Game.TickFrames(2);
        return Task;
    }
    bool HasFailed() const { return Tree && Tree->GetActiveNode() == Fallback; }
    // Neither failed nor done: the task is still the active node.
    bool IsWaiting(const UBTNode* Task) const { return Tree && Tree->GetActiveNode() == Task; }
    // Success is worked out by elimination: a selector stops at its first successful child, so
    // neither the task nor the fallback is active. Without a tree the answer is false, as in the
    // other two helpers.
    bool HasSucceeded(const UBTNode* Task) const { return Tree && !IsWaiting(Task) && !HasFailed(); }

    ACharacterPlayerBase* MakePlayer()
    {
        auto* Player =
            Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(800, 0, 100), FRotator::ZeroRotator);
        // Reuses the first player controller if the world has one and spawns one otherwise. The
        // character has to be possessed to count as the player's pawn.
        APlayerController* PlayerController = UGameplayStatics::GetPlayerController(Game.World(), 0);
        if (!PlayerController)
        {
            PlayerController = Game.World()->SpawnActor<APlayerController>();
        }
        PlayerController->Possess(Player);
        return Player;
    }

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
// The durations are measured against about 2.1 s of waiting: 2.0 has run out by then and 2.5 has
// not. Zero means no timeout, and the tiny positive value must be treated like zero rather than
// expire on the first tick.
constexpr TimeoutCase TimeoutCases[] = {{2.0f, true}, {0.0f, false}, {1.1920929e-7f, false}, {2.5f, false}};
} // namespace

IMPLEMENT_CLASS(ATimedWaitTestEnemy, "/Script/ProductionTests")
{
    // Dynamic delegates call their handler through reflection, so HandleCommand has to be
    // registered here for AddDynamic to reach it.
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

TEST_F(BTTTimedWaitTest, StateWaitsFailWhenTheirTimeoutRunsOutAndWaitOnWithoutOne)
{
    MakePlayer(); // the player wait fails at once without one
    for (const TimeoutCase& Each : TimeoutCases)
    {
        Run<UBTTWaitFSMState>([&](UBTTWaitFSMState& Task) { Task.Timeout = Each.Timeout; });
        // With the two frames from Run this is still short of 2.0 s, so even the shortest real
        // timeout must not have fired yet. The next 0.2 s carries the wait past 2.0 s but not to
        // 2.5 s.
        Game.AdvanceSeconds(1.9);
        EXPECT_FALSE(HasFailed()) << "FSM state, timeout " << Each.Timeout;
        Game.AdvanceSeconds(0.2);
        // Gives the tree time to act on the expired timeout and move on to the fallback, which is
        // what HasFailed looks at.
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
    // Stops the tree while the 2 s timeout is still running. A timer that outlived the abort could
    // later finish a task that no longer runs.
    Controller->GetBrainComponent()->StopLogic(TEXT("test"));
    Game.TickFrames(2);
    EXPECT_FALSE(Wait->IsTimeoutPending());
}

TEST_F(BTTTimedWaitTest, TurnTaskSendsItsCommandAndFinishesAsTheTurnEnds)
{
    // The binding survives both passes of the loop, so it is made once, outside it.
    Enemy->OnExecuteCommand.AddDynamic(Enemy, &ATimedWaitTestEnemy::HandleCommand);
    // A plain actor is enough here; the task needs some target to be set, or it fails before
    // sending its command.
    Enemy->SetAttackingTarget(Game.World()->SpawnActor<AActor>());
    for (const bool bTurnFails : {false, true})
    {
        SCOPED_TRACE(bTurnFails ? "the turn fails" : "the turn finishes");
        UCommandTurnToAttackingTarget* Command = NewObject<UCommandTurnToAttackingTarget>();
        // Run hands back the template, while the node that executes is looked up through
        // FindNodeInstance. GetActiveNode reports the template, so the comparisons use that one.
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
        // The same object must arrive, not a copy, because the test later broadcasts the turn's
        // outcome on it. On the second pass Received still holds the first command until the new
        // one is sent, so comparing with the current Command also catches a missing send.
        ASSERT_EQ(Enemy->Received, Command);
        // The angles were set on the task alone, so finding them on the command shows that the
        // task copied them over.
        EXPECT_TRUE(Command->bUseCustomAngles);
        EXPECT_FLOAT_EQ(Command->AngleFrontLeft, -30.0f);
        Game.TickFrames(2);
        EXPECT_EQ(Tree->GetActiveNode(), Template) << "the task waits for the turn";

        (bTurnFails ? Command->OnTurnFailed : Command->OnTurnFinished).Broadcast();
        // The broadcast only reports the turn's outcome; the frames let the tree leave the task
        // before the active node is read.
        Game.TickFrames(2);
        EXPECT_NE(Tree->GetActiveNode(), Template);
        // Leaving the task is common to both outcomes. The fallback tells them apart: it becomes
        // active after OnTurnFailed and stays untouched after OnTurnFinished.
        EXPECT_EQ(HasFailed(), bTurnFails);
        EXPECT_FALSE(Command->OnTurnFinished.IsBound()) << "the finished task lets go of the command";
        EXPECT_FALSE(Command->OnTurnFailed.IsBound());
        Command->MarkAsGarbage();
    }
}

TEST_F(BTTTimedWaitTest, TurnTaskFailsWithoutACommandATargetOrAnEnemy)
{
    Run<UBTTTurnToAttackingTarget>();
    EXPECT_TRUE(HasFailed()) << "no command";
    // Bound before the next run so that the null check on Received means something: the enemy is
    // listening and still gets nothing.
    Enemy->OnExecuteCommand.AddDynamic(Enemy, &ATimedWaitTestEnemy::HandleCommand);
    UCommandTurnToAttackingTarget* Untargeted = NewObject<UCommandTurnToAttackingTarget>();
    Run<UBTTTurnToAttackingTarget>([Untargeted](UBTTTurnToAttackingTarget& Task)
                                   { Task.TurnToAttackingTargetCommand = Untargeted; });
    // SetAttackingTarget is not called in this test, so the command is present and the target is
    // the missing part.
    EXPECT_TRUE(HasFailed()) << "no attack target";
    EXPECT_EQ(Enemy->Received, nullptr) << "nothing is sent";
    Untargeted->MarkAsGarbage();

    // A pawn that is no enemy takes no commands: the task fails before it sends anything.
    Controller->UnPossess();
    APawn* Pawn = Game.World()->SpawnActor<APawn>();
    ASSERT_NE(Pawn, nullptr);
    Controller->Possess(Pawn);
    UCommandTurnToAttackingTarget* Command = NewObject<UCommandTurnToAttackingTarget>();
    Run<UBTTTurnToAttackingTarget>([Command](UBTTTurnToAttackingTarget& Task)
                                   { Task.TurnToAttackingTargetCommand = Command; });
    EXPECT_TRUE(HasFailed()) << "a pawn that is no enemy";
    // The early failure must leave no listener on the command either.
    EXPECT_FALSE(Command->OnTurnFinished.IsBound());
    Command->MarkAsGarbage();
}

TEST_F(BTTTimedWaitTest, StateWaitsMatchTheStateBitsOnTheirFirstTick)
{
    // StateFlags is a mask with one bit per state, and bIsInverse flips the match. An empty mask
    // matches no state, so it waits on when plain and succeeds at once when inverted. In the last
    // row the mask holds Hurt and Freeze while the enemy is in Block, so no bit matches.
    struct Case
    {
        EFSMAIStateType State;
        int32 Flags;
        bool bIsInverse;
        bool bSucceeds;
    };
    const auto Bit = [](EFSMAIStateType State) { return int32(1u << uint32(State)); };
    const Case Cases[] = {
        {EFSMAIStateType::Idle, 0, false, false},
        {EFSMAIStateType::Idle, 0, true, true},
        {EFSMAIStateType::Hurt, Bit(EFSMAIStateType::Hurt), false, true},
        {EFSMAIStateType::Hurt, Bit(EFSMAIStateType::Hurt), true, false},
        {EFSMAIStateType::Freeze, Bit(EFSMAIStateType::Freeze), false, true},
        {EFSMAIStateType::Block, Bit(EFSMAIStateType::Hurt) | Bit(EFSMAIStateType::Freeze), false, false},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(testing::Message()
                     << int32(Each.State) << " flags " << Each.Flags << " " << Each.bIsInverse);
        // Set before the run starts, so the wait's first tick already sees the state.
        Enemy->CurrentStateType = Each.State;
        UBTTWaitFSMState* Task = Run<UBTTWaitFSMState>(
            [&](UBTTWaitFSMState& Wait)
            {
                Wait.StateFlags = Each.Flags;
                Wait.bIsInverse = Each.bIsInverse;
            });
        EXPECT_EQ(HasSucceeded(Task), Each.bSucceeds);
        // No timeout is set in these rows, so a wait that does not match has to be still active,
        // not failed.
        EXPECT_EQ(IsWaiting(Task), !Each.bSucceeds);
    }
    // A state reached later ends the wait on the next tick.
    Enemy->CurrentStateType = EFSMAIStateType::Idle;
    UBTTWaitFSMState* Task =
        Run<UBTTWaitFSMState>([&](UBTTWaitFSMState& Wait) { Wait.StateFlags = Bit(EFSMAIStateType::Block); });
    ASSERT_TRUE(IsWaiting(Task));
    Enemy->CurrentStateType = EFSMAIStateType::Block;
    Game.TickFrames(2);
    EXPECT_TRUE(HasSucceeded(Task));
}

TEST_F(BTTTimedWaitTest, ThePlayerWaitWatchesThePlayerOrTheTargetAndFailsWithoutThem)
{
    // The player's states have their own enum, but the mask is built the same way: one bit at the
    // position of the state's value.
    const int32 Parrying = int32(1u << uint32(EFSMPlayerStateType::Parrying));
    UBTTWaitForPlayerState* Task =
        Run<UBTTWaitForPlayerState>([&](UBTTWaitForPlayerState& Wait) { Wait.StateFlags = Parrying; });
    EXPECT_TRUE(HasFailed()) << "no player";
    Task = Run<UBTTWaitForPlayerState>(
        [&](UBTTWaitForPlayerState& Wait)
        {
            Wait.StateFlags = Parrying;
            Wait.bUseAttackingTarget = true;
        });
    // With bUseAttackingTarget the wait looks at the enemy's target instead of the player, and a
    // missing target fails it just as a missing player does.
    EXPECT_TRUE(HasFailed()) << "no attack target";

    ACharacterPlayerBase* Player = MakePlayer();
    Task = Run<UBTTWaitForPlayerState>([&](UBTTWaitForPlayerState& Wait) { Wait.StateFlags = Parrying; });
    // The same settings failed above without a player; now that one exists, the wait holds on
    // until the state matches.
    ASSERT_TRUE(IsWaiting(Task));
    Player->CurrentStateType = EFSMPlayerStateType::Parrying;
    Game.TickFrames(2);
    EXPECT_TRUE(HasSucceeded(Task));

    // The player is still in Parrying from the step before, which is the state the inverted wait
    // must sit out.
    Enemy->SetAttackingTarget(Player);
    Task = Run<UBTTWaitForPlayerState>(
        [&](UBTTWaitForPlayerState& Wait)
        {
            Wait.StateFlags = Parrying;
            Wait.bIsInverse = true;
            Wait.bUseAttackingTarget = true;
        });
    EXPECT_TRUE(IsWaiting(Task)) << "the target parries: the inverted wait goes on";
    Player->CurrentStateType = EFSMPlayerStateType::Idle;
    Game.TickFrames(2);
    EXPECT_TRUE(HasSucceeded(Task));
}

TEST_F(BTTTimedWaitTest, StateWaitDescriptionsNameTheStatesTheTimeoutAndTheInverse)
{
    auto* Wait = NewObject<UBTTWaitFSMState>();
    EXPECT_EQ(Wait->GetStaticDescription(), TEXT("Waiting State: No State\nNo Timeout\nInverse: False"));
    Wait->StateFlags =
        int32(1u << uint32(EFSMAIStateType::Hurt)) | int32(1u << uint32(EFSMAIStateType::Freeze));
    Wait->Timeout = 1.5f;
    Wait->bIsInverse = true;
    // The states appear in the order of their values, joined by a bar, and the timeout is printed
    // with six decimals. The state names come from the enum's display names, so renaming one does
    // not break the test.
    const FString Expected =
        FString(TEXT("Waiting State: ")) +
        StaticEnum<EFSMAIStateType>()->GetDisplayNameStringByValue(int64(EFSMAIStateType::Hurt)) +
        TEXT(" | ") +
        StaticEnum<EFSMAIStateType>()->GetDisplayNameStringByValue(int64(EFSMAIStateType::Freeze)) +
        TEXT("\nTimeout: 1.500000\nInverse: True");
    EXPECT_EQ(Wait->GetStaticDescription(), Expected);
    EXPECT_EQ(NewObject<UBTTWaitForPlayerState>()->GetStaticDescription(),
              TEXT("Waiting State: No State\nNo Timeout\nInverse: False"));
}
