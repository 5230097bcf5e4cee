// The player's own hits: the damage build (burning buff, passives, charms, guard break, critical
// quick shot, instant kill, back attacks) and the outcome of a hit.
// The player's base attack damage is 10 and every authored ratio is 1, so the numbers below are
// the build's factors times 10.
#include "PlayerResourceTestSupport.h"

#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "Templates/Function.h"

namespace
{
// Checks what the player's damage build and damage outcome produce for a hit. SetUp prepares one
// player and one enemy with round numbers, a test arranges their state and a DamageCalculation,
// and Build runs OnDamageCalculate and hands back the filled DamageProperty. The later tests skip
// the build: they read the charm multiplier directly or pass a DamageResult to OnDamageResult.
// Player and Enemy are changed in place, so a test that runs several builds has to put back what
// an earlier one altered.
class PlayerDamageBuildTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        // These values keep the factors apart in the results: 10 * 1.5 = 15 shows the burning
        // attack multiplier, and an amplifier of 2 shows the guard multiplier.
        Player->SetBaseStatusAttackDamage(10);
        Player->CindervaneBuffAttackDamageMultiplier = 1.5f;
        Player->CindervaneBuffGuardDamageMultiplier = 2.0f;
        Player->IgniteGauge.SetMaxValue(100.0f);
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        // The instant-kill test adds this 100 to the base damage, so changing it also changes the
        // 110 expected there.
        Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 100.0f;
    }
    void Burn()
    {
        // Fills the gauge to the maximum given in SetUp and writes the buff flag directly instead
        // of calling ActivateBurningBuff, so no other effect of that call enters the result.
        Player->SetIgniteValue(100.0f, EIgniteEvent::System);
        Player->bIsBurningBuffActive = true;
    }
    DamageProperty Build(const DamageCalculation& Calculation, AActor* Target)
    {
        // Each call starts from a fresh DamageProperty, so nothing carries over from the build
        // before it. What does carry over is the state of Player and Target.
        DamageProperty Damage;
        Player->OnDamageCalculate(Damage, Target, FHitResult(), Calculation);
        return Damage;
    }

    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

