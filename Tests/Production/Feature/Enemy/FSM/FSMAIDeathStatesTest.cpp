/*
 * Follows an enemy through death, death in place and being held for an execution, and checks when
 * it becomes a corpse and how a hold ends. SetUp builds one graph for the whole test, and Spawn
 * then makes an enemy and renews Attacker and Data for each case. Hits go straight to the enemy's
 * damage entry, while commands need a frame before their state is active. The last test leaves
 * this fixture aside and runs the same kind of checks on the minion's graph loaded from the
 * project's content.
 */
#include "Feature/Enemy/FSM/FSMAIDeathStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "ChooserTable.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyFSMTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Enemy/AIAnimationChooserComponent.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/Enemy/FSM/FSMAIDamageResultTransition.h"
#include "Feature/Enemy/Notify/NotifyAIParryWindow.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

namespace
{
// Locomotion (the entry) goes to Dead on a killing hit, to DeadInPlace on a stop-external-montage
// command and to Wait on a wait-for-execution command; Wait goes to Dead on a killing hit and to
// Released through the wait's end transition. The enemy (100 hit points) faces +X; the attacker,
// who also executes, stands 200 units before it.
class FSMAIDeathStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder& Graph = Game.NewGraph();
        const auto State = [&Graph](const TCHAR* Name, UClass* Class)
        { return Graph.AddState(Name, Graph.Root(), Class); };
        const FSMNodeHandle Locomotion = State(TEXT("Locomotion"), UFSMAILocomotionState::StaticClass());
        const FSMNodeHandle Dead = State(TEXT("Dead"), UFSMAIDeadState::StaticClass());
        const FSMNodeHandle DeadInPlace = State(TEXT("DeadInPlace"), UFSMAIDeadInPlaceState::StaticClass());
        const FSMNodeHandle Wait = State(TEXT("Wait"), UFSMAIWaitForExecutionState::StaticClass());
        // A second locomotion state under another name, so the log and the active name can tell a
        // finished wait from an enemy that never left Locomotion.
        const FSMNodeHandle Released = State(TEXT("Released"), UFSMAILocomotionState::StaticClass());
        Graph.Entry(Locomotion);
        // A held enemy needs its own edge to Dead, since the executor's blow reaches it while it
        // is in Wait.
        for (const FSMNodeHandle From : {Locomotion, Wait})
        {
            Graph.EditTemplate(
                Graph.AddTransition(From, Dead, 0, UFSMAIDamageResultTransition::StaticClass()),
                [](USMNodeInstance& Node)
                { static_cast<UFSMAIDamageResultTransition&>(Node).bOnDeath = true; });
        }
        Game.AddCommandTransition(Locomotion, DeadInPlace, UCommandStopExternalMontage::StaticClass(), false,
                                  1);
        Game.AddCommandTransition(Locomotion, Wait, UCommandWaitForExecution::StaticClass(), false, 2);
        Graph.AddTransition(Wait, Released, 1, UFSMAIWaitForExecutionEndTransition::StaticClass());
    }

    // Has to be called before Hit, because it sets Attacker, and before a montage is assigned
    // through Data. Both are replaced on each call.
    AFSMTestEnemy* Spawn()
    {
        AFSMTestEnemy* Enemy = Game.SpawnEnemy();
        Enemy->HitPoint.MinValue = Enemy->GuardPoint.MinValue = 0.0f;
        Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 100.0f;
        Enemy->GuardPoint.MaxValue = Enemy->GuardPoint.Value = 100.0f;
        Attacker = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
        Data = Game.MakeMontageData(*Enemy);
        Game.Fixture().TickFrames(1);
        return Enemy;
    }
    // An unblockable hit of Damage from the attacker through the enemy's damage entry.
    DamageResult Hit(AFSMTestEnemy& Enemy, float Damage, AActor* From = nullptr) const
    {
        DamageProperty Prop;
        // Without From the blow is the attacker's, who is also the executor. Passing another actor
        // lets a test tell an ordinary hit on a held enemy from the execution.
        Prop.DamageOwner = From ? From : Attacker;
        Prop.AttackDamage = Damage;
        Prop.AttackType = EAttackType::Unblock;
        Prop.DamageDirection = ESimpleDirection::Forward;
        const DamageResult In(&Enemy, Prop);
        DamageResult Out;
        // In holds the result as the attacker would start it; Out is filled by the enemy and is
        // the one the tests read.
        Enemy.OnReceiveDamage(FHitResult(), Prop, In, Out);
        return Out;
    }
    // The corpse flag and the collision profile are checked separately, because DeadInPlace sets
    // the profile while its montage still plays and the flag only afterwards.
    static bool IsCorpse(const AFSMTestEnemy& Enemy) { return Enemy.bDeadBodyApplied; }
    static bool HasDeadBodyProfile(const AFSMTestEnemy& Enemy)
    {
        return Enemy.GetCapsuleComponent()->GetCollisionProfileName() ==
               FName(ACharacterBase::DeadBodyCollisionProfile);
    }
    // The last argument stops the montages already playing, which cuts the death short. The new
    // one lasts 5 seconds, longer than the test goes on watching.
    void Interrupt(AFSMTestEnemy& Enemy)
    {
        Enemy.GetMesh()->GetAnimInstance()->Montage_Play(Game.MakeMontage(5.0f), 1.0f,
                                                         EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
    // Null when the enemy is in another state, so callers assert on it before use.
    UFSMAIWaitForExecutionState* WaitOf(const AFSMTestEnemy& Enemy) const
    {
        return Cast<UFSMAIWaitForExecutionState>(FEnemyFSMGame::ActiveState(Enemy));
    }
    // The command is filled in before it is sent, and one frame is run so that the Wait state is
    // active on return.
    void SendWait(AFSMTestEnemy& Enemy, AActor* Executor,
                  const UCommandWaitForExecution::WaitSettings& Settings)
    {
        UCommandWaitForExecution* Command = Game.NewCommand<UCommandWaitForExecution>();
        Command->Initialize(Executor, Settings);
        Enemy.SendWaitForExecutionCommand(Command);
        Game.Fixture().TickFrames(1);
    }

    FEnemyFSMGame Game;
    ACharacterBase* Attacker = nullptr;
    UDACharacterFSM* Data = nullptr;
};
} // namespace

