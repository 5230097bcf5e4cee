// The stomp with the skill manager of a running game: the passive "Passive_PSV_C_1_2" keeps the
// hit-point damage and scales the guard damage by its configured value; equipped without a value
// it scales by 1; not equipped, the stomp deals no hit-point damage. The same fixture checks the
// manager's passive float values.
#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/EnemyAI/Command/CommandGettingStepAttack.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyStepEnemyAttack.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A path for a table that exists in memory alone; SetUp registers it under this name and TearDown
// removes it.
constexpr const TCHAR* SkillTagTablePath = TEXT("/Game/Data/DT_StompTestSkillTags.DT_StompTestSkillTags");

// Runs a real game around one notify. The skill table, the configured value and the catalogue are
// replaced first, then the game starts, and TearDown undoes the shared changes.
class StompNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace SkillTestTags;
        // The stomp's passive is CheatVigor; CheatEmber has a row but no value.
        Table = NewObject<UDataTable>();
        // The row type must be set before rows are added, because the table stores its rows by
        // that structure.
        Table->SetRowStruct(SkillTagData::StaticStruct());
        SkillTagData Row;
        Row.SkillTag = Vigor.GetTag();
        // The table keeps a copy of the row, so the same Row can be refilled for the next entry.
        Table->AddRow(FName(UNotifyStepEnemyAttack::StompPassiveRowName), Row);
        Row.SkillTag = Ember.GetTag();
        Table->AddRow(FName(TEXT("Charm_NoValue")), Row);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(SkillTagTablePath), Table);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // The config is a class default object shared by the whole process, so the old value is
        // kept for TearDown to put back.
        PreviousSkillTags = Config->SkillTagData;
        Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(SkillTagTablePath));
        Value = NewObject<USkillConfigFloat>();
        Value->Value = 2.5f;
        // The first passive of the catalogue is the one tagged Vigor, and index 0 is its lowest
        // level, the one the tests own.
        Catalogue.Catalogue->PassiveSkills[0]->PassiveSkillLevelInfos[0].Config = Value;

        // Comes after the table and config changes, so the running game finds them from its start.
        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Stomp = NewObject<UNotifyStepEnemyAttack>();
        // The values are chosen so that the outcomes differ: cut damage reads 0, kept damage 2 and
        // 30, and the guard ratio 1.5 or 3.75.
        Stomp->DamageCalculation.AttackDamageRatio = 2.0f;
        Stomp->DamageCalculation.AttackDamageOverrideAmount = 30.0f;
        Stomp->DamageCalculation.GuardDamageRatio = 1.5f;
    }
    void TearDown() override
    {
        // The game stops before its table and config are taken away, so nothing still running
        // looks them up.
        Game.Stop();
        GetMutableDefault<UConfigGame>()->SkillTagData = PreviousSkillTags;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(SkillTagTablePath));
        for (UObject* Object :
             {static_cast<UObject*>(Table), static_cast<UObject*>(Value), static_cast<UObject*>(Stomp)})
        {
            // GoogleTest calls TearDown even when an assertion ends SetUp early, and then some of
            // these pointers are still null.
            if (Object)
            {
                Object->MarkAsGarbage();
            }
        }
    }

    // Declared before Game, and members are destroyed in reverse order, so the catalogue outlives
    // the game that uses it.
    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    UDataTable* Table = nullptr;
    USkillConfigFloat* Value = nullptr;
    TSoftObjectPtr<UDataTable> PreviousSkillTags;
    USkillManagerSubsystem* Skills = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UNotifyStepEnemyAttack* Stomp = nullptr;
};
} // namespace

TEST_F(StompNotifyTest, ThePassiveKeepsTheHitPointDamageAndScalesTheGuardDamage)
{
    using namespace SkillTestTags;
    const UCommandGettingStepAttack* Without = Stomp->MakeCommand(*Player);
    EXPECT_FLOAT_EQ(Without->DamageCalculation.AttackDamageRatio, 0.0f) << "not equipped";
    EXPECT_FLOAT_EQ(Without->DamageCalculation.AttackDamageOverrideAmount, 0.0f);
    EXPECT_FLOAT_EQ(Without->DamageCalculation.GuardDamageRatio, 1.5f);

    // Level 0 is owned first; owning and equipping are separate steps, and the stomp asks for the
    // equipped state.
    ASSERT_TRUE(Skills->AddOwnedSkill(Vigor.GetTag(), 0, false));
    ASSERT_TRUE(Skills->EquipPassiveSkill(Vigor.GetTag()));
    const UCommandGettingStepAttack* With = Stomp->MakeCommand(*Player);
    EXPECT_TRUE(With->bHasDamageCalculation);
    EXPECT_FLOAT_EQ(With->DamageCalculation.AttackDamageRatio, 2.0f);
    EXPECT_FLOAT_EQ(With->DamageCalculation.AttackDamageOverrideAmount, 30.0f);
    // The guard ratio of 1.5 times the configured 2.5 gives 3.75, while the hit-point values pass
    // through as set on the notify.
    EXPECT_FLOAT_EQ(With->DamageCalculation.GuardDamageRatio, 1.5f * 2.5f);

    // Removed while the passive stays equipped. The next command already reflects it, so the value
    // is looked up each time a command is made.
    Catalogue.Catalogue->PassiveSkills[0]->PassiveSkillLevelInfos[0].Config = nullptr;
    EXPECT_FLOAT_EQ(Stomp->MakeCommand(*Player)->DamageCalculation.GuardDamageRatio, 1.5f)
        << "an equipped passive without a value scales by 1";
}

TEST_F(StompNotifyTest, PassiveFloatValuesNeedTheRowTheOwnedLevelAndAFloatConfiguration)
{
    using namespace SkillTestTags;
    // A value no configuration here uses, so a write by a failing call would be noticed.
    float Read = -1.0f;
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloat(FName(UNotifyStepEnemyAttack::StompPassiveRowName), Read))
        << "not owned";
    // No table row has this name, so the lookup ends before any skill is considered.
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloat(FName(TEXT("Passive_Missing")), Read));
    ASSERT_TRUE(Skills->AddOwnedSkill(Ember.GetTag(), 0, false));
    // Row and ownership are both present here, which leaves the missing configuration as the
    // reason for the refusal.
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloat(FName(TEXT("Charm_NoValue")), Read))
        << "no configuration";
    EXPECT_FLOAT_EQ(Read, -1.0f) << "the caller's default stays";
    ASSERT_TRUE(Skills->AddOwnedSkill(Vigor.GetTag(), 0, false));
    EXPECT_TRUE(Skills->GetPassiveSkillConfigFloat(FName(UNotifyStepEnemyAttack::StompPassiveRowName), Read))
        << "owned is enough; equipping is asked apart";
    // The same call that failed at the top now succeeds, and the passive was never equipped.
    EXPECT_FLOAT_EQ(Read, 2.5f);
}
