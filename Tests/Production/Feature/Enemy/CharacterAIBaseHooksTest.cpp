// The enemy's hooks on the character base: its attacking target and the player's
// targeted-by-enemies count, the death trigger box, falling out of the world and the death reward.
#include "Feature/Enemy/CharacterAIBase.h"

#include "Engine/World.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class AHooksTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AHooksTestEnemy, ACharacterAIBase)
};

// A stage run in progress, as starting one leaves the subsystem.
struct FStageRunInProgress : UStageRunSubsystem
{
    static void Set(UStageRunSubsystem& StageRun, bool bInProgress)
    {
        StageRun.*(&FStageRunInProgress::bRunInProgress) = bInProgress;
    }
};

const TCHAR* const DiedLine = TEXT("died; its allies may voice it");

// The game with a save, a possessed player and an enemy worth 5 experience named "Grunt_1".
class CharacterAIBaseHooksTest : public ::testing::Test
{
protected:
    static FEngineTestOptions Options()
    {
        FEngineTestOptions Result;
        Result.GameInstanceClass = UProductionGameInstance::StaticClass();
        return Result;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
        Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);
        Player =
            Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        APlayerController* Controller = Game.World()->GetFirstPlayerController();
        ASSERT_NE(Controller, nullptr);
        Controller->Possess(Player);
        Enemy = SpawnEnemy(TEXT("Grunt_1"));
    }
    AHooksTestEnemy* SpawnEnemy(const TCHAR* UniqueID) const
    {
        AHooksTestEnemy* Spawned = Game.World()->SpawnActor<AHooksTestEnemy>();
        Spawned->CharacterUniqueID = FName(UniqueID);
        Spawned->ExpDropAmount = 5;
        return Spawned;
    }
    ACombatRoom* PutInRoom(ACharacterAIBase* Member) const
    {
        ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
        Room->SpawnedMembers.Add(Member);
        Member->CombatRoomReference = Room;
        return Room;
    }
    int32 Exp() const { return Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp); }
    UPlayerTargetedByEnemiesComponent* Tracking() const { return Player->TargetedByEnemiesComponent; }
    bool IsCounted(const ACharacterAIBase* Member) const
    {
        return Tracking()->GetTargetingEnemies().Contains(
            TWeakObjectPtr<AActor>(const_cast<ACharacterAIBase*>(Member)));
    }
    int32 DiedLines() { return Game.Log().Count(DiedLine); }
    const TArray<FName>& Killed() const
    {
        return Instance->GetCurrentLevelProgressionSaveData().KilledCharacterID;
    }
    const TArray<FName>& SavedKilled() const
    {
        return Instance->CurrentSaveGameData->CurrentLevelProgressionSaveData.KilledCharacterID;
    }

    FEngineTestFixture Game{Options()};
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
    Enemy->SetAttackingTarget(Player);
    EXPECT_TRUE(IsCounted(Enemy));

    Enemy->SetHitPoint(0.0f);
    EXPECT_FALSE(IsCounted(Enemy)) << "dead";
    EXPECT_EQ(Enemy->GetAttackingTarget(), Player) << "the target stays; only the count changes";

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
    const Case Cases[] = {{5, 1.5f, 8}, {3, 0.5f, 2}, {7, 1.0f, 7}, {5, 0.3f, 2}, {4, 0.1f, 0}};
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%d x %g"), C.Amount, C.Multiplier));
        AHooksTestEnemy* Member = SpawnEnemy(TEXT("Member"));
        Member->ExpDropAmount = C.Amount;
        Member->ExpMultiplier = C.Multiplier;
        const int32 Before = Exp();
        Member->AwardExperience();
        Member->AwardExperience();
        EXPECT_EQ(Exp() - Before, C.Expected);
        EXPECT_TRUE(Member->bExpGiven);
    }
}

TEST_F(CharacterAIBaseHooksTest, AFailedEarnIsTriedAgainAndAStageRunCountsTheKillOnce)
{
    UStageRunSubsystem* StageRun = Instance->GetSubsystem<UStageRunSubsystem>();
    ASSERT_NE(StageRun, nullptr);
    FStageRunInProgress::Set(*StageRun, true);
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