// The kill reaches Dead in all cases; what differs is when the body becomes a corpse. A finished
// montage, a push that runs out or having nothing to play leads to it, while an ongoing qi drain
// holds it back.
TEST_F(FSMAIDeathStatesTest, AKillEntersDeadAndTheCorpseIsFinalisedByHowTheDeathPlays)
{
    enum class EPlay : uint8
    {
        None,
        Classic,
        Chooser,
    };
    struct FCase
    {
        const char* Name;
        EPlay Play;
        bool bInterrupt;
        bool bBeingDrained;
        // Corpse 0.5 seconds after the kill, and 1.2 seconds after it.
        bool bCorpseEarly;
        bool bCorpseLate;
    };
    // The two interrupted cases differ on purpose: the classic montage comes with a push of 50
    // units that still ends the death, but the chooser's has no push here, so no corpse is
    // expected within the 1.2 seconds.
    const FCase Cases[] = {
        {"no montage in either asset", EPlay::None, false, false, true, true},
        {"no montage while being qi-drained", EPlay::None, false, true, false, false},
        {"classic montage", EPlay::Classic, false, false, false, true},
        {"classic montage interrupted: its push-back still ends it", EPlay::Classic, true, false, false,
         true},
        {"chooser montage", EPlay::Chooser, false, false, false, true},
        {"chooser montage interrupted", EPlay::Chooser, true, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy = Spawn();
        UAnimMontage* Death = Game.MakeMontage(1.0f);
        if (Case.Play == EPlay::Classic)
        {
            AnimMontageWithPushBackVelocity Entry;
            Entry.AnimationMontage = Death;
            Data->DeadNormalFront.Add(Entry);
            Data->DeadNormalPushBackVelocity.PushBackDistance = 50.0f;
        }
        else if (Case.Play == EPlay::Chooser)
        {
            UAnimMontageInfo* Info = Game.Keep(NewObject<UAnimMontageInfo>());
            Info->Montage = Death;
            UChooserTable* Table = Game.Keep(NewObject<UChooserTable>());
            Table->AddRow(Info);
            Enemy->AnimationChooserComponent->DeadChooserTable = Table;
        }
        // Set before the kill, so the drain is already going on when the Dead state decides about
        // the corpse.
        Enemy->SetIsGettingQiDrained(Case.bBeingDrained);
        Game.Events().Reset();

        EXPECT_TRUE(Hit(*Enemy, 1000.0f).bIsDead);
        // Read before a frame is ticked, so the hit itself must make the change of state.
        EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter Dead"));
        EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Dead);
        // The montage is made in each case, but with None it is in neither asset and must not
        // play.
        EXPECT_EQ(Enemy->GetMesh()->GetAnimInstance()->Montage_IsPlaying(Death), Case.Play != EPlay::None);
        // The steps add up to the two times in the table: 0.3 and 0.2 give the early check at 0.5
        // seconds, and another 0.7 gives the late one at 1.2. An interruption falls at 0.3, in the
        // middle of the one-second montage.
        Game.Fixture().AdvanceSeconds(0.3);
        if (Case.bInterrupt)
        {
            Interrupt(*Enemy);
        }
        Game.Fixture().AdvanceSeconds(0.2);
        EXPECT_EQ(IsCorpse(*Enemy), Case.bCorpseEarly);
        Game.Fixture().AdvanceSeconds(0.7);
        EXPECT_EQ(IsCorpse(*Enemy), Case.bCorpseLate);
        EXPECT_EQ(HasDeadBodyProfile(*Enemy), Case.bCorpseLate);
        // No edge leads out of Dead in this graph, so the enemy must still be there whether or not
        // it has become a corpse.
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Dead"));
        Enemy->Destroy();
    }
}

