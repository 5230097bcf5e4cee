// Combo commands on enemies whose trees receive High commands: steps alternate between receivers
// (the starter among them), a lone receiver ends the combo after one step, the result condition
// decides after a failed or aborted step, an empty combo fails at once; the token budget is closed
// while a combo runs and reopened after; a receiver that dies, leaves play or stops its tree ends
// the combo; a bystander's ending branch leaves a running combo alone.
#include "Feature/EnemyBehavior/CombatControlNodes.h"
#include "Feature/EnemyBehavior/ComboCommandNodes.h"
#include "Feature/EnemyBehavior/CommandNodes.h"

#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Decorators/BTDecorator_Blackboard.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A bool key that a test sets on one receiver to abort the step it is running.
const FName InterruptKey(TEXT("Interrupt"));

// Spawns enemies whose trees can take combo steps and records who received each step, in order.
// The combo manager and the token manager belong to the same world, so the tests can watch the
// token budget close and reopen as combos start and end.
class ComboCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // A fixed seed makes choices drawn from the engine's random stream repeat from run to run.
        FMath::RandInit(3);
        Manager = UCommandManagerSubsystem::Get(Game.World());
        Tokens = UTokenManagerSubsystem::Get(Game.World());
        ASSERT_NE(Manager, nullptr);
        ASSERT_NE(Tokens, nullptr);
        Blackboard = NewObject<UBlackboardData>();
        Blackboard->AddKey<UBlackboardKeyType_Bool>(InterruptKey);
        // The delegate is static and fires for any command component, so the handler filters by
        // the combo's command name. One entry is added for each step delivered, which makes
        // Receivers.Num() the number of steps handed out.
        ReceivedHandle = UCommandComponent::OnAnyCommandReceived().AddLambda(
            [this](UCommandComponent* Component, const CommandData& Data)
            {
                if (Data.CommandName == FName(ComboCommandName))
                {
                    Receivers.Add(Cast<ACharacterAIBase>(Component->GetOwner()));
                }
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be removed before the fixture goes away; a
        // later broadcast would otherwise call into a destroyed object.
        UCommandComponent::OnAnyCommandReceived().Remove(ReceivedHandle);
        // Some tests finish with a 100 s step still running; this ends that combo before the world
        // is torn down.
        Manager->EndComboCommand();
        Blackboard->MarkAsGarbage();
    }

    // Selector (receives High) [Execute combo (receive combo, not interrupted), Idle].
    UBehaviorTree* ReceiverTree()
    {
        FBehaviorTreeBuilder Builder;
        Builder.SetBlackboard(Blackboard);
        auto* Root = Builder.Root<UBTComposite_Selector>();
        // The service sits on the root, so the enemy can be chosen for High commands for as long
        // as its tree stays under this selector, whether it is idling or executing.
        Builder.AddService<UBTSCanReceiveCommand>(Root)->CommandPriority = ECommandPriority::High;
        Builder.AddTask<UBTTExecuteComboCommand>(Root);
        // Guards the execute task. Aborting lower priority lets an arriving combo command pull the
        // tree out of its 100 s idle; without it the step would wait for the idle to end.
        Builder.AddDecorator<UBTDReceiveComboCommand>(Root)->SetFlowAbortMode(
            EBTFlowAbortMode::LowerPriority);
        auto* NotInterrupted = Builder.AddDecorator<UBTDecorator_Blackboard>(Root);
        NotInterrupted->BlackboardKey.SelectedKeyName = InterruptKey;
        // Passes while the key is false. Aborting itself means that setting the key to true stops
        // a step already under way, which is how the tests produce an aborted step rather than a
        // failed one.
        NotInterrupted->BasicOperation = EBasicKeyOperation::NotSet;
        NotInterrupted->SetFlowAbortMode(EBTFlowAbortMode::Self);
        Builder.AddTask<UBTTask_Wait>(Root)->WaitTime = 100.0f;
        return Builder.Finish();
    }
    // A step that waits Seconds and succeeds, or fails at once.
    UBehaviorTree* StepTree(float Seconds, bool bFails = false)
    {
        FBehaviorTreeBuilder Builder;
        Builder.SetBlackboard(Blackboard);
        auto* Root = Builder.Root<UBTComposite_Sequence>();
        Builder.AddTask<UBTTask_Wait>(Root)->WaitTime = Seconds;
        if (bFails)
        {
            Builder.AddDecorator<UBTDCombatControlPreventation>(Root); // answers false
        }
        return Builder.Finish();
    }
    ACharacterAIBase* SpawnReceiver(UBehaviorTree* Tree, const FVector& Location)
    {
        auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>(Location, FRotator::ZeroRotator);
        Enemy->DormancyComp->SetDormancyDisabled(true);
        // Must be set before Possess: nothing here starts the tree explicitly, so the controller
        // takes it from the enemy it possesses.
        Enemy->Behavior = Tree;
        auto* Controller = Game.World()->SpawnActor<AControllerAIBase>();
        Controller->Possess(Enemy);
        return Enemy;
    }
    // Gives each enemy a tree of its own and then ticks, because an enemy can't be chosen for a
    // step until its tree runs and its service has registered it.
    TArray<ACharacterAIBase*> SpawnReceivers(int32 Count)
    {
        TArray<ACharacterAIBase*> Spawned;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Spawned.Add(SpawnReceiver(ReceiverTree(), FVector(400.0 * Index, 0, 100)));
        }
        Game.TickFrames(2); // the trees start and register
        return Spawned;
    }
    // Builds a combo with one entry per step, in the order given. Starter is the sender, but it
    // may still be picked as a receiver. An empty Steps makes a combo without steps.
    ComboCommandParams
    Combo(AActor* Starter, TArray<UBehaviorTree*> Steps,
          ESequenceComboResultCondition Condition = ESequenceComboResultCondition::AbortOnFail)
    {
        ComboCommandParams Params;
        Params.CommandSender = Starter;
        for (UBehaviorTree* Step : Steps)
        {
            SequenceComboCommandInfo Info;
            Info.ComboSubTree = Step;
            Params.CommandSenders.Add(Info);
        }
        Params.ResultCondition = Condition;
        return Params;
    }
    void TickSeconds(double Seconds)
    {
        for (double Passed = 0.0; Passed < Seconds - 1e-6; Passed += 0.05)
        {
            Game.Tick(0.05);
        }
    }
    // While a combo runs the current amount is zero, so no attack tokens are available. Open means
    // back at the manager's default amount, not at whatever amount was set before the combo.
    bool BudgetClosed() const { return Tokens->GetCurrentTokenAmount() == 0; }
    bool BudgetOpen() const { return Tokens->GetCurrentTokenAmount() == Tokens->DefaultTokenAmount; }

    FEngineTestFixture Game;
    UCommandManagerSubsystem* Manager = nullptr;
    UTokenManagerSubsystem* Tokens = nullptr;
    UBlackboardData* Blackboard = nullptr;
    TArray<ACharacterAIBase*> Receivers;
    FDelegateHandle ReceivedHandle;
};

