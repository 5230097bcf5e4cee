/*
 * Checks the game's configuration object: its defaults, overrides read from ini text, and its
 * lookups for chapters, levels, items, skills and starting progression. Plain tests work on a
 * fresh object, while two fixtures register an asset or table under a soft path and point the
 * configuration at it, so lookups resolve through the asset registry. A lookup that finds nothing
 * is expected to give null, false, an empty list or a default record. Registered paths are global
 * state, so they are removed again after use.
 */
#include "Feature/GameCore/ConfigGame.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/DAStartCharacterProgression.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* ChaptersPath = TEXT("/Game/Data/DA_TestChapters.DA_TestChapters");

LevelProperty MakeLevel(const TCHAR* Name)
{
    LevelProperty Level;
    Level.LevelName = FName(Name);
    Level.LevelID = FName(Name);
    return Level;
}

// Levels keep the order of the list, which gives them their index: in {Intro, Gate}, Gate is 1. An
// empty list gives a chapter without levels.
LevelInChapter MakeChapter(const TCHAR* Name, std::initializer_list<const TCHAR*> Levels)
{
    LevelInChapter Chapter;
    Chapter.ChapterName = FName(Name);
    for (const TCHAR* Level : Levels)
    {
        Chapter.Levels.Add(MakeLevel(Level));
    }
    return Chapter;
}

// A configuration whose chapter list is a registered asset: Prologue (Intro, Gate), Empty (no
// levels), Chapter1 (Forest).
class ConfigGameChapters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Chapters = NewObject<UChaptersDataAsset>();
        Chapters->Chapters.Add(MakeChapter(TEXT("Prologue"), {TEXT("Intro"), TEXT("Gate")}));
        Chapters->Chapters.Add(MakeChapter(TEXT("Empty"), {}));
        Chapters->Chapters.Add(MakeChapter(TEXT("Chapter1"), {TEXT("Forest")}));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ChaptersPath), Chapters);
        Config = NewObject<UConfigGame>();
        // The reference is built from the path and not from the object, so Config has to resolve
        // it through the registry entry made above.
        Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(ChaptersPath));
    }
    void TearDown() override
    {
        // The path is unregistered first, so the registry does not lead to an object already
        // marked as garbage.
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ChaptersPath));
        Chapters->MarkAsGarbage();
        Config->MarkAsGarbage();
    }

    UChaptersDataAsset* Chapters = nullptr;
    UConfigGame* Config = nullptr;
};
} // namespace

TEST(ConfigGame, DefaultsAreTheProjectTuning)
{
    const UConfigGame* Config = NewObject<UConfigGame>();
    EXPECT_EQ(Config->GameVersionLabel, FString(TEXT("Quillfort")));
    EXPECT_EQ(Config->StartChapterName, FName(TEXT("Prologue")));
    EXPECT_EQ(Config->OlderVersionToDelete, FString(TEXT("0.8.0.0")));
    EXPECT_TRUE(Config->bForceDeleteOlderVersion);
    EXPECT_TRUE(Config->InstanceSkipCutscene);
    EXPECT_FALSE(Config->bEnableCheats);
    EXPECT_EQ(Config->BenchmarkWorkScale, 25);
    EXPECT_FLOAT_EQ(Config->BenchmarkCPUMultiplier, 0.1f);
    EXPECT_FLOAT_EQ(Config->LoadingGateFailsafeTime, 120.0f);
    EXPECT_FLOAT_EQ(Config->SelectedLoadoutSaveDelay, 10.0f);
    EXPECT_FLOAT_EQ(Config->GetTokenInPositionWeight(), 0.65f);
    EXPECT_FLOAT_EQ(Config->GetCrowdPositioningSetting().UnsettleRadius, 280.0f);
    EXPECT_TRUE(Config->GetCrowdPositioningSetting().bDrawDebug);
    EXPECT_FLOAT_EQ(Config->GetTokenRangeSetting().DefaultTokenRange, 500.0f);
    EXPECT_FLOAT_EQ(Config->DynamicDifficultySetting.MinTokenCooldown, 0.25f);
    EXPECT_EQ(Config->GetDialogueDefaultMouseRelativeLocation(), FVector2D(0.5, 0.5));
    ASSERT_EQ(Config->GetCameraSensitivityConfigMouse().HorizontalMultipliers.Num(), 10);
    EXPECT_FLOAT_EQ(Config->GetAimCameraSensitivityConfigController().VerticalMultipliers[9], 3.0f);
    EXPECT_EQ(Config->LowGraphicSettingPreset, GraphicSettingPreset());
    EXPECT_EQ(GraphicSettingPreset().AntiAliasingMethod, 4);
    EXPECT_EQ(Config->GetMaxHitPointPerUpgrade(), 50);
}

