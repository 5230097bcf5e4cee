// The player's answers that depend on its passives, with the skill manager of a running game: the
// ignite-skill passive "Passive_PSV_B_2_2" (CheatVigor, value 0.5) hardens the defence and lowers
// the incoming damage during an ignite skill; the burning-buff passive "Passive_PSV_A_6_1"
// (CheatEmber) saves the player once.
#include "../GameCore/GameCoreTestSupport.h"
#include "../Skill/SkillTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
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
// The soft path is only a key: SetUp registers the in-memory table under it and TearDown
// unregisters it. The same constant goes into the config, so the config's soft pointer resolves to
// the table built here.
constexpr const TCHAR* SkillTagTablePath =
    TEXT("/Game/Data/DT_PlayerPassivesTestSkillTags.DT_PlayerPassivesTestSkillTags");

// Every test gets a freshly started game with a player at 10 of 100 hit points and no passive
// equipped. A test opts in through one of the two equip helpers, which lets it read the plain
// answer first.
class PlayerPassivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace SkillTestTags;
        // Table, config and passive value are all in place before the game starts, so nothing that
        // reads them during the start can see the older settings. Both objects also exist before
        // the first ASSERT, so TearDown can mark them as garbage even when SetUp stops early.
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(SkillTagData::StaticStruct());
        SkillTagData Row;
        Row.SkillTag = Vigor.GetTag();
        Table->AddRow(FName(TEXT("Passive_PSV_B_2_2")), Row);
        Row.SkillTag = Ember.GetTag();
        Table->AddRow(FName(TEXT("Passive_PSV_A_6_1")), Row);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(SkillTagTablePath), Table);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // The config is the class default object, shared by the whole process. Its previous table
        // is kept here because the change would otherwise leak into later tests.
        PreviousSkillTags = Config->SkillTagData;
        Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(SkillTagTablePath));
        Value = NewObject<USkillConfigFloat>();
        Value->Value = 0.5f;
        Catalogue.Catalogue->PassiveSkills[0]->PassiveSkillLevelInfos[0].Config = Value;

        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->SetMaxHitPoint(100.0f);
        // Low hit points make small numbers decisive: a hit of 20 is lethal, a hit of 9 leaves 1.
        Player->SetHitPoint(10.0f);
    }
    void TearDown() override
    {
        // The game stops first, so it no longer runs when the config is switched back and the
        // table leaves the registry.
        Game.Stop();
        GetMutableDefault<UConfigGame>()->SkillTagData = PreviousSkillTags;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(SkillTagTablePath));
        for (UObject* Object : {static_cast<UObject*>(Table), static_cast<UObject*>(Value)})
        {
            Object->MarkAsGarbage();
        }
    }
    // Owning comes before equipping, and both must succeed. The skill is added under the same tag
    // that the table row carries.
    void EquipIgnitePassive()
    {
        using namespace SkillTestTags;
        ASSERT_TRUE(Skills->AddOwnedSkill(Vigor.GetTag(), 0, false));
        ASSERT_TRUE(Skills->EquipPassiveSkill(Vigor.GetTag()));
    }
    void EquipRescueCharm()
    {
        ASSERT_TRUE(Skills->EquipTemporaryCharmPassiveSkill(SkillTestTags::Ember.GetTag()));
    }

    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    UDataTable* Table = nullptr;
    USkillConfigFloat* Value = nullptr;
    TSoftObjectPtr<UDataTable> PreviousSkillTags;
    USkillManagerSubsystem* Skills = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(PlayerPassivesTest, IgniteSkillPassiveHardensTheDefenceOneStep)
{
    // Each pair is the flag set on the player and the flag it should answer. Invulnerable is the
    // top of the ladder and stays where it is instead of stepping past the end.
    const std::pair<ECharacterDefendFlag, ECharacterDefendFlag> Cases[] = {
        {ECharacterDefendFlag::None, ECharacterDefendFlag::SuperArmor},
        {ECharacterDefendFlag::SuperArmor, ECharacterDefendFlag::SuperArmor2},
        {ECharacterDefendFlag::SuperArmor2, ECharacterDefendFlag::Invulnerable},
        {ECharacterDefendFlag::Invulnerable, ECharacterDefendFlag::Invulnerable},
    };
    const FGameplayTagContainer NoTags;
    Player->CurrentStateType = EFSMPlayerStateType::IgniteSkill;
    // The reading without the passive is taken in the ignite state, so the rise in the loop below
    // can only come from equipping it.
    Player->SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor, 0.0f, 0.0f, NoTags);
    EXPECT_EQ(Player->GetDefendState(NoTags), ECharacterDefendFlag::SuperArmor) << "without the passive";
    EquipIgnitePassive();
    for (const auto& [Base, Raised] : Cases)
    {
        Player->SetTemporaryDefendFlag(Base, 0.0f, 0.0f, NoTags);
        EXPECT_EQ(Player->GetDefendState(NoTags), Raised) << static_cast<int32>(Base);
    }
    // The last case left Invulnerable set, and that flag reads the same with or without the
    // passive. The None that follows is the telling one: it would read SuperArmor if the passive
    // still acted in Idle.
    Player->CurrentStateType = EFSMPlayerStateType::Idle;
    EXPECT_EQ(Player->GetDefendState(NoTags), ECharacterDefendFlag::Invulnerable);
    Player->SetTemporaryDefendFlag(ECharacterDefendFlag::None, 0.0f, 0.0f, NoTags);
    EXPECT_EQ(Player->GetDefendState(NoTags), ECharacterDefendFlag::None) << "outside the ignite skill";
}

