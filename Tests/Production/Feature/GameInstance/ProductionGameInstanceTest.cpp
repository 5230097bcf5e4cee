/*
 * Starts and stops the game instance through FGameRuns and checks what it reads, writes and
 * announces. The start-up tests prepare slots, files or benchmark figures after the FGameRuns
 * object exists and before Start, then compare the record in memory, the log and the slot on disk.
 * The two fixtures start on the Play map and drive a running game through device changes, console
 * variables, pauses, map travel and time. User settings, configuration defaults, console variables
 * and log verbosity are shared by the whole process, so tests that depend on them reset or restore
 * them.
 */
#include "Feature/GameInstance/ProductionGameInstance.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundClass.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "GameUserSettings/GameUserSettings.h"
#include "GameUserSettings/PlatformInputDeviceMapper.h"
#include "GameUserSettings/Scalability.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogCategory.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Slot names as the game uses them; a slot becomes a file of that name with the ending .sav in
// /Saved/SaveGames.
constexpr const TCHAR* OptionSlot = TEXT("OptionSetting");
constexpr const TCHAR* SettingsSlot = TEXT("GameSettings");
// One fixed device, so that a connect and a later disconnect concern the same gamepad.
const FInputDeviceId Gamepad = FInputDeviceId::CreateFromInternalId(1);

// Writes an option record the way an earlier run of the game left it.
void WriteOptionRecord(FName RememberedSlot, bool bHideHUD, uint8 PresetNumber, uint8 ListVersion = 1)
{
    USaveOptionSetting* Record = NewObject<USaveOptionSetting>();
    Record->CurrentSaveSlotName = RememberedSlot;
    Record->bIsHidePlayerHUD = bHideHUD;
    Record->GraphicPresetNumber = PresetNumber;
    // The chosen and the default preset get the same number, so tests can expect one value in both
    // fields.
    Record->DefaultGraphicPresetNumber = PresetNumber;
    // With detection off, the next start takes the stored preset as it is and runs no benchmark.
    Record->bIsAutoDetectOptimalGraphic = false;
    // 1 is the version that a start leaves in the record. With 0 the load treats the number as one
    // from the older preset list and moves 4 to 5.
    Record->GraphicPresetListVersion = ListVersion;
    // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
    // failures.
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Record, OptionSlot, 0));
    Record->MarkAsGarbage();
}

// Sets the effect quality level as the game's settings would (the priority every test uses).
void SetNiagaraQualityLevel(int32 Level)
{
    IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("fx.Niagara.QualityLevel"));
    ASSERT_NE(Variable, nullptr);
    // A console variable ignores a Set whose priority is below that of the last one, so a test
    // using a weaker priority after this one would change nothing.
    Variable->Set(Level, ECVF_SetByGameSetting);
}

// Changes the configuration's defaults for one test.
class FScopedConfigPresets
{
public:
    // The class default object is shared by the whole process, so the presets are copied before a
    // test edits them. Members initialise in declaration order: Config has to stay declared before
    // Saved, whose initialiser reads through it.
    FScopedConfigPresets()
        : Config(GetMutableDefault<UConfigGame>()), Saved{Config->LowGraphicSettingPreset,
                                                          Config->MediumGraphicSettingPreset,
                                                          Config->HighGraphicSettingPreset}
    {
    }
    // Runs on early returns from a failed ASSERT too, so changed presets do not reach the next
    // test.
    ~FScopedConfigPresets()
    {
        Config->LowGraphicSettingPreset = Saved[0];
        Config->MediumGraphicSettingPreset = Saved[1];
        Config->HighGraphicSettingPreset = Saved[2];
    }
    UConfigGame* Config;

private:
    // Holds Low, Medium and High in that order; the destructor relies on the same indices.
    GraphicSettingPreset Saved[3];
};

// A save-game standing in for the main save in the loadout tests.
class UGameCoreTestSave : public USaveGame
{
    DECLARE_CLASS(UGameCoreTestSave, USaveGame)
public:
    // Reflected below, so that the save has a property to serialise.
    int32 Marker = 7;
};

// Records the connection broadcasts of the game instance.
class UConnectionListener : public UObject
{
    DECLARE_CLASS(UConnectionListener, UObject)
public:
    // Kept in order of arrival, so a test can check the sequence as well as the number of
    // broadcasts.
    TArray<EInputDeviceConnectionState> States;
    void HandleConnectionChanged(EInputDeviceConnectionState NewConnectionState, FPlatformUserId UserId,
                                 FInputDeviceId UserIndex)
    {
        (void)UserId;
        (void)UserIndex;
        States.Add(NewConnectionState);
    }
};

// The game's game instance with the four mixer groups set, as content sets them.
class USoundClassGameInstance : public UProductionGameInstance
{
    DECLARE_CLASS(USoundClassGameInstance, UProductionGameInstance)
public:
    USoundClassGameInstance()
    {
        // Created in the constructor, so the groups are already there when start-up applies the
        // volumes. SoundClassSFX stays null on purpose.
        SoundClassMaster = CreateDefaultSubobject<USoundClass>(TEXT("Master"));
        SoundClassDialogue = CreateDefaultSubobject<USoundClass>(TEXT("Dialogue"));
        SoundClassMusic = CreateDefaultSubobject<USoundClass>(TEXT("Music"));
        // No effects group: its volume is skipped.
    }
};
} // namespace

