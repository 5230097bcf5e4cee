// The main save slots of the game instance: new games, making a save current, loading, writing,
// the deferred loadout save, deleting and copying, temporary progression after loads.
#include "../GameCore/GameCoreTestSupport.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/DAStartCharacterProgression.h"
#include "Feature/GameCore/DATemporaryCharacterProgression.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// FScopedSaveConfig registers objects or factories under these four paths and unregisters them
// again, so they resolve without content on disk while it is alive.
constexpr const TCHAR* ChaptersPath = TEXT("/Game/Data/DA_SaveTestChapters.DA_SaveTestChapters");
constexpr const TCHAR* StartSkillsPath = TEXT("/Game/Data/DA_SaveTestStartSkills.DA_SaveTestStartSkills");
constexpr const TCHAR* IntroLevel = TEXT("/Game/Maps/SaveTest_Intro.SaveTest_Intro");
constexpr const TCHAR* GateLevel = TEXT("/Game/Maps/SaveTest_Gate.SaveTest_Gate");
constexpr const TCHAR* ProjectSettings = TEXT("/Script/EngineSettings.GeneralProjectSettings");
constexpr const TCHAR* ProjectVersion = TEXT("1.4.2.0");

FGameplayTag Tag(const TCHAR* Name)
{
    return FGameplayTag::RequestGameplayTag(FName(Name));
}

FName Slot(const TCHAR* Name)
{
    return FName(Name);
}

// Reads the slot back into a new object, so a test compares what was written and not the object
// the game still holds. The result is null when the slot has no save or holds another save class.
// User index 0 has to match the one used for writing.
UMainSaveGame* LoadSlot(const TCHAR* SlotName)
{
    return Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, 0));
}

bool SlotExists(const FString& SlotName)
{
    return UGameplayStatics::DoesSaveGameExist(SlotName, 0);
}

// A save with a chapter position, as an earlier playthrough left it.
UMainSaveGame* MakePlaythrough(float PlayedTime)
{
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    // The name must be a chapter that FScopedSaveConfig sets up, and index 1 is its second level,
    // the gate. Without a chapter position the game does not load a save, see
    // LoadingNeedsAChapterPositionAndAMainSave.
    Save->ChapterProgressionSaveData.ChapterName = FName(TEXT("Prologue"));
    Save->ChapterProgressionSaveData.LevelIndex = 1;
    Save->PlayedTime = PlayedTime;
    // A fresh object reports itself as a new game, which an earlier playthrough no longer is.
    Save->SetIsNewGameSave(false);
    return Save;
}

// For Slot1 this writes Slot1_StageRun and Slot1_Run. Their content does not matter, as the tests
// ask only whether the files exist. The function returns void because ASSERT needs that, and a
// failed ASSERT leaves this helper but not the test that called it.
void WriteSideSlots(const TCHAR* MainSlot)
{
    UMainSaveGame* Marker = NewObject<UMainSaveGame>();
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Marker, FString(MainSlot) + TEXT("_StageRun"), 0));
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Marker, FString(MainSlot) + TEXT("_Run"), 0));
}

