/*
 * Checks the record that keeps options between runs: its defaults, its pending mark, the upgrade
 * of its preset numbers and its way through a save slot. Some setters leave a pending mark, and
 * ApplyChanges turns it into one broadcast and clears it. The fixture gives each test a new record
 * with a UOptionListener bound to that broadcast. The upgrade and save tests look at the mark
 * through HasPendingChanges instead.
 */
#include "Feature/Settings/SaveOptionSetting.h"

#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Counts the change broadcasts of a record.
class UOptionListener : public UObject
{
    DECLARE_CLASS(UOptionListener, UObject)
public:
    int32 NumChanges = 0;
    // The signature has to match the event, which passes the record. Just the number of calls is
    // of interest here.
    void HandleChanged(USaveOptionSetting* Record)
    {
        (void)Record;
        ++NumChanges;
    }
};

class SaveOptionSettingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Record = NewObject<USaveOptionSetting>();
        // A new record has list version 0. Version 1 makes this one count as already upgraded.
        Record->GraphicPresetListVersion = 1;
        Listener = NewObject<UOptionListener>();
        Record->OnSaveOptionSettingChanged.AddDynamic(Listener, &UOptionListener::HandleChanged);
    }
    void TearDown() override
    {
        Record->MarkAsGarbage();
        Listener->MarkAsGarbage();
    }

    USaveOptionSetting* Record = nullptr;
    UOptionListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UOptionListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleChanged, {"Record"});
}

TEST_F(SaveOptionSettingTest, FreshRecordHasTheFirstRunDefaults)
{
    // Reads the class default object and not Record, whose list version SetUp has already changed.
    const USaveOptionSetting* Fresh = GetDefault<USaveOptionSetting>();
    EXPECT_TRUE(Fresh->GetCurrentSaveSlotName().IsNone());
    EXPECT_FALSE(Fresh->IsHidePlayerHUD());
    EXPECT_EQ(Fresh->GetGraphicPresetNumber(), 5);
    EXPECT_TRUE(Fresh->IsAutoDetectOptimalGraphic());
    EXPECT_TRUE(Fresh->IsForceFeedbackEnabled());
    EXPECT_EQ(Fresh->GetDefaultGraphicPresetNumber(), 5);
    EXPECT_EQ(Fresh->GraphicPresetListVersion, 0);
    EXPECT_TRUE(Fresh->GetLastShaderCompileGameVersion().IsEmpty());
    EXPECT_EQ(Fresh->GetDefaultGraphicSettingPreset().MotionScale, 10);
}

// Two changes before one apply give one broadcast, and none is sent before it. The second apply
// finds nothing pending, so the count stays at 1.
TEST_F(SaveOptionSettingTest, MarkingSettersBroadcastOnceAtApply)
{
    Record->SetHidePlayerHUD(true);
    Record->SetGraphicPresetNumber(2);
    EXPECT_EQ(Listener->NumChanges, 0);
    Record->ApplyChanges();
    Record->ApplyChanges();
    EXPECT_EQ(Listener->NumChanges, 1);
}

