// The endless arena's score: base scores by rank times the kill-chain multiplier, the chain's
// window and the player's combo events, skill bonuses and the best score in the main save.
#include "Feature/Arena/ArenaScoreComponent.h"

#include "Engine/World.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Gives Kill a class it can spawn. The class adds nothing to its base, because the tests only need
// an enemy whose rank can be set.
class AScoreTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AScoreTestEnemy, ACharacterAIBase)
};

// Kill sends one enemy through ScoreKill and notes the gain, so Gains lists base times multiplier
// in order of the kills. Game time moves only when a test ticks or advances it, so kills made back
// to back always fall in one chain window.
class ArenaScoreComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, so the null pointers below are
        // never followed.
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
        Owner = Game.World()->SpawnActor<AActor>();
        Score = NewObject<UArenaScoreComponent>(Owner);
        Score->RegisterComponent();
        Config = NewObject<UEndlessScoreConfig>(Score);
        // Captain and Elite are left out on purpose: a later test checks what a rank without an
        // entry is worth.
        Config->TierBaseScores = {{EEnemyRank::General, 10.0f}, {EEnemyRank::Boss, 100.0f}};
        Config->MaxChainMultiplier = 5;
        Config->ChainWindowDuration = 3.0f;
        Score->ScoreConfig = Config;
        // Bound before the reset below, which also reports an ended chain. ChainsEnded is
        // therefore already 1 when a test body starts.
        Score->OnChainEnded.AddLambda([this]() { ++ChainsEnded; });
        Score->ResetForRun(nullptr);
    }
    void Kill(EEnemyRank Rank)
    {
        AScoreTestEnemy* Enemy = Game.World()->SpawnActor<AScoreTestEnemy>();
        Enemy->EnemyRank = Rank;
        // The gain is taken as a difference, so it shows one kill's multiplier whatever the total
        // was before.
        const int32 Before = Score->Score;
        Score->ScoreKill(Enemy);
        Gains.Add(Score->Score - Before);
    }
    // A main save with BestScore in slot "ArenaScoreSlot".
    UMainSaveGame* UseSave(int32 BestScore)
    {
        // Call this before ResetForRun, which takes the best score over from the current save.
        UMainSaveGame* Save = NewObject<UMainSaveGame>(Instance);
        Save->ArenaSaveData.BestScore = BestScore;
        Instance->SetCurrentSaveGameData(Save, FName(TEXT("ArenaScoreSlot")));
        return Save;
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
    AActor* Owner = nullptr;
    UArenaScoreComponent* Score = nullptr;
    UEndlessScoreConfig* Config = nullptr;
    TArray<int32> Gains;
    int32 ChainsEnded = 0;
};
} // namespace

IMPLEMENT_CLASS(AScoreTestEnemy, "/Script/ProductionTests") {}

TEST_F(ArenaScoreComponentTest, AChainOfGeneralKillsScoresUpToTheLargestMultiplier)
{
    // Half a second between kills stays well inside the 3 s window. The multiplier grows by 1 a
    // kill and stops at 5: 10 + 20 + 30 + 40 + 50 + 50 = 200.
    for (int32 Index = 0; Index < 6; ++Index)
    {
        Kill(EEnemyRank::General);
        Game.Tick(0.5);
    }
    EXPECT_EQ(Gains, (TArray<int32>{10, 20, 30, 40, 50, 50}));
    EXPECT_EQ(Score->Score, 200);
    EXPECT_EQ(Score->Multiplier, 5.0f);
    // The base is kept without the multiplier, so it is 10 although the last kill gained 50.
    EXPECT_EQ(Score->LastKillBaseScore, 10);
    EXPECT_EQ(Score->RunStats.GeneralKills, 6);
    EXPECT_EQ(Score->RunStats.TotalKills, 6);
}

TEST_F(ArenaScoreComponentTest, ARankWithoutAnEntryIsWorthOneAndANegativeBaseNothing)
{
    Kill(EEnemyRank::Captain);
    // The negative base counts as 0, not as a loss. The kill is still the second of the chain, so
    // the General after it scores 10 x 3 = 30.
    Config->TierBaseScores.Add(EEnemyRank::Elite, -20.0f);
    Kill(EEnemyRank::Elite);
    Kill(EEnemyRank::General);
    EXPECT_EQ(Gains, (TArray<int32>{1, 0, 30})) << "the negative kill still advanced the chain";
    EXPECT_EQ(Score->LastKillBaseScore, 10);
    EXPECT_EQ(Score->RunStats.CaptainKills, 1);
    EXPECT_EQ(Score->RunStats.EliteKills, 1);
    EXPECT_EQ(Score->RunStats.TotalKills, 3);
    // The Boss is the fourth kill in a row and yet gains 1, so neither its rank nor the chain
    // counts without a config.
    Score->ScoreConfig = nullptr;
    Kill(EEnemyRank::Boss);
    EXPECT_EQ(Gains.Last(), 1) << "without a config every kill is worth 1";
}

