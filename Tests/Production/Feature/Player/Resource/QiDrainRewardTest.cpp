// What a landed qi drain pays the player: the drained enemy's reward (heal with the heal and
// pure-hit-point charms, qi with the qi passive) and the buffs of the qi-drain charms.
#include "PlayerResourceTestSupport.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/CharmTimedMultiplierSkillConfig.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Feature/Skill/SkillConfigBase.h"
#include "Templates/Function.h"
#include "UObject/GeneratedClassBuilder.h"

namespace
{
// Lives at file scope because the recording lambda captures nothing and its class outlives a
// single test. SetUp, TearDown and the case loop empty it, so no entry carries over into a later
// comparison.
TArray<FString> GHeals;

// A player whose heal events are written down.
UClass* HealRecordingPlayerClass()
{
    // The static local builds the class on the first call and hands the same one to later tests,
    // so the generated name is registered once.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACharacterPlayerBase::StaticClass(), TEXT("BP_QiDrainRewardPlayer_C"));
        // An entry is the value and the numeric heal type with a space between; %g drops trailing
        // zeros, so a heal of 30.0 with type 1 reads "30 1".
        Builder.Override(TEXT("OnHitPointAdded"), [](ACharacterBase*, float Value, EHealType Type)
                         { GHeals.Add(FString::Printf(TEXT("%g %d"), Value, int32(Type))); });
        return Builder.Finish();
    }();
    return Class;
}

class QiDrainRewardTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        GHeals.Reset();
        Drainer = Cast<ACharacterPlayerBase>(Game.World()->SpawnActor(HealRecordingPlayerClass()));
        ASSERT_NE(Drainer, nullptr);
        // The maximum lies far above the start of 100, so the largest heal in the table, 50,
        // cannot be cut off by it. The qi maximum of 20 does the same for the largest gain, 5.
        Drainer->SetMaxHitPoint(1000.0f);
        Drainer->SetHitPoint(100.0f);
        Drainer->Qi.MaxValue = 20;
        Drainer->Qi.SetValue(0);
        Drainer->QiDrainHealDefault = 20.0f;
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        // The enemy's own heal of 50 differs from the player's default of 20, so the amount healed
        // tells which of the two was used.
        Enemy->QiDrainPoint.Qi = 2;
        Enemy->QiDrainPoint.HP = 50.0f;
    }
    void TearDown() override
    {
        GHeals.Reset();
        PlayerResourceTest::TearDown();
    }

    ACharacterPlayerBase* Drainer = nullptr;
    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