// The configuration of these tests: three slots, the chapters Prologue (Intro, Gate) and Empty
// (no levels), start skills with one owned skill. Everything goes back at the end.
class FScopedSaveConfig
{
public:
    // The initializers copy the current values before the body overwrites them. Config is declared
    // ahead of the copies and so is set first, which their initializers rely on. It points to the
    // class default object, shared by every reader of the settings, so a change holds beyond this
    // object until the destructor undoes it.
    FScopedSaveConfig()
        : Config(GetMutableDefault<UConfigGame>()), SaveSlotNames(Config->SaveSlotNames),
          StartChapterName(Config->StartChapterName), ChaptersDataAsset(Config->ChaptersDataAsset),
          StartSkillDataAsset(Config->StartSkillDataAsset)
    {
        Chapters = NewObject<UChaptersDataAsset>();
        LevelInChapter Prologue;
        Prologue.ChapterName = FName(TEXT("Prologue"));
        for (const TCHAR* Path : {IntroLevel, GateLevel})
        {
            // The reference points into the array and is used within this round alone, since the
            // next add may move the elements.
            LevelProperty& Level = Prologue.Levels.AddDefaulted_GetRef();
            Level.Level = TSoftObjectPtr<UWorld>(FSoftObjectPath(Path));
            Level.LevelName = FSoftObjectPath(Path).GetAssetName().IsEmpty()
                                  ? NAME_None
                                  : FName(FSoftObjectPath(Path).GetAssetName());
            // The maps are never loaded here: the chapter lookups resolve to nothing.
            FAssetRegistry::Get().RegisterFactory(FSoftObjectPath(Path),
                                                  [](const FSoftObjectPath&) -> UObject* { return nullptr; });
        }
        // This chapter can be found by name but has no first level to start in, which makes it one
        // of the refused start chapters further down.
        LevelInChapter Empty;
        Empty.ChapterName = FName(TEXT("Empty"));
        Chapters->Chapters = {Prologue, Empty};
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ChaptersPath), Chapters);

        StartSkills = NewObject<UDAStartCharacterProgression>();
        StartSkills->SkillCharacterData.OwnedSkills.Add({Tag(TEXT("Item.AttackUpgrade")), 1, false, false});
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(StartSkillsPath), StartSkills);

        // The order counts: the search for a free slot is expected to go through the names from
        // first to last.
        Config->SaveSlotNames = {Slot(TEXT("Slot1")), Slot(TEXT("Slot2")), Slot(TEXT("Slot3"))};
        Config->StartChapterName = FName(TEXT("Prologue"));
        Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(ChaptersPath));
        Config->StartSkillDataAsset =
            TSoftObjectPtr<UDAStartCharacterProgression>(FSoftObjectPath(StartSkillsPath));
        GConfig->SetString(ProjectSettings, TEXT("ProjectVersion"), ProjectVersion, GGameIni);
    }
    ~FScopedSaveConfig()
    {
        // Takes back the version string set in GGameIni, which the saved UConfigGame fields below
        // do not cover.
        GConfig->UnloadConfig(GGameIni);
        Config->SaveSlotNames = SaveSlotNames;
        Config->StartChapterName = StartChapterName;
        Config->ChaptersDataAsset = ChaptersDataAsset;
        Config->StartSkillDataAsset = StartSkillDataAsset;
        // The paths are unregistered before the two assets are marked as garbage, so the registry
        // does not go on offering objects that are about to go.
        for (const TCHAR* Path : {ChaptersPath, StartSkillsPath, IntroLevel, GateLevel})
        {
            FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
        }
        Chapters->MarkAsGarbage();
        StartSkills->MarkAsGarbage();
    }
    // A copy would restore the settings and unregister the paths a second time, while the first
    // object still needs them.
    FScopedSaveConfig(const FScopedSaveConfig&) = delete;
    FScopedSaveConfig& operator=(const FScopedSaveConfig&) = delete;

    // Public so that a test can change single settings. The destructor puts back just the four
    // fields copied below; a test that changes another one, such as InitialUnlockCodex, has to
    // restore it itself.
    UConfigGame* Config;

private:
    TArray<FName> SaveSlotNames;
    FName StartChapterName;
    TSoftObjectPtr<UChaptersDataAsset> ChaptersDataAsset;
    TSoftObjectPtr<UDAStartCharacterProgression> StartSkillDataAsset;
    UChaptersDataAsset* Chapters = nullptr;
    UDAStartCharacterProgression* StartSkills = nullptr;
};

class SaveSlots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests can use
        // Game without checking it for null.
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        ASSERT_NE(Game, nullptr);
    }
    void TearDown() override { Runs.Stop(); }

    // Makes the playthrough of the slot current, as the front end's continue does.
    UMainSaveGame* Continue(const TCHAR* SlotName, UMainSaveGame* Save)
    {
        // The file is written before the save becomes current, so a test starts with disk and
        // memory in agreement. The object handed in is also the one the game holds afterwards,
        // which lets tests compare pointers. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(UGameplayStatics::SaveGameToSlot(Save, SlotName, 0));
        Game->SetCurrentSaveGameData(Save, Slot(SlotName));
        return Save;
    }

    // Writes (any file operation that is a write) to the files of one slot since the last reset.
    int32 CountWritesTo(const TCHAR* SlotName) const
    {
        // The slash and the extension keep slots apart: "/Slot1.sav" does not match
        // "/Slot1_Run.sav". The comparison looks for a part of the path, so a file whose name goes
        // on after the extension is counted too.
        const FString File = FString(TEXT("/")) + SlotName + TEXT(".sav");
        int32 Count = 0;
        for (const FMemoryFileSystem::FOperation& Operation : FileSystem().GetOperationLog())
        {
            if (Operation.Kind == EFileOp::Write && Operation.Path.Contains(File.View()))
            {
                ++Count;
            }
        }
        return Count;
    }
    // The cast lets the const CountWritesTo reach the file system. Runs itself is not a const
    // object, so taking the const away is well defined.
    FMemoryFileSystem& FileSystem() const { return const_cast<FGameRuns&>(Runs).FileSystem(); }

    // Declared before Runs, so the test settings are in place before a game exists. Members are
    // destroyed in reverse order, so they are restored after Runs is gone.
    FScopedSaveConfig Settings;
    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
};

