// The enemy's hooks on the character base: its attacking target and the player's
// targeted-by-enemies count, the death trigger box, falling out of the world and the death reward;
// its death, corpse, perception and combat-room membership.
#include "Feature/Enemy/CharacterAIBase.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to the base class, so what the tests observe through it is the base's own
// behaviour.
class AHooksTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AHooksTestEnemy, ACharacterAIBase)
};

// A stage run in progress, as starting one leaves the subsystem.
struct FStageRunInProgress : UStageRunSubsystem
{
    // Naming the member through the derived struct is how C++ lets a subclass reach a protected
    // member. The resulting pointer has the base's type, so it can be applied to the plain
    // subsystem object, and no FStageRunInProgress is ever created. Only the flag changes; nothing
    // else of a run is started.
    static void Set(UStageRunSubsystem& StageRun, bool bInProgress)
    {
        StageRun.*(&FStageRunInProgress::bRunActive) = bInProgress;
    }
};

// Stands in the perception test as a hostile character that must still be refused as a target
// because of its class.
class ADeathTestChaser : public ACharacterChasingBase
{
    DECLARE_CLASS(ADeathTestChaser, ACharacterChasingBase)
};

// Takes the death notice with a snapshot of what the enemy's death had done by then.
class UDeathTestListener : public UObject
{
    DECLARE_CLASS(UDeathTestListener, UObject)
public:
    // HandleDead calls this without checking it, so a test must set it before binding the listener
    // to a death.
    TFunction<void(bool)> OnDead;
    void HandleDead(ACharacterBase* Character, bool bHit)
    {
        (void)Character;
        OnDead(bHit);
    }
};

// The perception test relies on the two ids being different: characters with the same id are
// allies, those with different ids are hostile.
constexpr uint8 PlayerTeam = 1;
constexpr uint8 EnemyTeam = 2;

// Restores the process-wide random source when a test is done with its fixed one.
struct FFixedRandom
{
    // While this object lives, each random draw yields Value. The weapon drop test divides it by
    // 32767 to know the roll: 0x7FFF gives 1.0, 0 gives 0.0 and 1 gives about 0.00003.
    explicit FFixedRandom(int32 Value)
    {
        FMath::SetRandomGenerator([Value] { return Value; });
    }
    // Runs at the end of the enclosing scope, also when a fatal assertion returns early, so later
    // tests draw real random numbers again.
    ~FFixedRandom() { FMath::ResetRandomGenerator(); }
};

// Must match the text the death code logs, because DiedLines counts by it. The test of the death
// steps spells the same text out itself, so a change of wording has to be made there too.
const TCHAR* const DiedLine = TEXT("died; its allies may voice it");