TEST_F(PlayerDamageBuildTest, TheBuildTakesEachAdjustmentInTurn)
{
    struct FCase
    {
        const TCHAR* Name;
        // Runs after the loop's reset and just before the build. It may change the player, the
        // enemy and the calculation it is given.
        TFunction<void(DamageCalculation&)> Arrange;
        float AttackDamage;
        // Stays at 1 unless the burning guard multiplier applies, which makes it 2.
        float GuardDamageAmplifier;
        // Expected value of both burning flags on the result. It is separate from the numbers
        // because a projectile or a qi drain gets the multipliers with both flags false.
        bool bBurning;
    };
    const FCase Cases[] = {
        {TEXT("plain hit"), [](DamageCalculation&) {}, 10.0f, 1.0f, false},
        {TEXT("an ignite skill burns with the buff off"),
         [&](DamageCalculation&) { Player->CurrentStateType = EFSMPlayerStateType::IgniteSkill; }, 15.0f,
         2.0f, true},
        {TEXT("a guard never burns"),
         [&](DamageCalculation&)
         {
             // The buff is fully on here, so the plain 10 can only come from the Guarding state
             // shutting the multipliers out.
             Burn();
             Player->CurrentStateType = EFSMPlayerStateType::Guarding;
         },
         10.0f, 1.0f, false},
        {TEXT("a burning projectile gets the multipliers, not the flags"),
         [&](DamageCalculation& Calculation)
         {
             // The buff and an attacking state would normally give the flags as well;
             // bIsProjectileAttack is what holds them back, while 10 * 1.5 = 15 still applies.
             Burn();
             Player->CurrentStateType = EFSMPlayerStateType::Attacking;
             Calculation.bIsProjectileAttack = true;
         },
         15.0f, 2.0f, false},
        {TEXT("a burning qi drain the same"),
         [&](DamageCalculation& Calculation)
         {
             Burn();
             Player->CurrentStateType = EFSMPlayerStateType::HeavyAttack;
             Calculation.bIsQiDrain = true;
         },
         15.0f, 2.0f, false},
        {TEXT("passives 1.2 and 1.3 add up to 1.5"),
         [&](DamageCalculation& Calculation)
         {
             // Bonuses are summed, not multiplied: 1 + 0.2 + 0.3 = 1.5 gives 15, where 1.2 * 1.3
             // would give 15.6.
             Equip(TEXT("Passive_PSV_A_3_4"), 1.2f);
             Equip(TEXT("Passive_PSV_A_4_4"), 1.3f);
             Calculation.PassiveSkillDamageMultiplierTags.AddTag(TagOf(TEXT("Passive_PSV_A_3_4")));
             Calculation.PassiveSkillDamageMultiplierTags.AddTag(TagOf(TEXT("Passive_PSV_A_4_4")));
         },
         15.0f, 1.0f, false},
        {TEXT("an unequipped passive adds nothing"),
         [&](DamageCalculation& Calculation)
         { Calculation.PassiveSkillDamageMultiplierTags.AddTag(TagOf(TEXT("Passive_PSV_A_3_4"))); },
         10.0f, 1.0f, false},
        {TEXT("charms 1.2 and 1.1 on a burning burst strike add up to 1.3"),
         [&](DamageCalculation& Calculation)
         {
             Burn();
             // Takes the buff's own attack factor out, so the 13 comes from the charms alone: 1 +
             // 0.1 + 0.2 = 1.3. The guard multiplier is left at 2 and still shows.
             Player->CindervaneBuffAttackDamageMultiplier = 1.0f;
             Player->CurrentStateType = EFSMPlayerStateType::BurstStrike;
             Equip(TEXT("Charm_036_IgniteDamage"), 1.2f);
             Equip(TEXT("Charm_038_BurstStrikeDamage"), 1.1f);
             // The hit tag marks the blow as a burst strike, in addition to the player's state.
             Calculation.HitTags.AddTag(TAG_Player_Move_BurstStrike);
         },
         13.0f, 2.0f, true},
        {TEXT("a guard-broken enemy takes the player's factor"),
         [&](DamageCalculation&)
         {
             Player->GuardBreakDamageMultiplier = 2.0f;
             Enemy->bIsGuardBreak = true;
         },
         20.0f, 1.0f, false},
        {TEXT("or its own"),
         [&](DamageCalculation&)
         {
             // Both factors are set and differ, so 30 rather than 20 proves that the enemy's
             // override replaces the player's factor; multiplying the two would give 60.
             Player->GuardBreakDamageMultiplier = 2.0f;
             Enemy->bIsGuardBreak = true;
             Enemy->bOverrideGuardBreakDamageMultiplier = true;
             Enemy->GuardBreakDamageMultiplier = 3.0f;
         },
         30.0f, 1.0f, false},
        {TEXT("a critical quick shot deals at most 1"),
         [&](DamageCalculation& Calculation)
         {
             // Both tags are on the hit, and the usual 10 is cut down to 1.
             Calculation.HitTags.AddTag(TAG_Player_Move_QuickShot);
             Calculation.HitTags.AddTag(TAG_Player_Move_CriticalOverheat);
         },
         1.0f, 1.0f, false},
        {TEXT("a back attack with its passive"),
         [&](DamageCalculation& Calculation)
         {
             Equip(TEXT("Passive_PSV_C_4_2"), 1.5f);
             // The direction is given outright, so the result does not depend on where the two
             // actors stand or face.
             Calculation.bIsOverrideDamageDirection = true;
             Calculation.OverrideDamageDirection = ESimpleDirection::Backward;
         },
         15.0f, 1.0f, false},
        {TEXT("a front attack ignores it"),
         [&](DamageCalculation& Calculation)
         {
             Equip(TEXT("Passive_PSV_C_4_2"), 1.5f);
             Calculation.bIsOverrideDamageDirection = true;
             Calculation.OverrideDamageDirection = ESimpleDirection::Forward;
         },
         10.0f, 1.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one player and one enemy, so every field that an Arrange changes and a
        // later case depends on is put back first. The enemy's own factor of 3 may stay, since it
        // counts only while its override flag is set.
        Player->CurrentStateType = EFSMPlayerStateType::Idle;
        Player->bIsBurningBuffActive = false;
        Player->CindervaneBuffAttackDamageMultiplier = 1.5f;
        Player->GuardBreakDamageMultiplier = 1.0f;
        Enemy->bIsGuardBreak = false;
        Enemy->bOverrideGuardBreakDamageMultiplier = false;
        // Without this the passive equipped by an earlier case would still be there, and the case
        // about an unequipped passive would see its bonus.
        Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.EquippedPassiveSkills.Reset();
        DamageCalculation Calculation;
        Case.Arrange(Calculation);
        const DamageProperty Damage = Build(Calculation, Enemy);
        EXPECT_FLOAT_EQ(Damage.AttackDamage, Case.AttackDamage);
        EXPECT_FLOAT_EQ(Damage.GuardDamageAmplifier, Case.GuardDamageAmplifier);
        EXPECT_EQ(Damage.bIsBurningBuffActive, Case.bBurning);
        EXPECT_EQ(Damage.bIsUnblockableBurningBuff, Case.bBurning);
    }
}

TEST_F(PlayerDamageBuildTest, CriticalQuickShotsHurtPropsThatAlwaysTakeThemInFull)
{
    DamageCalculation Shot;
    Shot.HitTags.AddTag(TAG_Player_Move_QuickShot);
    Shot.HitTags.AddTag(TAG_Player_Move_CriticalOverheat);
    AAttackableActorBase* Prop = Game.World()->SpawnActor<AAttackableActorBase>();
    ASSERT_NE(Prop, nullptr);
    EXPECT_FLOAT_EQ(Build(Shot, Prop).AttackDamage, 1.0f);
    Prop->bAlwaysTakeDamageFromQuickShot = true;
    // The same shot at the same prop now keeps its full 10, so the flag on the target alone lifts
    // the limit of 1.
    EXPECT_FLOAT_EQ(Build(Shot, Prop).AttackDamage, 10.0f);
}

TEST_F(PlayerDamageBuildTest, AnInstantKillRankTakesTheWholeLifeAndCannotBeBlocked)
{
    DamageCalculation Calculation;
    // The list holds ranks, not actors, so the enemy's own rank is added to make it match.
    Calculation.InstantKillEnemyTypes.Add(Enemy->EnemyRank);
    const DamageProperty Damage = Build(Calculation, Enemy);
    // The enemy's 100 hit points come on top of the normal damage: 100 + 10 = 110.
    EXPECT_FLOAT_EQ(Damage.AttackDamage, 110.0f);
    EXPECT_EQ(Damage.AttackType, EAttackType::Unblock);
    EXPECT_EQ(Damage.StaggerLevel, EStaggerLevel::SurpassSuperArmor2);

    Calculation.InstantKillEnemyTypes.Reset();
    EXPECT_EQ(Build(Calculation, Enemy).AttackType, EAttackType::Normal) << "another rank";
}

TEST_F(PlayerDamageBuildTest, CindervaneHitsStaggerAtLeastAtTheRowsLevel)
{
    DamageCalculation Calculation;
    // The ignite skill state makes the hit burn without the buff, as in the table of the first
    // test.
    Player->CurrentStateType = EFSMPlayerStateType::IgniteSkill;
    EXPECT_EQ(Build(Calculation, Enemy).StaggerLevel, EStaggerLevel::None) << "None keeps the authored level";
    Player->BurningBuffStaggerLevel = EStaggerLevel::SurpassSuperArmor;
    EXPECT_EQ(Build(Calculation, Enemy).StaggerLevel, EStaggerLevel::SurpassSuperArmor);
    // The two levels are compared and the higher wins, so the burning level raises a weak hit but
    // never lowers a strong one.
    Calculation.StaggerLevel = EStaggerLevel::SurpassSuperArmor2;
    EXPECT_EQ(Build(Calculation, Enemy).StaggerLevel, EStaggerLevel::SurpassSuperArmor2)
        << "a higher one stays";
    // BurningBuffStaggerLevel is still set here, so None shows that it counts only for burning
    // hits.
    Player->CurrentStateType = EFSMPlayerStateType::Idle;
    Calculation.StaggerLevel = EStaggerLevel::None;
    EXPECT_EQ(Build(Calculation, Enemy).StaggerLevel, EStaggerLevel::None) << "not a Cindervane hit";
}

TEST_F(PlayerDamageBuildTest, TheQiDrainCharmBonusLastsUntilItsEndTime)
{
    UPlayerQiDrainCharmComponent* Charm = Player->QiDrainCharmComponent;
    ASSERT_NE(Charm, nullptr);
    const double Now = Game.World()->GetTimeSeconds();
    Charm->AttackBuffMultiplier = 1.5f;
    // The two buffs end one second apart so that a single wait can outlast the first and not the
    // second.
    Charm->AttackBuffEndTime = Now + 1.0;
    Charm->QiBulletBuffMultiplier = 1.25f;
    Charm->QiBulletBuffEndTime = Now + 2.0;
    const FGameplayTagContainer Slash(TAG_Player_Move_LATK);
    const FGameplayTagContainer Shot(TAG_Player_Move_QuickShot);
    EXPECT_FLOAT_EQ(Player->GetCharmDamageMultiplier(Slash), 1.5f);
    // A quick shot gets both buffs, summed as bonuses: 1 + 0.5 + 0.25 = 1.75. The slash above gets
    // only the attack buff.
    EXPECT_FLOAT_EQ(Player->GetCharmDamageMultiplier(Shot), 1.75f);
    Charm->bLightAttackCharmArmed = true;
    Equip(TEXT("Charm_045_QiDrainLightAttack"), 1.2f);
    EXPECT_FLOAT_EQ(Player->GetCharmDamageMultiplier(Slash), 1.7f) << "1 + (1.2 + 0.5 - 1)";
    // The charm stays equipped, but once disarmed its 1.2 no longer counts, which is why the slash
    // can fall back to exactly 1.
    Charm->bLightAttackCharmArmed = false;
    // The wait has to end between the two end times. At 60 frames a second, 90 frames are 1.5
    // seconds, after 1.0 and before 2.0.
    TickFrames(90);
    EXPECT_FLOAT_EQ(Player->GetCharmDamageMultiplier(Slash), 1.0f) << "the attack buff ran out";
    EXPECT_FLOAT_EQ(Player->GetCharmDamageMultiplier(Shot), 1.25f);
    // The bullet buff still had time left, so the drop to 1 comes from the reset and not from its
    // end time.
    Charm->ResetCharmBuffs();
    EXPECT_FLOAT_EQ(Player->GetCharmDamageMultiplier(Shot), 1.0f);
}

TEST_F(PlayerDamageBuildTest, TheOutcomeStopsAtAMissAndGoesOnlyToARedirect)
{
    TArray<FString> Told;
    // A landed hit opens the window when its tags match these, so the result below carries the
    // same tag.
    Player->HitBurstStrikeTags.AddTag(TAG_Player_Move_BurstStrike);
    Player->HitBurstStrikeWindowTime = 1.0f;
    Player->OnBurstStrikeWindowChanged.AddLambda(
        [&](bool bOpen) { Told.Add(bOpen ? TEXT("Window") : TEXT("WindowClosed")); });
    DamageResult Result(Enemy, DamageProperty());
    Result.HitTags.AddTag(TAG_Player_Move_BurstStrike);
    Result.Resolve = EDamageResolve::Miss;
    Player->OnDamageResult(Result);
    EXPECT_FALSE(Player->bIsInBurstStrikeWindow) << "a miss ends after its event";

    Result.Resolve = EDamageResolve::Hit;
    Player->OnDamageResult(Result);
    EXPECT_TRUE(Player->bIsInBurstStrikeWindow);
    // Exactly one entry means that the miss announced nothing and the hit opened the window once.
    EXPECT_EQ(FString::Join(Told, TEXT(", ")), TEXT("Window"));

    // Closed by hand so that a reopened window would show. With the redirect set, the same landed
    // hit must leave it closed.
    Player->bIsInBurstStrikeWindow = false;
    Player->SetDamageRedirectActor(Enemy);
    Player->OnDamageResult(Result);
    EXPECT_FALSE(Player->bIsInBurstStrikeWindow) << "the redirect takes the outcome";
    Player->ClearDamageRedirectActor();
}

TEST_F(PlayerDamageBuildTest, BurningHitsFeedTheGaugeScaledByTheirIgnitePassives)
{
    Player->IgniteSetting.IgniteOnHitMapBurning.Add(TAG_Player_Move_LATK, 10.0f);
    Player->ActivateBurningBuff(1.0f);
    // Set after the activation, so the starting value is 50 whatever the activation did to the
    // gauge.
    Player->SetIgniteValue(50.0f, EIgniteEvent::System);
    Equip(TEXT("Passive_PSV_A_3_4"), 1.5f);
    DamageResult Result(Enemy, DamageProperty());
    Result.Resolve = EDamageResolve::Hit;
    Result.HitTags.AddTag(TAG_Player_Move_LATK);
    Result.PassiveSkillIgniteMultiplierTags.AddTag(TagOf(TEXT("Passive_PSV_A_3_4")));
    Player->OnDamageResult(Result);
    // The 10 mapped to this hit tag is scaled by the equipped passive named in the result: 50 + 10
    // * 1.5 = 65.
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 65.0f);
}