TEST_F(SaveSlots, NewGameTakesTheFirstFreeSlotAndWritesTheStartRecord)
{
    // With Slot1 taken, the first free name in the configured order is Slot2.
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakePlaythrough(5.0f), TEXT("Slot1"), 0));
    const FName Free = Game->FindFirstEmptySaveSlot();
    ASSERT_EQ(Free, Slot(TEXT("Slot2")));
    ASSERT_TRUE(Game->CreateNewGameInSlot(Free));

    const UMainSaveGame* Written = LoadSlot(TEXT("Slot2"));
    ASSERT_NE(Written, nullptr);
    EXPECT_EQ(Written->SaveGameVersion, FString(ProjectVersion));
    // The new-game flag is already cleared in the file that the creation itself writes.
    EXPECT_FALSE(Written->IsNewGameSave());
    EXPECT_EQ(Written->PlayedTime, 0.0f);
    EXPECT_EQ(Written->ChapterProgressionSaveData.ChapterName, FName(TEXT("Prologue")));
    EXPECT_EQ(Written->ChapterProgressionSaveData.LevelIndex, 0);
    EXPECT_TRUE(
        Written->CharacterProgressionData.SkillCharacterData.IsOwnedSkill(Tag(TEXT("Item.AttackUpgrade"))));
    // The first level gets its record at creation and is also the level the progress points to, as
    // checked below.
    EXPECT_TRUE(
        Written->LevelsProgressionSaveData.Contains(TSoftObjectPtr<UWorld>(FSoftObjectPath(IntroLevel))));
    EXPECT_EQ(Written->ProgressLevelData.ToSoftObjectPath(), FSoftObjectPath(IntroLevel));

    FName Current;
    EXPECT_TRUE(Game->TryGetCurrentSlotName(Current));
    EXPECT_EQ(Current, Slot(TEXT("Slot2")));
    // The name of the current slot is kept in the game and also in the separate OptionSetting
    // save, and both have to name Slot2.
    const USaveOptionSetting* Options =
        Cast<USaveOptionSetting>(UGameplayStatics::LoadGameFromSlot(TEXT("OptionSetting"), 0));
    ASSERT_NE(Options, nullptr);
    EXPECT_EQ(Options->CurrentSaveSlotName, Slot(TEXT("Slot2")));
    // The creation has filled Slot2, so the search now moves on to Slot3.
    EXPECT_EQ(Game->FindFirstEmptySaveSlot(), Slot(TEXT("Slot3")));
}

TEST_F(SaveSlots, NewGameUnveilsTheInitialCodexEntries)
{
    // FScopedSaveConfig does not restore this setting, so the test keeps its own copy.
    const TArray<FGameplayTag> Saved = Settings.Config->InitialUnlockCodex;
    Settings.Config->InitialUnlockCodex = {Tag(TEXT("Item.CharmSlot")), Tag(TEXT("Item.MaxQiUpgrade"))};
    ASSERT_TRUE(Game->CreateNewGameInSlot(Slot(TEXT("Slot1"))));
    Game->AddInitialCodexEntries();
    // Put back ahead of the checks on the written file, because a failed ASSERT among them leaves
    // the test at once.
    Settings.Config->InitialUnlockCodex = Saved;

    const UMainSaveGame* Written = LoadSlot(TEXT("Slot1"));
    ASSERT_NE(Written, nullptr);
    const TArray<CodexSaveDataItem>& Entries = Written->CharacterProgressionData.CodexSaveData;
    // The test makes no save call of its own, so both entries must have reached the file through
    // the two calls above. A count of 2 for two tags also shows that no tag was entered twice.
    ASSERT_EQ(Entries.Num(), 2);
    for (const CodexSaveDataItem& Entry : Entries)
    {
        EXPECT_EQ(Entry.State, ECodexState::Unveiled);
        EXPECT_TRUE(Entry.bShouldNotify) << "a new entry waits for the player to look at it";
    }
    EXPECT_EQ(Entries[0].CodexTag, Tag(TEXT("Item.CharmSlot")));
}

TEST_F(SaveSlots, NoFreeSlotWhenEveryConfiguredSlotHoldsASave)
{
    for (const TCHAR* Name : {TEXT("Slot1"), TEXT("Slot2"), TEXT("Slot3")})
    {
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakePlaythrough(1.0f), Name, 0));
    }
    // None stands for "no free slot", so a caller has to test for it before using the result as a
    // slot name.
    EXPECT_TRUE(Game->FindFirstEmptySaveSlot().IsNone());
}

TEST_F(SaveSlots, NewGameWithoutAUsableStartChapterChangesNothing)
{
    Continue(TEXT("Slot1"), MakePlaythrough(5.0f));
    // Missing names no chapter in the table, and Empty names one without levels. Both have to be
    // refused before anything is changed.
    for (const TCHAR* StartChapter : {TEXT(""), TEXT("Missing"), TEXT("Empty")})
    {
        SCOPED_TRACE(StartChapter);
        Settings.Config->StartChapterName = FName(StartChapter);
        EXPECT_FALSE(Game->CreateNewGameInSlot(Slot(TEXT("Slot2"))));
        // The refusal must come before the switch to the new slot and before its file is created,
        // so Slot1 stays current and Slot2 stays without a save.
        EXPECT_EQ(Game->GetCurrentSlotName(), Slot(TEXT("Slot1")));
        EXPECT_FALSE(SlotExists(TEXT("Slot2")));
    }
}

