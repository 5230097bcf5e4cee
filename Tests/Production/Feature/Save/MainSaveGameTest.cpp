/*
 * Checks the main save object by itself, with no game instance and no slot on disk. Each case
 * makes a fresh object, changes it through its methods or its public fields, and reads the result
 * back from the same object. Two cases go through serialization instead: one turns a filled save
 * into bytes and loads a second object from them, the other applies a short JSON text to a fresh
 * object. Two small helpers supply the level keys and the one-name level records that the cases
 * compare.
 */
#include "Feature/Save/MainSaveGame.h"

#include "Engine/World.h"
#include "SaveGame/SaveGameSerializer.h"
#include "Serialization/PropertyJson.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The pointer is built from the path alone and the tests compare keys, not worlds, so the maps
// named here need not exist. Two pointers made from the same path count as the same key, which
// lets a later lookup find an entry that was added through another pointer.
TSoftObjectPtr<UWorld> Level(const TCHAR* Path)
{
    return TSoftObjectPtr<UWorld>(FSoftObjectPath(Path));
}

// The one object name works as a marker: it shows which of several records written under the same
// level key has survived.
LevelsProgressionSaveData EntryWithObject(const TCHAR* ObjectName)
{
    LevelsProgressionSaveData Entry;
    Entry.ObjectNames.Add(FName(ObjectName));
    return Entry;
}
} // namespace

TEST(MainSaveGame, FreshSaveHasTheRecordDefaults)
{
    const UMainSaveGame* Save = NewObject<UMainSaveGame>();
    EXPECT_TRUE(Save->IsNewGameSave());
    // The same -1 has to come back when a file leaves this field out, which the last test checks.
    EXPECT_EQ(Save->CharacterProgressionData.SelectedIgniteSkillSlot, -1);
    EXPECT_EQ(Save->CharacterProgressionData.SelectedQuickShotProjectile,
              EQuickShotProjectileType::QuickShot);
    EXPECT_TRUE(Save->ChapterProgressionSaveData.ChapterName.IsNone());
    EXPECT_EQ(Save->ChapterProgressionSaveData.LevelIndex, 0);
    EXPECT_TRUE(
        Save->CurrentLevelProgressionSaveData.CheckPointData.CurrentPlayerTransform.Equals(FTransform()));
    EXPECT_TRUE(Save->SaveGameVersion.IsEmpty());
    EXPECT_EQ(Save->ArenaSaveData.BestScore, 0);
}

TEST(MainSaveGame, CutscenesMayRepeatWhileObjectsAndTutorialsStayUnique)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    const FName Id(TEXT("Intro"));
    Save->AddCutSceneUniqueID(Id);
    Save->AddCutSceneUniqueID(Id);
    Save->AddObjectUniqueID(Id);
    Save->AddObjectUniqueID(Id);
    Save->AddTutorialFlag(Id);
    Save->AddTutorialFlag(Id);
    // The second add of the same id counts for cutscenes, giving 2, and is ignored for objects and
    // tutorials, giving 1.
    EXPECT_EQ(Save->CutScenesID.Num(), 2);
    EXPECT_EQ(Save->ObjectUniqueID.Num(), 1);
    EXPECT_EQ(Save->TutorialFlags.Num(), 1);

    // Two copies of the id are stored at this point, and this one call has to take out both, or
    // the check below would still find it.
    Save->RemoveCutSceneUniqueID(Id);
    Save->RemoveObjectUniqueID(FName(TEXT("Absent")));
    EXPECT_FALSE(Save->HasCutSceneUniqueID(Id));
    EXPECT_TRUE(Save->HasObjectUniqueID(Id));
    Save->ResetAllTutorialFlags();
    EXPECT_FALSE(Save->HasTutorialFlag(Id));
}

TEST(MainSaveGame, LevelEntriesAreAddedOnlyWhenAbsentAndSetOnlyWhenPresent)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    const TSoftObjectPtr<UWorld> Known = Level(TEXT("/Game/Maps/Known.Known"));
    const TSoftObjectPtr<UWorld> Unknown = Level(TEXT("/Game/Maps/Unknown.Unknown"));

    // Setting a level that has no entry must not create one, so the map is still empty afterwards.
    Save->SetLevelsProgressionSaveData(Unknown, EntryWithObject(TEXT("Set")));
    EXPECT_TRUE(Save->LevelsProgressionSaveData.IsEmpty());

    Save->AddLevelsProgressionSaveData(Known, EntryWithObject(TEXT("First")));
    // The key is taken by now, so this record is dropped whole: the names stay First, not Second
    // and not both.
    Save->AddLevelsProgressionSaveData(Known, EntryWithObject(TEXT("Second")));
    EXPECT_EQ(Save->GetLevelsProgressionSaveData(Known).ObjectNames, TArray<FName>({FName(TEXT("First"))}));

    Save->SetLevelsProgressionSaveData(Known, EntryWithObject(TEXT("Replaced")));
    EXPECT_EQ(Save->GetLevelsProgressionSaveData(Known).ObjectNames,
              TArray<FName>({FName(TEXT("Replaced"))}));
    // Looking up an unknown level gives an empty record and must not insert one; the count below
    // would be 2 if it did.
    EXPECT_TRUE(Save->GetLevelsProgressionSaveData(Unknown).ObjectNames.IsEmpty());
    EXPECT_EQ(Save->GetAllLevelsProgressionSaveData().Num(), 1);
}

