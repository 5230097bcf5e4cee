// Level records of the game instance: doors, rooms and objects of the level, combat rooms and
// checkpoints, the playthrough's objects and cutscenes, and the hub's done objects.
#include "../GameCore/GameCoreTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Turns the literal IDs below into names; FName comparison ignores letter case, so IDs that differ
// only in case would be the same key.
FName N(const TCHAR* Name)
{
    return FName(Name);
}
} // namespace

// GoogleTest builds a new fixture object for each test, so each test has its own FGameRuns and
// begins with a game started on the Play map. Tests fill the level record through Game and then
// read its data members directly, which shows what was stored as well as what the queries answer.
class LevelRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null Game. TearDown still runs and stops whatever was started.
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        ASSERT_NE(Game, nullptr);
    }
    void TearDown() override { Runs.Stop(); }

    FGameRuns Runs;
    // Borrowed from Runs: valid from SetUp until Runs.Stop().
    UProductionGameInstance* Game = nullptr;
};

TEST_F(LevelRecords, DoorsRoomsAndObjectsIgnoreNoneAndKeepTheFirstDoorSide)
{
    // The same door is added from both sides. The first call stores true and the second is
    // dropped, so the flag stays true and the list holds one entry, not two.
    Game->AddDoorID(N(TEXT("Gate")), true);
    Game->AddDoorID(N(TEXT("Gate")), false);
    EXPECT_TRUE(Game->HasDoorID(N(TEXT("Gate"))));
    EXPECT_TRUE(Game->GetDoorData(N(TEXT("Gate"))).bIsOpenFontDoor);
    EXPECT_EQ(Game->CurrentLevelProgressionSaveData.DoorID.Num(), 1);
    EXPECT_FALSE(Game->HasDoorID(NAME_None));
    // A lookup that finds no door still returns a record, one whose UniqueID is None. Callers have
    // to test that ID to tell a miss from a hit.
    EXPECT_TRUE(Game->GetDoorData(N(TEXT("Elsewhere"))).UniqueID.IsNone());

    // None is turned away when it is added, so neither list ever holds an entry that means "no
    // ID".
    Game->AddIndependentRoomID(NAME_None);
    Game->AddObjectToCurrentLevelProgressionSaveData(NAME_None);
    EXPECT_TRUE(Game->CurrentLevelProgressionSaveData.IndependentRoomID.IsEmpty());
    EXPECT_TRUE(Game->CurrentLevelProgressionSaveData.ObjectID.IsEmpty());
    EXPECT_FALSE(Game->HasObjectInCurrentLevelProgressionSaveData(NAME_None));

    // Entries written by older code may repeat: a removal takes every one.
    Game->CurrentLevelProgressionSaveData.IndependentRoomID = {N(TEXT("Room")), N(TEXT("Hall")),
                                                               N(TEXT("Room"))};
    // Room, Hall, Room becomes Hall. A removal that stopped at the first match would leave Hall,
    // Room, and the room would still count as recorded.
    Game->RemoveIndependentRoomID(N(TEXT("Room")));
    EXPECT_EQ(Game->CurrentLevelProgressionSaveData.IndependentRoomID, TArray<FName>({N(TEXT("Hall"))}));
    Game->AddObjectToCurrentLevelProgressionSaveData(N(TEXT("Chest")));
    Game->AddObjectToCurrentLevelProgressionSaveData(N(TEXT("Chest")));
    EXPECT_EQ(Game->CurrentLevelProgressionSaveData.ObjectID.Num(), 1);
    // The library functions take no game instance, yet they must work on the same record: the
    // chest added through Game is seen and removed through the library, and Game then no longer
    // has it.
    EXPECT_TRUE(UGameLibrarySystem::HasObjectInCurrentLevelProgressionSaveData(N(TEXT("Chest"))));
    UGameLibrarySystem::RemoveObjectFromCurrentLevelProgressionSaveData(N(TEXT("Chest")));
    EXPECT_FALSE(Game->HasObjectInCurrentLevelProgressionSaveData(N(TEXT("Chest"))));
}