TEST(ConfigGame, GetAnswersTheClassDefaultObject)
{
    // Get must return the class default object, not a separate instance. The class path checked
    // next is also the section name that the ini text of the following test has to use.
    EXPECT_EQ(UConfigGame::Get(), GetDefault<UConfigGame>());
    EXPECT_EQ(UConfigGame::StaticClass()->GetPathName(), FString(TEXT("/Script/Production.ConfigGame")));
}

TEST(ConfigGame, GameConfigurationOverridesTheDefaults)
{
    // The class default object is made (and reads the configuration) on first use: make it before
    // the override, so that the override stays with this test's object.
    ASSERT_NE(UConfigGame::Get(), nullptr);
    // The section header is the class path and each line names a property. Lines with a plus sign
    // add to an array, so both slots remain, in this order. Values in brackets fill a struct by
    // field name and may leave fields out.
    GConfig->LoadConfigFromString(GGameIni,
                                  TEXT("[/Script/Production.ConfigGame]\n"
                                       "LoadingGateFailsafeTime=30\n"
                                       "+SaveSlotNames=Slot1\n"
                                       "+SaveSlotNames=Slot2\n"
                                       "StartChapterName=Chapter1\n"
                                       "bEnableCheats=True\n"
                                       "TokenRangeSetting=(DefaultTokenRange=650.0)\n"
                                       "LowGraphicSettingPreset=(TextureQuality=Epic,MotionScale=4)\n"));
    UConfigGame* Config = NewObject<UConfigGame>();
    Config->LoadConfig();
    // LoadConfig has already copied the values into this object. Unloading before the checks keeps
    // the override from reaching objects that load their configuration later.
    GConfig->UnloadConfig(GGameIni);

    EXPECT_FLOAT_EQ(Config->LoadingGateFailsafeTime, 30.0f);
    const TArray<FName> ExpectedSlots = {FName(TEXT("Slot1")), FName(TEXT("Slot2"))};
    EXPECT_EQ(Config->SaveSlotNames, ExpectedSlots);
    EXPECT_EQ(Config->StartChapterName, FName(TEXT("Chapter1")));
    EXPECT_TRUE(Config->bEnableCheats);
    EXPECT_FLOAT_EQ(Config->TokenRangeSetting.DefaultTokenRange, 650.0f);
    // The bracketed value names DefaultTokenRange alone, so the release delay must still be 1.0. A
    // struct replaced as a whole by zeros would fail here.
    EXPECT_FLOAT_EQ(Config->TokenRangeSetting.TokenRangeReleaseDelay, 1.0f);
    EXPECT_EQ(Config->LowGraphicSettingPreset.TextureQuality, EGraphicQuality::Epic);
    EXPECT_EQ(Config->LowGraphicSettingPreset.MotionScale, 4);
    EXPECT_EQ(Config->LowGraphicSettingPreset.ViewDistance, EGraphicQuality::Medium);
    // Fields the file does not name keep their defaults.
    EXPECT_FLOAT_EQ(Config->MinimumLoadingTime, 1.0f);
    Config->MarkAsGarbage();
}

TEST(ConfigGame, KnockdownResistanceCooldownByRank)
{
    UConfigGame* Config = NewObject<UConfigGame>();
    EXPECT_FLOAT_EQ(Config->GetKnockdownResistanceCooldown(EEnemyRank::Boss), 8.0f);
    EXPECT_FLOAT_EQ(Config->GetKnockdownResistanceCooldown(EEnemyRank::Captain), 5.0f);
    // With the Elite entry gone from the map, the getter has to fall back to 4.0 instead of
    // failing on a missing key.
    Config->KnockdownResistanceCooldowns.Remove(EEnemyRank::Elite);
    EXPECT_FLOAT_EQ(Config->GetKnockdownResistanceCooldown(EEnemyRank::Elite), 4.0f);
    Config->MarkAsGarbage();
}