IMPLEMENT_CLASS(UGameCoreTestSave, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, Marker);
}
IMPLEMENT_CLASS(UConnectionListener, "/Script/ProductionTests")
{
    // A dynamic delegate finds its handler by function name through reflection, so without this
    // registration AddDynamic could not call it. The parameter names follow the handler's own
    // order.
    REFLECT_FUNCTION(Class, HandleConnectionChanged, {"NewConnectionState", "UserId", "UserIndex"});
}
IMPLEMENT_CLASS(USoundClassGameInstance, "/Script/ProductionTests") {}

// ---- Start-up ------------------------------------------------------------------------------------

TEST(ProductionGameInstanceStartUp, FirstRunCreatesBothSlotsWithTheBenchmarkPreset)
{
    // Declared before Runs and therefore destroyed after it: the presets are put back only once
    // the game has stopped.
    FScopedConfigPresets Presets;
    // Two far-apart levels in the preset: Cinematic must arrive as 4 in the texture setting and
    // Low as 0 in the view distance, so a mix-up between fields would show.
    Presets.Config->LowGraphicSettingPreset.TextureQuality = EGraphicQuality::Cinematic;
    Presets.Config->LowGraphicSettingPreset.ViewDistance = EGraphicQuality::Low;
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start());
    UProductionGameInstance* GameInstance = Runs.GameInstance();
    ASSERT_EQ(UProductionGameInstance::GetInstance(), GameInstance);

    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(OptionSlot, 0));
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(SettingsSlot, 0));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("First run")));
    ASSERT_NE(GameInstance->GetGameSettingsInstance(), nullptr);
    USaveOptionSetting* Record = GameInstance->GetCurrentSaveOptionSetting();
    ASSERT_NE(Record, nullptr);
    EXPECT_TRUE(GameInstance->GetCurrentSlotName().IsNone());
    // The headless machine (performance index 100, times the configured 0.1) benchmarks as Low.
    EXPECT_EQ(GameInstance->GetCurrentGraphicPresetNumber(), 0);
    EXPECT_EQ(Record->GetGraphicPresetNumber(), 0);
    EXPECT_EQ(Record->GetDefaultGraphicPresetNumber(), 0);
    EXPECT_EQ(Record->GetDefaultGraphicSettingPreset(), Presets.Config->LowGraphicSettingPreset);
    // The first run turns detection off once it has chosen a preset, so later starts keep that
    // choice instead of benchmarking again.
    EXPECT_FALSE(Record->IsAutoDetectOptimalGraphic());
    EXPECT_EQ(Record->GraphicPresetListVersion, 1);

    // The preset's levels went to the engine's user settings and were applied.
    const UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    EXPECT_EQ(UserSettings->GetTextureQuality(), 4);
    EXPECT_EQ(UserSettings->GetViewDistanceQuality(), 0);
    EXPECT_EQ(UserSettings->GetShadowQuality(), 1);
    // The user settings only hold the numbers; this reads the levels that scalability actually
    // applied.
    EXPECT_EQ(Scalability::GetAppliedQualityLevels().TextureQuality, 4);

    // What was saved is what the game holds.
    const USaveOptionSetting* Saved =
        Cast<USaveOptionSetting>(UGameplayStatics::LoadGameFromSlot(OptionSlot, 0));
    ASSERT_NE(Saved, nullptr);
    // Loaded afresh from the slot, so a value changed in memory after the save would be noticed
    // here.
    EXPECT_FALSE(Saved->IsAutoDetectOptimalGraphic());
    EXPECT_EQ(Saved->GetGraphicPresetNumber(), 0);
}

TEST(ProductionGameInstanceStartUp, SecondRunTakesTheRememberedRecordWithoutBenchmarking)
{
    FGameRuns Runs;
    // The first start creates both slots. Only the option record is then replaced, so the second
    // start finds nothing missing.
    ASSERT_TRUE(Runs.Start());
    Runs.Stop();
    WriteOptionRecord(FName(TEXT("Slot2")), true, 1);
    // The user settings outlive a stopped game. Without the reset, the benchmark results of the
    // first start would still be there and the last check would fail.
    UGameUserSettings::ResetGameUserSettings();
    // Drops the "First run" line of the first start, which the check below would otherwise find.
    Runs.Log().Clear();

    ASSERT_TRUE(Runs.Start());
    UProductionGameInstance* GameInstance = Runs.GameInstance();
    EXPECT_FALSE(Runs.Log().Contains(TEXT("First run")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("Loaded \"OptionSetting\"")));
    EXPECT_EQ(GameInstance->GetCurrentSlotName(), FName(TEXT("Slot2")));
    EXPECT_TRUE(GameInstance->IsHidePlayerHUD());
    EXPECT_EQ(GameInstance->GetCurrentGraphicPresetNumber(), 1);
    EXPECT_FALSE(UGameUserSettings::GetGameUserSettings()->HasBenchmarkResults());
}

TEST(ProductionGameInstanceStartUp, SecondStartWithUnchangedSettingsWritesNoFile)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start());
    Runs.Stop();
    UGameUserSettings::ResetGameUserSettings();
    // The operation log is emptied here so that it covers the second start alone.
    Runs.FileSystem().ResetOperations();

    ASSERT_TRUE(Runs.Start());
    TArray<FString> Written;
    for (const FMemoryFileSystem::FOperation& Operation : Runs.FileSystem().GetOperationLog())
    {
        // Reads are expected. Any write, append, move, copy or delete counts, since a save that
        // goes through a temporary file and a rename would show up as a move as well.
        const bool bWrites = Operation.Kind == EFileOp::Write || Operation.Kind == EFileOp::Append ||
                             Operation.Kind == EFileOp::Move || Operation.Kind == EFileOp::Copy ||
                             Operation.Kind == EFileOp::Delete;
        if (bWrites)
        {
            Written.Add(FString::Printf(TEXT("%s %s"), LexToString(Operation.Kind), *Operation.Path));
        }
    }
    EXPECT_TRUE(Written.IsEmpty()) << *FString::Join(Written, TEXT(", "));
}

