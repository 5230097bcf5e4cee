/*
 * Tests how a status-effect component chooses its profiles from a shared table and a character's
 * own list. SetUp builds two data tables and a data asset in memory, registers them under fixed
 * paths and points the game configuration at them; TearDown undoes this. The fixture tests then
 * pass a list of items to a component, directly or through a spawned enemy's row, and look up the
 * result by type tag. Item order decides which profile a type gets, and table order decides which
 * row serves a repeated profile tag.
 */
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Defining the tags here registers them, and with them their parents, so the tests can later ask
// for StatusEffect.Burn and the others by name. The set holds two burn profiles that compete for
// one type, one profile with no table row, one tag a level too deep and one under another root.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Burn_Weak, "StatusEffect.Burn.TestWeak");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Burn_Strong, "StatusEffect.Burn.TestStrong");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Poison_Slow, "StatusEffect.Poison.TestSlow");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Freeze_Unlisted, "StatusEffect.Freeze.TestUnlisted");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Burn_TooDeep, "StatusEffect.Burn.TestWeak.TooDeep");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Outside, "TestOutside.Burn.Weak");

namespace
{
// An enemy that the test configures from its own minion row.
class AStatusEffectTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AStatusEffectTestEnemy, ACharacterAIBase)
};

// SetUp registers in-memory objects under these paths and the soft pointers find them by the same
// text, so both sides must use these constants.
const TCHAR* const DataAssetPath = TEXT("/Game/Data/DA_StatusEffectProfilesTest.DA_StatusEffectProfilesTest");
const TCHAR* const ProfileTablePath =
    TEXT("/Game/Data/DT_StatusEffectProfilesTest.DT_StatusEffectProfilesTest");
const TCHAR* const MinionTablePath = TEXT("/Game/Data/DT_StatusEffectMinionsTest.DT_StatusEffectMinionsTest");

StatusEffectProfileData Profile(const FGameplayTag& Tag, float ActiveDuration)
{
    StatusEffectProfileData Row;
    Row.ProfileTag = Tag;
    Row.ActiveDuration = ActiveDuration;
    return Row;
}

// Keeps the order of the list, which matters because the first usable item of a type wins.
TArray<StatusEffectCharacterDataItem> Items(std::initializer_list<FGameplayTag> Tags)
{
    TArray<StatusEffectCharacterDataItem> Result;
    for (const FGameplayTag& Tag : Tags)
    {
        StatusEffectCharacterDataItem Item;
        Item.ProfileTag = Tag;
        Result.Add(Item);
    }
    return Result;
}

