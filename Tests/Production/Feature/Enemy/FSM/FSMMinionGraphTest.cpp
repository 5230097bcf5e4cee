/*
 * Runs the content graph FSM_Minion on a spawned test enemy and checks which states it passes
 * through. The tests load the graph class from the project's content folder, spawn an enemy with
 * it, feed it hits, commands or delegate broadcasts, and tick frames before reading the active
 * state or the event log. The minion has no montages, so states such as Block or Hurt end by
 * themselves and are already over when the test looks; the log is what shows they were entered.
 * Steps that compare the whole log reset it first.
 */
#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

namespace
{
// The graph is read from the project's content folder, so the fixture has to work on the real disk
// and not in its memory file system.
FEngineTestOptions OnDisk()
{
    FEngineTestOptions Options;
    Options.bMemoryFileSystem = false;
    return Options;
}

// A minion of the content graph with 100 hit and guard points, and an attacker before it.
AFSMTestEnemy* SpawnMinion(FEnemyFSMGame& Game, DamageProperty& OutHit)
{
    // The /Game path below is resolved against this folder, so it has to be set before the load.
    FAssetRegistry::Get().SetContentDir(FString(PRODUCTION_PROJECT_DIR) + TEXT("/Content"));
    UClass* Machine = FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Enemy/FSM_Minion"));
    // A graph that fails to load ends in the same null result as a failed spawn, so callers need
    // only one check.
    AFSMTestEnemy* Enemy = Machine ? Game.SpawnEnemy(FVector::ZeroVector, Machine) : nullptr;
    if (!Enemy)
    {
        return nullptr;
    }
    FEnemyFSMGame::FillGauges(*Enemy, 100.0f);
    // The attacker stands 200 units along +X from the enemy at the origin. It is also the
    // character that the execution test hands to its wait command.
    OutHit.DamageOwner = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
    OutHit.AttackDamage = 10.0f;
    OutHit.DamageHPToGuardPointRatio = OutHit.GuardDamageAmplifier = 1.0f;
    OutHit.AttackType = EAttackType::Normal;
    OutHit.DamageDirection = ESimpleDirection::Forward;
    // The machine enters Locomotion in these frames. Callers reset the event log afterwards and
    // expect it to begin with "Leave Locomotion", so the first entry must already be over.
    Game.Fixture().TickFrames(2);
    return Enemy;
}
} // namespace

// One enemy goes through all the steps in turn. Each step starts from Locomotion, which the last
// check of the step before it has confirmed.
TEST(FSMMinionGraph, TheMinionStandsGuardsBlocksAndAnswersItsCommandsAndEvents)
{
    FEnemyFSMGame Game(OnDisk());
    ASSERT_TRUE(Game.IsReady());
    FAssetRegistry::Get().SetContentDir(FString(PRODUCTION_PROJECT_DIR) + TEXT("/Content"));
    UClass* Machine = FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Enemy/FSM_Minion"));
    ASSERT_NE(Machine, nullptr);
    AFSMTestEnemy* Enemy = Game.SpawnEnemy(FVector::ZeroVector, Machine);
    ASSERT_NE(Enemy, nullptr);
    Enemy->GuardPoint.MinValue = 0.0f;
    // A full guard of 100 against the hit of 10 below leaves plenty over, so the result is Blocked
    // and not GuardBreak.
    Enemy->GuardPoint.MaxValue = Enemy->GuardPoint.Value = 100.0f;
    Game.Fixture().TickFrames(2);
    EXPECT_FALSE(Game.Fixture().Log().Contains(TEXT("skipped")))
        << "every state and transition of the graph loads";
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));
    EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::GuardUp);

    DamageProperty Prop;
    Prop.DamageOwner = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
    Prop.AttackDamage = 10.0f;
    Prop.AttackType = EAttackType::Normal;
    Prop.DamageDirection = ESimpleDirection::Forward;
    // The incoming result is built from Prop, so the fields of Prop are filled in before this
    // line; the outcome is written to Out.
    const DamageResult In(Enemy, Prop);
    DamageResult Out;
    Enemy->OnReceiveDamage(FHitResult(), Prop, In, Out);
    EXPECT_EQ(Out.Resolve, EDamageResolve::Blocked);
    Game.Fixture().TickFrames(2);
    // Block has come and gone within the two frames, so its entry can only be seen in the log.
    EXPECT_TRUE(Game.Events().Contains(TEXT("Enter Block")));
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"))
        << "a minion without montages ends the block";

    Game.Send(*Enemy, Game.NewCommand<UCommandDeflect>());
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Deflect"));
    // The cancel takes effect inside Send: the state is read with no frame ticked in between.
    Game.Send(*Enemy, Game.NewCommand<UCommandAnimationCancel>());
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));

    UCommandWaitForParryCounter* Wait = Game.NewCommand<UCommandWaitForParryCounter>();
    Wait->WaitTime = 0.5f;
    Game.Send(*Enemy, Wait);
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("WaitForParryCounter"));
    // The wait lasts 0.5 s, so 0.6 s carries the machine past its end.
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));

    // The event's name is also the name of the state it leads to, so one loop body serves both
    // delegates.
    for (const TCHAR* Event : {TEXT("GetParry"), TEXT("GetDeflect")})
    {
        Game.Events().Reset();
        (FString(Event) == TEXT("GetParry") ? Enemy->OnGetParryEvent : Enemy->OnGetDeflectEvent).Broadcast();
        Game.Fixture().TickFrames(2);
        EXPECT_TRUE(Game.Events().Contains(FString(TEXT("Enter ")) + Event));
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"))
            << Event << " with nothing to play";
    }
}