TEST(ConfigGame, HitIgnoresKnockdownResistanceThroughListedTagsAndTheirChildren)
{
    UConfigGame* Config = NewObject<UConfigGame>();
    FGameplayTagContainer HitTags;
    HitTags.AddTag(TAG_Item_MaxQiFragment);
    EXPECT_FALSE(Config->DoesHitIgnoreKnockdownResistance(HitTags));

    // Matching goes up the tag hierarchy: the hit carries a child of the listed TAG_Item, so it
    // counts as listed.
    Config->KnockdownResistanceIgnoreHitTags.AddTag(TAG_Item);
    EXPECT_TRUE(Config->DoesHitIgnoreKnockdownResistance(HitTags));

    FGameplayTagContainer OtherHit;
    OtherHit.AddTag(TAG_StatusEffect_Burn);
    EXPECT_FALSE(Config->DoesHitIgnoreKnockdownResistance(OtherHit));
    // A listed child does not make its parent match.
    Config->KnockdownResistanceIgnoreHitTags.Reset();
    Config->KnockdownResistanceIgnoreHitTags.AddTag(TAG_Item_MaxQiFragment);
    FGameplayTagContainer ParentHit;
    ParentHit.AddTag(TAG_Item);
    EXPECT_FALSE(Config->DoesHitIgnoreKnockdownResistance(ParentHit));
    Config->MarkAsGarbage();
}

TEST(ConfigGame, ObjectGettersAnswerNullForUnsetOrUnloadableReferences)
{
    UConfigGame* Config = NewObject<UConfigGame>();
    EXPECT_EQ(Config->GetCharacterDataAsset(), nullptr);
    EXPECT_EQ(Config->GetMediaPlayerCutSceneMovie(), nullptr);
    EXPECT_EQ(Config->GetStatusEffectStateMachineClass(), nullptr);
    EXPECT_TRUE(Config->GetChapters().IsEmpty());
    Config->MarkAsGarbage();
}

TEST_F(ConfigGameChapters, ChaptersComeInAssetOrder)
{
    const TArray<LevelInChapter> Result = Config->GetChapters();
    // The chapter without levels counts too, so Chapter1 sits at index 2. The size is asserted
    // because the next lines index into the array.
    ASSERT_EQ(Result.Num(), 3);
    EXPECT_EQ(Result[0].ChapterName, FName(TEXT("Prologue")));
    EXPECT_EQ(Result[2].ChapterName, FName(TEXT("Chapter1")));
    EXPECT_EQ(Config->GetLevelPropertiesInChapter(FName(TEXT("Prologue"))).Num(), 2);
    EXPECT_TRUE(Config->GetLevelPropertiesInChapter(FName(TEXT("Unknown"))).IsEmpty());
}

TEST_F(ConfigGameChapters, LevelLookupsFindTheLevelOfTheChapter)
{
    // Starting from -1, which is no valid index, shows that the lookup wrote the 1 itself: Gate is
    // Prologue's second level, counted from zero.
    int32 Index = -1;
    EXPECT_TRUE(Config->GetLevelIndexInChapterByName(FName(TEXT("Prologue")), FName(TEXT("Gate")), Index));
    EXPECT_EQ(Index, 1);
    const LevelProperty Level =
        Config->GetLevelPropertyInChapterByName(FName(TEXT("Chapter1")), FName(TEXT("Forest")));
    EXPECT_EQ(Level.LevelID, FName(TEXT("Forest")));
}

TEST_F(ConfigGameChapters, MissingChaptersAndLevelsFailTheLookups)
{
    struct FCase
    {
        const TCHAR* Chapter;
        const TCHAR* Level;
    };
    // Chapter and level must fit together: Forest exists, but in Chapter1, so asking for it in
    // Prologue has to fail.
    const FCase Cases[] = {
        {TEXT("Prologue"), TEXT("Forest")}, // the level belongs to another chapter
        {TEXT("Empty"), TEXT("Intro")},     // a chapter without levels
        {TEXT("Unknown"), TEXT("Intro")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Chapter);
        // No level here has index 42. Finding it unchanged shows that a failed lookup leaves the
        // caller's variable alone, so callers must go by the return value.
        int32 Index = 42;
        EXPECT_FALSE(Config->GetLevelIndexInChapterByName(FName(Case.Chapter), FName(Case.Level), Index));
        EXPECT_EQ(Index, 42);
        const LevelProperty Level =
            Config->GetLevelPropertyInChapterByName(FName(Case.Chapter), FName(Case.Level));
        // This lookup returns a record by value and has no separate failure result, so a miss
        // gives a default-built one. The None name is the sign of it; the two flags are mere
        // defaults and say nothing about a real level.
        EXPECT_TRUE(Level.LevelName.IsNone());
        EXPECT_TRUE(Level.bLock);
        EXPECT_TRUE(Level.bIsShowInLevelSelect);
    }
}

