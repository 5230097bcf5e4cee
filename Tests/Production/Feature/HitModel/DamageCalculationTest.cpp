/*
 * Exercises the path an attack's numbers take before they reach a victim: a calculation is picked
 * by tag and enemy rank, edited by an override context and built into a damage property, while a
 * separate asset picks hit effects by outcome. Most calculations come from one helper that varies
 * the ratio, so the ratio read back tells which entry a lookup returned. Tables of cases drive the
 * build, rank and effect tests, with a trace naming the failing row. The component test alone
 * starts an engine and spawns an actor; the others work on plain values or bare objects.
 */
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterDamageMapData.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackHitEffectDataAsset.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to its base. It gives the component test a concrete enemy to spawn, whose rank and
// damage map are then set by hand.
class ADamageMapTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ADamageMapTestEnemy, ACharacterAIBase)
};

// The LATK hit tag lets a test see whether the tags were kept, replaced or never there. Other
// fields stay at their defaults, and later expectations such as the Normal attack type depend on
// that.
DamageCalculation WithRatio(float Ratio)
{
    DamageCalculation Calculation;
    Calculation.HitTags.AddTag(TAG_Player_Move_LATK);
    Calculation.AttackDamageRatio = Ratio;
    return Calculation;
}
} // namespace

// Stands at file scope but can still name the class, because names from an unnamed namespace are
// visible in the scope around it.
IMPLEMENT_CLASS(ADamageMapTestEnemy, "/Script/ProductionTests") {}