// The game with a save, a possessed player and an enemy worth 5 experience named "Grunt_1".
class CharacterAIBaseHooksTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes the test framework skip the test body, so the tests use
    // Instance and Player without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
        Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);
        // Stands 500 units from the origin, where SpawnEnemy puts its enemies, so the two do not
        // start inside each other.
        Player =
            Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        APlayerController* Controller = Game.World()->GetFirstPlayerController();
        ASSERT_NE(Controller, nullptr);
        // The reward goes to the possessed player: once the first player controller lets go of its
        // pawn, AwardExperience pays nothing and leaves the reward pending.
        Controller->Possess(Player);
        Enemy = SpawnEnemy(TEXT("Grunt_1"));
    }
    // Sets no experience multiplier, so a test that leaves it alone expects the plain 5. The id
    // need not be unique here: the table-driven tests reuse one name for each of their cases.
    AHooksTestEnemy* SpawnEnemy(const TCHAR* UniqueID) const
    {
        AHooksTestEnemy* Spawned = Game.World()->SpawnActor<AHooksTestEnemy>();
        Spawned->CharacterUniqueID = FName(UniqueID);
        Spawned->ExpDropAmount = 5;
        return Spawned;
    }
    // Links the room and the enemy by hand, in both directions, and bypasses RegisterSpawnedMember
    // with its checks and its changes to the enemy. Both links are needed because the tests check
    // that leaving the room clears the list as well as the reference.
    ACombatRoom* PutInRoom(ACharacterAIBase* Member) const
    {
        ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
        Room->SpawnedMembers.Add(Member);
        Member->CombatRoomReference = Room;
        return Room;
    }
    int32 Exp() const { return Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp); }
    UPlayerTargetedByEnemiesComponent* Tracking() const { return Player->TargetedByEnemiesComponent; }
    // The const_cast only serves to build the weak pointer type that the list holds; the enemy
    // itself is not modified.
    bool IsCounted(const ACharacterAIBase* Member) const
    {
        return Tracking()->GetTargetingEnemies().Contains(
            TWeakObjectPtr<AActor>(const_cast<ACharacterAIBase*>(Member)));
    }
    // Counts in the whole log of this test's game, so the death of any enemy adds to it, not just
    // that of Enemy.
    int32 DiedLines() { return Game.Log().Count(DiedLine); }
    // The game instance's working record of the level. SavedKilled reads the copy inside the save
    // object, so comparing the two shows whether a kill has also reached the save.
    const TArray<FName>& Killed() const
    {
        return Instance->GetCurrentLevelProgressionSaveData().KilledCharacterID;
    }
    const TArray<FName>& SavedKilled() const
    {
        return Instance->CurrentSaveGameData->CurrentLevelProgressionSaveData.KilledCharacterID;
    }

    // Gives the character a controller of Team (a player controller for the player).
    void JoinTeam(ACharacterBase* Character, uint8 Team) const
    {
        // A new controller is spawned for the character, so a player that joins a team is no
        // longer driven by the controller SetUp gave it. The team id is set on the character after
        // it has been possessed.
        AController* Controller = nullptr;
        if (Character == Player)
        {
            Controller = Game.World()->SpawnActor<AControllerPlayerBase>();
        }
        else
        {
            Controller = Game.World()->SpawnActor<AControllerAIBase>();
        }
        Controller->Possess(Character);
        Character->SetGenericTeamId(FGenericTeamId(Team));
    }
    ACombatRoom* SpawnRoom(bool bInProgress) const
    {
        // Sets the wave index directly and starts no wave. Index 0 makes the room count as in
        // progress, -1 as waiting.
        ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
        Room->CurrentWaveIndex = bInProgress ? 0 : -1; // a wave runs, or none
        return Room;
    }
    // Ticks until the enemy's dead time has reached its despawn time (the corpse step is next).
    void RunDeadTimeOut(ACharacterAIBase* Dead)
    {
        // The condition is tested before each tick, so the loop stops right after the frame that
        // reaches the despawn time and leaves the corpse step to the caller's next tick. The cap
        // of 1000 frames, 100 seconds of game time, ends the loop if the count-down never moves.
        for (int32 Frame = 0; Frame < 1000 && Dead->CurrentDeadTime < Dead->CorpseDespawnTime; ++Frame)
        {
            Game.Tick(0.1);
        }
        // A fatal assertion in a helper returns only from the helper; the calling test is marked
        // as failed but carries on.
        ASSERT_GE(Dead->CurrentDeadTime, Dead->CorpseDespawnTime);
    }
    void Render(ACharacterAIBase* Seen) const
    {
        // Nothing is drawn in a test, so the render time is set by hand to the current world time.
        // As ticks follow, the time since the last rendering grows by exactly their length.
        Seen->GetMesh()->SetLastRenderTimeOnScreen(float(Game.World()->GetTimeSeconds()));
    }

    // Declared before the pointers below, which refer to objects inside this game. The test
    // framework builds a new fixture for each test, so no world, save or log carries over from one
    // to the next.
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    AHooksTestEnemy* Enemy = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AHooksTestEnemy, "/Script/ProductionTests") {}

TEST_F(CharacterAIBaseHooksTest, ATargetedPlayerCountsTheEnemyWhileItIsAliveAndUnderAIControl)
{
    AActor* Dummy = Game.World()->SpawnActor<AActor>();
    Enemy->SetAttackingTarget(Dummy);
    EXPECT_EQ(Enemy->GetAttackingTarget(), Dummy) << "any actor that is not the player";
    EXPECT_EQ(Enemy->GetTargetedByEnemiesRegisteredPlayer(), nullptr);

    Enemy->SetAttackingTarget(Player);
    EXPECT_EQ(Enemy->GetAttackingTarget(), Player);
    EXPECT_TRUE(IsCounted(Enemy));
    EXPECT_EQ(Enemy->GetTargetedByEnemiesBoundPlayer(), Player);

    Enemy->SetAIControlEnabled(false);
    EXPECT_FALSE(IsCounted(Enemy)) << "AI control off";
    Enemy->SetAIControlEnabled(true);
    // The target is set again after control returns, so the test does not depend on the count
    // coming back by itself.
    Enemy->SetAttackingTarget(Player);
    EXPECT_TRUE(IsCounted(Enemy));

    Enemy->SetHitPoint(0.0f);
    EXPECT_FALSE(IsCounted(Enemy)) << "dead";
    EXPECT_EQ(Enemy->GetAttackingTarget(), Player) << "the target stays; only the count changes";

    // The player is still the target at this point. Setting a destroyed actor must therefore leave
    // the enemy with no target at all, not with the previous one.
    Dummy->Destroy();
    Enemy->SetAttackingTarget(Dummy);
    EXPECT_FALSE(Enemy->HasAttackingTarget());
}