TEST(ProductionGameInstanceStartUp, RememberedSlotOfNoneStaysNoneEvenWithMainSaves)
{
    FGameRuns Runs;
    UGameCoreTestSave* MainSave = NewObject<UGameCoreTestSave>();
    // A main save exists in Slot1, but the option record remembers None. The start must respect
    // that and not pick the slot just because it is there.
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MainSave, TEXT("Slot1"), 0));
    WriteOptionRecord(NAME_None, false, 2);

    ASSERT_TRUE(Runs.Start());
    EXPECT_TRUE(Runs.GameInstance()->GetCurrentSlotName().IsNone());
    EXPECT_EQ(Runs.GameInstance()->GetCurrentGraphicPresetNumber(), 2);
}

// An option slot that is there but cannot be used is kept under a damaged name, replaced with
// defaults, and the start-up does not call it a first run.
TEST(ProductionGameInstanceStartUp, UnreadableOptionSlotIsKeptAsideAndReplacedWithDefaults)
{
    const FString SlotFile = TEXT("/Saved/SaveGames/OptionSetting.sav");
    struct FCase
    {
        const char* Name;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the file system and the path as arguments.
        void (*Spoil)(FMemoryFileSystem& FileSystem, const FString& SlotFile);
        const char* Reason;
    };
    const FCase Cases[] = {
        {"flipped byte",
         [](FMemoryFileSystem& FileSystem, const FString& Path)
         {
             // A valid record is written first, then one bit of the third byte from the end is
             // flipped. In a file of 100 bytes that is index 97. XOR with 1 is sure to change the
             // byte, so the stored checksum can no longer match.
             WriteOptionRecord(FName(TEXT("Slot2")), true, 1);
             TArray<uint8> Bytes;
             ASSERT_TRUE(FileSystem.LoadFileToArray(Bytes, Path));
             Bytes[Bytes.Num() - 3] ^= 0x01;
             ASSERT_TRUE(FileSystem.SaveArrayToFile(Bytes, Path));
         },
         "the checksum does not match"},
        {"another class",
         [](FMemoryFileSystem&, const FString&)
         { ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UGameCoreTestSave>(), OptionSlot, 0)); },
         "not a SaveOptionSetting"},
        {"a folder",
         [](FMemoryFileSystem& FileSystem, const FString& Path) { FileSystem.MakeDirectory(Path, true); },
         "a folder, not a regular file"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new run for each case, so that the damaged copy kept by one case is not counted in the
        // next.
        FGameRuns Runs;
        Case.Spoil(Runs.FileSystem(), SlotFile);

        ASSERT_TRUE(Runs.Start());
        EXPECT_FALSE(Runs.Log().Contains(TEXT("First run"))) << *Runs.Log().Text();
        EXPECT_TRUE(Runs.Log().Contains(TEXT("Slot \"OptionSetting\" holds no valid save")))
            << *Runs.Log().Text();
        EXPECT_TRUE(Runs.Log().Contains(TEXT(Case.Reason))) << *Runs.Log().Text();
        EXPECT_TRUE(
            Runs.Log().Contains(TEXT("\"OptionSetting\" could not be read: made it afresh with defaults")));
        TArray<FString> Copies;
        // What was put aside is a file in two cases and a folder in the third. Both searches add
        // to the same array, so exactly one copy must turn up whichever kind it is.
        Runs.FileSystem().FindFiles(Copies, TEXT("/Saved/SaveGames"), TEXT("OptionSetting.damaged-*"));
        Runs.FileSystem().FindDirectories(Copies, TEXT("/Saved/SaveGames"));
        EXPECT_EQ(Copies.Num(), 1) << "the unreadable slot is kept";
        // The flipped record remembered Slot2, but nothing is taken over from a record that fails
        // its check.
        EXPECT_TRUE(Runs.GameInstance()->GetCurrentSlotName().IsNone());
        EXPECT_NE(Cast<USaveOptionSetting>(UGameplayStatics::LoadGameFromSlot(OptionSlot, 0)), nullptr)
            << "the defaults were saved in its place";
    }
}

// What a killed write left beside the slots is cleared before the game reads them: the
// temporary files of writes that never reached their rename, and a commit record that cannot be
// read. The slots themselves stay.
TEST(ProductionGameInstanceStartUp, AStartRemovesWhatKilledWritesLeftBesideTheSlots)
{
    FGameRuns Runs;
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
    const FString Folder = TEXT("/Saved/SaveGames/");
    TArray<uint8> Slot;
    // The bytes of the good slot are kept, to prove at the end that the clean-up did not touch it.
    ASSERT_TRUE(Runs.FileSystem().LoadFileToArray(Slot, Folder + TEXT("Slot1.sav")));
    // One temporary file belongs to a slot that exists and one to a slot not made yet; both must
    // go. The third is a commit record cut off in the middle, which has its own log line.
    for (const TCHAR* Name : {TEXT("Slot1.sav.tmp"), TEXT("OptionSetting.sav.tmp"), TEXT("Slot1.migration")})
    {
        ASSERT_TRUE(Runs.FileSystem().SaveStringToFile(TEXT("{ half a fi"), Folder + Name));
    }

    ASSERT_TRUE(Runs.Start());
    EXPECT_TRUE(Runs.Log().Contains(TEXT("Removed 2 temporary file(s) an interrupted write left in "
                                         "/Saved/SaveGames: OptionSetting.sav.tmp, Slot1.sav.tmp")))
        << *Runs.Log().Text();
    EXPECT_TRUE(Runs.Log().Contains(TEXT("Removed the commit record \"/Saved/SaveGames/Slot1.migration\"")))
        << *Runs.Log().Text();
    TArray<FString> Left;
    // The pattern would also match Slot1.sav.tmp and Slot1.migration, so finding only Slot1.sav
    // shows that both are gone.
    Runs.FileSystem().FindFiles(Left, Folder, TEXT("Slot1*"));
    EXPECT_EQ(Left, TArray<FString>({TEXT("Slot1.sav")}));
    TArray<uint8> After;
    ASSERT_TRUE(Runs.FileSystem().LoadFileToArray(After, Folder + TEXT("Slot1.sav")));
    EXPECT_EQ(After, Slot);
    EXPECT_TRUE(Runs.Log().Contains(TEXT("First run"))) << "the option slot is made as on any first run";
}