TEST_F(SaveSlots, FailedWriteIsReportedAndLeavesTheOldSlotIntact)
{
    UMainSaveGame* Old = Continue(TEXT("Slot1"), MakePlaythrough(42.0f));
    WriteSideSlots(TEXT("Slot1"));
    // From here until ClearFailures every write fails, so each of the five calls below has to
    // return false.
    FileSystem().FailOperationsOfKind(EFileOp::Write);

    // The target is the slot in use. Its side slots may not be removed until the new save is
    // written, or a failed start would cost the old playthrough its runs.
    EXPECT_FALSE(Game->CreateNewGameInSlot(Slot(TEXT("Slot1"))));
    EXPECT_FALSE(Game->SaveCharacterProgressionData());
    EXPECT_FALSE(Game->SaveAllGameData(false, true));
    EXPECT_FALSE(Game->SaveCurrentLevelProgressionSaveData());
    EXPECT_FALSE(Game->SaveOnlyCurrentSaveGameData());
    FileSystem().ClearFailures();

    // The new game did not take over: the old playthrough is still current and on disk.
    EXPECT_EQ(Game->GetCurrentSaveGameData(), Old);
    EXPECT_EQ(Game->GetCurrentSlotName(), Slot(TEXT("Slot1")));
    const UMainSaveGame* OnDisk = LoadSlot(TEXT("Slot1"));
    ASSERT_NE(OnDisk, nullptr);
    // 42 marks the old playthrough; a new game would have left 0 here.
    EXPECT_EQ(OnDisk->PlayedTime, 42.0f);
    EXPECT_TRUE(SlotExists(TEXT("Slot1_StageRun")));
    EXPECT_TRUE(SlotExists(TEXT("Slot1_Run")));
    // The failures leave nothing behind: the same call succeeds once writes go through again.
    EXPECT_TRUE(Game->SaveCharacterProgressionData());
}

TEST_F(SaveSlots, CheckpointIsAnnouncedOnlyOnceItIsWritten)
{
    Continue(TEXT("Slot1"), MakePlaythrough(1.0f));
    int32 Announced = 0;
    Game->OnCheckpointSaved.AddLambda([&Announced] { ++Announced; });
    Game->bCheckpointUpdated = true;

    FileSystem().FailOperationsOfKind(EFileOp::Write);
    // A failed write must not use up the announcement. The count stays 0 here, and the retry below
    // brings it to 1 and clears the flag.
    EXPECT_FALSE(Game->SaveCurrentLevelProgressionSaveData());
    EXPECT_EQ(Announced, 0);
    FileSystem().ClearFailures();
    EXPECT_TRUE(Game->SaveCurrentLevelProgressionSaveData());
    EXPECT_EQ(Announced, 1);
    EXPECT_FALSE(Game->bCheckpointUpdated);
}

