/*
 * Checks how a character data asset picks a table by its type value, finds a row by name and hands
 * it out as the requested row structure. The fixture builds tables from JSON, registers them under
 * soft paths and gives the asset just those paths, so a lookup has to resolve the path to reach
 * its row. The tests cover rows read as a base structure, lookups that must give null, refused row
 * types and the defaults of fields a row leaves out.
 */
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/Enemy/EnemyInteraction.h"
#include "Feature/GameCore/Types/ButtonDataTable.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Feature/HitModel/HitStopConfig.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/Targeting/TargetingDataRows.h"
#include "Feature/Tutorial/TutorialTextDataTable.h"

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
// The tables here all use this row name, so a lookup that went to the wrong table would still find
// a row. The values and row types are what tell the tables apart.
const FName RowName(TEXT("Hero"));

// An asset whose player table holds one authored player row and whose iron-guard table holds a
// plain character row of the same name; both tables are registered and load on demand.
class CharacterDataAssetRows : public ::testing::Test
{
protected:
    // Two table references are filled and the others stay unset, which the QuickShot case of
    // LookupsThatYieldNoRow relies on. The hit points differ, 250 against 40, so a result shows
    // which table it came from.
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
        // Registry entries go first, so that no path still leads to a table about to be collected.
        // The next test registers new tables under the same two paths.
        for (const TCHAR* Path : Registered)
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

    // Builds a table from JSON, registers it under Path and returns a soft reference made from the
    // path alone. Path is kept as a raw pointer until TearDown, so it must live that long, as a
    // literal does.
    template <class TRow> TSoftObjectPtr<UDataTable> MakeTable(const TCHAR* Path, const char* Json)
    {
        UDataTable* Table = NewObject<UDataTable>();
        // The row structure has to be set before the import, since it decides which fields the
        // JSON names map to and which defaults the omitted ones keep.
        Table->SetRowStruct(TRow::StaticStruct());
        // The import returns its list of problems, so an empty list means success. EXPECT is used
        // because the fatal ASSERT macros need a function that returns void.
        EXPECT_TRUE(Table->CreateTableFromJSONString(FString(Json)).IsEmpty());
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(Path), Table);
        Registered.push_back(Path);
        Created.push_back(Table);
        return TSoftObjectPtr<UDataTable>(FSoftObjectPath(Path));
    }

    UCharacterDataAsset* Asset = nullptr;
    std::vector<UObject*> Created;
    std::vector<const TCHAR*> Registered;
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
    // Both lookups must give the same row in memory, not a converted copy. Base is not null, so
    // passing this check also makes Player usable in the lines that follow.
    ASSERT_EQ(static_cast<const CharacterDataTable*>(Player), Base);
    EXPECT_FLOAT_EQ(Player->QiDrainCheckRadius, 700.f);
    EXPECT_FLOAT_EQ(Player->WalkMovementProperties.JumpZVelocity, 1800.f);
    // Fields the row leaves out keep the record defaults.
    EXPECT_EQ(Player->BaseStatusAttackDamage, 10);
    // The row writes only JumpZVelocity inside WalkMovementProperties, so a partly written nested
    // record takes that 1800 and keeps its other fields, here 1500.
    EXPECT_FLOAT_EQ(Player->WalkMovementProperties.JumpAdditionalForce, 1500.f);
    // Sprinting has a JumpZVelocity too, but the row does not mention it, so it stays 2000 and
    // does not pick up walking's 1800.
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
    // Both filled tables hold a Hero row, so a null for Hero comes from the table type or from an
    // unset table, not from the name. Villain turns this round: the table is there and the row is
    // not. The value 200 must give null as well, not fall through to some table.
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
    // A lookup that succeeds, with the iron guard's 40 and not the player's 250, shows that null
    // is not the answer to everything.
    const CharacterDataTable* IronGuard =
        Asset->GetDataRow<CharacterDataTable>(EDataTableConfigType::IronGuard, RowName, TEXT("Test"));
    ASSERT_NE(IronGuard, nullptr);
    EXPECT_EQ(IronGuard->BaseHitPoint, 40);
}

