// The stalker manager's pick of combat zones: once per level entered anew, a shuffle of
// StalkerSpawnLimit set flags over the candidate zones, recorded in the level record and saved.
#include "Feature/Encounter/StalkerManager.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Spawns a stalker manager against a game instance prepared by hand and compares the zones in the
// live level record with those in the current save. The outcome hangs on what is set before the
// spawn: the level name in the record decides between a new pick and the recorded zones, and the
// fixed random fraction decides the shuffle. The record and the fraction therefore have to be in
// place before SpawnManager is called, and the results can be read as soon as it returns. The last
// test leaves zones aside and follows the current stalker until it is destroyed.
FName N(const TCHAR* Name)
{
    return FName(Name);
}

// The game instance of the game with a current save; a fixed random generator for each test.
class StalkerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests use the game without
        // asking again.
        ASSERT_TRUE(Game.IsReady());
        Instance = Game.GameInstanceAs<UProductionGameInstance>();
        ASSERT_NE(Instance, nullptr);
        // SavedZones reads through this object, so it has to exist before a manager is spawned and
        // saves.
        Instance->CurrentSaveGameData = NewObject<UMainSaveGame>();
    }
    // The generator is set through a static function and not on the fixture, so without this the
    // fixed fraction would carry over into later tests.
    void TearDown() override { FMath::ResetRandomGenerator(); }

    // Every random fraction drawn is Fraction (0 or 1).
    static void UseFraction(float Fraction)
    {
        // Any fraction below 1 draws 0: UseFraction(0.5f) would act like UseFraction(0.0f).
        FMath::SetRandomGenerator([Fraction] { return Fraction >= 1.0f ? 0x7FFF : 0; });
    }
    AStalkerManager* SpawnManager(const TArray<FName>& Zones, int32 Limit)
    {
        // Deferred, so that the zones and the limit are on the manager before its spawning is
        // finished; a plain spawn would pick from the class defaults.
        AStalkerManager* Manager = Game.World()->SpawnActorDeferred<AStalkerManager>(
            AStalkerManager::StaticClass(), FTransform::Identity);
        Manager->CombatZoneUniqueIDs = Zones;
        Manager->StalkerSpawnLimit = Limit;
        // The pick is made by the time this returns, which is why the tests check it without
        // ticking a frame.
        Manager->FinishSpawning(FTransform::Identity);
        return Manager;
    }
    ::CurrentLevelProgressionSaveData& LevelRecord() { return Instance->CurrentLevelProgressionSaveData; }
    const TArray<FName>& SavedZones() const
    {
        return Instance->CurrentSaveGameData->CurrentLevelProgressionSaveData.StalkerCombatZoneUniqueIDs;
    }
    // The map's name in the form in which the level record holds it; equal names mean a reload of
    // the same level.
    FName ThisLevel() const { return FName(*Game.World()->GetMapName()); }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UProductionGameInstance* Instance = nullptr;
};
} // namespace

TEST_F(StalkerManagerTest, ALevelEnteredAnewRecordsAShuffledPickAndSavesIt)
{
    struct Case
    {
        const TCHAR* Name;
        TArray<FName> Zones;
        int32 Limit;
        float Fraction;
        TArray<FName> Expected;
    };
    const TArray<FName> Four = {N(TEXT("A")), N(TEXT("B")), N(TEXT("C")), N(TEXT("D"))};
    // With A, an unnamed zone and C, a limit of 5 takes all there is and drops the unnamed one,
    // leaving A and C in their order. Limits of 0 and -1 both pick nothing, and A listed twice is
    // recorded once.
    const Case Cases[] = {
        // A fraction of 0 swaps nothing: the first flags stay set.
        {TEXT("fraction 0"), Four, 2, 0.0f, {N(TEXT("A")), N(TEXT("B"))}},
        // A fraction of 1 swaps each flag with the last (not past it): 1100 -> 0101 -> 0101 -> 0110.
        {TEXT("fraction 1"), Four, 2, 1.0f, {N(TEXT("B")), N(TEXT("C"))}},
        {TEXT("limit above the zones"),
         {N(TEXT("A")), NAME_None, N(TEXT("C"))},
         5,
         1.0f,
         {N(TEXT("A")), N(TEXT("C"))}},
        {TEXT("limit 0"), Four, 0, 1.0f, {}},
        {TEXT("negative limit"), Four, -1, 0.0f, {}},
        {TEXT("a zone named twice"), {N(TEXT("A")), N(TEXT("A"))}, 2, 0.0f, {N(TEXT("A"))}},
        {TEXT("no zones"), {}, 3, 0.0f, {}},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Set in each pass, so that each case starts from the record of another level and picks
        // anew.
        LevelRecord().CheckPointData.LevelName = N(TEXT("AnotherLevel"));
        // The stale name shows that the pick replaces the list: in the cases that expect nothing,
        // it would stay if the list were only added to.
        LevelRecord().StalkerCombatZoneUniqueIDs = {N(TEXT("Stale"))};
        UseFraction(C.Fraction);
        AStalkerManager* Manager = SpawnManager(C.Zones, C.Limit);
        EXPECT_EQ(LevelRecord().StalkerCombatZoneUniqueIDs, C.Expected);
        EXPECT_EQ(SavedZones(), C.Expected);
        Manager->Destroy();
    }
}

TEST_F(StalkerManagerTest, ACheckpointReloadInTheSameLevelKeepsTheRecordedZones)
{
    LevelRecord().CheckPointData.LevelName = ThisLevel();
    LevelRecord().StalkerCombatZoneUniqueIDs = {N(TEXT("B"))};
    UseFraction(0.0f);
    // A new pick with fraction 0 and limit 1 would give A, so finding B proves that the record was
    // kept.
    SpawnManager({N(TEXT("A")), N(TEXT("B")), N(TEXT("C"))}, 1);
    EXPECT_EQ(LevelRecord().StalkerCombatZoneUniqueIDs, TArray<FName>({N(TEXT("B"))}));
    // B was put into the live record alone, so it can only have reached the save through the
    // manager.
    EXPECT_EQ(SavedZones(), TArray<FName>({N(TEXT("B"))})) << "the level record is saved either way";
}

TEST_F(StalkerManagerTest, TheCurrentZoneAndStalkerAreReturnedWhileTheyLive)
{
    AStalkerManager* Manager = SpawnManager({}, 0);
    EXPECT_EQ(Manager->GetRootComponent(), Manager->DefaultSceneRoot);
    EXPECT_EQ(Manager->GetCurrentCombatZone(), nullptr);
    EXPECT_EQ(Manager->GetCurrentStalker(), nullptr);
    ACharacterAIBase* Stalker = Game.World()->SpawnActor<ACharacterAIBase>();
    Manager->CurrentStalker = Stalker;
    EXPECT_EQ(Manager->GetCurrentStalker(), Stalker);
    // The manager's CurrentStalker is not cleared by hand; the getter itself has to stop returning
    // a destroyed stalker.
    Stalker->Destroy();
    Game.TickFrames(1);
    EXPECT_EQ(Manager->GetCurrentStalker(), nullptr);
}
