// The combat-control nodes in running trees: two enemies sharing a target of power 1 through the
// use-token decorator (the second acts only after the first's branch and its cooldown), the
// request service and the has-token test, the preventation task and decorator, and descriptions.
#include "Feature/EnemyBehavior/CombatControlNodes.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/HitModel/CombatControlToken.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The one blackboard key in these trees. Nodes store the token object under it, and the tests read
// it back to see whether a token is held.
const FName TokenKey(TEXT("Token"));

// Provides one target, whose combat-control component hands out the tokens, and one blackboard
// asset shared by the trees. Each controller still has its own blackboard component, so one
// enemy's key value doesn't show up in another's.
class CombatControlNodesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Target = Game.World()->SpawnActor<ACharacterBase>(FVector(0, 0, 100), FRotator::ZeroRotator);
        Power = Target->GetCombatControlComponent();
        ASSERT_NE(Power, nullptr);
        Blackboard = NewObject<UBlackboardData>();
        Blackboard->AddKey<UBlackboardKeyType_Object>(TokenKey);
    }
    void TearDown() override { Blackboard->MarkAsGarbage(); }

    // Spawns an enemy that already attacks Target and has a controller. The attacking target is
    // the nodes' way to the combat-control component: without one, the preventation task below
    // fails. Dormancy is switched off so that it can't interfere with the running tree.
    ACharacterAIBase* SpawnEnemy(const FVector& Location, AAIController** OutController)
    {
        auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>(Location, FRotator::ZeroRotator);
        Enemy->DormancyComp->SetDormancyDisabled(true);
        Enemy->SetAttackingTarget(Target);
        auto* Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        *OutController = Controller;
        return Enemy;
    }
    static UBehaviorTreeComponent* TreeOf(AAIController& Controller)
    {
        return Cast<UBehaviorTreeComponent>(Controller.GetBrainComponent());
    }
    // Compares node addresses, so the pointer must be the one the builder returned for the tree
    // now running. A controller with no behavior tree component counts as not running the node.
    static bool IsRunning(AAIController& Controller, const UBTNode* Node)
    {
        const UBehaviorTreeComponent* Tree = TreeOf(Controller);
        return Tree && Tree->GetActiveNode() == Node;
    }
    void TickSeconds(double Seconds)
    {
        // The small margin keeps rounding in the repeated sum from adding a tick: 0.6 seconds is
        // meant to be 12 ticks of 0.05, and a sum just short of 0.6 would otherwise cause a
        // thirteenth.
        for (double Passed = 0.0; Passed < Seconds - 1e-6; Passed += 0.05)
        {
            Game.Tick(0.05);
        }
    }

    FEngineTestFixture Game;
    ACharacterBase* Target = nullptr;
    UCombatControlComponent* Power = nullptr;
    UBlackboardData* Blackboard = nullptr;
};