// Every way of starting over or deleting a slot takes both side slots with it, so that an old
// stage run or roguelike run cannot come back in a new playthrough.
TEST_F(SaveSlots, StartingOverOrDeletingRemovesBothSideSlots)
{
    struct FCase
    {
        const TCHAR* Name;
        TFunction<bool(UProductionGameInstance&)> Run;
        // A new game writes a fresh main save into the slot, so that file is there afterwards; the
        // two deletions leave none.
        bool bMainSlotRemains;
    };
    const FCase Cases[] = {
        {TEXT("new game"),
         [](UProductionGameInstance& G) { return G.CreateNewGameInSlot(Slot(TEXT("Slot1"))); }, true},
        {TEXT("delete slot"),
         [](UProductionGameInstance& G) { return G.DeleteGameSaveData(Slot(TEXT("Slot1"))); }, false},
        {TEXT("delete current slot"), [](UProductionGameInstance& G) { return G.DeleteCurrentSaveSlot(); },
         false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Every round sets up the slot again, as the round before removed its files. This also
        // makes Slot1 current, which the case that deletes the current slot depends on.
        Continue(TEXT("Slot1"), MakePlaythrough(3.0f));
        WriteSideSlots(TEXT("Slot1"));
        EXPECT_TRUE(Case.Run(*Game));
        EXPECT_FALSE(SlotExists(TEXT("Slot1_StageRun")));
        EXPECT_FALSE(SlotExists(TEXT("Slot1_Run")));
        EXPECT_EQ(SlotExists(TEXT("Slot1")), Case.bMainSlotRemains);
    }
}

TEST_F(SaveSlots, DeletingASlotWithoutASaveStillRemovesItsSideSlots)
{
    WriteSideSlots(TEXT("Slot2"));
    // False reports that there was no main save to delete. It does not mean that nothing happened,
    // since the side slots are gone afterwards.
    EXPECT_FALSE(Game->DeleteGameSaveData(Slot(TEXT("Slot2"))));
    EXPECT_FALSE(SlotExists(TEXT("Slot2_StageRun")));
    EXPECT_FALSE(SlotExists(TEXT("Slot2_Run")));
}

TEST_F(SaveSlots, DeletingTheCurrentSlotKeepsTheSaveObjectButNoSlot)
{
    UMainSaveGame* Save = Continue(TEXT("Slot1"), MakePlaythrough(3.0f));
    // A save still waiting has to be dropped together with the slot, or it would come due later
    // for a playthrough that no longer has a file.
    Game->QueueSelectedLoadoutSave();
    EXPECT_TRUE(Game->DeleteCurrentSaveSlot());
    EXPECT_FALSE(Game->IsSelectedLoadoutSavePending());
    EXPECT_TRUE(Game->GetCurrentSlotName().IsNone());
    // The object stays in use without a slot, so a current save does not imply a current slot
    // name.
    EXPECT_EQ(Game->GetCurrentSaveGameData(), Save);
    // No slot is current any more, so the second call has nothing to delete and says so.
    EXPECT_FALSE(Game->DeleteCurrentSaveSlot());
    EXPECT_FALSE(SlotExists(TEXT("Slot1")));
}

TEST_F(SaveSlots, SlotNamesThatWouldLeaveTheSaveFolderAreRefused)
{
    // The last one is fine alone, but its side slot names would be too long.
    const FString TooLongWithSuffix = FString::ChrN(195, TEXT('s'));
    // The 195 characters become 199 with _Run and 204 with _StageRun, so a check has to cover the
    // names derived from a slot as well as the slot name. The other names hold a path separator, a
    // drive prefix or a line break.
    for (const FString& Name : {FString(TEXT("../Escape")), FString(TEXT("a/b")), FString(TEXT("C:Root")),
                                FString(TEXT("Bad\nName")), TooLongWithSuffix})
    {
        SCOPED_TRACE(Name.ToStdString());
        const FName SlotName(Name);
        // Comparing the number of files shows that a refused call neither created nor removed one,
        // wherever a bad name might have led.
        const int32 FilesBefore = FileSystem().GetAllFiles().Num();
        EXPECT_FALSE(Game->CreateNewGameInSlot(SlotName));
        EXPECT_FALSE(Game->DeleteGameSaveData(SlotName));
        EXPECT_FALSE(Game->CopySaveSlot(SlotName, Slot(TEXT("Slot1"))));
        // This call gives no result to check, so the refusal is read from the current slot name.
        Game->SetCurrentSaveGameData(MakePlaythrough(1.0f), SlotName);
        EXPECT_NE(Game->GetCurrentSlotName(), SlotName);
        EXPECT_EQ(FileSystem().GetAllFiles().Num(), FilesBefore);
    }
}

// The slots the game keeps its settings in are no main slots, whatever their case: a new game,
// a copy or a deletion there would overwrite or remove the settings.
TEST_F(SaveSlots, TheGamesOwnSettingsSlotsAreRefused)
{
    // Starting a game also writes OptionSetting, so a deletion that got through would change the
    // file count. Slot1 is now a valid source too, which leaves the target name as the reason for
    // the copy to be refused.
    ASSERT_TRUE(Game->CreateNewGameInSlot(Slot(TEXT("Slot1"))));
    // The lower-case name checks that the comparison ignores case.
    for (const TCHAR* Name : {TEXT("OptionSetting"), TEXT("gamesettings"), TEXT("CostumeSave")})
    {
        SCOPED_TRACE(Name);
        const FName SlotName(Name);
        const int32 FilesBefore = FileSystem().GetAllFiles().Num();
        EXPECT_FALSE(Game->CreateNewGameInSlot(SlotName));
        EXPECT_FALSE(Game->CopySaveSlot(Slot(TEXT("Slot1")), SlotName));
        EXPECT_FALSE(Game->DeleteGameSaveData(SlotName));
        EXPECT_EQ(FileSystem().GetAllFiles().Num(), FilesBefore);
    }
}

TEST_F(SaveSlots, CopyKeepsTheSourceVersionAndReportsAnEmptySource)
{
    UMainSaveGame* Old = MakePlaythrough(8.0f);
    Old->SaveGameVersion = TEXT("0.9.0.0");
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Old, TEXT("Slot1"), 0));

    EXPECT_TRUE(Game->CopySaveSlot(Slot(TEXT("Slot1")), Slot(TEXT("Slot3"))));
    const UMainSaveGame* Copy = LoadSlot(TEXT("Slot3"));
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->SaveGameVersion, FString(TEXT("0.9.0.0")));
    EXPECT_EQ(Copy->PlayedTime, 8.0f);
    // The log texts are part of what is tested here, so a reworded message needs the same change
    // in this test.
    EXPECT_TRUE(Runs.Log().Contains(TEXT("[CopySaveSlot] Copied Slot1 => Slot3")));

    EXPECT_FALSE(Game->CopySaveSlot(Slot(TEXT("Slot2")), Slot(TEXT("Slot3"))));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("[CopySaveSlot] No save in slot: Slot2")));
}

