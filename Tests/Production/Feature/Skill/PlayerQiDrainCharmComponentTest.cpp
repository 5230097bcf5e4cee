// The qi-drain charms on a fixed frame step: the timed buffs end by world time, a second drain
// restarts them, the armed light attack lasts until the state after a landed one, the ignition
// charm ignites the burning blade, and a reset ends everything.
#include "../Player/Resource/PlayerResourceTestSupport.h"

#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/CharmTimedMultiplierSkillConfig.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

namespace
{
class QiDrainCharmTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        Charms = Player->QiDrainCharmComponent;
        ASSERT_NE(Charms, nullptr);
    }
    // The multiplier is a whole factor and the duration is in seconds. The component reports the
    // part above 1 as the bonus, so 1.5 shows up as 0.5.
    UCharmTimedMultiplierSkillConfig* Timed(float Multiplier, float Duration)
    {
        UCharmTimedMultiplierSkillConfig* Config = NewObject<UCharmTimedMultiplierSkillConfig>();
        Config->Multiplier = Multiplier;
        Config->Duration = Duration;
        return Config;
    }
    // The tags travel in the damage property, not in the result, so the component has to read them
    // from the event's second argument. The hit result is left empty.
    void LandAttack(EDamageResolve Resolve, const FGameplayTag& Tag)
    {
        DamageProperty Damage;
        Damage.HitTags.AddTag(Tag);
        DamageResult Result;
        Result.Resolve = Resolve;
        Player->OnAttackHit.Broadcast(FHitResult(), Damage, Result);
    }

    UPlayerQiDrainCharmComponent* Charms = nullptr;
    const FGameplayTagContainer Sword{TAG_Player_Move_LATK};
    const FGameplayTagContainer Shot{TAG_Player_Move_QuickShot};
};
} // namespace

TEST_F(QiDrainCharmTest, TimedBuffsEndByWorldTimeAndASecondDrainRestartsThem)
{
    EquipWithConfig(TEXT("Charm_046_QiDrainAttackBuff"), Timed(1.5f, 5.0f));
    EquipWithConfig(TEXT("Charm_044_QiDrainQiBulletBuff"), Timed(1.5f, 5.0f));
    Charms->OnQiDrainPerformed();
    // The attack buff gives 0.5 whatever the tags are, and the bullet buff adds another 0.5 for
    // the quick shot tag. The bonuses are summed, not multiplied.
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(Shot), 1.0f) << "both buffs on a quick shot";
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(FGameplayTagContainer()), 0.5f);

    // The fixed step is 1/60 s, so 294 frames are 4.9 s, just inside the 5 s duration.
    TickFrames(294); // 4.9 s
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(FGameplayTagContainer()), 0.5f);
    Charms->OnQiDrainPerformed();
    TickFrames(12); // 5.1 s after the first drain, 0.2 s after the second
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(FGameplayTagContainer()), 0.5f)
        << "the second drain restarted the buff";
    // 12 + 294 = 306 frames since the restart, 5.1 s, so both buffs have run out.
    TickFrames(294); // 5.1 s after the second drain
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(Shot), 0.0f);

    // The end time alone decides, even while the timer still runs.
    Charms->OnQiDrainPerformed();
    Charms->AttackBuffEndTime = Game.World()->GetTimeSeconds() - 0.1;
    // Shows that the timer has not cleaned up yet; otherwise the zero below could come from the
    // timer and not from the end time.
    EXPECT_TRUE(Game.World()->GetTimerManager().TimerExists(Charms->AttackBuffTimer));
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(FGameplayTagContainer()), 0.0f);
}

TEST_F(QiDrainCharmTest, TheArmedLightAttackEndsAtTheStateAfterALandedOne)
{
    Equip(TEXT("Charm_045_QiDrainLightAttack"), 1.3f);
    Charms->OnQiDrainPerformed();
    // 1.3 - 1 is not exact in floating point, hence the tolerance.
    EXPECT_NEAR(Charms->GetDamageMultiplierBonus(Sword), 0.3f, 1e-5f);

    struct FCase
    {
        EDamageResolve Resolve;
        FGameplayTag Tag;
        bool bLands;
    };
    // All rows run on the same armed charm with no reset between them, so the one that lands has
    // to come last. The first two fail by outcome and the third by its tag. A deflected attack
    // counts as landed here.
    const FCase Cases[] = {
        {EDamageResolve::Miss, TAG_Player_Move_LATK, false},
        {EDamageResolve::DodgePerfect, TAG_Player_Move_LATK, false},
        {EDamageResolve::Hit, TAG_Player_Move_QuickShot, false},
        {EDamageResolve::Deflected, TAG_Player_Move_LATK, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.Resolve));
        LandAttack(Case.Resolve, Case.Tag);
        EXPECT_EQ(Charms->bLightAttackCharmLanded, Case.bLands);
        EXPECT_TRUE(Charms->bLightAttackCharmArmed) << "the bonus holds for every hit of the attack";
    }
    // Landing alone does not end the bonus; the next state change after it does.
    Player->SetCurrentStateType(EFSMPlayerStateType::Idle);
    EXPECT_FALSE(Charms->bLightAttackCharmArmed);
    EXPECT_NEAR(Charms->GetDamageMultiplierBonus(Sword), 0.0f, 1e-6f);
}

TEST_F(QiDrainCharmTest, TheIgnitionAndChargeCharmsIgniteAndAddStacksAndAResetEndsTheBuffs)
{
    Player->BurningBuffDrainPerSecond = 10.0f;
    // This gauge belongs to the player and feeds the burning blade. It is not the skill
    // component's IgniteSkillGauge, which fills up to stacks.
    Player->IgniteGauge.SetMaxValue(100.0f);
    Equip(TEXT("Charm_047_QiDrainIgnition"), 3.0f);
    EquipInteger(TEXT("Charm_048_QiDrainIgniteCharge"), 2);
    EquipWithConfig(TEXT("Charm_046_QiDrainAttackBuff"), Timed(1.5f, 5.0f));
    // The maximum is raised before the drain. With one stack held, the charm's 2 would make 3, and
    // the count stops at 2.
    Player->IgniteSkillComponent->StacksCount.MaxValue = 2;
    Player->IgniteSkillComponent->StacksCount.SetValue(1);

    Charms->OnQiDrainPerformed();
    EXPECT_TRUE(Player->IsBurningBuffActive()) << "the drain ignited the blade";
    EXPECT_EQ(Player->GetIgniteStacksCount(), 2) << "2 added, held to the maximum";

    // The drain above started a 5 s attack buff and no frame has passed since, so the bonus would
    // still be 0.5 without the reset.
    Charms->ResetCharmBuffs();
    EXPECT_FLOAT_EQ(Charms->GetDamageMultiplierBonus(Shot), 0.0f);
    EXPECT_FALSE(Game.World()->GetTimerManager().TimerExists(Charms->AttackBuffTimer));
}