TEST_F(SaveOptionSettingTest, SettingCurrentValuesMarksNothing)
{
    struct FCase
    {
        const char* Name;
        void (*Change)(USaveOptionSetting&);
    };
    // The first three rows write back the current value. The last two write new values, false over
    // true and 1 over 5, and these setters must still leave no mark. Since no row may leave a
    // mark, the rows can share one record.
    const FCase Cases[] = {
        {"same HUD flag", [](USaveOptionSetting& R) { R.SetHidePlayerHUD(R.IsHidePlayerHUD()); }},
        {"same preset", [](USaveOptionSetting& R) { R.SetGraphicPresetNumber(R.GetGraphicPresetNumber()); }},
        {"same force feedback",
         [](USaveOptionSetting& R) { R.SetIsForceFeedbackEnabled(R.IsForceFeedbackEnabled()); }},
        {"slot none", [](USaveOptionSetting& R) { R.SetCurrentSaveSlotName(NAME_None); }},
        {"auto detect", [](USaveOptionSetting& R) { R.SetIsAutoDetectOptimalGraphic(false); }},
        {"default preset", [](USaveOptionSetting& R) { R.SetDefaultGraphicPresetNumber(1); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Change(*Record);
        EXPECT_FALSE(Record->HasPendingChanges());
        Record->ApplyChanges();
        EXPECT_EQ(Listener->NumChanges, 0);
    }
}

TEST_F(SaveOptionSettingTest, SlotNameNoneKeepsTheRememberedSlot)
{
    Record->SetCurrentSaveSlotName(FName(TEXT("Slot1")));
    // Clears the mark left by the first name, so a mark seen at the end could come from the None
    // call alone.
    Record->ApplyChanges();
    Record->SetCurrentSaveSlotName(NAME_None);
    EXPECT_EQ(Record->GetCurrentSaveSlotName(), FName(TEXT("Slot1")));
    EXPECT_FALSE(Record->HasPendingChanges());
}

// At version 0 a 4 becomes 5, for the chosen and the default preset separately: {3, 4} becomes {3,
// 5}. {0, 2} keeps its numbers but is still marked, because the version rises to 1. At version 1 a
// 4 already belongs to the new list and must stay.
TEST_F(SaveOptionSettingTest, PresetListUpgradeMovesPresetFourToFiveOnce)
{
    struct FCase
    {
        uint8 Preset;
        uint8 DefaultPreset;
        uint8 Version;
        uint8 ExpectedPreset;
        uint8 ExpectedDefault;
        bool bExpectPending;
    };
    const FCase Cases[] = {
        {4, 4, 0, 5, 5, true},
        {3, 4, 0, 3, 5, true},
        {0, 2, 0, 0, 2, true},
        {4, 4, 1, 4, 4, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << int(Case.Preset) << " v" << int(Case.Version));
        USaveOptionSetting* Old = NewObject<USaveOptionSetting>();
        // The fields are written directly, so no setter can leave a mark that would be mistaken
        // for the upgrade's.
        Old->GraphicPresetNumber = Case.Preset;
        Old->DefaultGraphicPresetNumber = Case.DefaultPreset;
        Old->GraphicPresetListVersion = Case.Version;
        Old->UpgradeGraphicPresetList();
        EXPECT_EQ(Old->GetGraphicPresetNumber(), Case.ExpectedPreset);
        EXPECT_EQ(Old->GetDefaultGraphicPresetNumber(), Case.ExpectedDefault);
        EXPECT_EQ(Old->GraphicPresetListVersion, 1);
        EXPECT_EQ(Old->HasPendingChanges(), Case.bExpectPending);
        // A second upgrade changes nothing.
        Old->UpgradeGraphicPresetList();
        EXPECT_EQ(Old->GetGraphicPresetNumber(), Case.ExpectedPreset);
        Old->MarkAsGarbage();
    }
}

TEST_F(SaveOptionSettingTest, SavedRecordReadsBackWithoutThePendingMark)
{
    // The save goes to a file system in memory that is installed for this scope, so the test
    // leaves no file on disk.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scoped(FileSystem);
    const FString PreviousSaved = FPaths::ProjectSavedDir();
    FPaths::SetSavedDir(TEXT("/Saved/"));

    Record->SetCurrentSaveSlotName(FName(TEXT("Slot3")));
    Record->SetLastShaderCompileGameVersion(TEXT("1.0.0.0"));
    Record->DefaultGraphicSettingPreset.ShadowsQuality = EGraphicQuality::Epic;
    // Saved without ApplyChanges, so a mark stored with the record would come back on loading and
    // fail the last check.
    ASSERT_TRUE(FSaveGameSlots::SaveGameToSlot(Record, USaveOptionSetting::SlotName, 0));
    const USaveOptionSetting* Loaded =
        Cast<USaveOptionSetting>(FSaveGameSlots::LoadGameFromSlot(USaveOptionSetting::SlotName, 0));
    FPaths::SetSavedDir(PreviousSaved);

    // Covers a failed load and an object of another class alike, since Cast gives null for both.
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->GetCurrentSaveSlotName(), FName(TEXT("Slot3")));
    EXPECT_EQ(Loaded->GetLastShaderCompileGameVersion(), FString(TEXT("1.0.0.0")));
    EXPECT_EQ(Loaded->GetDefaultGraphicSettingPreset().ShadowsQuality, EGraphicQuality::Epic);
    EXPECT_FALSE(Loaded->HasPendingChanges());
}