TEST_F(SaveSlots, EveryWriteStampsTheProjectVersion)
{
    UMainSaveGame* Save = MakePlaythrough(1.0f);
    Save->SaveGameVersion = TEXT("0.1.0.0");
    // Continue writes the file directly and leaves the old version in it, so the new version found
    // below must come from the game's own save call.
    Continue(TEXT("Slot1"), Save);
    ASSERT_TRUE(Game->SaveCombatZoneData());
    EXPECT_EQ(LoadSlot(TEXT("Slot1"))->SaveGameVersion, FString(ProjectVersion));
}

TEST_F(SaveSlots, WithoutASlotTheSaveChangesInMemoryOnly)
{
    UMainSaveGame* Save = MakePlaythrough(1.0f);
    // Set back to true so that the save call below has something to clear.
    Save->SetIsNewGameSave(true);
    Continue(TEXT("Slot1"), Save);
    ASSERT_TRUE(Game->DeleteCurrentSaveSlot());
    // The setup has already written Slot1. Without emptying the log, the count at the end could
    // not be 0.
    FileSystem().ResetOperations();

    Game->GetProgressionDataRef().AttackUpgradeCount = 4;
    // Having no slot is not a failed write, so the call returns true. The save in memory still
    // takes the new count and loses its new-game flag.
    EXPECT_TRUE(Game->SaveCharacterProgressionData());
    EXPECT_EQ(Save->CharacterProgressionData.AttackUpgradeCount, 4);
    EXPECT_FALSE(Save->IsNewGameSave());
    EXPECT_EQ(CountWritesTo(TEXT("Slot1")), 0);
}

TEST_F(SaveSlots, PartialFullSaveKeepsThePlayedTimeButFoldsTheDemoTime)
{
    UMainSaveGame* Save = Continue(TEXT("Slot1"), MakePlaythrough(30.0f));
    Save->TotalCutsceneTime = 4.0f;
    // The stamp is set first and the clock then moves on by two seconds, so about 2.0 is the time
    // to be folded into DemoPlayTime, while the 30 seconds played stay as they were.
    Save->SetStartTimeStamp();
    Runs.GetLoop().AdvanceSeconds(2.0);

    ASSERT_TRUE(Game->SaveAllGameData(false, false));
    const UMainSaveGame* Written = LoadSlot(TEXT("Slot1"));
    ASSERT_NE(Written, nullptr);
    EXPECT_EQ(Written->PlayedTime, 30.0f);
    EXPECT_EQ(Written->TotalCutsceneTime, 4.0f);
    EXPECT_NEAR(Written->DemoPlayTime, 2.0, 0.05);
    // After the save the running time still reads about 2 seconds: it neither went back to 0 nor
    // doubled to 4 because of the fold.
    EXPECT_NEAR(Game->GetPlayTimeInSecond(), 2.0, 0.05);
}

TEST_F(SaveSlots, LoadingNeedsAChapterPositionAndAMainSave)
{
    UMainSaveGame* NoChapter = NewObject<UMainSaveGame>();
    // The 9 is a marker. The game still reports 0 after this save becomes current, which shows
    // that its progression was not taken over.
    NoChapter->CharacterProgressionData.AttackUpgradeCount = 9;
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NoChapter, TEXT("Slot1"), 0));
    Game->SetCurrentSaveGameData(NoChapter, Slot(TEXT("Slot1")));
    EXPECT_EQ(Game->GetCurrentCharacterProgressionData().AttackUpgradeCount, 0);
    EXPECT_FALSE(Game->LoadGameDataFromSaveSlot());

    ASSERT_TRUE(UGameplayStatics::DeleteGameInSlot(TEXT("Slot1"), 0));
    EXPECT_FALSE(Game->LoadCharacterProgressionData());
    // A failed load also clears the current save, so code that runs after it has to expect null
    // here.
    EXPECT_EQ(Game->GetCurrentSaveGameData(), nullptr);
}

TEST_F(SaveSlots, SwitchingToAnotherSlotEndsALiveRoguelikeRun)
{
    URoguelikeSubsystem* Roguelike = Game->GetSubsystem<URoguelikeSubsystem>();
    ASSERT_NE(Roguelike, nullptr);
    UMainSaveGame* First = Continue(TEXT("Slot1"), MakePlaythrough(1.0f));
    // This flag alone is enough for HasLiveRunState to be true, so the test need not start a run.
    Roguelike->bTutorialContext = true;

    // Making the slot that is already current current again must leave the run alive; the change
    // to Slot2 below ends it.
    Game->SetCurrentSaveGameData(First, Slot(TEXT("Slot1")));
    EXPECT_TRUE(Roguelike->HasLiveRunState());
    Continue(TEXT("Slot2"), MakePlaythrough(2.0f));
    EXPECT_FALSE(Roguelike->HasLiveRunState());
    EXPECT_EQ(Game->GetCurrentSlotName(), Slot(TEXT("Slot2")));
}