TEST(FSMMinionGraph, TheMinionIsHurtByAHitItsGuardDoesNotTakeAndBreaksWhenItsGuardRunsOut)
{
    FEnemyFSMGame Game(OnDisk());
    ASSERT_TRUE(Game.IsReady());
    DamageProperty Hit;
    AFSMTestEnemy* Enemy = SpawnMinion(Game, Hit);
    ASSERT_NE(Enemy, nullptr);
    EXPECT_FALSE(Game.Fixture().Log().Contains(TEXT("skipped")))
        << "every state and transition of the graph loads";

    Hit.AttackType = EAttackType::Unblock;
    // Only the states caused by this hit should be in the log, because the whole sequence is
    // compared below, which also rules out a detour through another state.
    Game.Events().Reset();
    EXPECT_EQ(FEnemyFSMGame::SendHit(*Enemy, Hit).Resolve, EDamageResolve::Hit);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter Hurt, Leave Hurt, Enter Locomotion"))
        << "a minion without montages ends the hurt at once";

    Hit.AttackType = EAttackType::Normal;
    // A Normal hit is taken by the guard. 200 against a gauge that holds at most 100 exhausts it,
    // where the 10 of the first test was blocked.
    Hit.AttackDamage = 200.0f;
    Game.Events().Reset();
    const DamageResult Broken = FEnemyFSMGame::SendHit(*Enemy, Hit);
    EXPECT_EQ(Broken.Resolve, EDamageResolve::GuardBreak);
    Game.Fixture().TickFrames(2);
    EXPECT_EQ(Game.Events().Join(),
              TEXT("Leave Locomotion, Enter GuardBreak, Leave GuardBreak, Enter Locomotion"));
    // The Unblock hit before did not count as a guard break, so the total is one.
    EXPECT_EQ(Enemy->GuardBreakCount, 1);
}

TEST(FSMMinionGraph, AWaitForExecutionThatEndsWithoutItLetsTheLivingMinionGo)
{
    FEnemyFSMGame Game(OnDisk());
    ASSERT_TRUE(Game.IsReady());
    DamageProperty Hit;
    AFSMTestEnemy* Enemy = SpawnMinion(Game, Hit);
    ASSERT_NE(Enemy, nullptr);
    UCommandWaitForExecution::WaitSettings Settings;
    Settings.TimeOutSeconds = 0.5f;
    UCommandWaitForExecution* Wait = Game.NewCommand<UCommandWaitForExecution>();
    Wait->Initialize(Hit.DamageOwner.Get(), Settings);
    Enemy->SendWaitForExecutionCommand(Wait);
    Game.Fixture().TickFrames(1);
    // Were the wait never entered, the Locomotion check below would pass without proving anything,
    // so the test stops here in that case.
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("WaitForExecution"));

    Game.Events().Reset();
    // The time-out comes at 0.5 s; the remaining 0.1 s lets the minion pass through Hurt and
    // return to Locomotion.
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"))
        << "the wait timed out with the minion alive: " << *Game.Events().Join();
    EXPECT_TRUE(Game.Events().Contains(TEXT("Enter Hurt"))) << "through the hurt, which plays nothing";
    EXPECT_FALSE(Enemy->IsDead());
}
