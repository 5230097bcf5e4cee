/*
 * Checks when a state is bound to the enemy's hits and commands and what it sets and clears on the
 * way in and out. SetUp builds a graph of two counting states and keeps pointers to both live
 * instances, so a test can read the counters of the active and of the inactive state after each
 * step. Hits are heard by the active state only, while a listening state hears commands for as
 * long as the root machine runs.
 */
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"

#include "Component/SMStateMachineComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/FSM/FSMAITransitions.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Counts what the runtime hands the state: resolved hits and received commands.
class UCountingEnemyState : public UFSMAIAnimMontageState
{
    // Pairs with the IMPLEMENT_CLASS below the unnamed namespace; the class needs both to have the
    // StaticClass that the graph is built from.
    DECLARE_CLASS(UCountingEnemyState, UFSMAIAnimMontageState)
public:
    // Running totals: entering a state again doesn't reset them, so the tests compare sums.
    int32 Hits = 0;
    int32 Commands = 0;
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop, DamageResult& Result) override
    {
        ++Hits;
        // Passes the hit on after counting it, so it is still resolved the normal way.
        Super::ProcessGetHit(HitResult, Prop, Result);
    }
    void OnReceiveCommand(UCommandBase*) override { ++Commands; }
};

// Idle (the entry) and Hurt, entered on an attack command and left when its 0.5 s montage ends;
// Hurt listens to commands, holds the guard down for 1 s and is a knockback reaction.
class FSMAIStateLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const FSMNodeHandle Idle =
            Graph.AddState(TEXT("Idle"), Graph.Root(), UCountingEnemyState::StaticClass());
        const FSMNodeHandle Hurt =
            Graph.AddState(TEXT("Hurt"), Graph.Root(), UCountingEnemyState::StaticClass());
        Graph.Entry(Idle);
        UAnimMontage* Montage = Game.MakeMontage(0.5f);
        Graph.EditTemplate(Hurt,
                           [Montage](USMNodeInstance& Node)
                           {
                               auto& State = static_cast<UCountingEnemyState&>(Node);
                               State.AIStateType = EFSMAIStateType::Hurt;
                               State.bShouldReceiveCommands = true;
                               // Longer than the 0.5 s montage, so the guard is still held down at
                               // the check made right after entry.
                               State.TemporaryGuardDownTime = 1.0f;
                               State.AnimMontage = Montage;
                           });
        // Idle uses the same montage class but has nothing to play, so it must not start an
        // animation.
        Graph.EditTemplate(Idle, [Montage](USMNodeInstance& Node)
                           { static_cast<UCountingEnemyState&>(Node).bStartAnimationOnStart = false; });
        Game.AddCommandTransition(Idle, Hurt, UCommandAttack::StaticClass());
        Game.AddAnimationEndTransition(Hurt, Idle);
        Enemy = Game.SpawnEnemy();
        Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 1000.0f;
        Game.Fixture().TickFrames(1);
        TArray<USMStateInstance_Base*> States;
        Enemy->GetStateMachineBase()->GetAllStateInstances(States);
        // Whatever is not named Idle goes to HurtState, which relies on the graph having just
        // these two states; a third one could overwrite the pointer.
        for (USMStateInstance_Base* State : States)
        {
            (State->GetNodeName() == TEXT("Idle") ? IdleState : HurtState) = Cast<UCountingEnemyState>(State);
        }
        ASSERT_TRUE(IdleState && HurtState);
    }
    // Calls GetHit directly, and the Unblock type keeps a guard from stopping the hit. One damage
    // against 1000 hit points keeps the enemy alive throughout.
    void SendHit()
    {
        DamageProperty Prop;
        Prop.AttackDamage = 1.0f;
        Prop.AttackType = EAttackType::Unblock;
        DamageResult Result(Enemy, Prop);
        Enemy->GetHit(FHitResult(), Prop, Result);
    }

    FEnemyFSMGame Game;
    AFSMTestEnemy* Enemy = nullptr;
    UCountingEnemyState* IdleState = nullptr;
    UCountingEnemyState* HurtState = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UCountingEnemyState, "/Script/ProductionTests") {}

TEST_F(FSMAIStateLifecycleTest, OnlyTheActiveStateResolvesHitsAndItsTypeIsTheEnemys)
{
    SendHit();
    EXPECT_EQ(IdleState->Hits, 1);
    EXPECT_EQ(HurtState->Hits, 0) << "an inactive state is not bound";
    EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Idle);

    Game.Send(*Enemy, Game.NewCommand<UCommandAttack>());
    Game.Fixture().TickFrames(1);
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Hurt"));
    EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Hurt);
    EXPECT_TRUE(Enemy->IsTemporaryGuardDown()) << "held down on entry";
    // Set while Hurt is active, so that there is a level for the exit to clear.
    Enemy->SetCurrentKnockbackLevel(EKnockbackLevel::Heavy);
    SendHit();
    EXPECT_EQ(IdleState->Hits, 1) << "the state left is unbound at its shutdown";
    EXPECT_EQ(HurtState->Hits, 1);

    Game.Fixture().AdvanceSeconds(0.7);
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Idle"));
    EXPECT_EQ(Enemy->PreviousStateType, EFSMAIStateType::Hurt);
    EXPECT_EQ(Enemy->GetCurrentKnockbackLevel(), EKnockbackLevel::None)
        << "leaving a knockback reaction clears it";
    // The total goes from 1 to 2, so Idle was bound again on its second entry, while Hurt stays at
    // 1 and is unbound.
    SendHit();
    EXPECT_EQ(IdleState->Hits, 2);
    EXPECT_EQ(HurtState->Hits, 1);
}

TEST_F(FSMAIStateLifecycleTest, AListeningStateHearsCommandsFromRootStartToStopActiveOrNot)
{
    // No transition here reacts to this command, so Idle stays active and Hurt hears it as an
    // inactive state.
    Game.Send(*Enemy, Game.NewCommand<UCommandSpawnState>());
    EXPECT_EQ(HurtState->Commands, 1) << "heard while inactive";
    EXPECT_EQ(IdleState->Commands, 0) << "a state that does not listen hears nothing";
    // Stops the whole machine rather than leaving one state, since that is what ends the
    // listening.
    Enemy->FSMComponent->Stop();
    Game.Send(*Enemy, Game.NewCommand<UCommandSpawnState>());
    EXPECT_EQ(HurtState->Commands, 1) << "unbound at the root machine's stop";
}