// ---- Deferred loadout save ---------------------------------------------------------------------

TEST_F(SaveSlots, LoadoutChangesWithinTheDelayMakeOneWriteOfTheLoadout)
{
    Continue(TEXT("Slot1"), MakePlaythrough(1.0f));
    FileSystem().ResetOperations();
    const double Delay = Settings.Config->SelectedLoadoutSaveDelay;
    EXPECT_EQ(Delay, 10.0);

    Game->GetProgressionDataRef().SelectedIgniteSkillSlot = 1;
    Game->QueueSelectedLoadoutSave();
    // The first request is made at 0 seconds and the second at 5, with no write so far. At 10.1
    // seconds one write is expected, although the second request is just 5.1 seconds old by then.
    // A further request must therefore join the waiting one and not restart the delay.
    Runs.GetLoop().AdvanceSeconds(Delay * 0.5);
    Game->GetProgressionDataRef().SelectedIgniteSkillSlot = 2;
    Game->GetProgressionDataRef().SelectedQuickShotProjectile = EQuickShotProjectileType::SpiritRush;
    Game->QueueSelectedLoadoutSave();
    EXPECT_EQ(CountWritesTo(TEXT("Slot1")), 0);
    Runs.GetLoop().AdvanceSeconds(Delay * 0.5 + 0.1);
    EXPECT_EQ(CountWritesTo(TEXT("Slot1")), 1);
    // Another 20 seconds show that the second request has left no write of its own behind.
    Runs.GetLoop().AdvanceSeconds(Delay * 2.0);
    EXPECT_EQ(CountWritesTo(TEXT("Slot1")), 1);

    const UMainSaveGame* Written = LoadSlot(TEXT("Slot1"));
    ASSERT_NE(Written, nullptr);
    // The file holds 2, the value at the time of the write, and not the 1 that was set when the
    // save was first queued.
    EXPECT_EQ(Written->CharacterProgressionData.SelectedIgniteSkillSlot, 2);
    EXPECT_EQ(Written->CharacterProgressionData.SelectedQuickShotProjectile,
              EQuickShotProjectileType::SpiritRush);
}

TEST_F(SaveSlots, MapLoadFlushesThePendingLoadoutAndAProgressionSaveCancelsIt)
{
    Continue(TEXT("Slot1"), MakePlaythrough(1.0f));
    FileSystem().ResetOperations();
    Game->GetProgressionDataRef().SelectedIgniteSkillSlot = 3;
    Game->QueueSelectedLoadoutSave();
    // No time has been advanced since the request, so the write counted below comes from the map
    // change and not from the end of the delay.
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
    EXPECT_EQ(CountWritesTo(TEXT("Slot1")), 1);
    EXPECT_EQ(LoadSlot(TEXT("Slot1"))->CharacterProgressionData.SelectedIgniteSkillSlot, 3);

    Game->QueueSelectedLoadoutSave();
    // The full progression save carries the loadout with it, so the waiting save is no longer
    // needed and is cancelled.
    ASSERT_TRUE(Game->SaveCharacterProgressionData());
    EXPECT_FALSE(Game->IsSelectedLoadoutSavePending());
    Runs.GetLoop().AdvanceSeconds(Settings.Config->SelectedLoadoutSaveDelay + 1.0);
    // One write is the flush at the map change and one is the progression save. A third would mean
    // that the cancelled request still ran.
    EXPECT_EQ(CountWritesTo(TEXT("Slot1")), 2);
}

// ---- Temporary progression after loads ---------------------------------------------------------