TEST_F(FSMAIDeathStatesTest, DeadInPlaceTakesTheDeadBodyProfileAtOnceAndFinalisesAfterItsMontage)
{
    for (const bool bMontage : {true, false})
    {
        SCOPED_TRACE(bMontage ? "with its montage" : "without montage");
        AFSMTestEnemy* Enemy = Spawn();
        Data->DeadInPlace = bMontage ? Game.MakeMontage(0.5f) : nullptr;
        Game.Send(*Enemy, Game.NewCommand<UCommandStopExternalMontage>());
        Game.Fixture().TickFrames(1);
        ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("DeadInPlace"));
        EXPECT_TRUE(HasDeadBodyProfile(*Enemy));
        // Without a montage there is nothing to wait for, so the corpse is there on the first
        // frame. With one it has to wait out the 0.5 seconds, which the 0.6 below covers.
        EXPECT_EQ(IsCorpse(*Enemy), !bMontage);
        Game.Fixture().AdvanceSeconds(0.6);
        EXPECT_TRUE(IsCorpse(*Enemy));
        Enemy->Destroy();
    }
}

// Covers both sides of the hold: what it changes on the enemy, and that all of it is given back
// when the blow moves the enemy to Dead.
TEST_F(FSMAIDeathStatesTest, TheExecutorsBlowOnAHeldEnemyIsPureAndLethal)
{
    AFSMTestEnemy* Enemy = Spawn();
    UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
    // Remembered before the hold, because the state has to restore the mode it found and not some
    // fixed one.
    const EMovementMode ModeBefore = Movement->MovementMode;
    ACharacterBase* Bystander = Game.SpawnTarget(*Enemy, FVector(0.0, 200.0, 0.0));
    Enemy->AttackingTargetActor = Attacker;
    UAnimMontage* Playing = Game.MakeMontage(5.0f);
    Enemy->GetMesh()->GetAnimInstance()->Montage_Play(Playing, 1.0f);
    UCommandWaitForExecution::WaitSettings Settings;
    Settings.AnimationPlayRate = 0.5f;
    SendWait(*Enemy, Attacker, Settings);
    ASSERT_NE(WaitOf(*Enemy), nullptr);
    EXPECT_EQ(Movement->MovementMode, MOVE_None) << "held in place";
    EXPECT_FLOAT_EQ(Enemy->GetAnimationPlayRate(), 0.5f);
    EXPECT_TRUE(Enemy->IsGuardRecoveryPaused());

    // A fraction makes the rounding visible, and so few points are left that raising the blow to a
    // lethal one is easy to tell from its own 5.
    Enemy->HitPoint.Value = 37.2f;
    EXPECT_FLOAT_EQ(Hit(*Enemy, 5.0f, Bystander).HitPointDamage, 5.0f) << "another attacker's hit as it is";
    // The bystander's hit was a real one, so the points are set back before the executor strikes.
    Enemy->HitPoint.Value = 37.2f;
    const DamageResult Blow = Hit(*Enemy, 5.0f);
    // The blow of 5 alone would leave 32.2 points. It has to be raised to at least 37.2 rounded up
    // to a whole number, which is 38.
    EXPECT_GE(Blow.HitPointDamage, 38.0f);
    EXPECT_TRUE(Blow.bIsDead);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Dead"));
    EXPECT_EQ(Movement->MovementMode, ModeBefore) << "movement and play rate come back";
    EXPECT_FLOAT_EQ(Enemy->GetAnimationPlayRate(), 1.0f);
    EXPECT_FALSE(Enemy->IsGuardRecoveryPaused());
}