TEST_F(CharacterAIBaseHooksTest, ThePlayerIsTargetedOnlyWhileItsTrackingIsOn)
{
    Enemy->SetAttackingTarget(Player);
    ASSERT_TRUE(IsCounted(Enemy));
    Tracking()->SetTrackingEnabled(false);
    EXPECT_EQ(Enemy->GetAttackingTarget(), nullptr) << "tracking off clears the player as target";
    EXPECT_EQ(Enemy->GetTargetedByEnemiesRegisteredPlayer(), nullptr);

    Enemy->SetAttackingTarget(Player);
    EXPECT_EQ(Enemy->GetAttackingTarget(), nullptr) << "refused while tracking is off";
    Tracking()->SetTrackingEnabled(true);
    Enemy->SetAttackingTarget(Player);
    EXPECT_TRUE(IsCounted(Enemy));

    // The enemy hears of tracking changes through this binding. With it removed, switching
    // tracking off no longer clears the target, unlike the first time in this test.
    Enemy->BindTargetedByEnemiesComponent(nullptr);
    Tracking()->SetTrackingEnabled(false);
    EXPECT_EQ(Enemy->GetAttackingTarget(), Player) << "an unbound enemy does not hear the change";
}

TEST_F(CharacterAIBaseHooksTest, TheDeathRewardRoundsHalvesUpAndIsEarnedOncePerLife)
{
    struct Case
    {
        int32 Amount;
        float Multiplier;
        int32 Expected;
    };
    // Traced by hand: 5 x 1.5 = 7.5 gives 8, 3 x 0.5 = 1.5 gives 2, 5 x 0.3 = 1.5 gives 2, and 4 x
    // 0.1 = 0.4 gives 0.
    const Case Cases[] = {{5, 1.5f, 8}, {3, 0.5f, 2}, {7, 1.0f, 7}, {5, 0.3f, 2}, {4, 0.1f, 0}};
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%d x %g"), C.Amount, C.Multiplier));
        AHooksTestEnemy* Member = SpawnEnemy(TEXT("Member"));
        Member->ExpDropAmount = C.Amount;
        Member->ExpMultiplier = C.Multiplier;
        // The cases share one player whose purse keeps growing, so each compares the difference
        // and not the total.
        const int32 Before = Exp();
        Member->AwardExperience();
        // The second call must add nothing: the first case has to end at 8, not 16.
        Member->AwardExperience();
        EXPECT_EQ(Exp() - Before, C.Expected);
        // Holds for 4 x 0.1 too, where the reward rounds to 0. This flag says that an award was
        // attempted with a player present; bGivesExp says whether experience is still owed.
        EXPECT_TRUE(Member->bExpGiven);
    }
}

TEST_F(CharacterAIBaseHooksTest, AFailedEarnIsTriedAgainAndAStageRunCountsTheKillOnce)
{
    UStageRunSubsystem* StageRun = Instance->GetSubsystem<UStageRunSubsystem>();
    ASSERT_NE(StageRun, nullptr);
    // The player's run component attached it at begin play; detached, its Exp is not taken as run
    // experience, so the award shows in the purse.
    StageRun->DetachPlayer(Player);
    FStageRunInProgress::Set(*StageRun, true);
    // An amount of 0 makes the first award earn nothing, yet the kill already counts for the
    // combo. The kill and the experience are therefore tracked apart, and the later call pays the
    // 6 without raising the combo to 2.
    Enemy->ExpDropAmount = 0;
    Enemy->AwardExperience();
    EXPECT_TRUE(Enemy->bGivesExp) << "nothing earned: still pending";
    EXPECT_EQ(Player->ComboCounterComponent->GetState().Count, 1);

    Enemy->ExpDropAmount = 6;
    Enemy->AwardExperience();
    EXPECT_EQ(Exp(), 6);
    EXPECT_FALSE(Enemy->bGivesExp);
    EXPECT_EQ(Player->ComboCounterComponent->GetState().Count, 1) << "the kill counts once per life";
    FStageRunInProgress::Set(*StageRun, false);

    AHooksTestEnemy* Outside = SpawnEnemy(TEXT("Outside"));
    Outside->AwardExperience();
    EXPECT_EQ(Player->ComboCounterComponent->GetState().Count, 1) << "no stage run, no combo";
    // 6 from Enemy plus the 5 that SpawnEnemy gives Outside. Experience is paid without a stage
    // run; only the combo depends on one.
    EXPECT_EQ(Exp(), 11);
}

TEST_F(CharacterAIBaseHooksTest, WithoutAPlayerNoRewardIsGivenYet)
{
    Game.World()->GetFirstPlayerController()->UnPossess();
    Enemy->AwardExperience();
    EXPECT_FALSE(Enemy->bExpGiven);
    EXPECT_TRUE(Enemy->bGivesExp);
}

TEST_F(CharacterAIBaseHooksTest, ADeathBoxKillsRewardsAndEmptiesTheRoomOnce)
{
    ACombatRoom* Room = PutInRoom(Enemy);
    // Full health and a leftover dead time of 3 seconds make the effects visible: the box has to
    // take the enemy from 100 points to dead and restart the count-down at 0.
    Enemy->HitPoint.SetMaxValue(100.0f);
    Enemy->SetHitPoint(100.0f);
    Enemy->CurrentDeadTime = 3.0f;
    Enemy->OnEnterDeathTriggerBox(nullptr);
    EXPECT_TRUE(Enemy->IsDead());
    EXPECT_FLOAT_EQ(Enemy->CurrentDeadTime, 0.0f);
    EXPECT_EQ(Exp(), 5);
    EXPECT_EQ(DiedLines(), 1);
    EXPECT_EQ(Enemy->GetCombatRoomReference(), nullptr);
    EXPECT_TRUE(Room->SpawnedMembers.IsEmpty());

    Enemy->OnEnterDeathTriggerBox(nullptr);
    EXPECT_EQ(Exp(), 5) << "no second reward";
    EXPECT_EQ(DiedLines(), 1) << "no second voice notice for a dead enemy";
}

