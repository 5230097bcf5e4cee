#include "Feature/GameCore/ConfigGame.h"

#include "Feature/GameCore/ChaptersDataAsset.h"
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
        Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(ChaptersPath));
    }
    void TearDown() override
    {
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
    EXPECT_EQ(UConfigGame::Get(), GetDefault<UConfigGame>());
    EXPECT_EQ(UConfigGame::StaticClass()->GetPathName(), FString(TEXT("/Script/Production.ConfigGame")));
}

TEST(ConfigGame, GameConfigurationOverridesTheDefaults)
{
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
    GConfig->UnloadConfig(GGameIni);

    EXPECT_FLOAT_EQ(Config->LoadingGateFailsafeTime, 30.0f);
    const TArray<FName> ExpectedSlots = {FName(TEXT("Slot1")), FName(TEXT("Slot2"))};
    EXPECT_EQ(Config->SaveSlotNames, ExpectedSlots);
    EXPECT_EQ(Config->StartChapterName, FName(TEXT("Chapter1")));
    EXPECT_TRUE(Config->bEnableCheats);
    EXPECT_FLOAT_EQ(Config->TokenRangeSetting.DefaultTokenRange, 650.0f);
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
    ASSERT_EQ(Result.Num(), 3);
    EXPECT_EQ(Result[0].ChapterName, FName(TEXT("Prologue")));
    EXPECT_EQ(Result[2].ChapterName, FName(TEXT("Chapter1")));
    EXPECT_EQ(Config->GetLevelPropertiesInChapter(FName(TEXT("Prologue"))).Num(), 2);
    EXPECT_TRUE(Config->GetLevelPropertiesInChapter(FName(TEXT("Unknown"))).IsEmpty());
}

TEST_F(ConfigGameChapters, LevelLookupsFindTheLevelOfTheChapter)
{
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
    const FCase Cases[] = {
        {TEXT("Prologue"), TEXT("Forest")}, // the level belongs to another chapter
        {TEXT("Empty"), TEXT("Intro")},     // a chapter without levels
        {TEXT("Unknown"), TEXT("Intro")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Chapter);
        int32 Index = 42;
        EXPECT_FALSE(Config->GetLevelIndexInChapterByName(FName(Case.Chapter), FName(Case.Level), Index));
        EXPECT_EQ(Index, 42);
        const LevelProperty Level =
            Config->GetLevelPropertyInChapterByName(FName(Case.Chapter), FName(Case.Level));
        EXPECT_TRUE(Level.LevelName.IsNone());
        EXPECT_TRUE(Level.bLock);
        EXPECT_TRUE(Level.bIsShowInLevelSelect);
    }
}

TEST_F(ConfigGameChapters, GetChaptersLoadsEveryLevelMap)
{
    const FSoftObjectPath LevelPath(TEXT("/Game/Maps/TestLevel.TestLevel"));
    int32 NumLoads = 0;
    FAssetRegistry::Get().RegisterFactory(LevelPath,
                                          [&NumLoads](const FSoftObjectPath&) -> UObject*
                                          {
                                              ++NumLoads;
                                              return nullptr;
                                          });
    Chapters->Chapters[0].Levels[0].Level = TSoftObjectPtr<UWorld>(LevelPath);

    Config->GetChapters();
    EXPECT_GE(NumLoads, 1);
    FAssetRegistry::Get().Unregister(LevelPath);
}