// The first run writes two slots (and the configuration). A failure, two failures with torn
// writes, or a crash at any of its file operations, followed by a power cut, never leaves a slot
// the next run cannot read: that run finds each slot valid or missing and makes what is missing.
TEST(ProductionGameInstanceStartUp, FailuresAndCrashesDuringTheFirstRunNeverLeaveAnUnreadableSlot)
{
    // A run without faults measures how many file operations one start and stop make. The loop
    // below then places a fault at each of them, so the test keeps up if the saving code gains or
    // loses steps.
    int32 Operations = 0;
    {
        FGameRuns Runs;
        Runs.FileSystem().ResetOperations();
        ASSERT_TRUE(Runs.Start());
        Runs.Stop();
        Operations = Runs.FileSystem().GetOperationCount();
    }
    // Guards against an empty test: with a count of 0 the loop would add no runs and everything
    // would pass.
    ASSERT_GT(Operations, 4);
    using FPredicate = FMemoryFileSystem::FFailurePredicate;
    struct FRun
    {
        std::string Name;
        FPredicate Fails;
        bool bTorn;
    };
    std::vector<FRun> Runs;
    // Operation numbers start at 1 after a reset. For At = 5 the three runs fail operation 5
    // alone, operations 5 and 7 with torn writes, and every operation from 5 on, as if the process
    // had died there.
    for (int32 At = 1; At <= Operations; ++At)
    {
        // At is captured by value; the predicates run long after this loop has changed and ended
        // it.
        Runs.push_back({"failure at " + std::to_string(At),
                        [At](const FMemoryFileSystem::FOperation& Op) { return Op.Number == At; }, false});
        Runs.push_back({"torn failures at " + std::to_string(At) + " and " + std::to_string(At + 2),
                        [At](const FMemoryFileSystem::FOperation& Op)
                        { return Op.Number == At || Op.Number == At + 2; },
                        true});
        Runs.push_back({"crash at " + std::to_string(At),
                        [At](const FMemoryFileSystem::FOperation& Op) { return Op.Number >= At; }, true});
    }
    for (const FRun& Run : Runs)
    {
        SCOPED_TRACE(Run.Name);
        FGameRuns Game;
        // The numbering has to restart before the predicate is set, or the numbers would not line
        // up with those of the measuring run.
        Game.FileSystem().ResetOperations();
        Game.FileSystem().SetTornWrites(Run.bTorn);
        Game.FileSystem().SetFailurePredicate(Run.Fails);
        // Start must succeed even when its writes fail: a disk problem may cost the saved options
        // but not the launch.
        ASSERT_TRUE(Game.Start());
        Game.Stop();
        // The faults are lifted before the power cut, so that the second start works on a healthy
        // disk holding only what survived the first.
        Game.FileSystem().ClearFailures();
        Game.FileSystem().SetTornWrites(false);
        Game.FileSystem().SimulateCrash();
        UGameUserSettings::ResetGameUserSettings();
        Game.Log().Clear();

        ASSERT_TRUE(Game.Start());
        // A missing slot is fine and is made again. Only a slot that exists and cannot be read
        // would log this line, and that is the outcome ruled out here.
        EXPECT_FALSE(Game.Log().Contains(TEXT("holds no valid save"))) << *Game.Log().Text();
        EXPECT_NE(Cast<USaveOptionSetting>(UGameplayStatics::LoadGameFromSlot(OptionSlot, 0)), nullptr);
        EXPECT_NE(UGameSettings::LoadGameSettings(), nullptr);
        Game.Stop();
        // Clears the shared user settings, so the next fault meets a first run with the same
        // starting point.
        UGameUserSettings::ResetGameUserSettings();
    }
}