TEST_F(ConfigGameChapters, GetChaptersLoadsEveryLevelMap)
{
    const FSoftObjectPath LevelPath(TEXT("/Game/Maps/TestLevel.TestLevel"));
    int32 NumLoads = 0;
    // The factory takes the place of the map: it counts requests for this path and returns null,
    // so the load attempt can be seen without a real world.
    FAssetRegistry::Get().RegisterFactory(LevelPath,
                                          [&NumLoads](const FSoftObjectPath&) -> UObject*
                                          {
                                              ++NumLoads;
                                              return nullptr;
                                          });
    // The registry entry refers to this same chapter asset, so a change made here is seen by
    // Config.
    Chapters->Chapters[0].Levels[0].Level = TSoftObjectPtr<UWorld>(LevelPath);

    Config->GetChapters();
    // At least one load, not exactly one: the factory gives null, so resolving the path again may
    // ask it again.
    EXPECT_GE(NumLoads, 1);
    // The factory holds a reference to the local NumLoads, so it has to go before the test
    // returns. TearDown does not remove this path.
    FAssetRegistry::Get().Unregister(LevelPath);
}

namespace
{
constexpr const TCHAR* TablePath = TEXT("/Game/Data/DT_ConfigTestRows.DT_ConfigTestRows");
constexpr const TCHAR* StartSkillsPath = TEXT("/Game/Data/DA_ConfigTestStart.DA_ConfigTestStart");

// A configuration whose table reference names one registered table of the row structure.
class ConfigGameRows : public ::testing::Test
{
protected:
    // The table is registered empty and the test adds rows afterwards; lookups see them because
    // the registry entry refers to this same object. The path is fixed, so a test can have one
    // such table. The test must also set the matching reference on Config, since item and skill
    // tables use different properties.
    template <class TRow> UDataTable* MakeTable()
    {
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(TRow::StaticStruct());
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TablePath), Table);
        return Table;
    }
    void TearDown() override
    {
        FAssetRegistry::Get().Unregister(FSoftObjectPath(TablePath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(StartSkillsPath));
        Config->MarkAsGarbage();
    }

    UConfigGame* Config = NewObject<UConfigGame>();
    UDataTable* Table = nullptr;
};

ItemData MakeItem(const TCHAR* Tag, const TCHAR* Name)
{
    ItemData Item;
    Item.ItemTag = FGameplayTag::RequestGameplayTag(FName(Tag));
    Item.ItemName = FText::FromString(Name);
    return Item;
}
} // namespace

TEST_F(ConfigGameRows, ItemLookupTakesTheFirstRowInTableOrderOrTheDefaultRecord)
{
    UDataTable* Items = MakeTable<ItemData>();
    // First and Second carry the same tag, so the name in the answer shows which row won. Table
    // order decides, here the order of the AddRow calls.
    Items->AddRow(FName(TEXT("Untagged")), MakeItem(TEXT(""), TEXT("Untagged")));
    Items->AddRow(FName(TEXT("First")), MakeItem(TEXT("Item.CharmSlot"), TEXT("First")));
    Items->AddRow(FName(TEXT("Second")), MakeItem(TEXT("Item.CharmSlot"), TEXT("Second")));
    Config->ItemDataTable = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));

    EXPECT_EQ(Config->GetItemDataTable(FGameplayTag::RequestGameplayTag(FName(TEXT("Item.CharmSlot"))))
                  .ItemName.ToString(),
              FString(TEXT("First")));
    // Two kinds of miss, an empty tag and a tag that no row carries, must both give the default
    // record.
    for (const FGameplayTag& Missing :
         {FGameplayTag(), FGameplayTag::RequestGameplayTag(FName(TEXT("Item.MaxQiUpgrade")))})
    {
        SCOPED_TRACE(Missing.ToString().ToStdString());
        const ItemData Default = Config->GetItemDataTable(Missing);
        EXPECT_TRUE(Default.ItemName.IsEmpty());
        EXPECT_TRUE(Default.ItemImage.IsNull());
        EXPECT_FALSE(Default.bOverrideDescriptionJustification);
        EXPECT_EQ(Default.DescriptionJustification, ETextJustify::Left);
        EXPECT_EQ(Default.ImageSize, FVector2D(250.0, 250.0));
    }
    // Clearing the path leaves the getter without a table, and it must still answer with default
    // values instead of failing.
    Config->ItemDataTable.ResetPath();
    EXPECT_EQ(
        Config->GetItemDataTable(FGameplayTag::RequestGameplayTag(FName(TEXT("Item.CharmSlot")))).ImageSize,
        FVector2D(250.0, 250.0));
}