// Three steps of 0.2 s take about 0.6 s, so 1.5 s of ticking leaves ample time for the whole
// combo. With two receivers the order has to be A, B, A or B, A, B.
TEST_F(ComboCommandTest, StepsAlternateBetweenTwoReceiversTheStarterAmongThem)
{
    const TArray<ACharacterAIBase*> Enemies = SpawnReceivers(2);
    UBehaviorTree* Step = StepTree(0.2f);
    ASSERT_TRUE(Manager->StartComboCommand(Combo(Enemies[0], {Step, Step, Step})));
    // The budget closes inside the start call, before any tick.
    EXPECT_TRUE(BudgetClosed());
    // The refused call must not disturb the running combo; the three recorded steps below would
    // show it if it did.
    EXPECT_FALSE(Manager->StartComboCommand(Combo(Enemies[0], {Step}))) << "one combo at a time";
    TickSeconds(1.5);
    ASSERT_EQ(Receivers.Num(), 3);
    EXPECT_NE(Receivers[0], Receivers[1]);
    EXPECT_NE(Receivers[1], Receivers[2]);
    // The enemy that did the step before is passed over, so with two receivers the third step
    // returns to the first one.
    EXPECT_EQ(Receivers[0], Receivers[2]);
    EXPECT_FALSE(Manager->IsComboRunning());
    EXPECT_TRUE(BudgetOpen());
    // Neither enemy may be left holding a command, since a held one could decide whether later
    // commands get through.
    EXPECT_FALSE(Enemies[0]->CommandComponent->bHasCommand);
    EXPECT_FALSE(Enemies[1]->CommandComponent->bHasCommand);
}

// The enemy that has just done a step isn't chosen for the next one. With nobody else registered
// the second step finds no receiver, and the combo ends instead of waiting.
TEST_F(ComboCommandTest, ALoneReceiverTakesOneStepAndTheComboEnds)
{
    const TArray<ACharacterAIBase*> Enemies = SpawnReceivers(1);
    UBehaviorTree* Step = StepTree(0.2f);
    ASSERT_TRUE(Manager->StartComboCommand(Combo(Enemies[0], {Step, Step})));
    // The first receiver is chosen during the start call, so it is known before any tick.
    EXPECT_EQ(Manager->GetComboReceiver(), Enemies[0]);
    TickSeconds(0.5);
    EXPECT_EQ(Receivers.Num(), 1);
    EXPECT_FALSE(Manager->IsComboRunning());
    EXPECT_TRUE(BudgetOpen());
}