TEST_F(FSMAIDeathStatesTest, AWaitEndsOnceByEachOfItsWaysWithItsResult)
{
    enum class EEnd : uint8
    {
        PairingEnds,
        TimeOut,
        NotifyStateRemoved,
        ExecutorDestroyed,
    };
    struct FCase
    {
        const char* Name;
        EEnd End;
        bool bResultOnPairingEnd;
        bool bResult;
    };
    // The cases that do not end by the pairing are configured with true and still expect false,
    // which shows that the setting counts for the pairing's end alone.
    const FCase Cases[] = {
        {"pairing ends, configured true", EEnd::PairingEnds, true, true},
        {"pairing ends, configured false", EEnd::PairingEnds, false, false},
        {"time-out of a living enemy", EEnd::TimeOut, true, false},
        {"the watched notify state ends", EEnd::NotifyStateRemoved, true, false},
        {"the executor is destroyed", EEnd::ExecutorDestroyed, true, false},
    };
    // Two objects of the same class, so the wait has to match the watched notify state by instance
    // and not by type.
    UAnimNotifyState* Watched = Game.Keep(NewObject<UNotifyAIParryWindow>());
    UAnimNotifyState* Other = Game.Keep(NewObject<UNotifyAIParryWindow>());
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AFSMTestEnemy* Enemy = Spawn();
        UCommandWaitForExecution::WaitSettings Settings;
        Settings.bIsPairing = Case.End == EEnd::PairingEnds;
        Settings.bResultOnPairingEnd = Case.bResultOnPairingEnd;
        // Zero stands for no time limit: the cases that use it must still be waiting after 0.3
        // seconds.
        Settings.TimeOutSeconds = Case.End == EEnd::TimeOut ? 0.5f : 0.0f;
        Settings.WatchedNotifyState = Watched;
        SendWait(*Enemy, Attacker, Settings);
        // Kept so that the result can be read after the enemy has moved on to Released, when
        // WaitOf would return null.
        UFSMAIWaitForExecutionState* Wait = WaitOf(*Enemy);
        ASSERT_NE(Wait, nullptr);
        // The end of a notify state that is not the watched one must leave the wait running, as
        // the check below confirms.
        Attacker->OnAnimNotifyStateRemoved.Broadcast(Other);
        Game.Fixture().AdvanceSeconds(0.3);
        EXPECT_FALSE(Wait->HasEnded()) << "nothing has ended it yet";

        switch (Case.End)
        {
        case EEnd::PairingEnds:
            Attacker->GetPairAnimationComponent()->OnFinishPairAnimation.Broadcast(Enemy);
            break;
        case EEnd::TimeOut:
            // Brings the total to 0.6 seconds, past the limit of 0.5 that the first 0.3 had not
            // reached.
            Game.Fixture().AdvanceSeconds(0.3);
            break;
        case EEnd::NotifyStateRemoved:
            Attacker->OnAnimNotifyStateRemoved.Broadcast(Watched);
            break;
        case EEnd::ExecutorDestroyed:
            // Attacker is not used again in this round; the next Spawn sets it anew.
            Attacker->Destroy();
            break;
        }
        // Gives the graph time to see that the wait has ended and to take the edge to Released.
        Game.Fixture().TickFrames(2);
        EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Released"))
            << "the living enemy is released whatever the result";
        EXPECT_TRUE(Wait->HasEnded());
        EXPECT_EQ(Wait->GetResult(), Case.bResult);
        Enemy->Destroy();
    }
}

