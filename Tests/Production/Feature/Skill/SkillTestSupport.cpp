/*
 * Puts in-memory objects into the asset registry under fixed test paths and points the
 * configuration's default objects at those paths, so that looking up the configured asset finds
 * the test's object. Default objects are shared by the whole process, so each scope class copies
 * the old values in its constructor and writes them back in its destructor. Scopes of the same
 * class that overlap must therefore end in the reverse order of their creation.
 */
#include "SkillTestSupport.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

namespace SkillTestTags
{
UE_DEFINE_GAMEPLAY_TAG(Dash, "Player.Skill.Instant.CheatDash");
UE_DEFINE_GAMEPLAY_TAG(Blaze, "Player.Skill.IgniteSkill.CheatBlaze");
UE_DEFINE_GAMEPLAY_TAG(Vigor, "Player.Skill.Passive.CheatVigor");
UE_DEFINE_GAMEPLAY_TAG(Ember, "Player.Skill.Passive.CheatEmber");
UE_DEFINE_GAMEPLAY_TAG(Frost, "Player.Skill.Passive.CheatFrost");
UE_DEFINE_GAMEPLAY_TAG(Unknown, "Player.Skill.Passive.CheatUnknown");
} // namespace SkillTestTags

namespace
{
constexpr const TCHAR* CatalogueTestPath = TEXT("/Game/Data/DA_TestSkills.DA_TestSkills");

// The member pointer picks the level array to fill, so one helper serves the three skill info
// classes. SetNum makes default level entries: Levels = 3 gives the valid indices 0 to 2.
template <class TInfo, class TLevel>
TInfo* MakeSkill(FGameplayTag Tag, int32 Levels, TArray<TLevel> TInfo::*LevelList)
{
    TInfo* Info = NewObject<TInfo>();
    Info->SkillTag = Tag;
    (Info->*LevelList).SetNum(Levels);
    return Info;
}
} // namespace

FScopedSkillCatalogue::FScopedSkillCatalogue()
{
    using namespace SkillTestTags;
    Catalogue = NewObject<UPlayerSkillData>();
    Catalogue->InstantSkills.Add(MakeSkill(Dash.GetTag(), 3, &UInstantSkillInfo::InstantSkillLevelInfos));
    Catalogue->IgniteSkills.Add(MakeSkill(Blaze.GetTag(), 1, &UIgniteSkillInfo::IgniteSkillLevelInfos));
    Catalogue->PassiveSkills.Add(MakeSkill(Vigor.GetTag(), 1, &UPassiveSkillInfo::PassiveSkillLevelInfos));
    for (const FGameplayTag& Charm : {Ember.GetTag(), Frost.GetTag()})
    {
        UPassiveSkillInfo* Info = MakeSkill(Charm, 1, &UPassiveSkillInfo::PassiveSkillLevelInfos);
        // Only the charms set their type; CheatVigor keeps the class default.
        Info->PassiveSkillType = EPassiveSkillType::Charm;
        Catalogue->CharmPassiveSkills.Add(Info);
    }
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(CatalogueTestPath), Catalogue);
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // Must be read before the next line overwrites it, or the destructor would restore the test
    // path.
    Previous = Config->PlayerSkillData;
    Config->PlayerSkillData = TSoftObjectPtr<UDataAsset>(FSoftObjectPath(CatalogueTestPath));
}

FScopedSkillCatalogue::~FScopedSkillCatalogue()
{
    // The old pointer goes back first, so the configuration no longer names the test path when
    // that path leaves the registry.
    GetMutableDefault<UConfigGame>()->PlayerSkillData = Previous;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(CatalogueTestPath));
}

namespace
{
constexpr const TCHAR* StageRunConfigTestPath = TEXT("/Game/Data/DA_TestStageRunConfig.DA_TestStageRunConfig");
} // namespace

FScopedStageRunSlots::FScopedStageRunSlots()
{
    // The arrays are copied, not referenced, so a test can edit the settings in place without
    // touching the saved values.
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    InitialInstantSlots = Settings->InitialInstantSlots;
    MaxExtraInstantSlots = Settings->MaxExtraInstantSlots;
    InstantSlotUnlockOrder = Settings->InstantSlotUnlockOrder;
    InitialIgniteSlots = Settings->InitialIgniteSlots;
    MaxExtraIgniteSlots = Settings->MaxExtraIgniteSlots;
    IgniteSlotUnlockOrder = Settings->IgniteSlotUnlockOrder;
    RunConfig = Settings->RunConfig;
}

FScopedStageRunSlots::~FScopedStageRunSlots()
{
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    Settings->InitialInstantSlots = InitialInstantSlots;
    Settings->MaxExtraInstantSlots = MaxExtraInstantSlots;
    Settings->InstantSlotUnlockOrder = InstantSlotUnlockOrder;
    Settings->InitialIgniteSlots = InitialIgniteSlots;
    Settings->MaxExtraIgniteSlots = MaxExtraIgniteSlots;
    Settings->IgniteSlotUnlockOrder = IgniteSlotUnlockOrder;
    Settings->RunConfig = RunConfig;
    // Without a call to WithConfig() this scope has registered nothing, so there is nothing to
    // take out.
    if (bRegistered)
    {
        FAssetRegistry::Get().Unregister(FSoftObjectPath(StageRunConfigTestPath));
    }
}

// Each call registers a new object with default values and returns that same object for the test
// to fill in. After a second call the path stands for the newer object, so a pointer from the
// first call no longer affects the configured run.
UStageRunConfig* FScopedStageRunSlots::WithConfig()
{
    UStageRunConfig* Config = NewObject<UStageRunConfig>();
    if (bRegistered)
    {
        FAssetRegistry::Get().Unregister(FSoftObjectPath(StageRunConfigTestPath));
    }
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(StageRunConfigTestPath), Config);
    bRegistered = true;
    GetMutableDefault<UStageRunSettings>()->RunConfig =
        TSoftObjectPtr<UStageRunConfig>(FSoftObjectPath(StageRunConfigTestPath));
    return Config;
}