TEST_F(ArenaScoreComponentTest, TheChainExpiresAfterItsWindowUnlessTheWindowIsZero)
{
    Kill(EEnemyRank::General);
    Game.AdvanceSeconds(3.1);
    EXPECT_EQ(Score->Chain.Count, 0);
    EXPECT_EQ(ChainsEnded, 2) << "the reset and the expiry";
    Kill(EEnemyRank::General);
    EXPECT_EQ(Gains.Last(), 10) << "a new chain scores x1";

    Config->ChainWindowDuration = 0.0f;
    // The reset drops the kill made above, so the next two are the first and second of a new
    // chain: 10, then 20.
    Score->ResetForRun(nullptr);
    Kill(EEnemyRank::General);
    Game.AdvanceSeconds(30.0);
    Kill(EEnemyRank::General);
    EXPECT_EQ(Gains.Last(), 20) << "a window of 0 never expires by time";
}

TEST_F(ArenaScoreComponentTest, ACleanHitOrGuardBreakOnThePlayerEndsTheChainADeflectRefreshesIt)
{
    struct FCase
    {
        EDamageResolve Resolve;
        bool bEnds;
    };
    for (const FCase& Case : {FCase{EDamageResolve::Hit, true}, FCase{EDamageResolve::GuardBreak, true},
                              FCase{EDamageResolve::Deflected, false}, FCase{EDamageResolve::Parried, false}})
    {
        Score->ResetForRun(nullptr);
        Kill(EEnemyRank::General);
        // Uses up 2 of the window's 3 s, so a refresh can be told from a timer that merely runs on
        // with 1 s left.
        Game.AdvanceSeconds(2.0);
        DamageResult Taken;
        Taken.Resolve = Case.Resolve;
        // The event comes from ClassifyTakenHit, so the test also covers how a damage result turns
        // into a combo event.
        Score->HandleComboEvent(UPlayerComboCounterComponent::ClassifyTakenHit(Taken));
        EXPECT_EQ(Score->Chain.Count, Case.bEnds ? 0 : 1) << int32(Case.Resolve);
        if (!Case.bEnds)
        {
            EXPECT_FLOAT_EQ(Score->Chain.TimeLeft, 3.0f) << "the window restarts";
            Game.AdvanceSeconds(2.0);
            Kill(EEnemyRank::General);
            EXPECT_EQ(Gains.Last(), 20) << "4 s after the first kill, the chain still runs";
        }
    }
}

TEST_F(ArenaScoreComponentTest, SkillBonusesAreFlatAndCountNoKill)
{
    // 24.5 tells the rounding modes apart: half up gives 25 and a total of 35, half to even would
    // give 24 and 34.
    Config->SkillActionBonuses.Add(TAG_Character_Type_Fire, 24.5f);
    Kill(EEnemyRank::General);
    Score->AwardSkillActionBonus(TAG_Character_Type_Fire);
    // Neither the empty tag nor the broader type tag has an entry of its own, so both add nothing.
    Score->AwardSkillActionBonus(FGameplayTag());
    Score->AwardSkillActionBonus(TAG_Character_Type);
    EXPECT_EQ(Score->Score, 35) << "10, then 24.5 rounded half up";
    EXPECT_EQ(Score->RunStats.TotalKills, 1);
    EXPECT_EQ(Score->Chain.Count, 1);
}

TEST_F(ArenaScoreComponentTest, TheBestScoreIsWrittenOnlyWhenBeaten)
{
    UMainSaveGame* Save = UseSave(500);
    // SetUp's reset ran before this save was set, so a second one is needed to load the 500.
    Score->ResetForRun(nullptr);
    EXPECT_EQ(Score->BestScore, 500);
    // FinalizeStats puts the larger of score and old best into the run's stats, and
    // CommitBestScore then writes to the save. With 400 against 500 both leave the best alone.
    Score->Score = 400;
    Score->FinalizeStats();
    EXPECT_EQ(Score->RunStats.BestScore, 500);
    Score->CommitBestScore();
    EXPECT_EQ(Save->ArenaSaveData.BestScore, 500);
    // Has to be checked before the commit of 600 below, which creates the slot.
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(TEXT("ArenaScoreSlot"))) << "nothing written";

    Score->Score = 600;
    Score->FinalizeStats();
    EXPECT_EQ(Score->RunStats.BestScore, 600);
    Score->CommitBestScore();
    EXPECT_EQ(Save->ArenaSaveData.BestScore, 600);
    EXPECT_EQ(Score->BestScore, 600);
    EXPECT_TRUE(FProductionSaveSlots::DoesSlotExist(TEXT("ArenaScoreSlot")));
}