// A game whose character data names a profile table with, in order: a two-level row (not a
// profile), weak burn (2 s), weak burn again (9 s), strong burn (5 s), slow poison (7 s); and a
// minion table whose "Burner" row lists strong burn then weak burn.
class StatusEffectProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        ProfileTable = NewObject<UDataTable>();
        ProfileTable->SetRowStruct(StatusEffectProfileData::StaticStruct());
        // A two-level tag names a type, so this row must never be taken as the Burn profile. It
        // still counts among the copied rows.
        ProfileTable->AddRow(FName(TEXT("TypeOnly")), Profile(TAG_StatusEffect_Burn_Type(), 1.0f));
        ProfileTable->AddRow(FName(TEXT("Weak")), Profile(TAG_Test_Burn_Weak, 2.0f));
        // The same tag with another duration, so a lookup that took the later row would show 9
        // instead of 2.
        ProfileTable->AddRow(FName(TEXT("WeakAgain")), Profile(TAG_Test_Burn_Weak, 9.0f));
        ProfileTable->AddRow(FName(TEXT("Strong")), Profile(TAG_Test_Burn_Strong, 5.0f));
        ProfileTable->AddRow(FName(TEXT("Slow")), Profile(TAG_Test_Poison_Slow, 7.0f));
        MinionTable = NewObject<UDataTable>();
        MinionTable->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
        CharacterAIMinionDataTable Burner;
        // Strong comes first here but after weak in the table, so an enemy with this row shows
        // whether list order or table order decides.
        Burner.StatusEffectCharacterData.Items = Items({TAG_Test_Burn_Strong, TAG_Test_Burn_Weak});
        MinionTable->AddRow(FName(TEXT("Burner")), Burner);
        DataAsset = NewObject<UCharacterDataAsset>();
        // The asset holds only paths; they resolve to the tables through the registrations below.
        DataAsset->StatusEffectProfileDataTable =
            TSoftObjectPtr<UDataTable>(FSoftObjectPath(ProfileTablePath));
        DataAsset->AIMinionData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(MinionTablePath));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ProfileTablePath), ProfileTable);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(MinionTablePath), MinionTable);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
        // The default object is shared by the whole process, so the old asset pointer is kept and
        // put back after the test.
        Config = GetMutableDefault<UConfigGame>();
        SavedDataAsset = Config->CharacterDataAsset;
        Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
    }
    void TearDown() override
    {
        // The configuration is restored before the assets are unregistered, so it is not left
        // naming a path that no longer resolves.
        Config->CharacterDataAsset = SavedDataAsset;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(MinionTablePath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ProfileTablePath));
        DataAsset->MarkAsGarbage();
        MinionTable->MarkAsGarbage();
        ProfileTable->MarkAsGarbage();
    }

    static FGameplayTag TAG_StatusEffect_Burn_Type()
    {
        return FGameplayTag::RequestGameplayTag(FName(TEXT("StatusEffect.Burn")));
    }

    UStatusEffectComponent* NewComponent() { return NewObject<UStatusEffectComponent>(); }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* ProfileTable = nullptr;
    UDataTable* MinionTable = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AStatusEffectTestEnemy, "/Script/ProductionTests") {}

TEST(StatusEffectTags, TypeAndProfileTagsAreTheSecondAndThirdLevelUnderStatusEffect)
{
    struct Case
    {
        const char* Tag;
        bool bType;
        bool bProfile;
        const char* Type; // "None" for the empty tag
    };
    const Case Cases[] = {
        {"", false, false, "None"},
        {"StatusEffect", false, false, "None"},
        {"StatusEffect.Burn", true, false, "StatusEffect"},
        {"StatusEffect.Burn.TestWeak", false, true, "StatusEffect.Burn"},
        {"StatusEffect.Burn.TestWeak.TooDeep", false, false, "StatusEffect.Burn.TestWeak"},
        {"TestOutside.Burn.Weak", false, false, "TestOutside.Burn"},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Tag);
        const FGameplayTag Tag = *C.Tag ? FGameplayTag::RequestGameplayTag(FName(C.Tag)) : FGameplayTag();
        EXPECT_EQ(UStatusEffectComponent::IsValidStatusEffectTypeTag(Tag), C.bType);
        EXPECT_EQ(UStatusEffectComponent::IsValidStatusEffectProfileTag(Tag), C.bProfile);
        // The helper only drops the last level and does not check the result: the tag that is too
        // deep still yields StatusEffect.Burn.TestWeak, and the foreign one yields
        // TestOutside.Burn. A caller that needs a real type has to validate what it gets.
        EXPECT_EQ(UStatusEffectComponent::GetStatusEffectTypeTagFromProfileTag(Tag).ToString(),
                  FString(C.Type));
    }
}