TEST_F(LevelRecords, ReplaceOnlyWhenPresentAndClearingARoomSavesTheLevel)
{
    // Setting replaces a value only under a key that is already there. The first call therefore
    // leaves no CP1 entry behind; after the add, the same call turns false into true.
    Game->SetCurrentCheckPointCollisionData(N(TEXT("CP1")), true);
    EXPECT_FALSE(Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Contains(N(TEXT("CP1"))));
    Game->AddCurrentCheckPointCollisionData(N(TEXT("CP1")), false);
    Game->SetCurrentCheckPointCollisionData(N(TEXT("CP1")), true);
    EXPECT_TRUE(*Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(N(TEXT("CP1"))));

    ::CombatRoomSaveData Passed;
    // Both flags start as true, so the false values read after the clear can only come from the
    // clear.
    Passed.bIsPass = true;
    Passed.bSummonCacheMonster = true;
    Game->SetCurrentCombatZoneData(N(TEXT("Room")), Passed);
    EXPECT_FALSE(Game->CurrentLevelProgressionSaveData.CombatZoneData.Contains(N(TEXT("Room"))));
    // The set above was dropped because the room was unknown; only this add creates the entry that
    // the clear will work on.
    Game->AddCurrentCombatZoneData(N(TEXT("Room")), Passed);

    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    // The save has to be in place before the clear, because the clear copies the level record into
    // it.
    Game->CurrentSaveGameData = Save;
    int32 Announced = 0;
    Game->OnCheckpointSaved.AddLambda([&Announced] { ++Announced; });
    // Leaves a checkpoint that has not been written yet. The level save made by the clear then
    // announces it, which is where the single broadcast comes from.
    Game->SetCurrentCheckPointData(::CheckPointData());
    Game->ClearCombatZoneProgressData(N(TEXT("Room")));
    // Read from the save object and not from Game, to show that the cleared room got as far as the
    // save. The entry is kept with its flags reset, not removed.
    const ::CombatRoomSaveData* Saved =
        Save->CurrentLevelProgressionSaveData.CombatZoneData.Find(N(TEXT("Room")));
    ASSERT_NE(Saved, nullptr);
    EXPECT_FALSE(Saved->bIsPass);
    EXPECT_FALSE(Saved->bSummonCacheMonster);
    EXPECT_EQ(Announced, 1);
    // A room without an entry and None are both accepted quietly, and neither adds an
    // announcement.
    Game->ClearCombatZoneProgressData(N(TEXT("Unknown")));
    Game->ClearCombatZoneProgressData(NAME_None);
    EXPECT_EQ(Announced, 1);
}

TEST_F(LevelRecords, PlaythroughObjectsAndCutscenes)
{
    // Without a save the save-side queries answer false and nothing is kept.
    Game->AddObjectUniqueID(N(TEXT("Relic")));
    EXPECT_FALSE(Game->HasObjectUniqueID(N(TEXT("Relic"))));
    Game->AddCutsceneUniqueID(N(TEXT("Intro")));
    EXPECT_FALSE(Game->HasCutsceneUniqueID(N(TEXT("Intro"))));

    Game->CurrentSaveGameData = NewObject<UMainSaveGame>();
    // From here a save exists, so the same query that answered false above now follows each add
    // and removal.
    Game->AddObjectUniqueIDAndSave(N(TEXT("Relic")));
    EXPECT_TRUE(Game->HasObjectUniqueID(N(TEXT("Relic"))));
    Game->RemoveObjectUniqueIDAndSave(N(TEXT("Relic")));
    EXPECT_FALSE(Game->HasObjectUniqueID(N(TEXT("Relic"))));

    Game->AddCutsceneUniqueID(N(TEXT("Intro")));
    // Vision goes into the once-per-playthrough list, Intro into the ordinary record. Clearing
    // drops Intro but not Vision, so HasCutsceneUniqueID has to look at the once-per-playthrough
    // list as well.
    Game->MarkCutscenePlayedOncePerPlaythrough(N(TEXT("Vision")));
    EXPECT_TRUE(
        Game->CurrentSaveGameData->CharacterProgressionData.PlayedOncePerPlaythroughCutsceneIDs.Contains(
            N(TEXT("Vision"))));
    Game->ClearCutsceneSaveData();
    EXPECT_FALSE(Game->HasCutsceneUniqueID(N(TEXT("Intro"))));
    EXPECT_TRUE(Game->HasCutsceneUniqueID(N(TEXT("Vision"))));
}