// Rough timeline: the first enemy acts for 0.5 s, then its token cools down for 0.4 s, so the
// target's power is free again at about 0.9 s. The checks at about 0.6 s and 1.2 s fall on either
// side of that moment.
TEST_F(CombatControlNodesTest, TheSecondEnemyActsOnlyAfterTheFirstsBranchAndItsCooldown)
{
    Power->TokenCooldown = 0.4f;
    AAIController* FirstController = nullptr;
    AAIController* SecondController = nullptr;
    SpawnEnemy(FVector(300, 0, 100), &FirstController);
    ACharacterAIBase* Second = SpawnEnemy(FVector(-300, 0, 100), &SecondController);

    // First: Sequence [Sequence (use token) [Act 0.5 s], Rest]; it acts once, then rests.
    FBehaviorTreeBuilder FirstBuilder;
    FirstBuilder.SetBlackboard(Blackboard);
    auto* FirstRoot = FirstBuilder.Root<UBTComposite_Sequence>();
    auto* FirstBranch = FirstBuilder.AddComposite<UBTComposite_Sequence>(FirstRoot);
    // A decorator added to a composite guards the child added to it last, here FirstBranch. Adding
    // it after FirstRest would guard the rest instead, so the order of the builder calls matters.
    auto* FirstUse = FirstBuilder.AddDecorator<UBTDUseCombatControlToken>(FirstRoot);
    FirstUse->TargetKey.SelectedKeyName = TokenKey;
    auto* FirstAct = FirstBuilder.AddTask<UBTTask_Wait>(FirstBranch);
    FirstAct->WaitTime = 0.5f;
    auto* FirstRest = FirstBuilder.AddTask<UBTTask_Wait>(FirstRoot);
    FirstRest->WaitTime = 100.0f;
    ASSERT_TRUE(FirstController->RunBehaviorTree(FirstBuilder.Finish()));
    Game.TickFrames(1);
    ASSERT_TRUE(IsRunning(*FirstController, FirstAct));
    // Tokens are looked up by the pawn, not by its controller.
    UCombatControlToken* Held = Power->GetCombatControlTokenByOwner(FirstController->GetPawn());
    ASSERT_NE(Held, nullptr);
    EXPECT_EQ(FirstController->GetBlackboardComponent()->GetValueAsObject(TokenKey), Held);

    // Second: Selector [Sequence (use token) [Act], Idle 0.1 s]; it retries after every idle.
    FBehaviorTreeBuilder SecondBuilder;
    SecondBuilder.SetBlackboard(Blackboard);
    auto* SecondRoot = SecondBuilder.Root<UBTComposite_Selector>();
    auto* SecondBranch = SecondBuilder.AddComposite<UBTComposite_Sequence>(SecondRoot);
    // The decorator guards SecondBranch. When it gets no token the selector falls through to the
    // idle task, and the end of that task brings the next attempt.
    SecondBuilder.AddDecorator<UBTDUseCombatControlToken>(SecondRoot)->TargetKey.SelectedKeyName = TokenKey;
    auto* SecondAct = SecondBuilder.AddTask<UBTTask_Wait>(SecondBranch);
    SecondAct->WaitTime = 100.0f;
    auto* SecondIdle = SecondBuilder.AddTask<UBTTask_Wait>(SecondRoot);
    SecondIdle->WaitTime = 0.1f;
    ASSERT_TRUE(SecondController->RunBehaviorTree(SecondBuilder.Finish()));
    Game.TickFrames(1);
    // The first enemy holds all of the target's power, so the second is refused and idles.
    EXPECT_TRUE(IsRunning(*SecondController, SecondIdle));

    TickSeconds(0.6); // the first branch has ended: its token cools down
    EXPECT_TRUE(IsRunning(*FirstController, FirstRest));
    // Ending the branch clears the key at once, although the token itself is still cooling down.
    EXPECT_EQ(FirstController->GetBlackboardComponent()->GetValueAsObject(TokenKey), nullptr);
    // A token in cooldown still counts against the target's power, which is why the second enemy
    // is still kept out here.
    EXPECT_EQ(Power->InCooldownCombatControlTokenDataArray.Num(), 1);
    EXPECT_FALSE(IsRunning(*SecondController, SecondAct));

    // Brings the total to about 1.2 s: the cooldown has run out, and the 0.1 s idle has given the
    // second enemy several chances to ask again.
    TickSeconds(0.6);
    EXPECT_TRUE(IsRunning(*SecondController, SecondAct));
    EXPECT_NE(Power->GetCombatControlTokenByOwner(Second), nullptr);
}

