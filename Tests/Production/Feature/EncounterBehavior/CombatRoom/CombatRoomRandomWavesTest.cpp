// A combat room's loop choice and its random waves at start-up.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to ACharacterAIBase. The tests need only a class that the config can name, and for
// the elite entry, one that can be swapped for null.
class ARandomWaveTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ARandomWaveTestEnemy, ACharacterAIBase)
};

class CombatRoomRandomWavesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        StageRun = UStageRunSubsystem::Get(Game.World());
        ASSERT_NE(StageRun, nullptr);
        Config = NewObject<URoguelikeCombatConfig>();
        RoguelikeEnemyEntry Enemy;
        Enemy.CharacterAIClass = ARandomWaveTestEnemy::StaticClass();
        Config->WaveEnemies = {Enemy};
        // Level 1 is the only difficulty in the config, and both ends of its enemy count are 2. A
        // wave drawn for level 1 therefore has a known size of two entries, although the draw
        // itself is random.
        RoguelikeDifficultyEntry Difficulty;
        Difficulty.DifficultyLevel = 1;
        Difficulty.SpawnBudget = 2.0f;
        Difficulty.EnemyCount = {2, 2};
        Config->Difficulties = {Difficulty};
    }
    // Puts back 0, the value that the loop test's cases describe as "no override".
    void TearDown() override { StageRun->LoopOverride = 0; }

    // Builds a room in the order its start-up needs: pool, deferred room, one authored wave, the
    // test's Edit, then FinishSpawning. Whatever Edit sets is in place when the room starts up, so
    // the caller can check the outcome as soon as this returns.
    ACombatRoom* SpawnRoom(const TFunction<void(ACombatRoom&)>& Edit)
    {
        // The pool has to exist before the room finishes spawning. A room that finds none at its
        // first search is not initialised yet, and the checks made right after the spawn would
        // come too early.
        Game.World()->SpawnActor<ACharacterPoolActor>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
        FActorSpawnParameters Parameters;
        Parameters.bDeferConstruction = true;
        ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>(ACombatRoom::StaticClass(), FTransform::Identity,
                                                                  Parameters);
        Room->UniqueID = FName(TEXT("Map_Room_Random"));
        Room->CombatRoomData.WaveList = {Wave()};
        // The delay marks the authored wave, so a test can tell whether that wave's settings are
        // still at index 0 after start-up.
        Room->CombatRoomData.WaveList[0].SpawnDelay = 2.0f;
        Edit(*Room);
        Room->FinishSpawning(FTransform::Identity);
        return Room;
    }
    // Gives one wave per difficulty, in list order. The loop is returned by value, so a test can
    // change its own copy without touching Config.
    CombatRoomRandomEnemyPoolLoop PoolLoop(TArray<int32> Difficulties)
    {
        CombatRoomRandomEnemyPoolLoop Loop;
        Loop.EnemyPool = Config;
        Loop.WaveDifficulties = MoveTemp(Difficulties);
        return Loop;
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UStageRunSubsystem* StageRun = nullptr;
    URoguelikeCombatConfig* Config = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ARandomWaveTestEnemy, "/Script/ProductionTests") {}