TEST_F(CharacterAIBaseHooksTest, FallingOutInARoomLeavesItUnrecordedAndGoesBackToThePool)
{
    ACombatRoom* Room = PutInRoom(Enemy);
    Enemy->FellOutOfWorld(*GetDefault<UDamageType>());
    // Falling out inside a room writes no kill record, while the next test makes the same call
    // outside a room and gets one. HandleCharacterDeath follows the opposite rule: it records a
    // death in a room and not one outside.
    EXPECT_TRUE(Killed().IsEmpty());
    EXPECT_TRUE(Room->SpawnedMembers.IsEmpty());
    EXPECT_EQ(Enemy->GetCombatRoomReference(), nullptr);
    EXPECT_TRUE(Enemy->IsHidden());
    EXPECT_FALSE(Enemy->IsActorBeingDestroyed()) << "pooled, never destroyed";
    EXPECT_EQ(Exp(), 5);
    EXPECT_EQ(DiedLines(), 1);
}

TEST_F(CharacterAIBaseHooksTest, FallingBelowTheKillZOutsideARoomRecordsTheKillOnceAndSaves)
{
    Game.World()->GetWorldSettings()->KillZ = -1000.0f;
    // 500 units below the kill height, so the world's own check during the next frame finds the
    // enemy. This covers the way from the tick to FellOutOfWorld, which the other falls skip by
    // calling it directly.
    Enemy->SetActorLocation(FVector(0.0, 0.0, -1500.0));
    Game.TickFrames(1);
    EXPECT_TRUE(Enemy->IsHidden());
    EXPECT_FALSE(Enemy->IsActorBeingDestroyed());
    EXPECT_EQ(Killed(), TArray<FName>({FName(TEXT("Grunt_1"))}));
    EXPECT_EQ(SavedKilled(), TArray<FName>({FName(TEXT("Grunt_1"))})) << "the level record is saved";

    Enemy->FellOutOfWorld(*GetDefault<UDamageType>());
    EXPECT_EQ(Killed().Num(), 1) << "recorded once";
    EXPECT_EQ(Exp(), 5);

    AHooksTestEnemy* Nameless = SpawnEnemy(TEXT(""));
    Nameless->FellOutOfWorld(*GetDefault<UDamageType>());
    EXPECT_EQ(Killed().Num(), 1) << "no unique id, no record";
}

IMPLEMENT_CLASS(ADeathTestChaser, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UDeathTestListener, "/Script/ProductionTests")
{
    // Lists the parameter names in the order in which HandleDead declares them.
    REFLECT_FUNCTION(Class, HandleDead, {"Character", "bHit"});
}

// ---- Dead count-down and corpse ----------------------------------------------------------------

TEST_F(CharacterAIBaseHooksTest, ACorpseStaysWhileSeenAndGoesOnTheFirstFrameUnseenForTwoTenths)
{
    TArray<TPair<ACharacterAIBase*, bool>> Corpses;
    // The delegate is static and outlives the test, while the lambda holds the local array by
    // reference. The handle is kept so that the binding can be removed before the array goes away.
    const FDelegateHandle Handle = ACharacterAIBase::OnAnyCorpse().AddLambda(
        [&Corpses](ACharacterAIBase* Dead, bool bTakenOutOfPlay) {
            Corpses.Add({Dead, bTakenOutOfPlay});
        });
    Enemy->SetHitPoint(0.0f);
    RunDeadTimeOut(Enemy);
    EXPECT_TRUE(Corpses.IsEmpty()) << "the corpse step comes on the frame after the time is reached";

    // Enemy is a raw pointer and says nothing once the actor is destroyed; the weak pointer can
    // still be asked whether it exists.
    const TWeakObjectPtr<ACharacterAIBase> Corpse(Enemy);
    // Must come before the tick. RunDeadTimeOut renders nothing, so without this the corpse would
    // already count as unseen and be taken out of play in its first frame.
    Render(Enemy);
    Game.Tick(0.05);
    ASSERT_EQ(Corpses.Num(), 1);
    EXPECT_FALSE(Corpses[0].Value) << "the corpse, once";
    EXPECT_TRUE(Enemy->bDeadBodyApplied);
    EXPECT_EQ(Enemy->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("DeadBody")));

    // Seen 0.05 s ago, then 0.15 s ago: it stays. Unseen for 0.25 s: taken out of play.
    EXPECT_FALSE(Enemy->IsActorBeingDestroyed()) << "rendered 0.05 s ago";
    Game.Tick(0.1);
    EXPECT_FALSE(Enemy->IsActorBeingDestroyed()) << "rendered 0.15 s ago";
    EXPECT_EQ(Corpses.Num(), 1);
    Game.Tick(0.1);
    EXPECT_FALSE(Corpse.IsValid()) << "not from a pool: destroyed";
    ASSERT_EQ(Corpses.Num(), 2);
    // The second notice, now with the flag set, tells that the enemy has left play; the first only
    // announced the corpse.
    EXPECT_TRUE(Corpses[1].Value);
    ACharacterAIBase::OnAnyCorpse().Remove(Handle);
}

