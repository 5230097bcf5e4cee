#include "Feature/GameCore/CharacterDataAsset.h"

#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr const TCHAR* PlayerTablePath =
    TEXT("/Game/Data/DT_CharacterDataTestPlayer.DT_CharacterDataTestPlayer");
constexpr const TCHAR* IronGuardTablePath =
    TEXT("/Game/Data/DT_CharacterDataTestIronGuard.DT_CharacterDataTestIronGuard");
const FName RowName(TEXT("Hero"));

// An asset whose player table holds one authored player row and whose iron-guard table holds a
// plain character row of the same name; both tables are registered and load on demand.
class CharacterDataAssetRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Asset = NewObject<UCharacterDataAsset>();
        Asset->PlayerData = MakeTable<PlayerDataTable>(PlayerTablePath, R"json([
            {"Name": "Hero", "BaseHitPoint": 250, "QiDrainCheckRadius": 700,
             "WalkMovementProperties": {"JumpZVelocity": 1800}}])json");
        Asset->IronGuardData = MakeTable<CharacterDataTable>(IronGuardTablePath, R"json([
            {"Name": "Hero", "BaseHitPoint": 40}])json");
    }
    void TearDown() override
    {
        for (const TCHAR* Path : {PlayerTablePath, IronGuardTablePath})
        {
            FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
        }
        for (UObject* Object : Created)
        {
            Object->MarkAsGarbage();
        }
        Asset->MarkAsGarbage();
        CollectGarbage();
    }

    template <class TRow> TSoftObjectPtr<UDataTable> MakeTable(const TCHAR* Path, const char* Json)
    {
        UDataTable* Table = NewObject<UDataTable>();
        Table->SetRowStruct(TRow::StaticStruct());
        EXPECT_TRUE(Table->CreateTableFromJSONString(FString(Json)).IsEmpty());
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(Path), Table);
        Created.push_back(Table);
        return TSoftObjectPtr<UDataTable>(FSoftObjectPath(Path));
    }

    UCharacterDataAsset* Asset = nullptr;
    std::vector<UObject*> Created;
};
} // namespace

TEST_F(CharacterDataAssetRows, PlayerTableServesCharacterRowLookups)
{
    const CharacterDataTable* Base =
        Asset->GetDataRow<CharacterDataTable>(EDataTableConfigType::Player, RowName, TEXT("Test"));
    ASSERT_NE(Base, nullptr);
    EXPECT_EQ(Base->BaseHitPoint, 250);

    const PlayerDataTable* Player =
        Asset->GetDataRow<PlayerDataTable>(EDataTableConfigType::Player, RowName, TEXT("Test"));
    ASSERT_EQ(static_cast<const CharacterDataTable*>(Player), Base);
    EXPECT_FLOAT_EQ(Player->QiDrainCheckRadius, 700.f);
    EXPECT_FLOAT_EQ(Player->WalkMovementProperties.JumpZVelocity, 1800.f);
    // Fields the row leaves out keep the record defaults.
    EXPECT_EQ(Player->BaseStatusAttackDamage, 10);
    EXPECT_FLOAT_EQ(Player->WalkMovementProperties.JumpAdditionalForce, 1500.f);
    EXPECT_FLOAT_EQ(Player->SprintMovementProperties.JumpZVelocity, 2000.f);
    EXPECT_FLOAT_EQ(Player->LeanSystemData.LeanInterpSpeed, 2.f);
    EXPECT_FLOAT_EQ(Player->WallRunMeshOffset, -30.f);
    EXPECT_TRUE(Player->bEnableLookAtFaceFeature);
    EXPECT_EQ(Player->IgniteSkillSetting.IgniteSkillStacksMaxValue, 1);
}

TEST_F(CharacterDataAssetRows, LookupsThatYieldNoRow)
{
    struct Case
    {
        const char* Name;
        EDataTableConfigType Type;
        const TCHAR* Row;
    };
    const Case Cases[] = {
        {"camera selects no table", EDataTableConfigType::Camera, TEXT("Hero")},
        {"status-effect resistance selects no table", EDataTableConfigType::StatusEffectResistance,
         TEXT("Hero")},
        {"enemy base selects no table", EDataTableConfigType::CharacterAIBase, TEXT("Hero")},
        {"mobile actors use the interactable table type", EDataTableConfigType::MobileActorDataTable,
         TEXT("Hero")},
        {"none", EDataTableConfigType::None, TEXT("Hero")},
        {"an unset table is not borrowed from a set one", EDataTableConfigType::QuickShot, TEXT("Hero")},
        {"missing row", EDataTableConfigType::Player, TEXT("Villain")},
        {"type outside the enumeration", static_cast<EDataTableConfigType>(200), TEXT("Hero")},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(Asset->GetDataRow<CharacterDataTable>(Each.Type, FName(Each.Row), TEXT("Test")), nullptr)
            << Each.Name;
    }
    const CharacterDataTable* IronGuard =
        Asset->GetDataRow<CharacterDataTable>(EDataTableConfigType::IronGuard, RowName, TEXT("Test"));
    ASSERT_NE(IronGuard, nullptr);
    EXPECT_EQ(IronGuard->BaseHitPoint, 40);
}

TEST_F(CharacterDataAssetRows, RowTypeMustMatchOrDerive)
{
    // A plain character table does not serve player rows; an unrelated row type is refused too.
    EXPECT_EQ(Asset->GetDataRow<PlayerDataTable>(EDataTableConfigType::IronGuard, RowName, TEXT("Test")),
              nullptr);
    EXPECT_EQ(
        Asset->GetDataRow<AttackableActorDataTable>(EDataTableConfigType::Player, RowName, TEXT("Test")),
        nullptr);
}

TEST(CharacterDataRows, MobileRowsInheritTheAttackableDefaults)
{
    const MobileActorDataTable Mobile;
    EXPECT_EQ(Mobile.BaseHitPoint, 100);
    EXPECT_FALSE(Mobile.bIsIgnoreInteractDegree);
    EXPECT_FLOAT_EQ(Mobile.Speed, 1000.f);
    EXPECT_FLOAT_EQ(Mobile.SoftLockDistance, 1200.f);
    const PlayerLevelDataTable Level;
    EXPECT_EQ(Level.ExpInNeed, 1000);
    EXPECT_EQ(Level.SkillPointGain, 1);
    EXPECT_FLOAT_EQ(UCharacterDataAsset::StaticClass()
                        ->GetDefaultObject<UCharacterDataAsset>()
                        ->QiDrainWindowAfterDeadTime,
                    1.5f);
}
