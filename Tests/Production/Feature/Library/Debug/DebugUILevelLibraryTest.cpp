/*
 * These tests check that the debug level library turns the level entries held in
 * UDebugUILevelSettings into a map name, a level change and the options of a combo box. The
 * fixture puts a small set of entries into the settings' default object before each test and
 * restores the earlier ones afterwards. The library calls take only a group and an index, so the
 * entries reach them through that shared object and not through arguments. The entries cover a
 * usable path, an empty one, one to a map that cannot be opened, and a bare name.
 */
#include "Feature/Library/Debug/DebugUILevelLibrary.h"

#include "../../Level/LevelTestSupport.h"
#include "Components/ComboBoxString.h"
#include "Engine/World.h"
#include "Feature/Library/Debug/DebugUILevelSettings.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Fills the settings' groups for one test and empties them again afterwards.
class DebugUILevelLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default object is shared by the whole process, so a change left behind would reach
        // later tests. The arrays are therefore copied before they are overwritten.
        UDebugUILevelSettings* Settings = GetMutableDefault<UDebugUILevelSettings>();
        Saved[0] = Settings->EnemyRooms;
        Saved[1] = Settings->BossRooms;
        Saved[2] = Settings->TestFeatureRooms;
        Settings->EnemyRooms = {{TEXT("Second"), FString(LevelTestMaps::Second) + TEXT(".LevelTest_Second")},
                                {TEXT("Empty"), FString()}};
        Settings->BossRooms = {{TEXT("Gone"), TEXT("/Game/Maps/Deleted/Boss.Boss")}};
        Settings->TestFeatureRooms = {{TEXT("Flat"), TEXT("Flat")}};
    }
    void TearDown() override
    {
        UDebugUILevelSettings* Settings = GetMutableDefault<UDebugUILevelSettings>();
        Settings->EnemyRooms = Saved[0];
        Settings->BossRooms = Saved[1];
        Settings->TestFeatureRooms = Saved[2];
    }

    // Slots 0, 1 and 2 hold the enemy, boss and test feature rooms. SetUp and TearDown must agree
    // on that order.
    TArray<DebugUILevel> Saved[3];
};
} // namespace

TEST_F(DebugUILevelLibraryTest, MapNameIsTheLastSegmentWithoutTheObjectSuffix)
{
    struct FCase
    {
        EDebugUILevelGroup Group;
        int32 Index;
        const TCHAR* Expected;
    };
    // "/Game/Maps/Deleted/Boss.Boss" loses everything up to the last slash and then the part from
    // the dot, which leaves "Boss"; "Flat" has neither and stays whole. Indices 2 and -1 lie just
    // outside their groups and give an empty name.
    const FCase Cases[] = {
        {EDebugUILevelGroup::EnemyRoom, 0, TEXT("LevelTest_Second")},
        {EDebugUILevelGroup::EnemyRoom, 1, TEXT("")},
        {EDebugUILevelGroup::EnemyRoom, 2, TEXT("")},
        {EDebugUILevelGroup::BossRoom, 0, TEXT("Boss")},
        {EDebugUILevelGroup::BossRoom, -1, TEXT("")},
        {EDebugUILevelGroup::TestFeatureRoom, 0, TEXT("Flat")},
        // An unknown group reads the enemy rooms.
        {static_cast<EDebugUILevelGroup>(7), 0, TEXT("LevelTest_Second")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UDebugUILevelLibrary::GetLevelMapName(Case.Group, Case.Index), Case.Expected)
            << static_cast<int>(Case.Group) << " " << Case.Index;
    }
}

TEST_F(DebugUILevelLibraryTest, OpenLevelOpensTheMapWithoutItsSuffixAndRefusesUnusableEntries)
{
    FLevelTestGame Game;
    ASSERT_TRUE(Game.Start());
    // The refusals cover a path without a map, an empty path and an index past the end. They come
    // before the successful call, while the starting world is still current.
    EXPECT_FALSE(UDebugUILevelLibrary::OpenLevel(Game.World(), EDebugUILevelGroup::BossRoom, 0));
    EXPECT_FALSE(UDebugUILevelLibrary::OpenLevel(Game.World(), EDebugUILevelGroup::EnemyRoom, 1));
    EXPECT_FALSE(UDebugUILevelLibrary::OpenLevel(Game.World(), EDebugUILevelGroup::EnemyRoom, 5));
    ASSERT_TRUE(UDebugUILevelLibrary::OpenLevel(Game.World(), EDebugUILevelGroup::EnemyRoom, 0));
    // The change of level is carried out by ticking, so the name is read from the world that is
    // current afterwards.
    Game.TickFrames(2);
    EXPECT_EQ(Game.World()->GetMapName(), TEXT("LevelTest_Second"));
}

TEST_F(DebugUILevelLibraryTest, FillLevelComboBoxReplacesTheOptionsWithTheGroupsLabelsAndSelectsTheFirst)
{
    GetMutableDefault<UDebugUILevelSettings>()->BossRooms.Add({TEXT("Second boss"), TEXT("/Game/Maps/B2")});
    struct FCase
    {
        EDebugUILevelGroup Group;
        TArray<FString> Expected;
    };
    const FCase Cases[] = {
        {EDebugUILevelGroup::EnemyRoom, {TEXT("Second"), TEXT("Empty")}},
        {EDebugUILevelGroup::BossRoom, {TEXT("Gone"), TEXT("Second boss")}},
        {EDebugUILevelGroup::TestFeatureRoom, {TEXT("Flat")}},
    };
    UComboBoxString* Box = NewObject<UComboBoxString>();
    // The same box serves all the cases, so this option, and later each previous group's labels,
    // must be gone after the next fill.
    Box->AddOption(TEXT("Left over"));
    for (const FCase& Case : Cases)
    {
        Box->SetSelectedIndex(0);
        UDebugUILevelLibrary::FillLevelComboBox(Box, Case.Group);
        ASSERT_EQ(Box->GetOptionCount(), Case.Expected.Num()) << static_cast<int>(Case.Group);
        for (int32 Index = 0; Index < Case.Expected.Num(); ++Index)
        {
            EXPECT_EQ(Box->GetOptionAtIndex(Index), Case.Expected[Index]);
        }
        EXPECT_EQ(Box->GetSelectedIndex(), 0);
        EXPECT_EQ(Box->GetSelectedOption(), Case.Expected[0]);
    }

    // An empty group leaves the box empty with nothing selected; no box is no fault.
    GetMutableDefault<UDebugUILevelSettings>()->TestFeatureRooms.Empty();
    UDebugUILevelLibrary::FillLevelComboBox(Box, EDebugUILevelGroup::TestFeatureRoom);
    EXPECT_EQ(Box->GetOptionCount(), 0);
    EXPECT_EQ(Box->GetSelectedIndex(), INDEX_NONE);
    UDebugUILevelLibrary::FillLevelComboBox(nullptr, EDebugUILevelGroup::EnemyRoom);
}