TEST_F(CharacterAIBaseHooksTest, APooledCorpseGoesBackToItsPoolAndAFinishingMoveHoldsTheCountDown)
{
    // Puts the enemy in use as a pooled one. At the end it is handed back with control switched
    // off, whereas the enemy of the test above, which never gets this call, is destroyed.
    Enemy->SetAIControlEnabled(true);
    Enemy->SetHitPoint(0.0f);
    // Set after the enemy has died, since the state is what holds the count-down: the half second
    // ticked next would otherwise show up in CurrentDeadTime.
    Enemy->CurrentStateType = EFSMAIStateType::FinishMove;
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Enemy->CurrentDeadTime, 0.0f) << "no count-down during a finishing move";

    Enemy->CurrentStateType = EFSMAIStateType::Dead;
    RunDeadTimeOut(Enemy);
    Game.Tick(0.1);
    EXPECT_FALSE(Enemy->bAIControlEnabled) << "unseen: back to the pool";
    EXPECT_FALSE(Enemy->IsActorBeingDestroyed());
}

TEST_F(CharacterAIBaseHooksTest, ThePlayersRespawnReturnsADeadPooledEnemyOnlyOutsideARoom)
{
    AHooksTestEnemy* Member = SpawnEnemy(TEXT("Member"));
    ACombatRoom* Room = SpawnRoom(true);
    for (AHooksTestEnemy* Dead : {Enemy, Member})
    {
        Dead->SetAIControlEnabled(true);
    }
    // Registration has to come before the hit points are set to 0, because a room refuses a dead
    // enemy.
    ASSERT_TRUE(Room->RegisterSpawnedMember(Member, SpawnParameter(), FVector::ZeroVector, false));
    Enemy->SetHitPoint(0.0f);
    Member->SetHitPoint(0.0f);
    // Open for a drain until its window after death runs: the member stays in its room meanwhile.
    Member->bIsOpenForQiDrain = true;
    Member->QiDrainWindowAfterDeadTime = 10.0f;
    Enemy->OnPlayerRespawn();
    Member->OnPlayerRespawn();
    EXPECT_FALSE(Enemy->bAIControlEnabled);
    EXPECT_TRUE(Member->bAIControlEnabled) << "in its combat room";
    EXPECT_EQ(Member->GetCombatRoomReference(), Room);
}

// ---- HandleCharacterDeath ----------------------------------------------------------------------