// Derivation works in one direction. A player row can be read as its base, but a plain character
// row lacks the fields PlayerDataTable adds, so handing it out as one would read past the record.
TEST_F(CharacterDataAssetRows, RowTypeMustMatchOrDerive)
{
    // A plain character table does not serve player rows; an unrelated row type is refused too.
    EXPECT_EQ(Asset->GetDataRow<PlayerDataTable>(EDataTableConfigType::IronGuard, RowName, TEXT("Test")),
              nullptr);
    EXPECT_EQ(
        Asset->GetDataRow<AttackableActorDataTable>(EDataTableConfigType::Player, RowName, TEXT("Test")),
        nullptr);
}

// Each row added here writes at most one field. Reading that field back proves that the right
// table answered, and reading fields beside it proves that the omitted ones hold the record's
// defaults.
TEST_F(CharacterDataAssetRows, EachTableTypeServesItsOwnRowsWithTheRecordDefaults)
{
    Asset->QiData = MakeTable<QiDataTable>(TEXT("/Game/Data/DT_CharacterDataTestQi.DT_CharacterDataTestQi"),
                                           R"json([{"Name": "Hero", "MaxQiBarDefault": 7}])json");
    Asset->QuickShotData =
        MakeTable<QuickShotDataTable>(TEXT("/Game/Data/DT_CharacterDataTestShot.DT_CharacterDataTestShot"),
                                      R"json([{"Name": "Hero", "Properties": {"AimLength": 900}}])json");
    // This replaces the reference SetUp made to a plain character table. That table stays
    // registered under its own path until TearDown releases it.
    Asset->IronGuardData =
        MakeTable<IronGuardDataTable>(TEXT("/Game/Data/DT_CharacterDataTestGuard.DT_CharacterDataTestGuard"),
                                      R"json([{"Name": "Hero", "Properties": {"MaxBlockCount": 5}}])json");
    Asset->SoftLockData =
        MakeTable<SoftLockDataTable>(TEXT("/Game/Data/DT_CharacterDataTestSoft.DT_CharacterDataTestSoft"),
                                     R"json([{"Name": "Hero", "bIsBackward": true}])json");
    Asset->LockTargetData =
        MakeTable<LockTargetDataTable>(TEXT("/Game/Data/DT_CharacterDataTestLock.DT_CharacterDataTestLock"),
                                       R"json([{"Name": "Hero", "ZoomOut": 100}])json");
    Asset->ButtonData =
        MakeTable<ButtonDataTable>(TEXT("/Game/Data/DT_CharacterDataTestButton.DT_CharacterDataTestButton"),
                                   R"json([{"Name": "Hero"}])json");
    Asset->TutorialTextData = MakeTable<TutorialTextDataTable>(
        TEXT("/Game/Data/DT_CharacterDataTestTutorial.DT_CharacterDataTestTutorial"),
        R"json([{"Name": "Hero", "TutorialText_En": "Dodge"}])json");
    // The rows are HitStopConfigTableRow while the lookup below asks for HitStopConfig, which
    // works by the same rule as reading player rows as character rows.
    Asset->HitStopConfigDataTable = MakeTable<HitStopConfigTableRow>(
        TEXT("/Game/Data/DT_CharacterDataTestHitStop.DT_CharacterDataTestHitStop"),
        R"json([{"Name": "Hero", "IgnoredDamageResolveFlags": 6}])json");
    Asset->CodexInfoDataTable =
        MakeTable<CodexInfo>(TEXT("/Game/Data/DT_CharacterDataTestCodex.DT_CharacterDataTestCodex"),
                             R"json([{"Name": "Hero", "CodexCategory": "Skill"}])json");
    Asset->EnemyInteractionData = MakeTable<EnemyInteraction>(
        TEXT("/Game/Data/DT_CharacterDataTestInteraction.DT_CharacterDataTestInteraction"),
        R"json([{"Name": "Hero", "BounceDamage": 3}])json");

    const TCHAR* Context = TEXT("Test");
    const QiDataTable* Qi = Asset->GetDataRow<QiDataTable>(EDataTableConfigType::Qi, RowName, Context);
    ASSERT_NE(Qi, nullptr);
    EXPECT_EQ(Qi->MaxQiBarDefault, 7);
    EXPECT_FLOAT_EQ(Qi->CrackedBarRecovery, 3.0f);
    EXPECT_FLOAT_EQ(Qi->CriticalCrackedBarRecovery, 5.0f);
    EXPECT_EQ(Qi->AdditionalQiByKilling, 1);

    const QuickShotDataTable* Shot =
        Asset->GetDataRow<QuickShotDataTable>(EDataTableConfigType::QuickShot, RowName, Context);
    ASSERT_NE(Shot, nullptr);
    EXPECT_FLOAT_EQ(Shot->Properties.AimLength, 900.0f);
    EXPECT_FLOAT_EQ(Shot->Properties.MarkTargetDuration, 0.5f);

    const IronGuardDataTable* Guard =
        Asset->GetDataRow<IronGuardDataTable>(EDataTableConfigType::IronGuard, RowName, Context);
    ASSERT_NE(Guard, nullptr);
    EXPECT_EQ(Guard->Properties.MaxBlockCount, 5);
    EXPECT_FLOAT_EQ(Guard->Properties.ParryWindow, 0.25f);
    EXPECT_FLOAT_EQ(Guard->Properties.ParryForcePushBackKnockDown, 10000.0f);

    const SoftLockDataTable* Soft =
        Asset->GetDataRow<SoftLockDataTable>(EDataTableConfigType::SoftLock, RowName, Context);
    ASSERT_NE(Soft, nullptr);
    EXPECT_TRUE(Soft->bIsBackward);
    EXPECT_FLOAT_EQ(Soft->SoftLockAngle, 60.0f);

    const LockTargetDataTable* Lock =
        Asset->GetDataRow<LockTargetDataTable>(EDataTableConfigType::LockTarget, RowName, Context);
    ASSERT_NE(Lock, nullptr);
    EXPECT_FLOAT_EQ(Lock->ZoomOut, 100.0f);
    EXPECT_FLOAT_EQ(Lock->CameraPitchScaleMax, 0.3f);

    EXPECT_NE(Asset->GetDataRow<ButtonDataTable>(EDataTableConfigType::Button, RowName, Context), nullptr);
    const TutorialTextDataTable* Tutorial =
        Asset->GetDataRow<TutorialTextDataTable>(EDataTableConfigType::TutorialText, RowName, Context);
    ASSERT_NE(Tutorial, nullptr);
    EXPECT_EQ(Tutorial->TutorialText_En, FName(TEXT("Dodge")));

    // The hit-stop table's tagged rows serve lookups of the configuration they extend.
    const HitStopConfig* HitStop =
        Asset->GetDataRow<HitStopConfig>(EDataTableConfigType::HitStopDataTable, RowName, Context);
    ASSERT_NE(HitStop, nullptr);
    EXPECT_EQ(HitStop->IgnoredDamageResolveFlags, 6);
    EXPECT_FLOAT_EQ(HitStop->DefaultCurveConfig.Curve.Duration, 0.2f);

    const CodexInfo* Codex =
        Asset->GetDataRow<CodexInfo>(EDataTableConfigType::CodexInfoDataTable, RowName, Context);
    ASSERT_NE(Codex, nullptr);
    // The JSON gives the category as text, which the import has to turn into the enumeration
    // value.
    EXPECT_EQ(Codex->CodexCategory, ECodexCategory::Skill);

    const EnemyInteraction* Interaction =
        Asset->GetDataRow<EnemyInteraction>(EDataTableConfigType::EnemyInteraction, RowName, Context);
    ASSERT_NE(Interaction, nullptr);
    EXPECT_EQ(Interaction->BounceDamage, 3);
    EXPECT_EQ(Interaction->PoiseDamage, 0);
    EXPECT_FLOAT_EQ(Interaction->StaggerRange, 0.0f);
}

// No import takes part: the records are default-built, so these are the values a table row keeps
// for fields it omits.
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
    // The class default object holds the values a newly made asset starts with.
    EXPECT_FLOAT_EQ(UCharacterDataAsset::StaticClass()
                        ->GetDefaultObject<UCharacterDataAsset>()
                        ->QiDrainWindowAfterDeadTime,
                    1.5f);
}