TEST_F(LevelRecords, HubObjectsAreKeptOnceInTheProgression)
{
    Game->CurrentSaveGameData = NewObject<UMainSaveGame>();
    UGameLibrarySystem::AddHubObjectNameAndSave(N(TEXT("Forge")));
    UGameLibrarySystem::AddHubObjectNameAndSave(N(TEXT("Forge")));
    EXPECT_TRUE(UGameLibrarySystem::HasHubObjectName(N(TEXT("Forge"))));
    // The progression exists twice, in the game instance and in the save. Both must hold the name
    // once after two adds, or the running game and the save would disagree.
    EXPECT_EQ(Game->CurrentCharacterProgressionData.StageRunProgression.HubObjectNames.Num(), 1);
    EXPECT_EQ(Game->CurrentSaveGameData->CharacterProgressionData.StageRunProgression.HubObjectNames.Num(),
              1);
    UGameLibrarySystem::RemoveHubObjectNameAndSave(N(TEXT("Forge")));
    EXPECT_FALSE(UGameLibrarySystem::HasHubObjectName(N(TEXT("Forge"))));
    EXPECT_TRUE(
        Game->CurrentSaveGameData->CharacterProgressionData.StageRunProgression.HubObjectNames.IsEmpty());
}

TEST_F(LevelRecords, ACheckpointSaveIsInMemoryUntilTheLevelRecordIsWritten)
{
    // Puts a save without a checkpoint on disk first. The later load then finds a readable file
    // whose ID is None, which tells "not written yet" apart from "no file".
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
    Game->CurrentSaveGameData = NewObject<UMainSaveGame>();
    Game->SetCurrentSaveGameData(Game->CurrentSaveGameData, N(TEXT("Slot1")));
    int32 Announced = 0;
    Game->OnCheckpointSaved.AddLambda([&Announced] { ++Announced; });
    ACharacterPlayerBase* Player = Runs.World()->SpawnActor<ACharacterPlayerBase>();
    // Three different values, so that a mix-up between health, Qi and gauge in the record would
    // show.
    Player->HitPoint.Value = 80.0f;
    Player->Qi.Value = 3;
    Player->IgniteGauge.Value = 0.5f;
    Game->AddCurrentCheckPointCollisionData(N(TEXT("CP1")), false);
    const FTransform Spawn(FRotator(0.0, 90.0, 0.0), FVector(100.0, 200.0, 0.0));

    // CP2 has no collision entry and gets none from the save; CP1, added above as false, turns
    // true.
    Game->SaveCheckPointAt(Player, Spawn, N(TEXT("CP2")), false);
    EXPECT_FALSE(Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Contains(N(TEXT("CP2"))));
    Game->SaveCheckPointAt(Player, Spawn, N(TEXT("CP1")), false);
    EXPECT_TRUE(*Game->CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(N(TEXT("CP1"))));
    const ::CheckPointData Record = Game->GetCurrentCheckPointData();
    EXPECT_EQ(Record.UniqueID, N(TEXT("CP1")));
    EXPECT_EQ(Record.CurrentPlayerHP, 80.0f);
    EXPECT_EQ(Record.CurrentPlayerQi, 3.0f);
    EXPECT_EQ(Record.CurrentPlayerIgniteGauge, 0.5f);
    // The same call also moves the player's two respawn points to the given transform, so they are
    // in use before anything is written.
    EXPECT_EQ(Player->GetCheckPointComponent()->SpawnLocation, FVector(100.0, 200.0, 0.0));
    EXPECT_EQ(Player->GetCheckPointComponent()->FallingSpawnLocation, FVector(100.0, 200.0, 0.0));
    EXPECT_EQ(Announced, 0);
    const UMainSaveGame* OnDisk = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
    ASSERT_NE(OnDisk, nullptr);
    EXPECT_TRUE(OnDisk->CurrentLevelProgressionSaveData.CheckPointData.UniqueID.IsNone());

    // The first write carries a new checkpoint and announces it. The second succeeds too but has
    // no new checkpoint to report, so the count stays at 1.
    ASSERT_TRUE(Game->SaveCurrentLevelProgressionSaveData());
    EXPECT_EQ(Announced, 1);
    ASSERT_TRUE(Game->SaveCurrentLevelProgressionSaveData());
    EXPECT_EQ(Announced, 1);
    OnDisk = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
    EXPECT_EQ(OnDisk->CurrentLevelProgressionSaveData.CheckPointData.UniqueID, N(TEXT("CP1")));

    // An instant save writes at once.
    Game->SaveCheckPointAt(Player, Spawn, N(TEXT("CP3")), true);
    EXPECT_EQ(Announced, 2);
    OnDisk = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
    EXPECT_EQ(OnDisk->CurrentLevelProgressionSaveData.CheckPointData.UniqueID, N(TEXT("CP3")));
    // Without a player nothing happens.
    Game->SaveCheckPointAt(nullptr, Spawn, N(TEXT("CP4")), true);
    EXPECT_EQ(Game->GetCurrentCheckPointData().UniqueID, N(TEXT("CP3")));
}

