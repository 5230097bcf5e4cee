// The observe-target-actions decorator on enemies running real trees on the engine loop's clock:
// Selector [Sequence [Branch, Wait 0.5] under the decorator, Idle (waits)]. A trigger fired while
// Idle runs switches to the branch in LowerPriority mode; the latch holds until the branch starts;
// abort mode None leaves only the composite; trees from the enemy's row are each enemy's own; a
// row without the tag leaves a decorator that always passes.
#include "Feature/EnemyBehavior/Decorator/BTDObserveTargetActions.h"

#include "../../EnemyAI/BehaviorTree/BTTestNodes.h"
#include "AIController.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Data/DataTable.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/Observation/ObserveActionComposites.h"
#include "Feature/EnemyAI/Observation/ObserveActionTriggers.h"
#include "Feature/EnemyAI/Observation/ObserveTargetActionDataAsset.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ObserveDeflected, "AI.Test.Observe.Deflected");
// A registered tag that no row uses, so the test exercises a failed lookup in the row rather than
// an invalid tag.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ObserveMissing, "AI.Test.Observe.Missing");

constexpr double Frame = 1.0 / 60.0;
const FName RowName(TEXT("ObservingMinion"));

// SetUp builds a data table with one row, Spawn creates enemies configured from it, MakeTree
// builds a tree into TreeAsset, and Run starts that tree on one enemy. MakeTree must come before
// Run, and a second MakeTree replaces the tree that later runs use.
class ObserveTargetActionsTest : public ::testing::Test
{
protected:
    struct FAgent
    {
        ACharacterAIBase* Enemy = nullptr;
        AAIController* Controller = nullptr;
    };

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // A row whose observation fires when one of the enemy's strikes is deflected.
        Asset = Keep(NewObject<UObserveTargetActionDataAsset>());
        auto* Deflected = NewObject<UObserveActionTriggerDamageResolveTarget>(Asset);
        // The flags are a bit mask indexed by the enum's value, so each result the trigger should
        // react to is one shifted bit.
        Deflected->DamageResolveFlags = 1 << int32(EDamageResolve::Deflected);
        Asset->TriggerEvent = Deflected;
        Asset->ObserveActionConditionDuration = 1.5f;
        Table = Keep(NewObject<UDataTable>());
        // The table needs its row type before AddRow can store a row.
        Table->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
        CharacterAIMinionDataTable Row;
        Row.ObserveTargetActionDataAssets.Add(TAG_Test_ObserveDeflected, Asset);
        Table->AddRow(RowName, Row);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    template <class T> T* Keep(T* Object)
    {
        Garbage.Add(Object);
        return Object;
    }

    FAgent Spawn()
    {
        FAgent Agent;
        // Spawning is deferred so that the row name and table are in place before FinishSpawning
        // initialises the enemy. Enemies stand 400 units apart: the first at x = 0, the second at
        // x = 400.
        Agent.Enemy = Game.World()->SpawnActorDeferred<ACharacterAIBase>(
            ACharacterAIBase::StaticClass(), FTransform(FVector(400.0 * Agents.Num(), 0, 0)));
        Agent.Enemy->CharacterConfigID = RowName;
        Agent.Enemy->bOverrideAIMinionDataTable = true;
        Agent.Enemy->AIMinionDataTable = Table;
        Agent.Enemy->FinishSpawning(FTransform(FVector(400.0 * Agents.Num(), 0, 0)));
        // The test spawns no floor, so without this the enemy would fall while the tree runs.
        Agent.Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        Agent.Enemy->DormancyComp->SetDormancyDisabled(true);
        // A plain engine controller is used, so possession does not start a game tree and Run
        // alone decides what executes.
        Agent.Controller = Game.World()->SpawnActor<AAIController>();
        Agent.Controller->Possess(Agent.Enemy);
        Agents.Add(Agent);
        return Agent;
    }