TEST_F(CharacterAIBaseHooksTest, DeathRunsItsStepsInOrder)
{
    // Collects what the two callbacks report in the order of arrival, so the indexes checked below
    // prove the order of the steps.
    TArray<FString> Events;
    ACombatRoom* Room = SpawnRoom(false);
    ASSERT_TRUE(Room->RegisterSpawnedMember(Enemy, SpawnParameter(), FVector::ZeroVector, false));
    Enemy->SetAttackingTarget(Player);
    // The memory component has taken over the attacking target. Checking it here gives the null
    // check after the death its meaning.
    ASSERT_EQ(Enemy->TargetRelevantActionMemoryComp->GetTargetActor(), Player);
    APickableWeapon* Picked = Game.World()->SpawnActor<APickableWeapon>();
    Enemy->PickedWeapon = Picked;
    Enemy->bEnableGetQiDrain = true;
    Enemy->bQiDrainActivatable = true;
    Enemy->QiDrainWindowAfterDeadTime = 5.0f;
    DamageProperty Fatal;
    Fatal.HitTags.AddTag(TAG_Player_Move_FatalFinish);
    Enemy->SetLastTakenDamage(Fatal);

    const FDelegateHandle Count = ACombatRoom::OnAnyKillCountChanged().AddLambda(
        [&](ACombatRoom*, int32 KillCount, int32)
        { Events.Add(FString::Printf(TEXT("kill %d"), KillCount)); });
    UDeathTestListener* Listener = NewObject<UDeathTestListener>();
    Listener->OnDead = [&](bool bHit)
    {
        // The values are read at the moment of the notice. Reading them after HandleCharacterDeath
        // would show only the final state, such as the 5 experience paid by then.
        Events.Add(FString::Printf(TEXT("dead %d, damage %d, picked %d, exp %d"), bHit,
                                   Enemy->CanTakeHitPointDamage(), Picked->IsActorBeingDestroyed(), Exp()));
    };
    Enemy->OnCharacterDead.AddDynamic(Listener, &UDeathTestListener::HandleDead);
    Enemy->SetHitPoint(0.0f);
    // Called directly with a hit, which the listener receives as "dead 1". Setting the hit points
    // to 0 beforehand makes the enemy count as dead.
    Enemy->HandleCharacterDeath(true);
    ACombatRoom::OnAnyKillCountChanged().Remove(Count);

    ASSERT_EQ(Events.Num(), 2);
    // When listeners are told, the enemy can no longer take hit point damage and its picked weapon
    // is already being destroyed, but the reward is still unpaid.
    EXPECT_EQ(Events[0], TEXT("dead 1, damage 0, picked 1, exp 0"))
        << "OnCharacterDead before the room and reward";
    EXPECT_EQ(Events[1], TEXT("kill 1"));
    EXPECT_EQ(Enemy->TargetRelevantActionMemoryComp->GetTargetActor(), nullptr);
    EXPECT_TRUE(Game.Log().Contains(TEXT("died; its allies may voice it")));
    EXPECT_EQ(Exp(), 5);
    EXPECT_TRUE(Killed().Contains(FName(TEXT("Grunt_1")))) << "died in a room: recorded";
    EXPECT_TRUE(Enemy->bIsOpenForQiDrain) << "the first death of a life opens an activatable enemy";
    EXPECT_EQ(Enemy->GetCombatRoomReference(), Room) << "open: it stays in the room for its window";

    // Outside a room the death is not recorded; a second death opens nothing again.
    AHooksTestEnemy* Loner = SpawnEnemy(TEXT("Loner"));
    Loner->SetHitPoint(0.0f);
    Loner->HandleCharacterDeath(false);
    EXPECT_FALSE(Killed().Contains(FName(TEXT("Loner"))));
    // Closes the drain opened by the first death. The second death leaves it closed although the
    // enemy is still activatable, and with no window to wait for the enemy leaves its room. The
    // kill count stays at 1.
    Enemy->ClearQiDrain(false);
    Enemy->HandleCharacterDeath(true);
    EXPECT_FALSE(Enemy->bIsOpenForQiDrain);
    EXPECT_EQ(Enemy->GetCombatRoomReference(), nullptr) << "closed: the window check takes it out";
    EXPECT_EQ(Room->PlayerKillCount, 1) << "each dead member counts once";
}