TEST_F(LevelRecords, DestroyedCheckpointBoxesDropOutOfTheRegistry)
{
    // Each box registers itself under its identifier at begin play.
    const auto Spawn = [this](const TCHAR* ID)
    {
        // Spawning is deferred so that the ID is set before begin play. With a plain spawn the box
        // would begin play, and register, before it had its identifier.
        auto* Box = Runs.World()->SpawnActorDeferred<ACheckPointTriggerBox>(
            ACheckPointTriggerBox::StaticClass(), FTransform::Identity);
        Box->UniqueID = N(ID);
        Box->FinishSpawning(FTransform::Identity);
        return Box;
    };
    ACheckPointTriggerBox* Kept = Spawn(TEXT("CP1"));
    ACheckPointTriggerBox* Gone = Spawn(TEXT("CP2"));
    Gone->Destroy();
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(Game->GetCurrentLevelCheckPointTriggerBoxByID(N(TEXT("CP1"))), Kept);
    EXPECT_EQ(Game->GetCurrentLevelCheckPointTriggerBoxByID(N(TEXT("CP2"))), nullptr);
    const TMap<FName, ACheckPointTriggerBox*> All = Game->GetAllCurrentLevelCheckPointTriggerBox();
    // The destroyed box must leave the map altogether: an entry with a null box would still make
    // the count 2.
    EXPECT_EQ(All.Num(), 1);
    EXPECT_TRUE(All.Contains(N(TEXT("CP1"))));
}

TEST_F(LevelRecords, AnAreaNoticeFindsItsRowAndRecordsTheAreaOnce)
{
    UDataTable* Table = NewObject<UDataTable>();
    // A table needs its row type before rows can be added to it.
    ASSERT_TRUE(Table->SetRowStruct(MapAreaData::StaticStruct()));
    MapAreaData Row;
    Row.AreaKey = N(TEXT("Bamboo"));
    Row.Chapter = 1;
    Table->AddRow(N(TEXT("First")), Row);
    // Both rows carry the key Bamboo and differ in row name and chapter. Finding chapter 1 shows
    // that the search goes by AreaKey and that the first matching row wins.
    Row.Chapter = 2;
    Table->AddRow(N(TEXT("Second")), Row);
    ::AreaDiscoveryData Data;
    Data.MapDataTable = TSoftObjectPtr<UDataTable>(Table);
    Data.AreaKey = N(TEXT("Bamboo"));

    const MapAreaData* Found = Game->FindAreaDiscoveryRow(Data);
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->Chapter, 1);
    ::AreaDiscoveryData Unknown = Data;
    // Here the table is valid but has no such key; the default record checked next names no table
    // at all. Both give null.
    Unknown.AreaKey = N(TEXT("Desert"));
    EXPECT_EQ(Game->FindAreaDiscoveryRow(Unknown), nullptr);
    EXPECT_EQ(Game->FindAreaDiscoveryRow(::AreaDiscoveryData()), nullptr);

    Game->CurrentSaveGameData = NewObject<UMainSaveGame>();
    // An area without a row leaves no trace in the save, while Bamboo is recorded by the first
    // notice and not again by the second.
    Game->ShowAreaNotification(Unknown);
    EXPECT_TRUE(Game->CurrentSaveGameData->DiscoveredMapArea.IsEmpty());
    Game->ShowAreaNotification(Data);
    Game->ShowAreaNotification(Data);
    EXPECT_TRUE(Game->CurrentSaveGameData->HasDiscoveredMapArea(N(TEXT("Bamboo"))));
    EXPECT_EQ(Game->CurrentSaveGameData->DiscoveredMapArea.Num(), 1);
    Table->MarkAsGarbage();
}