TEST(FSMMinionReactionGraph, TheMinionFearsOnItsCommandAndDiesIntoACorpseOnAKill)
{
    FEngineTestOptions Options;
    // The graph is read from the project's content folder, so this test needs the real file
    // system.
    Options.bMemoryFileSystem = false;
    FEnemyFSMGame Game(Options);
    ASSERT_TRUE(Game.IsReady());
    // Must come before the load, because the /Game path is resolved against this folder.
    FAssetRegistry::Get().SetContentDir(FString(PRODUCTION_PROJECT_DIR) + TEXT("/Content"));
    UClass* Machine = FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Enemy/FSM_Minion"));
    ASSERT_NE(Machine, nullptr);
    AFSMTestEnemy* Enemy = Game.SpawnEnemy(FVector::ZeroVector, Machine);
    ASSERT_NE(Enemy, nullptr);
    Enemy->HitPoint.MinValue = 0.0f;
    Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 100.0f;
    Game.Fixture().TickFrames(2);
    ASSERT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion"));

    UCommandFear* Fear = Game.NewCommand<UCommandFear>();
    // Half a second, so the enemy is still in Fear after one frame and out of it after the 0.7
    // seconds below.
    Fear->Duration = 0.5f;
    Game.Send(*Enemy, Fear);
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Fear"));
    EXPECT_EQ(Enemy->GetCurrentStateType(), EFSMAIStateType::Fear);
    Game.Fixture().AdvanceSeconds(0.7);
    EXPECT_EQ(FEnemyFSMGame::ActiveStateName(*Enemy), TEXT("Locomotion")) << "the fear's time ran out";

    // Removes the entries of the fear, leaving only what the kill causes.
    Game.Events().Reset();
    DamageProperty Kill;
    Kill.DamageOwner = Game.SpawnTarget(*Enemy, FVector(200.0, 0.0, 0.0));
    Kill.AttackDamage = 1000.0f;
    // Unblockable, as only the hit points are set up here and the guard must play no part in the
    // kill.
    Kill.AttackType = EAttackType::Unblock;
    const DamageResult In(Enemy, Kill);
    DamageResult Out;
    Enemy->OnReceiveDamage(FHitResult(), Kill, In, Out);
    EXPECT_TRUE(Out.bIsDead);
    EXPECT_EQ(Game.Events().Join(), TEXT("Leave Locomotion, Enter Dead"));
    EXPECT_TRUE(Enemy->bDeadBodyApplied) << "a minion without death montages is a corpse at once";
}