// Values no menu can produce, read from a hand-edited or damaged record, fall back to defaults.
TEST(ProductionGameInstanceStartUp, LoadedOptionValuesOutsideTheirRangesFallBackToDefaults)
{
    FGameRuns Runs;
    USaveOptionSetting* Record = NewObject<USaveOptionSetting>();
    // As a file name ".." means the parent folder, so it must not be taken as a slot name; the
    // start falls back to None.
    Record->CurrentSaveSlotName = FName(TEXT(".."));
    // 255 fits the byte but names no preset and ends up as 5. The default preset of 2 is in range
    // and stays, which shows that each field is checked by itself and the record is not thrown
    // away.
    Record->GraphicPresetNumber = 255;
    Record->DefaultGraphicPresetNumber = 2;
    Record->bIsAutoDetectOptimalGraphic = false;
    Record->GraphicPresetListVersion = 1;
    // 99 is beyond the known methods and comes back as 4. The check therefore also reaches into
    // the nested preset.
    Record->DefaultGraphicSettingPreset.AntiAliasingMethod = 99;
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Record, OptionSlot, 0));

    ASSERT_TRUE(Runs.Start());
    UProductionGameInstance* GameInstance = Runs.GameInstance();
    EXPECT_TRUE(GameInstance->GetCurrentSlotName().IsNone());
    EXPECT_EQ(GameInstance->GetCurrentGraphicPresetNumber(), 5);
    const USaveOptionSetting* Loaded = GameInstance->GetCurrentSaveOptionSetting();
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->GetDefaultGraphicPresetNumber(), 2) << "a field in range stays";
    EXPECT_EQ(Loaded->DefaultGraphicSettingPreset.AntiAliasingMethod, 4);
    for (const char* Field : {"[LoadOptionSetting] CurrentSaveSlotName held the slot name \"..\"",
                              "[LoadOptionSetting] GraphicPresetNumber held 255",
                              "DefaultGraphicSettingPreset.AntiAliasingMethod held 99"})
    {
        EXPECT_TRUE(Runs.Log().Contains(TEXT(Field))) << Field << "\n" << *Runs.Log().Text();
    }
}

TEST(ProductionGameInstanceStartUp, LoadedRecordGetsThePresetListUpgrade)
{
    struct FCase
    {
        uint8 SavedPreset;
        uint8 SavedVersion;
        uint8 ExpectedPreset;
    };
    // Saved preset, saved version, expected preset. Under version 0 the number 4 moves to 5 and 3
    // stays; under version 1 the 4 is already in the new numbering and must not move again.
    const FCase Cases[] = {{4, 0, 5}, {3, 0, 3}, {4, 1, 4}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(
            FString::Printf(TEXT("preset %d version %d"), Case.SavedPreset, Case.SavedVersion).View());
        FGameRuns Runs;
        WriteOptionRecord(NAME_None, false, Case.SavedPreset, Case.SavedVersion);
        ASSERT_TRUE(Runs.Start());
        const USaveOptionSetting* Record = Runs.GameInstance()->GetCurrentSaveOptionSetting();
        ASSERT_NE(Record, nullptr);
        EXPECT_EQ(Record->GetGraphicPresetNumber(), Case.ExpectedPreset);
        EXPECT_EQ(Record->GetDefaultGraphicPresetNumber(), Case.ExpectedPreset);
        // The version is raised even when the number did not change, so the upgrade cannot run a
        // second time on the next start.
        EXPECT_EQ(Record->GraphicPresetListVersion, 1);
        EXPECT_EQ(Runs.GameInstance()->GetCurrentGraphicPresetNumber(), Case.ExpectedPreset);
    }
}

TEST(ProductionGameInstanceStartUp, BenchmarkLevelChoosesThePreset)
{
    // The configuration scales both performance indices by 0.1 before the thresholds 18, 42, 105.
    struct FCase
    {
        float CPUIndex;
        float GPUIndex;
        int32 ExpectedOverallLevel;
        uint8 ExpectedPreset;
    };
    // Traced with the factor 0.1: 300 gives 30, between 18 and 42, so level 1; 600 gives 60, so
    // level 2; 2000 gives 200, above 105, so level 3, which still maps to preset 2. With 100 and
    // 2000 the two sides give 10 and 200, the levels differ, the overall level is -1 and the
    // preset is 0.
    const FCase Cases[] = {
        {100.0f, 100.0f, 0, 0},   {300.0f, 300.0f, 1, 1},   {600.0f, 600.0f, 2, 2},
        {2000.0f, 2000.0f, 3, 2}, {100.0f, 2000.0f, -1, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf(TEXT("CPU %.0f GPU %.0f"), Case.CPUIndex, Case.GPUIndex).View());
        FGameRuns Runs;
        // Set after the FGameRuns object is made and before the benchmark, which reads these
        // figures.
        Scalability::SetMachinePerfIndices({Case.CPUIndex, Case.GPUIndex});
        UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
        // Runs the benchmark by hand first, so that the overall level can be checked apart from
        // the preset that start-up derives from it.
        UserSettings->RunHardwareBenchmark(25, 0.1f, 0.1f);
        UserSettings->ApplyHardwareBenchmarkResults();
        EXPECT_EQ(UserSettings->GetOverallScalabilityLevel(), Case.ExpectedOverallLevel);

        ASSERT_TRUE(Runs.Start());
        EXPECT_EQ(Runs.GameInstance()->GetCurrentGraphicPresetNumber(), Case.ExpectedPreset);
    }
}

TEST(ProductionGameInstanceStartUp, ScalabilityLevelMapsToLowMediumOrHigh)
{
    // -1 means that the individual settings do not share one level and maps to Low. Levels 3 and 4
    // have no preset of their own and map to High. The two arrays are paired by index, so they
    // must stay equally long.
    const int32 Levels[] = {-1, 0, 1, 2, 3, 4};
    const uint8 Presets[] = {0, 0, 1, 2, 2, 2};
    for (int32 Index = 0; Index < 6; ++Index)
    {
        EXPECT_EQ(UProductionGameInstance::GetGraphicPresetNumberForScalabilityLevel(Levels[Index]),
                  Presets[Index])
            << "level " << Levels[Index];
    }
}