TEST_F(QiDrainRewardTest, TheHealTakesTheCharmsAndThePureCharmGivesNoQi)
{
    struct FCase
    {
        const TCHAR* Name;
        // Runs after the common reset and changes what sets this case apart. Healed is the
        // expected gain in hit points; Qi is the expected total, which equals the gain because qi
        // starts at 0.
        TFunction<void()> Arrange;
        float Healed;
        int32 Qi;
    };
    const FCase Cases[] = {
        {TEXT("the player's default heal and the enemy's qi"), [] {}, 20.0f, 2},
        {TEXT("the enemy's own heal"), [&] { Enemy->QiDrainPoint.bOverrideQiDrainHeal = true; }, 50.0f, 2},
        {TEXT("the heal charm sets the multiplier"), [&] { Equip(TEXT("Charm_042_QiDrainHeal"), 1.5f); },
         30.0f, 2},
        {TEXT("the pure charm heals more and gives no qi"),
         [&] { Equip(TEXT("Charm_043_QiDrainPureHP"), 2.0f); }, 40.0f, 0},
        {TEXT("heal and pure charms add: m = 1.5 + (2 - 1)"),
         [&]
         {
             // The two charms add their bonuses instead of multiplying: 20 * (1.5 + (2 - 1)) = 50,
             // where a product would give 20 * 1.5 * 2 = 60. The pure charm's loss of qi holds for
             // the pair as well.
             Equip(TEXT("Charm_042_QiDrainHeal"), 1.5f);
             Equip(TEXT("Charm_043_QiDrainPureHP"), 2.0f);
         },
         50.0f, 0},
        {TEXT("a pure charm whose level has no value still withholds the qi"),
         [&] { EquipWithConfig(TEXT("Charm_043_QiDrainPureHP"), NewObject<USkillConfigBase>()); }, 20.0f, 0},
        {TEXT("the qi passive adds its integer"), [&] { EquipInteger(TEXT("Passive_PSV_B_3_3"), 3); }, 20.0f,
         5},
        {TEXT("a heal of 0 raises no heal event"), [&] { Drainer->QiDrainHealDefault = 0.0f; }, 0.0f, 2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one player and one enemy, so earlier changes are undone first. If the
        // override flag stayed set after the second case, the third would heal from 50 instead of
        // 20.
        Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.EquippedPassiveSkills.Reset();
        Enemy->QiDrainPoint.bOverrideQiDrainHeal = false;
        Drainer->QiDrainHealDefault = 20.0f;
        Drainer->SetHitPoint(100.0f);
        Drainer->Qi.SetValue(0);
        GHeals.Reset();
        // Must follow the reset: the last case sets the default heal to 0, which the reset would
        // turn back into 20.
        Case.Arrange();

        Enemy->SendQiDrainReward(Drainer);

        EXPECT_FLOAT_EQ(Drainer->GetHitPoint(), 100.0f + Case.Healed);
        EXPECT_EQ(Drainer->GetQiValue(), Case.Qi);
        // Both sides are formatted with %g, so they compare as text. An expected heal of 0 gives
        // an empty list, which also catches an event raised with the value 0.
        const TArray<FString> Expected = Case.Healed > 0.0f
                                             ? TArray<FString>{FString::Printf(TEXT("%g 1"), Case.Healed)}
                                             : TArray<FString>{};
        EXPECT_EQ(GHeals, Expected) << "one heal event of the type QiDrain, only for a heal above 0";
    }
}

TEST_F(QiDrainRewardTest, AMissingDrainerIsLoggedAndPaysNothing)
{
    // There is no state to compare for a null drainer; the call just has to return.
    Enemy->SendQiDrainReward(nullptr);

    // A plain character has no QiDrainHealDefault of the player class, and the enemy's override is
    // off, so its 50 is not paid either. The maximum of 100 leaves room for a wrong heal to show.
    ACharacterBase* NotAPlayer = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(NotAPlayer, nullptr);
    NotAPlayer->SetMaxHitPoint(100.0f);
    NotAPlayer->SetHitPoint(10.0f);
    Enemy->SendQiDrainReward(NotAPlayer);
    EXPECT_FLOAT_EQ(NotAPlayer->GetHitPoint(), 10.0f) << "a character without a default heal heals nothing";
}

TEST_F(QiDrainRewardTest, TheDrainCharmsGrantTheirBuffsAndStacks)
{
    // The component is called directly here, without an enemy or a reward, so the buffs are
    // checked apart from the payment.
    UPlayerQiDrainCharmComponent* Charms = Drainer->QiDrainCharmComponent;
    ASSERT_NE(Charms, nullptr);
    UCharmTimedMultiplierSkillConfig* AttackBuff = NewObject<UCharmTimedMultiplierSkillConfig>();
    // A multiplier counts as a bonus over 1: 1.25 gives 0.25. Bonuses of several buffs add up, so
    // the quick shot gets 0.25 + 0.5 = 0.75 and the light attack 0.25 + 0.2 = 0.45.
    AttackBuff->Multiplier = 1.25f;
    AttackBuff->Duration = 2.0f;
    EquipWithConfig(TEXT("Charm_046_QiDrainAttackBuff"), AttackBuff);
    Equip(TEXT("Charm_044_QiDrainQiBulletBuff"));
    Equip(TEXT("Charm_045_QiDrainLightAttack"), 1.2f);
    EquipInteger(TEXT("Charm_048_QiDrainIgniteCharge"), 2);
    UPlayerIgniteSkillComponent* Ignite = Drainer->IgniteSkillComponent;
    ASSERT_NE(Ignite, nullptr);
    // The limit of 5 lies above the expected 1 + 2 = 3, so the full charge of two stacks can be
    // seen.
    Ignite->StacksCount.MaxValue = 5;
    Ignite->StacksCount.SetValue(1);

    Charms->OnQiDrainPerformed();

    FGameplayTagContainer QuickShot;
    QuickShot.AddTag(TAG_Player_Move_QuickShot);
    FGameplayTagContainer LightAttack;
    LightAttack.AddTag(TAG_Player_Move_LATK);
    // An empty tag container matches no particular move, which leaves the attack buff alone in the
    // result.
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(FGameplayTagContainer()), 0.25f) << "the level's attack buff";
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(QuickShot), 0.75f)
        << "the quick-shot buff takes the class defaults";
    EXPECT_NEAR(Charms->GetDamageMultiplierBonus(LightAttack), 0.45f, 1e-5f) << "the armed light attack adds 0.2";
    EXPECT_EQ(Ignite->StacksCount.Value, 3);

    // These frames have to end between the two durations, 2 s and 5 s, and the next 180 have to
    // pass the longer one. At 60 frames a second that is 2.5 s and then 5.5 s.
    TickFrames(150);
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(QuickShot), 0.5f) << "the 2 s attack buff ran out, 5 s did not";
    TickFrames(180);
    EXPECT_NEAR(Charms->GetDamageMultiplierBonus(QuickShot), 0.0f, 1e-6f);
}