TEST(MainSaveGame, ResetLevelRecordRestoresTheIdentityCheckpoint)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    // This refers into the save's own record, so after the reset it shows the new values without
    // being fetched again.
    CheckPointData& CheckPoint = Save->CurrentLevelProgressionSaveData.CheckPointData;
    // Every field set here differs from its default. With default values the checks would pass
    // even if the reset did nothing.
    CheckPoint.CurrentPlayerTransform = FTransform(FVector(1.0, 2.0, 3.0));
    CheckPoint.CurrentPlayerHP = 40.0f;
    CheckPoint.CurrentPlayerQi = 2.0f;
    CheckPoint.CurrentPlayerIgniteGauge = 7.0f;
    Save->CurrentLevelProgressionSaveData.ObjectID.Add(FName(TEXT("Chest")));

    Save->ResetCurrentLevelProgressionSaveData();
    EXPECT_TRUE(CheckPoint.CurrentPlayerTransform.Equals(FTransform()));
    EXPECT_EQ(CheckPoint.CurrentPlayerHP, 0.0f);
    EXPECT_EQ(CheckPoint.CurrentPlayerQi, 0.0f);
    EXPECT_EQ(CheckPoint.CurrentPlayerIgniteGauge, 0.0f);
    EXPECT_TRUE(Save->CurrentLevelProgressionSaveData.ObjectID.IsEmpty());
}

TEST(MainSaveGame, SurvivesTheSaveFormatWithEveryRecord)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    // A fresh save has this flag true and QuickShot as projectile. Values other than the defaults
    // are used so that a field lost on the way shows up after loading.
    Save->SetIsNewGameSave(false);
    Save->CharacterProgressionData.StageRunProgression.LastArrival = EStageRunHubArrival::None;
    Save->CharacterProgressionData.SelectedQuickShotProjectile = EQuickShotProjectileType::YulaiPalm;
    Save->CharacterProgressionData.Currencies.Add(EPlayerCurrencyType::RunExp, 12);
    Save->AddLevelsProgressionSaveData(Level(TEXT("/Game/Maps/Known.Known")), EntryWithObject(TEXT("Gem")));
    Save->AddDiscoveredMapArea(FName(TEXT("Valley")));
    // 93.5 has an exact float form, so the comparison after loading needs no tolerance.
    Save->RoguelikeBestTimeByRunId.Add(FName(TEXT("RunA")), 93.5f);
    Save->CurrentLevelProgressionSaveData.LevelToLoads.Add(
        {Level(TEXT("/Game/Maps/Sub.Sub")), ELevelLoadState::Hide});

    TArray<uint8> Bytes;
    ASSERT_TRUE(FSaveGameSerializer::SaveToBytes(Save, Bytes));
    FString Error;
    // The cast gives null both for a null result and for an object of another class, so the assert
    // below covers the two cases.
    const UMainSaveGame* Loaded = Cast<UMainSaveGame>(FSaveGameSerializer::LoadFromBytes(Bytes, &Error));
    ASSERT_NE(Loaded, nullptr) << Error.ToStdString();
    EXPECT_FALSE(Loaded->IsNewGameSave());
    EXPECT_EQ(Loaded->CharacterProgressionData.SelectedQuickShotProjectile,
              EQuickShotProjectileType::YulaiPalm);
    EXPECT_EQ(Loaded->CharacterProgressionData.Currencies.FindRef(EPlayerCurrencyType::RunExp), 12);
    EXPECT_EQ(Loaded->GetLevelsProgressionSaveData(Level(TEXT("/Game/Maps/Known.Known"))).ObjectNames.Num(),
              1);
    EXPECT_TRUE(Loaded->HasDiscoveredMapArea(FName(TEXT("Valley"))));
    EXPECT_EQ(Loaded->RoguelikeBestTimeByRunId.FindRef(FName(TEXT("RunA"))), 93.5f);
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(Loaded->CurrentLevelProgressionSaveData.LevelToLoads.Num(), 1);
    EXPECT_EQ(Loaded->CurrentLevelProgressionSaveData.LevelToLoads[0].LoadState, ELevelLoadState::Hide);
}

TEST(MainSaveGame, FieldsMissingFromAnOlderFileKeepTheirDefaults)
{
    UMainSaveGame* Older = NewObject<UMainSaveGame>();
    const FString Json =
        TEXT("{\"PlayedTime\": 12.0, \"CharacterProgressionData\": {\"AttackUpgradeCount\": 3}}");
    FString Error;
    // The text is applied to an object that already holds its defaults, with the options the save
    // serializer itself uses. Properties that the text does not name have to be left alone.
    ASSERT_TRUE(
        FPropertyJson::JsonStringToObject(Json, Older, &Error, FSaveGameSerializer::GetSerializeOptions()))
        << Error.ToStdString();
    EXPECT_EQ(Older->PlayedTime, 12.0f);
    EXPECT_EQ(Older->CharacterProgressionData.AttackUpgradeCount, 3);
    // This field lies inside CharacterProgressionData, which the text does name. Defaults must
    // therefore survive within a partly filled nested record too, not just at the top level.
    EXPECT_EQ(Older->CharacterProgressionData.SelectedIgniteSkillSlot, -1);
    EXPECT_TRUE(Older->IsNewGameSave());
}