    UBTDObserveTargetActions* MakeTree(TFunction<void(UBTDObserveTargetActions&)> SetUpDecorator)
    {
        FBehaviorTreeBuilder Builder;
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
        // Added to the root right after Branch, so it guards that child and not Idle, which is
        // added later.
        auto* Decorator = Builder.AddDecorator<UBTDObserveTargetActions>(Root);
        SetUpDecorator(*Decorator);
        auto* Record = Builder.AddTask<UBTRecordingTestTask>(Branch);
        Record->NodeName = TEXT("Branch");
        Record->bSucceed = true;
        // Keeps the branch busy for half a second after its entry is logged. Tests that tick 0.2 s
        // therefore see one start, before the tree can come round again.
        Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.5f;
        Builder.AddTask<UBTRecordingTestTask>(Root)->NodeName = TEXT("Idle");
        TreeAsset = Builder.Finish();
        // This is the template node in the asset, not the node that runs. Pass it to Run to get
        // the instance belonging to one enemy.
        return Decorator;
    }
    UBTDObserveTargetActions* Run(const FAgent& Agent, const UBTDObserveTargetActions* Template)
    {
        EXPECT_TRUE(Agent.Controller->RunBehaviorTree(TreeAsset));
        const auto* Tree = Cast<UBehaviorTreeComponent>(Agent.Controller->GetBrainComponent());
        // Instanced nodes exist once per tree component, so the template has to be mapped to this
        // enemy's copy. The result is null if the brain is not a behavior tree or no instance is
        // found.
        return Tree ? Cast<UBTDObserveTargetActions>(Tree->FindNodeInstance(Template)) : nullptr;
    }
    // Stands in for a real fight by broadcasting the attacker's own hit event with a deflected
    // result. Triggers listening on that enemy react at once, without a tick.
    void Deflect(const FAgent& Agent)
    {
        DamageProperty Strike;
        DamageResult Result(Agent.Enemy, Strike);
        Result.Resolve = EDamageResolve::Deflected;
        Agent.Enemy->OnAttackHit.Broadcast(FHitResult(), Strike, Result);
    }
    int32 Count(const TCHAR* Name) const { return Log.Filter(Name).Num(); }
    void TickSeconds(double Seconds)
    {
        // The small tolerance absorbs rounding in the summed frame times. For 3 * Frame the loop
        // runs at 0, 1 and 2 frames and then stops, instead of slipping in a fourth.
        for (double Done = 0.0; Done < Seconds - 1e-9; Done += Frame)
        {
            Game.Tick(Frame);
        }
    }