TEST_F(SaveSlots, StrayTemporaryProgressionIsRevertedOnlyWithBackedUpStatsAndNoRun)
{
    struct FCase
    {
        const TCHAR* Name;
        // Tells whether the backup holds the upgrade counts as well as the skills. Just such a
        // backup can bring the whole earlier progression back.
        bool bBackupIncludesStats;
        bool bRunLive;
        bool bReverted;
    };
    const FCase Cases[] = {
        {TEXT("run begun from the current progression, no run"), true, false, true},
        {TEXT("run begun from the current progression, run live"), true, true, false},
        {TEXT("set from an asset"), false, false, false},
    };
    URoguelikeSubsystem* Roguelike = Game->GetSubsystem<URoguelikeSubsystem>();
    ASSERT_NE(Roguelike, nullptr);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UMainSaveGame* Save = MakePlaythrough(1.0f);
        CharacterProgressionData& Progression = Save->CharacterProgressionData;
        // The temporary skills hold CharmSlot and the backup holds AttackUpgrade, so the tag owned
        // after loading tells whether the two were swapped. The counts do the same: 5 is
        // temporary, 1 is backed up.
        Progression.SkillCharacterData.OwnedSkills.Add({Tag(TEXT("Item.CharmSlot")), 1, true, false});
        Progression.BackupCharacterData.OwnedSkills.Add({Tag(TEXT("Item.AttackUpgrade")), 2, false, false});
        Progression.bUseTemporaryProgression = true;
        Progression.bBackupIncludesStats = Case.bBackupIncludesStats;
        Progression.AttackUpgradeCount = 5;
        Progression.BackupAttackUpgradeCount = Case.bBackupIncludesStats ? 1 : 0;
        // Must be set before Continue, as the decision to revert is made while the save becomes
        // current. When the live case comes up, Slot1 is already current from the round before, so
        // making it current again does not end the run.
        Roguelike->bTutorialContext = Case.bRunLive;

        Continue(TEXT("Slot1"), Save);
        const CharacterProgressionData& Loaded = Game->GetProgressionDataRef();
        EXPECT_EQ(Loaded.bUseTemporaryProgression, !Case.bReverted);
        EXPECT_EQ(Loaded.SkillCharacterData.IsOwnedSkill(Tag(TEXT("Item.AttackUpgrade"))), Case.bReverted);
        EXPECT_EQ(Loaded.AttackUpgradeCount, Case.bReverted ? 1 : 5);
        // Ends the live state, so that it does not carry over into the next round.
        Roguelike->bTutorialContext = false;
    }
}

TEST_F(SaveSlots, TemporaryProgressionRestoresOrKeepsWhatItShould)
{
    Continue(TEXT("Slot1"), MakePlaythrough(1.0f));
    // Refers to the progression of the current save. The calls below change it in place, so the
    // test can go on reading through it as long as no other save becomes current.
    CharacterProgressionData& Progression = Game->GetProgressionDataRef();
    Progression.SkillCharacterData.OwnedSkills.Add({Tag(TEXT("Item.AttackUpgrade")), 1, false, false});
    Progression.AttackUpgradeCount = 2;

    // Begun from the current progression: clear brings the old counts back.
    Game->BeginTemporaryProgressionFromCurrent();
    Progression.AttackUpgradeCount = 7;
    // A second begin while the first is still active must not take a new backup. With 7 backed up
    // in place of 2, the counts from before the first begin would be lost.
    Game->BeginTemporaryProgressionFromCurrent();
    EXPECT_EQ(Progression.BackupAttackUpgradeCount, 2);
    Game->ClearTemporaryCharacterProgression();
    EXPECT_FALSE(Progression.bUseTemporaryProgression);
    EXPECT_EQ(Progression.AttackUpgradeCount, 2);
    // The skill was added after Continue wrote the slot, so finding it in the file shows that the
    // progression was written again since then.
    EXPECT_TRUE(
        LoadSlot(TEXT("Slot1"))
            ->CharacterProgressionData.SkillCharacterData.IsOwnedSkill(Tag(TEXT("Item.AttackUpgrade"))));

    // From an asset: clear keeps the counts, the asset's skills go.
    UDATemporaryCharacterProgression* Asset = NewObject<UDATemporaryCharacterProgression>();
    Asset->Data.SkillCharacterData.OwnedSkills.Add({Tag(TEXT("Item.CharmSlot")), 1, false, false});
    Asset->Data.CharacterID = FName(TEXT("Guest"));
    Game->SetTemporaryCharacterProgression(Asset);
    EXPECT_EQ(Progression.TempCharacterID, FName(TEXT("Guest")));
    EXPECT_TRUE(Progression.SkillCharacterData.IsOwnedSkill(Tag(TEXT("Item.CharmSlot"))));
    // An asset does not back up the counts, so the 6 set here survives the clear, whereas the 7
    // above went back to 2.
    Progression.AttackUpgradeCount = 6;
    Game->ClearTemporaryCharacterProgression();
    EXPECT_EQ(Progression.AttackUpgradeCount, 6);
    EXPECT_FALSE(Progression.SkillCharacterData.IsOwnedSkill(Tag(TEXT("Item.CharmSlot"))));
    EXPECT_TRUE(Progression.TempCharacterID.IsNone());

    // Commit keeps the temporary skills and the counts as they are.
    Game->SetTemporaryCharacterProgression(Asset);
    // Changed between set and commit, to show that the commit keeps counts gained in the meantime.
    Progression.AttackUpgradeCount = 8;
    Game->CommitTemporaryCharacterProgression();
    EXPECT_FALSE(Progression.bUseTemporaryProgression);
    EXPECT_TRUE(Progression.SkillCharacterData.IsOwnedSkill(Tag(TEXT("Item.CharmSlot"))));
    // The backup is emptied, so no later clear can bring back the skills from before the commit.
    EXPECT_TRUE(Progression.BackupCharacterData.OwnedSkills.IsEmpty());
    EXPECT_EQ(Progression.AttackUpgradeCount, 8);
    // Done last, because the clear part and the commit part share this one asset.
    Asset->MarkAsGarbage();
}
} // namespace