TEST_F(CharacterAIBaseHooksTest, TheWeaponDropsWhenTheRollIsNotAboveTheChance)
{
    struct Case
    {
        const TCHAR* Name;
        bool bClass;
        EAIWeaponType RightHand;
        float Chance;
        int32 Random; // the roll is Random / 32767
        bool bDrops;
    };
    // The weapon drops if roll <= chance: 1.0 <= 1.0 drops and 1.0 <= 0.5 does not. At chance 0 a
    // roll of exactly 0 still drops, while 1 / 32767, about 0.00003, does not. The last two cases
    // use the roll of 0 at chance 1, so only the empty hand or the absent class can prevent the
    // drop.
    const Case Cases[] = {
        {TEXT("a roll of 1 at chance 1"), true, EAIWeaponType::Sword, 1.0f, 0x7FFF, true},
        {TEXT("a roll of 1 above chance 0.5"), true, EAIWeaponType::Sword, 0.5f, 0x7FFF, false},
        {TEXT("a roll of 0 at chance 0"), true, EAIWeaponType::Sword, 0.0f, 0, true},
        {TEXT("the smallest roll above chance 0"), true, EAIWeaponType::Sword, 0.0f, 1, false},
        {TEXT("an empty right hand"), true, EAIWeaponType::Hand, 1.0f, 0, false},
        {TEXT("no drop class"), false, EAIWeaponType::Sword, 1.0f, 0, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FFixedRandom Random(C.Random);
        AHooksTestEnemy* Armed = SpawnEnemy(TEXT("Armed"));
        Armed->DroppedWeaponClass = C.bClass ? APickableWeapon::StaticClass() : nullptr;
        Armed->DroppedWeaponChance = C.Chance;
        Armed->DroppedWeaponLifeSpanTime = 7.0f;
        // The shield in the left hand shows that a drop empties the right hand only.
        Armed->SetWeaponLeftHandAndRightHand(EAIWeaponType::Shield, C.RightHand);
        TArray<AActor*> Spawned;
        // Added after Armed has been spawned, so the list holds only what its death brings into
        // the world. It is removed in the same pass because the lambda refers to that pass's
        // array.
        const FDelegateHandle Handle = Game.World()->AddOnActorSpawnedHandler(
            FOnActorSpawned::FDelegate::CreateLambda([&Spawned](AActor* Actor) { Spawned.Add(Actor); }));
        Armed->SetHitPoint(0.0f);
        Armed->HandleCharacterDeath(true);
        Game.World()->RemoveOnActorSpawnedHandler(Handle);

        // A count other than 1 reads as no drop, so a case that should drop also fails if the
        // death spawns a second actor.
        APickableWeapon* Dropped = Spawned.Num() == 1 ? Cast<APickableWeapon>(Spawned[0]) : nullptr;
        EXPECT_EQ(Dropped != nullptr, C.bDrops);
        EXPECT_EQ(Armed->WeaponTypeRightHanded, C.bDrops ? EAIWeaponType::Hand : C.RightHand);
        EXPECT_EQ(Armed->WeaponTypeLeftHanded, EAIWeaponType::Shield);
        if (Dropped)
        {
            EXPECT_FLOAT_EQ(Dropped->GetLifeSpan(), 7.0f);
            EXPECT_TRUE(Dropped->IsDropped());
        }
    }
}

// ---- Perception --------------------------------------------------------------------------------

TEST_F(CharacterAIBaseHooksTest, PerceptionGivesAHostileDamageableCharacterAsTarget)
{
    JoinTeam(Player, PlayerTeam);
    JoinTeam(Enemy, EnemyTeam);
    AHooksTestEnemy* Ally = SpawnEnemy(TEXT("Ally"));
    JoinTeam(Ally, EnemyTeam);
    ADeathTestChaser* Chaser = Game.World()->SpawnActor<ADeathTestChaser>();
    // On the player's team and thus hostile to Enemy, so its refusal below comes from being a
    // chasing character and not from its team.
    JoinTeam(Chaser, PlayerTeam);
    AActor* Prop = Game.World()->SpawnActor<AActor>();

    // The one condition a case changes from the basic situation, in which Enemy is alive,
    // perceiving, without a target and outside a room.
    enum class ESetUp : uint8
    {
        None,
        Dead,
        HasTarget,
        Inactive,
        RoomNotInProgress,
        RoomInProgress,
        Untracked,
    };
    struct Case
    {
        const TCHAR* Name;
        ESetUp SetUp;
        // Null stands for Enemy itself, which the call below puts in its place.
        AActor* Perceived;
        bool bTargets;
    };
    const Case Cases[] = {
        {TEXT("the hostile player"), ESetUp::None, Player, true},
        {TEXT("dead"), ESetUp::Dead, Player, false},
        {TEXT("has a target"), ESetUp::HasTarget, Player, false},
        {TEXT("perception inactive"), ESetUp::Inactive, Player, false},
        {TEXT("room not in progress"), ESetUp::RoomNotInProgress, Player, false},
        {TEXT("room in progress"), ESetUp::RoomInProgress, Player, true},
        {TEXT("an ally is not hostile"), ESetUp::None, Ally, false},
        {TEXT("a chasing character"), ESetUp::None, Chaser, false},
        {TEXT("an actor that is no character"), ESetUp::None, Prop, false},
        {TEXT("itself"), ESetUp::None, nullptr, false},
        {TEXT("an untracked player"), ESetUp::Untracked, Player, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // One enemy serves all the cases, so the traces of the last one are undone here. The
        // binding is dropped before tracking is switched on again, so Enemy does not react to that
        // change.
        Enemy->ResetCharacter();
        Enemy->SetHitPoint(Enemy->GetMaxHitPoint());
        Enemy->BindTargetedByEnemiesComponent(nullptr);
        Player->TargetedByEnemiesComponent->SetTrackingEnabled(true);
        ACombatRoom* Room = nullptr;
        switch (C.SetUp)
        {
        case ESetUp::Dead:
            Enemy->SetHitPoint(0.0f);
            break;
        case ESetUp::HasTarget:
            // A target other than the player, so the check can tell a kept target from one
            // replaced by perception.
            Enemy->SetAttackingTarget(Prop);
            break;
        case ESetUp::Inactive:
            Enemy->SetActivePerception(false, false);
            break;
        case ESetUp::RoomNotInProgress:
        case ESetUp::RoomInProgress:
            Room = SpawnRoom(C.SetUp == ESetUp::RoomInProgress);
            Room->RegisterSpawnedMember(Enemy, SpawnParameter(), FVector::ZeroVector, false);
            break;
        case ESetUp::Untracked:
            Player->TargetedByEnemiesComponent->SetTrackingEnabled(false);
            break;
        default:
            break;
        }
        Enemy->OnPerceptionTargetUpdated({C.Perceived ? C.Perceived : Enemy});
        // The second operand matters when Perceived is null: an enemy with no target would
        // otherwise compare equal to it and seem to have taken it.
        EXPECT_EQ(Enemy->GetAttackingTarget() == C.Perceived && C.Perceived, C.bTargets);
        if (C.SetUp == ESetUp::Untracked)
        {
            EXPECT_EQ(Enemy->GetTargetedByEnemiesBoundPlayer(), Player) << "only bound, waiting for tracking";
            // Enemy is bound and hears tracking come back on, but it takes the player only if its
            // controller perceives the player at that time.
            Player->TargetedByEnemiesComponent->SetTrackingEnabled(true);
            EXPECT_EQ(Enemy->GetAttackingTarget(), nullptr) << "the controller does not perceive the player";
        }
        Enemy->SetActivePerception(true, false);
        if (Room)
        {
            // Enemy is used again in the next case, so it leaves the room before the room is
            // destroyed.
            Enemy->LeaveCombatRoom();
            Room->Destroy();
        }
    }
    Enemy->SetAttackingTarget(nullptr);
    Enemy->OnPerceptionTargetUpdated({});
    EXPECT_FALSE(Enemy->HasAttackingTarget()) << "an empty list gives nothing";
}

// ---- Combat-room membership --------------------------------------------------------------------

TEST_F(CharacterAIBaseHooksTest, ARoomTakesInAMemberOnceAndItsPerceptionStartsTheRoom)
{
    JoinTeam(Player, PlayerTeam);
    JoinTeam(Enemy, EnemyTeam);
    ACombatRoom* Room = SpawnRoom(false);
    Room->CombatRoomData.ExpMultiplier = 1.5f;
    Room->SetActorLocation(FVector(2000.0, 0.0, 0.0));
    // Leaves a used tag and full defence behind as if from an earlier fight, to show below that
    // joining a room clears both.
    Enemy->MarkTagUsedThisCombat(TAG_Player_Move_FatalFinish.GetTag().GetTagName());
    Enemy->bFullDefend = true;
    Enemy->SetActorLocation(FVector(2050.0, 0.0, 0.0));

    // There are two ways into a room. Joining by overlap needs a room in progress;
    // RegisterSpawnedMember, next, also accepts a member while the room is still waiting.
    EXPECT_FALSE(Enemy->TryRegisterIntoOverlappingCombatRoom()) << "the room is not in progress";
    ASSERT_TRUE(Room->RegisterSpawnedMember(Enemy, SpawnParameter(), FVector::ZeroVector, false));
    EXPECT_FALSE(Room->RegisterSpawnedMember(Enemy, SpawnParameter(), FVector::ZeroVector, false))
        << "a member once";
    EXPECT_EQ(Enemy->GetCombatRoomReference(), Room);
    EXPECT_FLOAT_EQ(Enemy->ExpMultiplier, 1.5f);
    EXPECT_FALSE(Enemy->HasTagBeenUsedThisCombat(TAG_Player_Move_FatalFinish.GetTag().GetTagName())) << "a new room";
    EXPECT_FALSE(Enemy->bFullDefend);

    Enemy->OnPerceptionTargetUpdated({Player});
    EXPECT_EQ(Enemy->GetAttackingTarget(), nullptr) << "the room waits for its invader elsewhere";
    Room->CurrentWaveIndex = 0; // the room runs its first wave
    Enemy->OnPerceptionTargetUpdated({Player});
    EXPECT_EQ(Enemy->GetAttackingTarget(), Player);

    // A dead enemy is no member; the fight areas count in and out, never below 0.
    AHooksTestEnemy* Dead = SpawnEnemy(TEXT("Dead"));
    Dead->SetHitPoint(0.0f);
    EXPECT_FALSE(Room->RegisterSpawnedMember(Dead, SpawnParameter(), FVector::ZeroVector, false));
    Enemy->OnInsideFightArea(Room);
    Enemy->OnOutsideFightArea(Room);
    Enemy->OnOutsideFightArea(Room);
    EXPECT_TRUE(Enemy->IsOutsideCombatRoom());
    // Initialising without a room puts the multiplier back from the room's 1.5 to 1.
    Enemy->OnInitialCombatRoomMember(nullptr);
    EXPECT_FLOAT_EQ(Enemy->ExpMultiplier, 1.0f) << "no room";
}

TEST_F(CharacterAIBaseHooksTest, AnEnemyJoinsTheRunningRoomWhoseAreaHoldsItsRoot)
{
    struct Case
    {
        const TCHAR* Name;
        FVector EnemyLocation;
        bool bInProgress;
        bool bJoins;
    };
    // The room spawns at the origin and its area reaches to 100 along X. A root at 50 is inside
    // and one at exactly 100 still counts; at 130 the body overlaps but the root is 30 too far
    // out.
    const Case Cases[] = {
        {TEXT("inside a running room"), FVector(50.0, 0.0, 0.0), true, true},
        {TEXT("on the area's bound"), FVector(100.0, 0.0, 0.0), true, true},
        {TEXT("inside a room not in progress"), FVector(50.0, 0.0, 0.0), false, false},
        {TEXT("overlapping with its root outside"), FVector(130.0, 0.0, 0.0), true, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ACombatRoom* Room = SpawnRoom(C.bInProgress);
        AHooksTestEnemy* Walker = SpawnEnemy(TEXT("Walker"));
        Walker->SetActorLocation(C.EnemyLocation);
        // Runs a frame of zero length after the move, so no game time passes before the enemy
        // looks for a room.
        Game.Tick(0.0);
        EXPECT_EQ(Walker->TryRegisterIntoOverlappingCombatRoom(), C.bJoins);
        EXPECT_EQ(Walker->GetCombatRoomReference() == Room, C.bJoins);
        Walker->Destroy();
        // Rooms of later cases spawn in the same place. A running room left over from an earlier
        // case could take in the walker that is meant to find none.
        Room->Destroy();
    }
}