TEST(ProductionGameInstanceStartUp, PlatformNamesMatchInAnyLetterCase)
{
    struct FCase
    {
        const TCHAR* Name;
        EPlatformType Expected;
    };
    // Letter case does not matter, and names without an entry of their own, such as Linux and
    // Switch, count as PC.
    const FCase Cases[] = {
        {TEXT("Windows"), EPlatformType::PC},   {TEXT("wINDOWS"), EPlatformType::PC},
        {TEXT("XboxOne"), EPlatformType::XBox}, {TEXT("XBOXONE"), EPlatformType::XBox},
        {TEXT("PS4"), EPlatformType::PS4},      {TEXT("ps4"), EPlatformType::PS4},
        {TEXT("ps5"), EPlatformType::PS5},      {TEXT("Linux"), EPlatformType::PC},
        {TEXT("Switch"), EPlatformType::PC},    {TEXT(""), EPlatformType::PC},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UProductionGameInstance::GetPlatformTypeFromName(Case.Name), Case.Expected) << Case.Name;
    }
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start());
    // The member set during start-up must agree with what the static function makes of the real
    // platform name.
    EXPECT_EQ(Runs.GameInstance()->PlatformType,
              UProductionGameInstance::GetPlatformTypeFromName(UGameplayStatics::GetPlatformName()));
}

TEST(ProductionGameInstanceStartUp, SoundClassVolumesComeFromTheAudioSettings)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start());
    UGameSettings* Settings = Runs.GameInstance()->GetGameSettingsInstance();
    // Four different volumes, so that one applied to the wrong group would show.
    Settings->AudioSettings.MasterVolume = 0.25f;
    Settings->AudioSettings.DialogueVolume = 0.5f;
    Settings->AudioSettings.MusicVolume = 0.75f;
    Settings->AudioSettings.SFXVolume = 0.1f;
    // The volumes must be on disk before the stop: the next start makes a new game instance, which
    // can only learn them from the slot.
    ASSERT_TRUE(Settings->SaveOptionSettings());
    Runs.Stop();

    ASSERT_TRUE(Runs.Start(USoundClassGameInstance::StaticClass()));
    const UProductionGameInstance* GameInstance = Runs.GameInstance();
    EXPECT_FLOAT_EQ(GameInstance->GetSoundClassMaster()->Properties.Volume, 0.25f);
    EXPECT_FLOAT_EQ(GameInstance->GetSoundClassDialogue()->Properties.Volume, 0.5f);
    EXPECT_FLOAT_EQ(GameInstance->GetSoundClassMusic()->Properties.Volume, 0.75f);
    // Start-up got this far with an effects volume of 0.1 and no group to give it to, so a null
    // group is passed over.
    EXPECT_EQ(GameInstance->GetSoundClassSFX(), nullptr);
}

TEST(ProductionGameInstanceStartUp, ShaderCompilationIsSkippedOnlyForTheSameProjectVersion)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start());
    UProductionGameInstance* GameInstance = Runs.GameInstance();
    GConfig->SetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"),
                       TEXT("1.2.0.0"), GGameIni);
    // No version has been recorded yet, so there is nothing to match and the shaders must be
    // compiled.
    EXPECT_FALSE(GameInstance->ShouldSkipShaderCompilation());

    // Stores the current project version in the option record and saves it, which is what makes
    // the skip survive a restart.
    GameInstance->OnShaderCompilationComplete();
    EXPECT_TRUE(GameInstance->ShouldSkipShaderCompilation());
    const USaveOptionSetting* Saved =
        Cast<USaveOptionSetting>(UGameplayStatics::LoadGameFromSlot(OptionSlot, 0));
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->GetLastShaderCompileGameVersion(), FString(TEXT("1.2.0.0")));

    GConfig->SetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"),
                       TEXT("1.3.0.0"), GGameIni);
    EXPECT_FALSE(GameInstance->ShouldSkipShaderCompilation());
    // Drops the edited configuration, so the made-up version does not reach later tests.
    GConfig->UnloadConfig(GGameIni);
}

TEST(ProductionGameInstanceStartUp, InstanceExistsOnlyBetweenStartUpAndShutdown)
{
    EXPECT_EQ(UProductionGameInstance::GetInstance(), nullptr);
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start());
    EXPECT_NE(UProductionGameInstance::GetInstance(), nullptr);
    Runs.Stop();
    // The static pointer is cleared at shutdown, so code that asks for the instance afterwards
    // gets null and not a dead object.
    EXPECT_EQ(UProductionGameInstance::GetInstance(), nullptr);
    // The subscriptions went with it.
    EXPECT_TRUE(IPlatformInputDeviceMapper::Get().SetInputDeviceConnectionState(
        Gamepad, EInputDeviceConnectionState::Disconnected));
}

// ---- Engine notifications ---------------------------------------------------------------------

class ProductionGameInstanceNotifications : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The refresh message that CountRefreshes looks for has to get through the log category.
        // TearDown puts the level back, since the registry is shared by the process.
        FLogCategoryRegistry::Get().SetVerbosity(FName(TEXT("LogProductionGameInstance")),
                                                 ELogVerbosity::Verbose);
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        GameInstance = Runs.GameInstance();
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        // Discards the start-up messages, so that counts begin at zero.
        Runs.Log().Clear();
    }
    void TearDown() override
    {
        Runs.Stop();
        FLogCategoryRegistry::Get().SetVerbosity(FName(TEXT("LogProductionGameInstance")),
                                                 ELogVerbosity::Log);
    }

    void Reconnect()
    {
        IPlatformInputDeviceMapper::Get().SetInputDeviceConnectionState(
            Gamepad, EInputDeviceConnectionState::Connected);
    }
    void Disconnect()
    {
        IPlatformInputDeviceMapper::Get().SetInputDeviceConnectionState(
            Gamepad, EInputDeviceConnectionState::Disconnected);
    }
    // The effect refresh has no other result a test can read here, so it is counted by its log
    // message.
    int32 CountRefreshes() { return Runs.Log().Count(TEXT("restarting the effect components")); }

    FGameRuns Runs;
    UProductionGameInstance* GameInstance = nullptr;
    // Belongs to the world of the Play map. A test that travels must fetch the new world's
    // controller instead of using this one.
    AControllerPlayerBase* Controller = nullptr;
};