TEST_F(PlayerPassivesTest, IgniteSkillPassiveLowersTheIncomingDamage)
{
    EquipIgnitePassive();
    DamageProperty Damage;
    Damage.AttackDamage = 10.0f;
    EXPECT_FLOAT_EQ(Player->CalculateIncomingDamage(Damage), 10.0f) << "outside the ignite skill";
    Player->CurrentStateType = EFSMPlayerStateType::IgniteSkill;
    EXPECT_FLOAT_EQ(Player->CalculateIncomingDamage(Damage), 15.0f) << "floor((2 - 0.5) x 10)";
    // The state is still IgniteSkill and the passive is still equipped, yet the attack of 10 comes
    // back unscaled: raw damage skips the 1.5 factor.
    Damage.bIsRawHitPointDamage = true;
    EXPECT_FLOAT_EQ(Player->CalculateIncomingDamage(Damage), 10.0f);
}

TEST_F(PlayerPassivesTest, BurningBuffSavesOnceAndIsLeftToTheHitPointHook)
{
    EquipRescueCharm();
    Player->IgniteGauge.SetMaxValue(100.0f);
    Player->SetIgniteValue(50.0f, EIgniteEvent::System);
    Player->bIsBurningBuffActive = true;
    Player->bPreventFatalArmed = true;
    DamageProperty Damage;
    Damage.AttackDamage = 20.0f;
    // Asking must not use up the rescue: the two questions here come before the real hit, which
    // still finds the buff ready and leaves the player at 1.
    EXPECT_TRUE(Player->CheckPreventFatalDamage(20.0f));
    EXPECT_FALSE(Player->PredictLethalDamage(Damage)) << "the buff will save the player";
    DamageResult Result;
    Player->ReceiveDamage(FHitResult(), Damage, Result);
    EXPECT_FALSE(Result.bIsIntercepted) << "no revive charge is spent on a hit the buff takes";
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f) << "the hit-point hook rescued";
    // Hit points go back to 10 so that the direct calls below have a clear border between 9 and
    // 20.
    Player->SetHitPoint(10.0f);

    EXPECT_FALSE(Player->TryRescueLethalHit(9.0f)) << "not lethal";
    EXPECT_TRUE(Player->TryRescueLethalHit(20.0f));
    EXPECT_TRUE(Player->bPreventFatalUsed);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f);
    // The gauge was set to 50 above and ends just over zero. The comparison is tight enough that
    // an exact zero would fail.
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 0.0001f);
}

TEST_F(PlayerPassivesTest, PassiveFloatByTagNeedsTheOwnedSkill)
{
    using namespace SkillTestTags;
    // A value no passive here holds, so a failed lookup that wrote to the output would show. Both
    // an unowned tag and an empty tag must leave it alone; after equipping, the 0.5 from SetUp
    // replaces it.
    float Read = -1.0f;
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloatByTag(Vigor.GetTag(), Read)) << "not owned";
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloatByTag(FGameplayTag(), Read));
    EXPECT_FLOAT_EQ(Read, -1.0f) << "the caller's default stays";
    EquipIgnitePassive();
    EXPECT_TRUE(Skills->GetPassiveSkillConfigFloatByTag(Vigor.GetTag(), Read));
    EXPECT_FLOAT_EQ(Read, 0.5f);
}