// The service on the branch gets the token, and the has-token decorator on the task inside the
// branch reads it from the blackboard. Act can therefore run only if the service has stored a
// token under the same key first.
TEST_F(CombatControlNodesTest, TheServiceKeepsAHeldTokenAndReturnsItWhenItsBranchEnds)
{
    AAIController* Controller = nullptr;
    ACharacterAIBase* Enemy = SpawnEnemy(FVector(300, 0, 100), &Controller);
    FBehaviorTreeBuilder Builder;
    Builder.SetBlackboard(Blackboard);
    auto* Root = Builder.Root<UBTComposite_Sequence>();
    auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
    auto* Service = Builder.AddService<UBTSRequestCombatControlToken>(Branch);
    Service->TargetKey.SelectedKeyName = TokenKey;
    // Decides where the token goes when the branch ends: without cooldown it moves straight to the
    // unused list, where the last checks look for it.
    Service->bUseTokenCooldown = false;
    auto* Act = Builder.AddTask<UBTTask_Wait>(Branch);
    Act->WaitTime = 0.3f;
    // Added right after Act, so it guards Act alone and not the whole branch.
    Builder.AddDecorator<UBTDHasCombatControlToken>(Branch)->TargetKey.SelectedKeyName = TokenKey;
    auto* Rest = Builder.AddTask<UBTTask_Wait>(Root);
    Rest->WaitTime = 100.0f;
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    Game.TickFrames(1);
    ASSERT_TRUE(IsRunning(*Controller, Act));
    UCombatControlToken* Token = Power->GetCombatControlTokenByOwner(Enemy);
    ASSERT_NE(Token, nullptr);
    EXPECT_EQ(Controller->GetBlackboardComponent()->GetValueAsObject(TokenKey), Token);

    // Outlasts the 0.3 s of Act, so the branch has ended and the service has stopped being active.
    TickSeconds(0.4);
    EXPECT_TRUE(IsRunning(*Controller, Rest));
    EXPECT_TRUE(Power->AllCombatControlTokens.IsEmpty());
    EXPECT_EQ(Power->UnusedCombatControlTokens.Num(), 1) << "returned without cooldown";
    EXPECT_EQ(Controller->GetBlackboardComponent()->GetValueAsObject(TokenKey), nullptr);
}

// Runs the task directly first, then the decorator in real trees, once for each setting of its
// flags, and last the decorator's own condition.
TEST_F(CombatControlNodesTest, PreventationComesFromTheTaskAndFromTheDecoratorsFlags)
{
    AAIController* Controller = nullptr;
    ACharacterAIBase* Enemy = SpawnEnemy(FVector(300, 0, 100), &Controller);
    // A registered tree component owned by the controller, so the task can be executed by hand
    // without a tree asset.
    UBehaviorTreeComponent* Tree = NewObject<UBehaviorTreeComponent>(Controller);
    Tree->RegisterComponent();
    // Zeroed, aligned scratch space, passed as the node memory that a running tree would otherwise
    // supply.
    alignas(16) uint8 Memory[32] = {};

    auto* Task = NewObject<UBTTCombatControlPreventation>();
    Task->PreventationDelay = 2.0f;
    EXPECT_EQ(Task->WrappedExecuteTask(*Tree, Memory), EBTNodeResult::Succeeded);
    EXPECT_FLOAT_EQ(Power->CombatControlPreventationDelay, 2.0f);
    // With no attacking target there is no component to set the delay on, so the task reports
    // failure instead of succeeding without effect.
    Enemy->SetAttackingTarget(nullptr);
    EXPECT_EQ(Task->WrappedExecuteTask(*Tree, Memory), EBTNodeResult::Failed);
    Enemy->SetAttackingTarget(Target);
    // Clears the 2 s set by the task; otherwise it would still be counting down when the flag
    // cases are measured.
    Power->SetCombatControlPreventationDelay(0.0f);

    // Sequence [Sequence (preventation, inverted) [Act 0.2 s], Rest] per flag setting.
    struct Case
    {
        bool bStart;
        bool bFinish;
        // The delay expected on the target just after Act starts, and then after 0.25 s more, when
        // the branch has ended.
        float DelayWhileActing;
        float DelayAfter;
    };
    // With only the start flag the delay is set to 1.5 on entry and counts down while Act runs, so
    // about 1.5 - 0.25 = 1.25 is left. With only the finish flag it stays 0 during Act and is set
    // to 1.5 when the branch ends.
    for (const Case& Each : {Case{false, false, 0.0f, 0.0f}, Case{true, false, 1.5f, 1.5f - 0.25f},
                             Case{false, true, 0.0f, 1.5f}})
    {
        SCOPED_TRACE(testing::Message() << Each.bStart << Each.bFinish);
        // Each round starts from zero, since the round before may leave more than a second on the
        // target.
        Power->SetCombatControlPreventationDelay(0.0f);
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Sequence>();
        auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
        auto* Prevent = Builder.AddDecorator<UBTDCombatControlPreventation>(Root);
        Prevent->bCallOnExecutionStart = Each.bStart;
        Prevent->bCallOnExecutionFinish = Each.bFinish;
        Prevent->PreventationDelay = 1.5f;
        Prevent->SetIsInversed(true); // its own condition is false
        auto* Act = Builder.AddTask<UBTTask_Wait>(Branch);
        Act->WaitTime = 0.2f;
        auto* Rest = Builder.AddTask<UBTTask_Wait>(Root);
        Rest->WaitTime = 100.0f;
        ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        // Once the tree has been started, the decorator asks only for the notifications its flags
        // need, so with a flag off the matching event does not reach it.
        EXPECT_EQ(Prevent->bNotifyActivation, Each.bStart);
        EXPECT_EQ(Prevent->bNotifyDeactivation, Each.bFinish);
        Game.TickFrames(1);
        ASSERT_TRUE(IsRunning(*Controller, Act));
        // The tolerance of 0.11 covers about two ticks of 0.05, since the delay has already lost
        // some time by the moment it is read.
        EXPECT_NEAR(Power->CombatControlPreventationDelay, Each.DelayWhileActing, 0.11f);
        // Five ticks of 0.05: enough to finish the 0.2 s Act, and few enough that a delay set at
        // the finish is still close to 1.5.
        TickSeconds(0.25);
        ASSERT_TRUE(IsRunning(*Controller, Rest));
        EXPECT_NEAR(Power->CombatControlPreventationDelay, Each.DelayAfter, 0.11f);
    }

    // Not inverted, the branch never runs.
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    auto* Act = Builder.AddTask<UBTTask_Wait>(Root);
    // Guards Act, the child added last. Its condition is false, so the selector goes on to Rest.
    Builder.AddDecorator<UBTDCombatControlPreventation>(Root);
    auto* Rest = Builder.AddTask<UBTTask_Wait>(Root);
    Act->WaitTime = Rest->WaitTime = 100.0f;
    ASSERT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
    Game.TickFrames(1);
    EXPECT_TRUE(IsRunning(*Controller, Rest));
}