// Under AbortOnFail a failed step ends the combo but an aborted one lets it go on; under
// ContinueOnSuccessOnly an abort ends it too.
TEST_F(ComboCommandTest, TheResultConditionDecidesAfterAFailedOrAbortedStep)
{
    struct Case
    {
        ESequenceComboResultCondition Condition;
        bool bFails; // the step fails; otherwise it is aborted
        bool bGoesOn;
    };
    for (const Case& Each : {Case{ESequenceComboResultCondition::AbortOnFail, true, false},
                             Case{ESequenceComboResultCondition::AbortOnFail, false, true},
                             Case{ESequenceComboResultCondition::ContinueOnSuccessOnly, false, false}})
    {
        SCOPED_TRACE(testing::Message() << int32(Each.Condition) << " " << Each.bFails);
        Receivers.Reset();
        const TArray<ACharacterAIBase*> Enemies = SpawnReceivers(2);
        // The failing step ends at once, whatever its wait. The other lasts 100 s, so within these
        // few frames only the interrupt can end it.
        UBehaviorTree* First = StepTree(Each.bFails ? 0.1f : 100.0f, Each.bFails);
        ASSERT_TRUE(Manager->StartComboCommand(Combo(Enemies[0], {First, StepTree(100.0f)}, Each.Condition)));
        Game.TickFrames(2);
        // A failed step may already have ended the combo and left no receiver, so the interrupt is
        // set only for the abort cases.
        if (ACharacterAIBase* FirstReceiver = Manager->GetComboReceiver(); FirstReceiver && !Each.bFails)
        {
            auto* Controller = Cast<AAIController>(FirstReceiver->GetController());
            // Turns the blackboard decorator's condition false, and its self-abort then stops the
            // step. The key stays set on this enemy, but the next step goes to the other one.
            Controller->GetBlackboardComponent()->SetValueAsBool(InterruptKey, true);
        }
        Game.TickFrames(3);
        // Two deliveries mean that the second step was handed out. It waits 100 s, so a combo that
        // goes on is still running here.
        EXPECT_EQ(Receivers.Num(), Each.bGoesOn ? 2 : 1);
        EXPECT_EQ(Manager->IsComboRunning(), Each.bGoesOn);
        EXPECT_EQ(BudgetClosed(), Each.bGoesOn);
        // Ends a combo that went on and removes both enemies, so the next round starts with an
        // open budget and only its own two receivers.
        Manager->EndComboCommand();
        for (ACharacterAIBase* Enemy : Enemies)
        {
            Enemy->Destroy();
        }
    }
}

// The task gets no steps, so starting the combo fails and the selector moves to its next child.
// That child being active shows that the task failed and isn't still waiting.
TEST_F(ComboCommandTest, TheStartTaskFailsOnAnEmptyComboWithTheBudgetBack)
{
    // A willing receiver is present, so the failure comes from the empty combo and not from a lack
    // of enemies.
    const TArray<ACharacterAIBase*> Enemies = SpawnReceivers(1);
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    auto* Start = Builder.AddTask<UBTTRunComboCommand>(Root);
    auto* Failed = Builder.AddTask<UBTTask_Wait>(Root);
    Failed->WaitTime = 100.0f;
    // Set before the starter is spawned, because its tree starts the combo within the next frames.
    // The later check compares with the default amount, not with this 4.
    Tokens->SetTokenAmount(4);
    ACharacterAIBase* Starter = SpawnReceiver(Builder.Finish(), FVector(0, 600, 100));
    Game.TickFrames(2);
    auto* Tree =
        Cast<UBehaviorTreeComponent>(Cast<AAIController>(Starter->GetController())->GetBrainComponent());
    ASSERT_NE(Start, nullptr);
    EXPECT_EQ(Tree->GetActiveNode(), Failed);
    EXPECT_TRUE(Receivers.IsEmpty());
    EXPECT_FALSE(Manager->IsComboRunning());
    EXPECT_TRUE(BudgetOpen());

    // With no combo running, ending one changes nothing.
    Tokens->SetTokenAmount(4);
    // Only ending a running combo resets the budget. If this call reset it as well, a stray end
    // would overwrite an amount that other code had set.
    Manager->EndComboCommand();
    EXPECT_EQ(Tokens->GetCurrentTokenAmount(), 4);
}