    FEngineTestFixture Game;
    FEventLog Log;
    // Must be declared after Log, which it refers to: it is then constructed after the log and
    // destroyed before it.
    FScopedBTTestLog ScopedLog{Log};
    UObserveTargetActionDataAsset* Asset = nullptr;
    UDataTable* Table = nullptr;
    UBehaviorTree* TreeAsset = nullptr;
    TArray<FAgent> Agents;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(ObserveTargetActionsTest, ADeflectedStrikeSwitchesToTheBranchAndTheLatchHoldsUntilItStarts)
{
    const FAgent Agent = Spawn();
    UBTDObserveTargetActions* Template = MakeTree(
        [](UBTDObserveTargetActions& Decorator)
        {
            auto* Deflected = NewObject<UObserveActionTriggerDamageResolveTarget>(&Decorator);
            Deflected->DamageResolveFlags = 1 << int32(EDamageResolve::Deflected);
            Decorator.TriggerEvent = Deflected;
        });
    EXPECT_EQ(Template->GetFlowAbortMode(), EBTFlowAbortMode::LowerPriority);
    UBTDObserveTargetActions* Decorator = Run(Agent, Template);
    ASSERT_NE(Decorator, nullptr);
    ASSERT_NE(Decorator->TriggerEvent, nullptr);
    EXPECT_NE(Decorator->TriggerEvent, Template->TriggerEvent) << "the instance owns its trigger";
    TickSeconds(0.5);
    EXPECT_EQ(Count(TEXT("Branch")), 0) << "no trigger yet";
    EXPECT_EQ(Count(TEXT("Idle")), 1);

    Deflect(Agent);
    auto* Tree = Cast<UBehaviorTreeComponent>(Agent.Controller->GetBrainComponent());
    EXPECT_TRUE(Decorator->TriggerEvent->IsTriggered(*Tree, Agent.Controller, Agent.Enemy))
        << "latched until the branch starts";
    TickSeconds(3.0 * Frame);
    EXPECT_EQ(Count(TEXT("Branch")), 1) << "the running lower branch was interrupted";
    EXPECT_FALSE(Decorator->TriggerEvent->IsTriggered(*Tree, Agent.Controller, Agent.Enemy))
        << "the branch's start cleared the latch";
    // One second outlasts the 0.5 s wait, so the branch finishes and the tree searches again. A
    // latch left set would start the branch a second time here.
    TickSeconds(1.0);
    EXPECT_EQ(Count(TEXT("Branch")), 1) << "no new trigger, no new start";
}

TEST_F(ObserveTargetActionsTest, InAbortModeNoneOnlyTheCompositeDecides)
{
    const FAgent Agent = Spawn();
    UBTDObserveTargetActions* Template = MakeTree(
        [](UBTDObserveTargetActions& Decorator)
        {
            Decorator.SetFlowAbortMode(EBTFlowAbortMode::None);
            // The trigger has no flags set and no strike is sent, so it stays unfired for the
            // whole test.
            Decorator.TriggerEvent = NewObject<UObserveActionTriggerDamageResolveTarget>(&Decorator);
        });
    Run(Agent, Template);
    TickSeconds(0.2);
    EXPECT_EQ(Count(TEXT("Branch")), 1) << "a trigger that never fired does not hold the branch back";

    // The first enemy keeps running, but by the end it has ticked only about 0.4 s and is still
    // inside its 0.5 s wait. It therefore adds no Branch entry to the count that must be zero.
    Log.Reset();
    const FAgent Second = Spawn();
    UBTDObserveTargetActions* Counting = MakeTree(
        [](UBTDObserveTargetActions& Decorator)
        {
            Decorator.SetFlowAbortMode(EBTFlowAbortMode::None);
            auto* Hits = NewObject<UObserveActionCompositeDamageResolveCount>(&Decorator);
            // The composite counts strikes that hit. None are sent, so its condition stays unmet
            // and the tree falls through to Idle.
            Hits->DamageResolveFlags = 1 << int32(EDamageResolve::Hit);
            Decorator.CompositeCondition = Hits;
        });
    Run(Second, Counting);
    TickSeconds(0.2);
    EXPECT_EQ(Count(TEXT("Branch")), 0) << "the composite holds it back";
}

TEST_F(ObserveTargetActionsTest, TreesFromTheRowAreEachEnemysOwn)
{
    const FAgent First = Spawn();
    const FAgent Second = Spawn();
    // Both enemies run the same tree asset. The decorator is given only a tag, so its trigger and
    // duration have to come from each enemy's row.
    UBTDObserveTargetActions* Template = MakeTree(
        [](UBTDObserveTargetActions& Decorator)
        {
            Decorator.bObserveTargetActionDataFromDT = true;
            Decorator.ObserveTargetActionDataGameplayTag = TAG_Test_ObserveDeflected;
        });
    UBTDObserveTargetActions* FirstDecorator = Run(First, Template);
    UBTDObserveTargetActions* SecondDecorator = Run(Second, Template);
    ASSERT_NE(FirstDecorator, nullptr);
    ASSERT_NE(SecondDecorator, nullptr);
    ASSERT_NE(FirstDecorator->TriggerEvent, nullptr);
    // Neither instance may share the trigger object in the data asset or each other's, since a
    // trigger holds its own latch and event binding. Sharing would let one enemy's deflected
    // strike switch the other's tree.
    EXPECT_NE(FirstDecorator->TriggerEvent, Asset->TriggerEvent);
    EXPECT_NE(FirstDecorator->TriggerEvent, SecondDecorator->TriggerEvent);
    EXPECT_FLOAT_EQ(FirstDecorator->ObserveActionConditionDuration, 1.5f);
    EXPECT_NE(FirstDecorator->GetStaticDescription().Find(TEXT("Observe Action Condition Duration:1.50")),
              INDEX_NONE);
    TickSeconds(0.2);
    // Both enemies write to the same log, so two Idle entries mean that each tree has reached its
    // fallback.
    EXPECT_EQ(Count(TEXT("Idle")), 2);

    Deflect(First);
    TickSeconds(3.0 * Frame);
    EXPECT_EQ(Count(TEXT("Branch")), 1) << "only the enemy whose strike was deflected";
    const auto* SecondTree = Cast<UBehaviorTreeComponent>(Second.Controller->GetBrainComponent());
    EXPECT_EQ(SecondTree->GetActiveNode()->GetNodeName(), TEXT("Idle"));
    const auto* AssetTrigger = Cast<UObserveActionTriggerEvent>(Asset->TriggerEvent);
    EXPECT_FALSE(AssetTrigger->bTriggered) << "the asset's own trigger is never touched";
    EXPECT_FALSE(AssetTrigger->ObservedEventHandle.IsValid());
}

TEST_F(ObserveTargetActionsTest, ARowWithoutTheTagLeavesADecoratorThatAlwaysPasses)
{
    const FAgent Agent = Spawn();
    UBTDObserveTargetActions* Template = MakeTree(
        [](UBTDObserveTargetActions& Decorator)
        {
            Decorator.bObserveTargetActionDataFromDT = true;
            Decorator.ObserveTargetActionDataGameplayTag = TAG_Test_ObserveMissing;
            // An inline trigger is dropped too: the row decides.
            Decorator.TriggerEvent = NewObject<UObserveActionTriggerDamageResolveTarget>(&Decorator);
        });
    UBTDObserveTargetActions* Decorator = Run(Agent, Template);
    ASSERT_NE(Decorator, nullptr);
    // With no trigger and no composite left there is nothing to fail, which is why the branch
    // starts below without any strike.
    EXPECT_EQ(Decorator->TriggerEvent, nullptr);
    EXPECT_EQ(Decorator->CompositeCondition, nullptr);
    TickSeconds(0.2);
    EXPECT_EQ(Count(TEXT("Branch")), 1);
    // The description is read from the template, which still holds its inline trigger. Only the
    // running instance had it dropped.
    EXPECT_TRUE(Template->GetStaticDescription().EndsWith(
        TEXT("Observe Target Actions\nNot use Observe Action Condition Duration"
             "\n\n- Composite Condition\nNone\n\n- Trigger Event:\nDamage Resolve Flags From Target ''")))
        << *Template->GetStaticDescription();
}