TEST_F(ProductionGameInstanceNotifications, GamepadDisconnectOpensThePauseMenu)
{
    Reconnect();
    // Connecting leaves the menu closed, so the open menu below is the work of the disconnect
    // alone.
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
    Disconnect();
    EXPECT_TRUE(Controller->IsPauseMenuOpening());
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Controller));
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::UIOnly);
}

TEST_F(ProductionGameInstanceNotifications, ConnectingNeverOpensThePauseMenu)
{
    // Only a disconnect may interrupt the player; an unknown state is not treated as one.
    for (const EInputDeviceConnectionState State :
         {EInputDeviceConnectionState::Connected, EInputDeviceConnectionState::Unknown})
    {
        IPlatformInputDeviceMapper::Get().SetInputDeviceConnectionState(Gamepad, State);
        EXPECT_FALSE(Controller->IsPauseMenuOpening());
    }
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Controller));
}

TEST_F(ProductionGameInstanceNotifications, DisconnectWhilePausedDoesNothing)
{
    // The game is already paused when the device goes away, so opening the menu as well would put
    // it on top of whatever paused the game.
    ASSERT_TRUE(GameInstance->SetGamePaused(true));
    Disconnect();
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
}

TEST_F(ProductionGameInstanceNotifications, DisconnectDuringACutsceneDoesNothing)
{
    UCutSceneManager* Manager = UCutSceneManager::Get(Controller);
    ASSERT_NE(Manager, nullptr);
    // Set by hand so that no real cutscene is needed; the reaction to the disconnect asks the
    // manager for this state.
    Manager->bIsPlaying = true;
    Disconnect();
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Controller));
}

TEST_F(ProductionGameInstanceNotifications, NoCutsceneManagerCountsAsNoCutscenePlaying)
{
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::NoCutSceneManager));
    // Confirms that the map really has no manager, so the reaction has to cope with null and still
    // open the menu.
    EXPECT_EQ(UCutSceneManager::Get(Runs.World()), nullptr);
    AControllerPlayerBase* NewController =
        Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
    ASSERT_NE(NewController, nullptr);
    Disconnect();
    EXPECT_TRUE(NewController->IsPauseMenuOpening());
}

TEST_F(ProductionGameInstanceNotifications, OtherPlayerControllersAreIgnored)
{
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
    APlayerController* PlainController = Runs.World()->GetFirstPlayerController();
    ASSERT_NE(PlainController, nullptr);
    // The point of this map is a controller of another class. If it were ever given the game's
    // own, the test would stop here instead of passing for the wrong reason.
    ASSERT_EQ(Cast<AControllerPlayerBase>(PlainController), nullptr);
    Disconnect();
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(PlainController));
}

TEST_F(ProductionGameInstanceNotifications, ConnectionChangesAreBroadcastWithTheirValues)
{
    UConnectionListener* Listener = NewObject<UConnectionListener>();
    GameInstance->OnInputDeviceConnectionChanged.AddDynamic(Listener,
                                                            &UConnectionListener::HandleConnectionChanged);
    Reconnect();
    Disconnect();
    // Both changes must arrive once each and in the order they were made.
    const TArray<EInputDeviceConnectionState> Expected = {EInputDeviceConnectionState::Connected,
                                                          EInputDeviceConnectionState::Disconnected};
    EXPECT_EQ(Listener->States, Expected);
}

TEST_F(ProductionGameInstanceNotifications, RepeatedStartUpSubscribesOnce)
{
    // Start-up is run a second time on a live instance. If it subscribed again, a single reconnect
    // would reach the listener twice and the refresh count would be 2.
    GameInstance->Init();
    UConnectionListener* Listener = NewObject<UConnectionListener>();
    GameInstance->OnInputDeviceConnectionChanged.AddDynamic(Listener,
                                                            &UConnectionListener::HandleConnectionChanged);
    Reconnect();
    EXPECT_EQ(Listener->States.Num(), 1);

    Runs.Log().Clear();
    // Picks a level that differs from the cached one, 2 if that is 1 and otherwise 1, because an
    // equal value would cause no refresh.
    SetNiagaraQualityLevel(GameInstance->GetCachedNiagaraQualityLevel() == 1 ? 2 : 1);
    EXPECT_EQ(CountRefreshes(), 1);
}

TEST_F(ProductionGameInstanceNotifications, NiagaraQualityChangeToTheCachedValueDoesNothing)
{
    const int32 Cached = GameInstance->GetCachedNiagaraQualityLevel();
    // INDEX_NONE would mean that start-up had not read the variable, and the comparison below
    // would prove nothing.
    ASSERT_NE(Cached, INDEX_NONE);
    SetNiagaraQualityLevel(Cached);
    EXPECT_EQ(CountRefreshes(), 0);

    // Any level other than the cached one will do: 0 becomes 1, everything else becomes 0.
    const int32 Changed = Cached == 0 ? 1 : 0;
    SetNiagaraQualityLevel(Changed);
    EXPECT_EQ(CountRefreshes(), 1);
    EXPECT_EQ(GameInstance->GetCachedNiagaraQualityLevel(), Changed);
    // The cache took over the new value with the first change, so setting it again adds no
    // refresh.
    SetNiagaraQualityLevel(Changed);
    EXPECT_EQ(CountRefreshes(), 1);
}