TEST(DamageCalculation, MakeDamagePropertyScalesTheBaseDamageAndRaisesToTheContextMinimums)
{
    struct FCase
    {
        const char* Name;
        bool bOverrideDamage;
        EAttackType Own;
        EAttackType Min;
        EStaggerLevel OwnStagger;
        EStaggerLevel MinStagger;
        float ExpectedDamage;
        EAttackType ExpectedType;
        EStaggerLevel ExpectedStagger;
    };
    // With a base damage of 20 and a ratio of 1.5, rows without a fixed amount expect 20 * 1.5 =
    // 30; the fixed row expects 7 and ignores the ratio. Minimums can raise but not lower: Heavy
    // stays Heavy over a Normal minimum and becomes Grab when the minimum is Grab.
    const FCase Cases[] = {
        {"RatioOfBase", false, EAttackType::Heavy, EAttackType::Normal, EStaggerLevel::SurpassSuperArmor,
         EStaggerLevel::None, 30.0f, EAttackType::Heavy, EStaggerLevel::SurpassSuperArmor},
        {"FixedAmount", true, EAttackType::Normal, EAttackType::Normal, EStaggerLevel::None,
         EStaggerLevel::None, 7.0f, EAttackType::Normal, EStaggerLevel::None},
        {"RaisedToMinimums", false, EAttackType::Heavy, EAttackType::Grab, EStaggerLevel::None,
         EStaggerLevel::SurpassSuperArmor2, 30.0f, EAttackType::Grab, EStaggerLevel::SurpassSuperArmor2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        DamageCalculation Calculation = WithRatio(1.5f);
        Calculation.bOverrideAttackDamage = Case.bOverrideDamage;
        // Set in all rows though only FixedAmount switches it on, so the 30s elsewhere also show
        // that the amount is ignored while its flag is off.
        Calculation.AttackDamageOverrideAmount = 7.0f;
        Calculation.AttackType = Case.Own;
        Calculation.StaggerLevel = Case.OwnStagger;
        // Multiplies with the context's guard multiplier: 2 * 3 gives the amplifier of 6 checked
        // below.
        Calculation.GuardDamageRatio = 2.0f;
        Calculation.StatusEffectDamageData.Items.Add({TAG_StatusEffect_Burn, 4.0f});
        DamageCalculationContexts Context;
        Context.BaseAttackDamage = 20.0f;
        Context.BaseDamageHPToGuardPointRatio = 0.25f;
        Context.GuardDamageMultiplier = 3.0f;
        Context.MinAttackType = Case.Min;
        Context.MinStaggerLevel = Case.MinStagger;
        Context.ExtraHitTags.AddTag(TAG_Player_Move);
        DamageProperty Damage;
        Damage.bHitBySlayer = true; // reset by the build
        Calculation.MakeDamageProperty(Damage, nullptr, Context);
        EXPECT_FLOAT_EQ(Damage.AttackDamage, Case.ExpectedDamage);
        EXPECT_EQ(Damage.AttackType, Case.ExpectedType);
        EXPECT_EQ(Damage.StaggerLevel, Case.ExpectedStagger);
        EXPECT_FLOAT_EQ(Damage.GuardDamageAmplifier, 6.0f);
        EXPECT_FLOAT_EQ(Damage.DamageHPToGuardPointRatio, 0.25f)
            << "the attacker's ratio without an override";
        // HasTagExact does not count parents implied by a child tag, so both tags must really have
        // been merged, one from the calculation and one from the context.
        EXPECT_TRUE(Damage.HitTags.HasTagExact(TAG_Player_Move_LATK) &&
                    Damage.HitTags.HasTagExact(TAG_Player_Move));
        EXPECT_EQ(Damage.StatusEffectDamageData.Items.Num(), 1);
        EXPECT_FALSE(Damage.bHitBySlayer);
    }
}

// One context is applied to two calculations, first with its switches off and then on. The
// additional tag stays in the context for both passes.
TEST(DamageCalculationOverrideContext, SwitchedOnOverridesReplaceTheirFieldsAndTagsAreAppended)
{
    DamageCalculationOverrideContext Context;
    DamageCalculation Untouched = WithRatio(2.0f);
    Context.OverriddenAttackType = EAttackType::Unblock; // switched off
    Context.AdditionalHitTags.AddTag(TAG_Player_Move_FatalFinish);
    Context.ApplyTo(Untouched);
    EXPECT_EQ(Untouched.AttackType, EAttackType::Normal);
    EXPECT_FLOAT_EQ(Untouched.AttackDamageRatio, 2.0f);
    EXPECT_TRUE(Untouched.HitTags.HasTagExact(TAG_Player_Move_FatalFinish)) << "always appended";

    // A fresh calculation, because ApplyTo edits its argument in place and the first one already
    // carries the appended tag.
    DamageCalculation Changed = WithRatio(2.0f);
    Context.bOverrideAttackType = true;
    Context.bOverrideKnockbackLevel = true;
    Context.OverriddenKnockbackLevel = EKnockbackLevel::Heavy;
    // The fixed damage and the ratio are both switched on to show which wins: the amount becomes
    // 42 with its flag set, and the ratio keeps its 2 instead of taking 9.
    Context.bOverrideAttackDamage = true;
    Context.OverriddenAttackDamage = 42.0f;
    Context.bOverrideAttackDamageRatio = true;
    Context.OverriddenAttackDamageRatio = 9.0f;
    Context.bOverrideDamageHpToGuardPointRatio = true;
    Context.OverriddenDamageHPToGuardPointRatio = 0.5f;
    // Replacement drops LATK and puts in QiDrain, then FatalFinish is added, leaving those two.
    // Appending before replacing would lose FatalFinish.
    Context.bOverrideHitTags = true;
    Context.OverriddenHitTags.AddTag(TAG_Player_Move_QiDrain);
    Context.ApplyTo(Changed);
    EXPECT_EQ(Changed.AttackType, EAttackType::Unblock);
    EXPECT_EQ(Changed.KnockbackLevel, EKnockbackLevel::Heavy);
    EXPECT_TRUE(Changed.bOverrideAttackDamage);
    EXPECT_FLOAT_EQ(Changed.AttackDamageOverrideAmount, 42.0f);
    EXPECT_FLOAT_EQ(Changed.AttackDamageRatio, 2.0f) << "the damage override wins over the ratio override";
    EXPECT_TRUE(Changed.bOverrideDamageHPToGuardPointRatio);
    EXPECT_FLOAT_EQ(Changed.DamageHPToGuardPointRatio, 0.5f);
    EXPECT_FALSE(Changed.HitTags.HasTagExact(TAG_Player_Move_LATK)) << "hit tags replaced as a whole";
    EXPECT_TRUE(Changed.HitTags.HasTagExact(TAG_Player_Move_QiDrain));
    EXPECT_TRUE(Changed.HitTags.HasTagExact(TAG_Player_Move_FatalFinish)) << "appended after the replacement";
}

// A tier is searched per tag and falls back to the common map, not to another tier. The ratios 1,
// 2 and 4 mark the common, Captain and Boss entries.
TEST(CharacterDamageMapData, StrongerRanksLookInTheirTierFirst)
{
    auto* Data = NewObject<UCharacterDamageMapData>();
    Data->DamagesMap.Add(TAG_DamageCalculation_Player_LATK, WithRatio(1.0f));
    Data->CaptainOverrides.Attacks.Add(TAG_DamageCalculation_Player_LATK, WithRatio(2.0f));
    Data->BossOverrides.Attacks.Add(TAG_DamageCalculation_Player_HATK, WithRatio(4.0f));
    struct FCase
    {
        EEnemyRank Rank;
        FGameplayTag Tag;
        bool bFound;
        float Ratio;
    };
    // Boss asking for LATK gets 1 from the common map, not the Captain's 2, as its own tier holds
    // only HATK. Elite has no entries and gets 1 as well. General does not see the Boss entry, so
    // HATK is not found for it, and an empty tag finds nothing.
    const FCase Cases[] = {
        {EEnemyRank::General, TAG_DamageCalculation_Player_LATK, true, 1.0f},
        {EEnemyRank::Captain, TAG_DamageCalculation_Player_LATK, true, 2.0f},
        {EEnemyRank::Elite, TAG_DamageCalculation_Player_LATK, true, 1.0f},
        {EEnemyRank::Boss, TAG_DamageCalculation_Player_LATK, true, 1.0f},
        {EEnemyRank::Boss, TAG_DamageCalculation_Player_HATK, true, 4.0f},
        {EEnemyRank::General, TAG_DamageCalculation_Player_HATK, false, 0.0f},
        {EEnemyRank::General, FGameplayTag(), false, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%d %s"), int32(Case.Rank), *Case.Tag.ToString()));
        DamageCalculation Found;
        EXPECT_EQ(Data->FindDamageCalculation(Case.Rank, Case.Tag, Found), Case.bFound);
        // The ratio is compared only after a successful lookup; what a failed one leaves in the
        // output is not part of the check.
        if (Case.bFound)
        {
            EXPECT_FLOAT_EQ(Found.AttackDamageRatio, Case.Ratio);
        }
    }
    // The checks above are EXPECTs, which do not leave the function, so this runs even when a row
    // fails.
    Data->MarkAsGarbage();
}

TEST(CharacterDamageMapComponent, AnswersByTheOwnersRankAndOverridesOnlyFoundCalculations)
{
    FEngineTestFixture Game;
    // Fatal, since the world is dereferenced below.
    ASSERT_TRUE(Game.IsReady());
    auto* Data = NewObject<UCharacterDamageMapData>();
    Data->DamagesMap.Add(TAG_DamageCalculation_Player_LATK, WithRatio(1.0f));
    Data->EliteOverrides.Attacks.Add(TAG_DamageCalculation_Player_LATK, WithRatio(3.0f));
    auto* Enemy = Game.World()->SpawnActor<ADamageMapTestEnemy>();
    ASSERT_NE(Enemy, nullptr);
    Enemy->DamageMapComponent->DamageMapData = Data;
    DamageCalculationOverrideContext Context;
    Context.bOverrideAttackType = true;
    Context.OverriddenAttackType = EAttackType::Heavy;

    // The enemy's initial rank gives the common entry, 1. After the rank is changed the same query
    // gives 3, so the rank must be read on each call and not stored at spawn.
    EXPECT_FLOAT_EQ(Enemy->GetDamageCalculation(TAG_DamageCalculation_Player_LATK, Context).AttackDamageRatio,
                    1.0f);
    Enemy->EnemyRank = EEnemyRank::Elite;
    const DamageCalculation Elite = Enemy->GetDamageCalculation(TAG_DamageCalculation_Player_LATK, Context);
    EXPECT_FLOAT_EQ(Elite.AttackDamageRatio, 3.0f);
    EXPECT_EQ(Elite.AttackType, EAttackType::Heavy);
    // HATK is in neither map. The context would have set Heavy, so Normal shows that a miss skips
    // the overrides, and the empty tags rule out any entry made by WithRatio.
    const DamageCalculation Unknown = Enemy->GetDamageCalculation(TAG_DamageCalculation_Player_HATK, Context);
    EXPECT_EQ(Unknown.AttackType, EAttackType::Normal) << "a default calculation, without overrides";
    EXPECT_TRUE(Unknown.HitTags.IsEmpty());

    // A holder's calculation: the attacker's own by tag, else the holder's default.
    const DamageCalculation Default = WithRatio(7.0f);
    // The default's 7 differs from both map entries, so the ratio tells which source won. The
    // enemy is still Elite, hence 3.
    EXPECT_FLOAT_EQ(UCharacterDamageMapComponent::ResolveDamageCalculation(
                        Enemy, TAG_DamageCalculation_Player_LATK, Context, Default)
                        .AttackDamageRatio,
                    3.0f);
    EXPECT_FLOAT_EQ(
        UCharacterDamageMapComponent::ResolveDamageCalculation(Enemy, FGameplayTag(), Context, Default)
            .AttackDamageRatio,
        7.0f);
    // The asset itself holds an entry for this tag, yet passing it in the attacker's place yields
    // the default.
    EXPECT_FLOAT_EQ(UCharacterDamageMapComponent::ResolveDamageCalculation(
                        Data, TAG_DamageCalculation_Player_LATK, Context, Default)
                        .AttackDamageRatio,
                    7.0f)
        << "an object that is not attackable";
    Data->MarkAsGarbage();
}

// All matching entries are returned, not just the first, and the default stands in only when none
// match. Socket names act as labels for the effects.
TEST(AttackHitEffectDataAsset, FindsResolveEffectsByOutcomeAndBurningBuffElseTheDefault)
{
    auto* Asset = NewObject<UAttackHitEffectDataAsset>();
    auto Effect = [](const TCHAR* Socket)
    {
        AttackHitEffectData Data;
        Data.SocketName = FName(Socket);
        return Data;
    };
    auto Entry = [&Effect](std::initializer_list<EDamageResolve> Resolves, EHitEffectCondition Burning,
                           const TCHAR* Socket)
    {
        AttackHitResolveData Data;
        for (const EDamageResolve Resolve : Resolves)
        {
            // One bit per outcome, at the enum's numeric value, so an entry can answer to several
            // outcomes at once.
            Data.DamageResolveFlags |= 1 << int32(Resolve);
        }
        Data.BurningBuffCondition = Burning;
        Data.ResolveEffectData = Effect(Socket);
        return Data;
    };
    AttackHitEffectGroup Group;
    Group.ResolveEffect = {
        Entry({EDamageResolve::Hit, EDamageResolve::Blocked}, EHitEffectCondition::Any, TEXT("Any")),
        Entry({EDamageResolve::Hit}, EHitEffectCondition::Active, TEXT("Burning")),
        Entry({EDamageResolve::Hit}, EHitEffectCondition::Inactive, TEXT("Cold"))};
    Group.DefaultEffect = Effect(TEXT("Default"));
    Asset->AttackHitEffectGroupMap.Add(TAG_Player_Move_LATK, Group);

    struct FCase
    {
        EDamageResolve Resolve;
        bool bBurning;
        TArray<FName> Expected;
    };
    // Hit while burning matches Any and Burning but not Cold; without the buff, Cold replaces
    // Burning. Parried is in no entry's mask, so the default is used.
    const FCase Cases[] = {
        {EDamageResolve::Hit, true, {FName(TEXT("Any")), FName(TEXT("Burning"))}},
        {EDamageResolve::Hit, false, {FName(TEXT("Any")), FName(TEXT("Cold"))}},
        {EDamageResolve::Blocked, true, {FName(TEXT("Any"))}},
        {EDamageResolve::Parried, false, {FName(TEXT("Default"))}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.Resolve));
        DamageResult Result;
        Result.Resolve = Case.Resolve;
        Result.bIsBurningBuffActive = Case.bBurning;
        TArray<AttackHitEffectData> Found;
        ASSERT_TRUE(Asset->FindHitEffects(TAG_Player_Move_LATK, Result, Found));
        TArray<FName> Sockets;
        for (const AttackHitEffectData& Data : Found)
        {
            Sockets.Add(Data.SocketName);
        }
        // Array equality includes order, so effects must come back in the order the group lists
        // them.
        EXPECT_EQ(Sockets, Case.Expected);
    }
    TArray<AttackHitEffectData> None;
    // QiDrain has no group. The default effect belongs to the LATK group and does not serve other
    // tags, so the lookup fails and adds nothing.
    EXPECT_FALSE(Asset->FindHitEffects(TAG_Player_Move_QiDrain, DamageResult(), None));
    EXPECT_TRUE(None.IsEmpty());
    Asset->MarkAsGarbage();
}