TEST_F(ConfigGameRows, SkillTagLookupByRowNameOrAnEmptyTag)
{
    UDataTable* Skills = MakeTable<SkillTagData>();
    SkillTagData Row;
    Row.SkillTag = FGameplayTag::RequestGameplayTag(FName(TEXT("Item.AttackUpgrade")));
    Skills->AddRow(FName(TEXT("Charm_Test")), Row);
    Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));

    EXPECT_EQ(Config->GetSkillTagData(FName(TEXT("Charm_Test"))).SkillTag, Row.SkillTag);
    // A missing row and, below, a missing table end the same way, in a record whose tag is
    // invalid. Checking the tag is how a caller notices either.
    EXPECT_FALSE(Config->GetSkillTagData(FName(TEXT("Charm_Missing"))).SkillTag.IsValid());
    Config->SkillTagData.ResetPath();
    EXPECT_FALSE(Config->GetSkillTagData(FName(TEXT("Charm_Test"))).SkillTag.IsValid());
}

TEST_F(ConfigGameRows, FreshProgressionTakesTheStartSkillsWhenThereAreAny)
{
    const CharacterProgressionData Plain = Config->MakeNewCharacterProgression();
    EXPECT_TRUE(Plain.SkillCharacterData.OwnedSkills.IsEmpty());
    EXPECT_EQ(Plain.SelectedIgniteSkillSlot, -1);

    UDAStartCharacterProgression* Start = NewObject<UDAStartCharacterProgression>();
    Start->SkillCharacterData.EquippedInstantSkills.Add(
        FGameplayTag::RequestGameplayTag(FName(TEXT("Item.CharmSlot"))));
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(StartSkillsPath), Start);
    Config->StartSkillDataAsset =
        TSoftObjectPtr<UDAStartCharacterProgression>(FSoftObjectPath(StartSkillsPath));

    // The same Config is asked again after its start reference is set, so the answer has to be
    // worked out anew and not kept from the first call.
    const CharacterProgressionData Fresh = Config->MakeNewCharacterProgression();
    EXPECT_EQ(Fresh.SkillCharacterData.EquippedInstantSkills,
              Start->SkillCharacterData.EquippedInstantSkills);
    // The start asset supplies skill data, while the selected slot is still the -1 that the plain
    // record had.
    EXPECT_EQ(Fresh.SelectedIgniteSkillSlot, -1);
    EXPECT_FALSE(Fresh.bUseTemporaryProgression);
}

TEST(ConfigGameInputContexts, OptionsIgnoreHeldKeysUntilReleasedByDefault)
{
    const UConfigGame* Config = NewObject<UConfigGame>();
    // The loop goes over pointers, so the checks read the configuration's own fields and not
    // copies. Ignoring held keys until release keeps a key that was down before the switch from
    // acting at once in the new context.
    for (const InputContextOptionData* Data :
         {&Config->DefaultInputContextOptionData, &Config->CutsceneInputContextOptionData,
          &Config->LoadCutsceneSubLevelInputContextOptionData})
    {
        EXPECT_TRUE(Data->InputOptions.bIgnoreAllPressedKeysUntilRelease);
        EXPECT_FALSE(Data->InputOptions.bForceImmediately);
        EXPECT_FALSE(Data->InputOptions.bNotifyUserSettings);
    }
}