// Takes the current receiver out in four ways while its 100 s step runs. In each case the combo
// has to end and give the budget back, or attack tokens would stay closed with nobody acting.
TEST_F(ComboCommandTest, AReceiverThatLeavesTheComboEndsIt)
{
    enum class ELeave
    {
        Dies,
        Destroyed,
        TreeStopped,
        ReturnedToPool
    };
    for (const ELeave Leave : {ELeave::Dies, ELeave::Destroyed, ELeave::TreeStopped, ELeave::ReturnedToPool})
    {
        SCOPED_TRACE(int32(Leave));
        const TArray<ACharacterAIBase*> Spawned = SpawnReceivers(2);
        // Weak pointers, because one of the cases destroys an enemy and the clean-up loop below
        // still goes through both.
        const TArray<TWeakObjectPtr<ACharacterAIBase>> Enemies = {Spawned[0], Spawned[1]};
        UBehaviorTree* Long = StepTree(100.0f);
        // One step: a receiver whose branch ends (a stopped tree may abort it) ends the combo too.
        ASSERT_TRUE(Manager->StartComboCommand(Combo(Spawned[0], {Long})));
        Game.TickFrames(2);
        ACharacterAIBase* Receiver = Manager->GetComboReceiver();
        ASSERT_NE(Receiver, nullptr);
        switch (Leave)
        {
        case ELeave::Dies:
            // Only the hit points drop to their minimum; the actor stays in the world, so the
            // combo has to react to the death itself and not to the actor's removal.
            Receiver->HitPoint.Value = Receiver->HitPoint.MinValue;
            break;
        case ELeave::Destroyed:
            Receiver->Destroy();
            break;
        case ELeave::TreeStopped:
            // The enemy stays alive and in the world, but nothing is left that could finish the
            // step.
            Cast<AAIController>(Receiver->GetController())->GetBrainComponent()->StopLogic(TEXT("test"));
            break;
        case ELeave::ReturnedToPool:
            // Only the commands are cleared; the actor and its tree carry on.
            Receiver->CommandComponent->ClearCommands();
            break;
        }
        // Four ticks, far short of the 100 s step, so the combo can't have ended because the step
        // was finished.
        TickSeconds(0.2);
        EXPECT_FALSE(Manager->IsComboRunning());
        EXPECT_TRUE(BudgetOpen());
        for (const TWeakObjectPtr<ACharacterAIBase>& Enemy : Enemies)
        {
            if (Enemy.IsValid())
            {
                Enemy->Destroy();
            }
        }
    }
}

// The receive-combo decorator also sits in trees that aren't carrying out a step. The end of such
// a branch must not be taken for the result of the current receiver's step.
TEST_F(ComboCommandTest, ABystandersEndingBranchLeavesARunningComboAlone)
{
    const TArray<ACharacterAIBase*> Enemies = SpawnReceivers(2);
    UBehaviorTree* Long = StepTree(100.0f);
    // Two long steps: if the bystander's failure were taken as a result, the combo would end or
    // move on to another receiver, and the checks below would show either.
    ASSERT_TRUE(Manager->StartComboCommand(Combo(Enemies[0], {Long, Long})));
    Game.TickFrames(2);
    ACharacterAIBase* Receiver = Manager->GetComboReceiver();

    // Selector [Sequence (receive combo, inverted) [a step that fails], Idle].
    FBehaviorTreeBuilder Builder;
    auto* Root = Builder.Root<UBTComposite_Selector>();
    auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
    // Inverted, so the branch is open to an enemy that has no combo command. The bystander enters
    // it, and the decorator sees its branch end.
    Builder.AddDecorator<UBTDReceiveComboCommand>(Root)->SetIsInversed(true);
    Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.1f;
    Builder.AddDecorator<UBTDCombatControlPreventation>(Branch); // answers false: the branch fails
    auto* Idle = Builder.AddTask<UBTTask_Wait>(Root);
    Idle->WaitTime = 100.0f;
    ACharacterAIBase* Bystander = SpawnReceiver(Builder.Finish(), FVector(0, -600, 100));
    // Enough frames for the tree to start, fail its branch and settle in Idle, which the next
    // check confirms before the combo is looked at.
    Game.TickFrames(3);
    auto* Tree =
        Cast<UBehaviorTreeComponent>(Cast<AAIController>(Bystander->GetController())->GetBrainComponent());
    EXPECT_EQ(Tree->GetActiveNode(), Idle);
    EXPECT_TRUE(Manager->IsComboRunning());
    EXPECT_EQ(Manager->GetComboReceiver(), Receiver);
    EXPECT_TRUE(BudgetClosed());
}
} // namespace