// Compares whole strings, so a change to a label, the order of the lines or the number format
// shows up here.
TEST_F(CombatControlNodesTest, DescriptionsSayTheSettings)
{
    auto* Use = NewObject<UBTDUseCombatControlToken>();
    // A decorator's engine description can also mention its abort mode; None keeps that out,
    // leaving only the node's own settings to compare.
    Use->SetFlowAbortMode(EBTFlowAbortMode::None);
    EXPECT_EQ(Use->GetStaticDescription(),
              TEXT("Target Key: None\nPower: 1\nWeight: 0\nForce Take Token: False"));
    Use->TargetKey.SelectedKeyName = TokenKey;
    Use->bShouldTakeTokenByForce = true;
    Use->Weight = 4;
    EXPECT_EQ(Use->GetStaticDescription(),
              TEXT("Target Key: Token\nPower: 1\nWeight: 4\nForce Take Token: True"));

    auto* Task = NewObject<UBTTCombatControlPreventation>();
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Preventation Delay: 1.0"));
    Task->PreventationDelay = 2.5f;
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Preventation Delay: 2.5"));

    // By default neither flag is set, and the description then says that the node has no effect. A
    // delay of 0 gets a wording of its own instead of "0.0".
    auto* Prevent = NewObject<UBTDCombatControlPreventation>();
    EXPECT_EQ(Prevent->GetStaticDescription(),
              TEXT("Preventation Delay: 1.0\nNo Call On Execution, Decorator will not do anything."));
    Prevent->PreventationDelay = 0.0f;
    Prevent->bCallOnExecutionStart = true;
    Prevent->bCallOnExecutionFinish = true;
    EXPECT_EQ(Prevent->GetStaticDescription(),
              TEXT("No Preventation Delay\nCall On Execution Start\nCall On Execution Finish"));
}
} // namespace