// Loop numbers count from 1 and stop at the last entry. Loop 5 with two entries lands on index 1,
// whose budget is 10 * (1 + 1) = 20, and loop 1 lands on index 0 with 10. Loop 0 is treated like
// loop 1, and an empty list leaves the budget at 0.
TEST_F(CombatRoomRandomWavesTest, TheLoopChoosesItsEntryAndTheLastServesLaterLoops)
{
    struct FCase
    {
        const char* Name;
        int32 Loop;
        int32 Entries;
        float ExpectedBudget;
    };
    const FCase Cases[] = {
        {"loop 5 with two entries uses the second", 5, 2, 20.0f},
        {"loop 1 uses the first", 1, 2, 10.0f},
        {"loop 0 (no override, no run) uses the first", 0, 2, 10.0f},
        {"no entries: budget 0", 3, 0, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        StageRun->LoopOverride = Case.Loop;
        ACombatRoom* Room = SpawnRoom(
            [&Case](ACombatRoom& Edited)
            {
                for (int32 Index = 0; Index < Case.Entries; ++Index)
                {
                    CombatRoomLoopSettings& Settings = Edited.LoopSettings.AddDefaulted_GetRef();
                    // Each entry gets a different budget, so the active budget alone tells which
                    // entry was chosen.
                    Settings.SpawnBudget = 10.0f * float(Index + 1);
                    // The pool's loops grow together with the settings, so both lists hold the
                    // same number of entries in each case.
                    Edited.RandomEnemyPool.Loops.AddDefaulted();
                }
            });
        EXPECT_FLOAT_EQ(Room->ActiveLoopSettings.SpawnBudget, Case.ExpectedBudget);
        EXPECT_FALSE(Room->bLoopBossApplied);
        Room->Destroy();
    }
}

TEST_F(CombatRoomRandomWavesTest, AStartingRoomDrawsItsWavesOnlyWhenTheDrawGaveEnemies)
{
    struct FCase
    {
        const char* Name;
        TArray<int32> Difficulties;
        bool bWithConfig;
        int32 ExpectedWaves;
        // -1 means that no second wave is expected, so the checks that would index it are skipped.
        int32 ExpectedSecondWaveEntries;
    };
    // {-1, 1} gives two waves: no difficulty has level -1, yet that wave counts and keeps the
    // authored 2 s delay, while level 1 gives two entries. {7, 7} names a level the config lacks,
    // so both waves come out empty and the single authored wave remains.
    const FCase Cases[] = {
        {"drawn: the authored list is replaced", {-1, 1}, true, 2, 2},
        {"every drawn wave empty and no stamp: the authored waves stay", {7, 7}, true, 1, -1},
        {"no config: the authored waves stay", {1, 1}, false, 1, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ACombatRoom* Room = SpawnRoom(
            [&](ACombatRoom& Edited)
            {
                CombatRoomRandomEnemyPoolLoop Loop = PoolLoop(Case.Difficulties);
                if (!Case.bWithConfig)
                {
                    // Clears only this loop's pointer. The levels are valid ones, so the missing
                    // config is the sole reason for drawing nothing.
                    Loop.EnemyPool = nullptr;
                }
                Edited.RandomEnemyPool.Loops = {Loop};
            });
        // Fatal on a mismatch, because the lines below index the list.
        ASSERT_EQ(Room->CombatRoomData.WaveList.Num(), Case.ExpectedWaves);
        EXPECT_FLOAT_EQ(Room->CombatRoomData.WaveList[0].SpawnDelay, 2.0f);
        if (Case.ExpectedSecondWaveEntries >= 0)
        {
            EXPECT_EQ(Room->CombatRoomData.WaveList[1].SpawnParameters.Num(), Case.ExpectedSecondWaveEntries);
            // Two wave objects for a room authored with one wave show that the objects are created
            // after the draw, not before it.
            EXPECT_EQ(Room->SpawnWaves.Num(), Case.ExpectedWaves) << "the wave objects are made from the drawn list";
        }
        Room->Destroy();
    }
}

TEST_F(CombatRoomRandomWavesTest, AStampEnemyBringsItsCutscenesOnlyWhenItWasDrawn)
{
    UDataTable* IntroTable = NewObject<UDataTable>();
    UDataTable* OutroTable = NewObject<UDataTable>();
    struct FCase
    {
        const char* Name;
        bool bUsableElite;
        int32 ExpectedWaves;
    };
    // The loop itself gives two waves. A usable elite adds a third at index 2; an unusable one
    // leaves the count at 2.
    const FCase Cases[] = {
        {"an elite drawn: its wave comes last, its intro after the wave before it, its outro at the end", true, 3},
        {"no usable elite: nothing added and no cutscenes", false, 2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        RoguelikeStampEnemyEntry Elite;
        // A null class makes the elite unusable while both cutscene tables stay set. Their absence
        // from the room then follows from the draw and not from missing data.
        Elite.CharacterAIClass = Case.bUsableElite ? ARandomWaveTestEnemy::StaticClass() : nullptr;
        Elite.IntroCutscene.CutSceneDataTable = IntroTable;
        Elite.OutroCutscene.CutSceneDataTable = OutroTable;
        Config->EliteEnemies = {Elite};
        ACombatRoom* Room = SpawnRoom(
            [&](ACombatRoom& Edited)
            {
                Edited.RandomEnemyPool.Loops = {PoolLoop({-1, 1})};
                Edited.RandomEnemyPool.Stamp = ERoguelikeStampType::Elite;
            });
        ASSERT_EQ(Room->CombatRoomData.WaveList.Num(), Case.ExpectedWaves);
        // A reference into the room's own data, so it must not be used after the room is
        // destroyed.
        const TMap<ECombatRoomState, CutScene>& Cutscenes = Room->CombatRoomData.Cutscenes;
        if (!Case.bUsableElite)
        {
            EXPECT_TRUE(Cutscenes.IsEmpty());
            Room->Destroy();
            continue;
        }
        const CutScene* Intro = Cutscenes.Find(ECombatRoomState::EndWave);
        ASSERT_NE(Intro, nullptr);
        // The intro is stored under the end-of-wave state, which comes round for each wave, so it
        // is wrapped in an object that maps wave indices to tables. Indices count from 0: key 1 is
        // the second wave, just before the elite's at index 2.
        const UCutsceneByWaveIndexInstance* ByWave = Cast<UCutsceneByWaveIndexInstance>(Intro->Cutscene);
        ASSERT_NE(ByWave, nullptr);
        const CutSceneWave* AfterWave = ByWave->CutSceneWaves.Find(1);
        ASSERT_NE(AfterWave, nullptr) << "the stamp is wave 2: its intro follows wave 1";
        EXPECT_EQ(AfterWave->CutSceneDataTable, IntroTable);
        const CutScene* Outro = Cutscenes.Find(ECombatRoomState::EndCombatRoom);
        ASSERT_NE(Outro, nullptr);
        // The outro needs no wave index and is held as a single cutscene under the room's end
        // state.
        const USingleCutsceneCombat* Single = Cast<USingleCutsceneCombat>(Outro->Cutscene);
        ASSERT_NE(Single, nullptr);
        EXPECT_EQ(Single->CutSceneDataTable, OutroTable);
        // The intro belongs to the elite's wave, so nothing may be registered for the opening of
        // the room.
        EXPECT_EQ(Cutscenes.Find(ECombatRoomState::StartCombatRoom), nullptr);
        Room->Destroy();
    }
}