TEST_F(ProductionGameInstanceNotifications, SetGamePausedAnnouncesOnlyAcceptedRequests)
{
    // The return value tells whether the engine accepted the request, not whether the game is
    // paused now.
    EXPECT_TRUE(GameInstance->SetGamePaused(true));
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Controller));
    // Already paused: the engine refuses the request.
    EXPECT_FALSE(GameInstance->SetGamePaused(true));
    EXPECT_TRUE(GameInstance->SetGamePaused(false));
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Controller));
}

TEST(ProductionGameInstanceContent, ContentMayReplaceTheConnectionReaction)
{
    // Declared before Runs, so it outlives the game whose override writes into it by reference.
    TArray<EInputDeviceConnectionState> Seen;
    // Builds a class derived from the game instance at run time, the way a blueprint would, and
    // replaces the event by its name.
    FGeneratedClassBuilder Builder(UProductionGameInstance::StaticClass(),
                                   TEXT("BP_GameCoreTestGameInstance_C"));
    ASSERT_TRUE(Builder.Override(TEXT("OnEventInputDeviceConnectionChanged"),
                                 [&Seen](UProductionGameInstance*, EInputDeviceConnectionState State)
                                 { Seen.Add(State); }));
    UClass* ContentClass = Builder.Finish();
    ASSERT_NE(ContentClass, nullptr);

    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(ContentClass, GameCoreTestMaps::Play));
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
    ASSERT_NE(Controller, nullptr);
    IPlatformInputDeviceMapper::Get().SetInputDeviceConnectionState(
        Gamepad, EInputDeviceConnectionState::Disconnected);
    EXPECT_EQ(Seen, TArray<EInputDeviceConnectionState>({EInputDeviceConnectionState::Disconnected}));
    // The replacement takes the place of the built-in reaction instead of adding to it: the
    // disconnect was seen, but no menu opened.
    EXPECT_FALSE(Controller->IsPauseMenuOpening());
}

// ---- Deferred loadout save ---------------------------------------------------------------------

class ProductionGameInstanceLoadoutSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before Start, which reads the remembered slot name; the queued save later goes
        // to that slot.
        WriteOptionRecord(FName(TEXT("Slot1")), false, 1);
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        GameInstance = Runs.GameInstance();
        ASSERT_EQ(GameInstance->GetCurrentSlotName(), FName(TEXT("Slot1")));
        // Exists only in memory, so a Slot1 file can appear only when the game instance writes it.
        GameInstance->CurrentSaveGameData = NewObject<UMainSaveGame>(GameInstance);
        // Runs after the game instance's own handler, still before the new map loads.
        PreLoadMapHandle = FWorldDelegates::PreLoadMap.AddLambda(
            [this](const FString&)
            { bSlotWrittenBeforeMapLoad = UGameplayStatics::DoesSaveGameExist(TEXT("Slot1"), 0); });
    }
    void TearDown() override
    {
        // The map-load delegate is global and the lambda holds this fixture, so leaving it bound
        // would let a later map load call into a destroyed object.
        FWorldDelegates::PreLoadMap.Remove(PreLoadMapHandle);
        Runs.Stop();
    }

    FGameRuns Runs;
    UProductionGameInstance* GameInstance = nullptr;
    FDelegateHandle PreLoadMapHandle;
    // Records whether the file existed at the moment of the map load, which cannot be told once
    // the travel is over.
    bool bSlotWrittenBeforeMapLoad = false;
};

TEST_F(ProductionGameInstanceLoadoutSave, MapLoadWritesThePendingSaveFirst)
{
    GameInstance->QueueSelectedLoadoutSave();
    // Makes sure the save is still waiting when the travel begins; if it had been written at once,
    // the test would show nothing about map loads.
    ASSERT_TRUE(GameInstance->IsSelectedLoadoutSavePending());
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
    EXPECT_TRUE(bSlotWrittenBeforeMapLoad);
    EXPECT_FALSE(GameInstance->IsSelectedLoadoutSavePending());
    EXPECT_NE(Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0)), nullptr);
}

TEST_F(ProductionGameInstanceLoadoutSave, MapLoadWithoutAPendingSaveWritesNothing)
{
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
    // The travel itself must not create the slot; only a queued save gives it a reason to write.
    EXPECT_FALSE(bSlotWrittenBeforeMapLoad);
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Slot1"), 0));
}

TEST_F(ProductionGameInstanceLoadoutSave, ChangesWithinTheDelayMakeOneWrite)
{
    const float Delay = UConfigGame::Get()->SelectedLoadoutSaveDelay;
    GameInstance->QueueSelectedLoadoutSave();
    // Half the delay passes, then the second request joins the first. After the next step Delay +
    // 0.1 seconds have gone by since the first request but only half the delay + 0.1 since the
    // second. With a delay of 2 seconds that is 2.1 and 1.1, so a wait that restarted with each
    // request would not have ended yet.
    Runs.GetLoop().AdvanceSeconds(Delay * 0.5);
    GameInstance->QueueSelectedLoadoutSave();
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Slot1"), 0));
    Runs.GetLoop().AdvanceSeconds(Delay * 0.5 + 0.1);
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Slot1"), 0));
    EXPECT_FALSE(GameInstance->IsSelectedLoadoutSavePending());
}

TEST_F(ProductionGameInstanceLoadoutSave, ShutdownWritesThePendingSave)
{
    GameInstance->QueueSelectedLoadoutSave();
    // The delay has not run out, so only the shutdown can have written the file. The memory file
    // system belongs to Runs and can still be read after the stop.
    Runs.Stop();
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Slot1"), 0));
}