TEST_F(StatusEffectProfilesTest, FirstItemOfATypeTakesTheFirstRowWithItsProfile)
{
    UStatusEffectComponent* Component = NewComponent();
    // The first two items break the depth and root rules and are passed over, so weak burn is the
    // first usable item for Burn and strong burn comes too late. The freeze item is well formed
    // but has no row.
    Component->InitializeStatusEffectProfiles(
        Items({TAG_Test_Burn_TooDeep, TAG_Test_Outside, TAG_Test_Burn_Weak, TAG_Test_Burn_Strong,
               TAG_Test_Poison_Slow, TAG_Test_Freeze_Unlisted}));

    // The component copies the whole table, including the two-level row and the duplicate; the
    // choice of profiles does not shrink that copy.
    EXPECT_EQ(Component->GetProfileRows().Num(), 5);
    const StatusEffectProfileData* Burn = Component->FindStatusEffectProfile(TAG_StatusEffect_Burn_Type());
    ASSERT_NE(Burn, nullptr);
    EXPECT_EQ(Burn->ProfileTag, TAG_Test_Burn_Weak.GetTag());
    EXPECT_EQ(Burn->ActiveDuration, 2.0f); // the first weak row, not the later one
    const StatusEffectProfileData* Poison = Component->FindStatusEffectProfile(
        UStatusEffectComponent::GetStatusEffectTypeTagFromProfileTag(TAG_Test_Poison_Slow));
    ASSERT_NE(Poison, nullptr);
    EXPECT_EQ(Poison->ActiveDuration, 7.0f);
    // A profile missing from the table gives its type nothing.
    EXPECT_EQ(Component->FindStatusEffectProfile(
                  UStatusEffectComponent::GetStatusEffectTypeTagFromProfileTag(TAG_Test_Freeze_Unlisted)),
              nullptr);
    // A profile tag is not a type.
    EXPECT_EQ(Component->FindStatusEffectProfile(TAG_Test_Burn_Weak), nullptr);
    Component->MarkAsGarbage();
}

TEST_F(StatusEffectProfilesTest, WithoutCharacterDataNothingIsCopied)
{
    // A null soft pointer stands for a game with no character data; TearDown puts the saved one
    // back.
    Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>();
    UStatusEffectComponent* Component = NewComponent();
    Component->InitializeStatusEffectProfiles(Items({TAG_Test_Burn_Weak}));
    EXPECT_EQ(Component->GetProfileRows().Num(), 0);
    EXPECT_EQ(Component->FindStatusEffectProfile(TAG_StatusEffect_Burn_Type()), nullptr);
    Component->MarkAsGarbage();
}

TEST_F(StatusEffectProfilesTest, CharacterConfigurationSetsUpProfilesFromItsRow)
{
    FActorSpawnParameters Parameters;
    // Construction is deferred because the enemy reads its row while the spawn finishes; setting
    // the config type and ID after that would be too late.
    Parameters.bDeferConstruction = true;
    auto* Enemy = Game.World()->SpawnActor<AStatusEffectTestEnemy>(Parameters);
    ASSERT_NE(Enemy, nullptr);
    Enemy->ConfigType = EDataTableConfigType::AIMinion;
    Enemy->CharacterConfigID = FName(TEXT("Burner"));
    Enemy->FinishSpawning(FTransform::Identity);

    const StatusEffectProfileData* Burn =
        Enemy->StatusEffectComponent->FindStatusEffectProfile(TAG_StatusEffect_Burn_Type());
    ASSERT_NE(Burn, nullptr);
    EXPECT_EQ(Burn->ProfileTag, TAG_Test_Burn_Strong.GetTag());
    EXPECT_EQ(Burn->ActiveDuration, 5.0f);
    Enemy->Destroy();
}

TEST_F(StatusEffectProfilesTest, SettingUpAgainKeepsOnlyTheNewProfiles)
{
    UStatusEffectComponent* Component = NewComponent();
    Component->InitializeStatusEffectProfiles(Items({TAG_Test_Burn_Strong}));
    Component->InitializeStatusEffectProfiles(Items({TAG_Test_Poison_Slow}));
    EXPECT_EQ(Component->GetProfileRows().Num(), 5) << "the table is copied once, not appended again";
    EXPECT_EQ(Component->FindStatusEffectProfile(TAG_StatusEffect_Burn_Type()), nullptr)
        << "a pooled character set up from another row forgets its old profiles";
    // Poison must be found here, or the null Burn above could also come from a second call that
    // merely cleared everything.
    EXPECT_TRUE(Component->HasProfileTagForType(
        UStatusEffectComponent::GetStatusEffectTypeTagFromProfileTag(TAG_Test_Poison_Slow)));
    Component->MarkAsGarbage();
}
