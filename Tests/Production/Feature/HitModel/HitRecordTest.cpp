/*
 * Turns damage calculations into hit records and checks the fields that come out, then checks two
 * effects on a spawned enemy. The record tests fill in a DamageCalculation and pass it through
 * Build, whose base damage is fixed at 10, so an expected damage is ten times whichever ratio was
 * used. The preset test adds data tables whose rows can supply that ratio in place of the
 * calculation's own. The last two tests need a running world, because the deflected guard damage
 * and the guard-down state belong to an enemy actor.
 */
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DamageEffectGuardDown.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A preset row derived from the preset row type: still a preset table.
struct DerivedPresetRow : public PresetDamageDataTable
{
    DECLARE_STRUCT(DerivedPresetRow, PresetDamageDataTable)
};

// The ratio is what tells the rows apart in the results: with Build's base of 10, a row of ratio 2
// shows up as 20 damage.
PresetDamageDataTable Row(FGameplayTag Tag, float Ratio)
{
    PresetDamageDataTable Result;
    Result.DamageTag = Tag;
    Result.DamageCalculation.AttackDamageRatio = Ratio;
    return Result;
}

// Starts from a default DamageProperty, so a field the build does not write keeps its default and
// can be told from a copied one. Owner may stay null, and the tests below all leave it so.
DamageProperty Build(const DamageCalculationBase& Calculation, AActor* Owner = nullptr)
{
    DamageCalculationContexts Context;
    Context.BaseAttackDamage = 10.0f;
    DamageProperty Damage;
    Calculation.MakeDamageProperty(Damage, Owner, Context);
    return Damage;
}
} // namespace

IMPLEMENT_STRUCT(DerivedPresetRow, "/Script/ProductionTests") {}

TEST(HitRecords, ADefaultCalculationBuildsTheDocumentedHit)
{
    // The untouched record is the baseline. Two of its defaults differ from what the build must
    // write below, -1 against 0 and true against false, so a field that was not copied would show.
    const DamageProperty Untouched;
    EXPECT_FLOAT_EQ(Untouched.OverrideGetDeflectedGuardDamage, -1.0f) << "no override";
    EXPECT_EQ(Untouched.DamageDirection, ESimpleDirection::Right);
    EXPECT_TRUE(Untouched.bCanTakeDeflectByTarget);

    const DamageCalculation Calculation;
    EXPECT_FALSE(Calculation.bCanTakeDeflectByTarget);
    const DamageProperty Damage = Build(Calculation);
    EXPECT_TRUE(Damage.bCanApplyStatusAttack);
    EXPECT_FALSE(Damage.bCanTakeDeflectByTarget) << "copied from the calculation";
    EXPECT_EQ(Damage.IncreaseBlockCount, 1);
    EXPECT_FLOAT_EQ(Damage.GuardDamageAmplifier, 1.0f);
    EXPECT_FLOAT_EQ(Damage.ShieldDamageAmplifier, 1.0f);
    EXPECT_FLOAT_EQ(Damage.ArmorDamageAmplifier, 1.0f);
    EXPECT_FLOAT_EQ(Damage.OverrideGetDeflectedGuardDamage, 0.0f) << "copied";
    EXPECT_FLOAT_EQ(Damage.AttackDamage, 10.0f) << "ratio 1 of the base";
    EXPECT_EQ(Damage.DamageDirection, ESimpleDirection::Right) << "left to the attacker";
}

TEST(HitRecords, EveryCarriedFieldReachesTheHitAndEffectsAreShared)
{
    DamageCalculation Calculation;
    Calculation.ArmorDamageRatio = 0.5f;
    Calculation.QiDamageData = {EQiDamageType::Crack, 2};
    Calculation.bIsUndodgeAttack = true;
    Calculation.bIsIgnoreIFrame = true;
    Calculation.bDeflectAsMelee = true;
    Calculation.bIsCounterProjectile = true;
    Calculation.DetectedHitType = EDetectedHitType::Blunt;
    Calculation.StunDuration = 1.5f;
    Calculation.IgniteMultipliers.Add(EDamageResolve::Blocked, 0.25f);
    Calculation.bPierceDamageAboveDefendFlag = true;
    Calculation.PierceDefendFlagDamageCalculation.RequireDefendFlags.Add(ECharacterDefendFlag::SuperArmor);
    Calculation.PierceDefendFlagDamageCalculation.MultiplyDamage = 3.0f;
    auto* Effect = NewObject<UDamageEffectGuardDown>();
    Calculation.DamageEffects.Add(Effect);

    // The hit is built from the copy and not from the original, so a field lost in copying would
    // fail the checks below as well.
    const DamageCalculation Copy = Calculation;
    ASSERT_EQ(Copy.DamageEffects.Num(), 1);
    EXPECT_EQ(Copy.DamageEffects[0], Effect) << "a copy shares the effect objects";

    const DamageProperty Damage = Build(Copy);
    EXPECT_FLOAT_EQ(Damage.ArmorDamageAmplifier, 0.5f);
    EXPECT_EQ(Damage.QiDamageData.QiDamageType, EQiDamageType::Crack);
    EXPECT_EQ(Damage.QiDamageData.QiDamageAmount, 2);
    EXPECT_TRUE(Damage.bIsUndodgeAttack && Damage.bIsIgnoreIFrame && Damage.bDeflectAsMelee &&
                Damage.bIsCounterProjectile);
    EXPECT_EQ(Damage.DetectedHitType, EDetectedHitType::Blunt);
    EXPECT_FLOAT_EQ(Damage.StunDuration, 1.5f);
    // Find gives a pointer to the stored value, or null for a missing key, so it is asserted
    // before the next line dereferences it.
    ASSERT_NE(Damage.IgniteMultipliers.Find(EDamageResolve::Blocked), nullptr);
    EXPECT_FLOAT_EQ(*Damage.IgniteMultipliers.Find(EDamageResolve::Blocked), 0.25f);
    EXPECT_TRUE(Damage.bPierceDamageAboveDefendFlag);
    EXPECT_TRUE(Damage.PierceDefendFlagDamageCalculation.RequireDefendFlags.Contains(
        ECharacterDefendFlag::SuperArmor));
    ASSERT_EQ(Damage.DamageEffects.Num(), 1);
    // A weak entry reads as null once its object is gone, so this check has to come before the
    // effect is marked as garbage.
    EXPECT_EQ(Damage.DamageEffects[0].Get(), Effect) << "held weakly, the same object";
    EXPECT_FALSE(Damage.bCanFinishMove) << "not set by the build";
    Effect->MarkAsGarbage();
}

TEST(HitRecords, BlockCountsOutsideOneByteAreClampedNotWrapped)
{
    struct FCase
    {
        int32 Authored;
        uint8 Expected;
    };
    // A plain cast to uint8 would turn 256 into 0, 1000 into 232 and -1 into 255. Clamping gives
    // 255, 255 and 0 instead, while 0, 3 and 255 fit and pass through unchanged.
    const FCase Cases[] = {{0, 0}, {3, 3}, {255, 255}, {256, 255}, {1000, 255}, {-1, 0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Authored);
        DamageCalculation Calculation;
        Calculation.IncreaseBlockCount = Case.Authored;
        EXPECT_EQ(Build(Calculation).IncreaseBlockCount, Case.Expected);
    }
}

TEST(HitRecords, PresetRowsMatchTheirTagExactlyAndKeepTheWindowsAnimation)
{
    auto* Table = NewObject<UDataTable>();
    ASSERT_TRUE(Table->SetRowStruct(PresetDamageDataTable::StaticStruct()));
    // Put first, so that a lookup accepting child tags would take this row for the parent tag and
    // give 50 instead of the expected 70.
    Table->AddRow(FName(TEXT("Child")), Row(TAG_DamageCalculation_Enemy_Heavy, 5.0f)); // a child of the tag
    // Two rows share one tag with different ratios, so the damage shows which was taken: 20 for
    // the first, 30 for the second.
    Table->AddRow(FName(TEXT("First")), Row(TAG_DamageCalculation_Player_LATK, 2.0f));
    Table->AddRow(FName(TEXT("Second")), Row(TAG_DamageCalculation_Player_LATK, 3.0f));
    auto* WrongTable = NewObject<UDataTable>();
    ASSERT_TRUE(WrongTable->SetRowStruct(SkillTagData::StaticStruct()));
    auto* DerivedTable = NewObject<UDataTable>();
    // The row type is derived from the preset type, so a check for exactly the preset type would
    // reject this table and give 70 instead of 40.
    ASSERT_TRUE(DerivedTable->SetRowStruct(DerivedPresetRow::StaticStruct()));
    DerivedPresetRow Derived;
    // Row returns the base type, so just the base part is assigned. DerivedPresetRow adds no
    // fields, so nothing is left unset.
    static_cast<PresetDamageDataTable&>(Derived) = Row(TAG_DamageCalculation_Player_LATK, 4.0f);
    DerivedTable->AddRow(FName(TEXT("Derived")), Derived);
    auto* Montage = NewObject<UDataTable>(); // any object stands for the window's montage

    struct FCase
    {
        const char* Name;
        UDataTable* Table;
        FGameplayTag Tag;
        bool bUsePreset;
        float ExpectedDamage;
    };
    // 70 is the fallback: the calculation's own ratio of 7 times the base of 10. It is expected
    // whenever no row may be used, be it for the table, the tag or the switch. 20 and 40 come from
    // rows of ratio 2 and 4.
    const FCase Cases[] = {
        {"first of two equal rows", Table, TAG_DamageCalculation_Player_LATK, true, 20.0f},
        {"a parent tag matches no child row", Table,
         FGameplayTag::RequestGameplayTag(TEXT("DamageCalculation.Enemy")), true, 70.0f},
        {"derived row type", DerivedTable, TAG_DamageCalculation_Player_LATK, true, 40.0f},
        {"wrong row type", WrongTable, TAG_DamageCalculation_Player_LATK, true, 70.0f},
        {"no table", nullptr, TAG_DamageCalculation_Player_LATK, true, 70.0f},
        {"preset off", Table, TAG_DamageCalculation_Player_LATK, false, 70.0f},
        {"no tag", Table, FGameplayTag(), true, 70.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        DamageCalculation Calculation;
        // No row has the ratio 7, so a damage of 70 can come from nothing but this calculation.
        Calculation.AttackDamageRatio = 7.0f;
        // Row sets neither this flag nor the animation, so both must come from this calculation
        // even when a table row supplies the damage.
        Calculation.bIsCounterProjectile = true;
        Calculation.SourceAnimation = Montage;
        Calculation.bUsePresetDamageCalculation = Case.bUsePreset;
        Calculation.PresetDamageCalculationTag = Case.Tag;
        Calculation.PresetDamageCalculationTable = Case.Table;
        const DamageProperty Damage = Build(Calculation);
        EXPECT_FLOAT_EQ(Damage.AttackDamage, Case.ExpectedDamage);
        EXPECT_EQ(Damage.SourceAnimation.Get(), Montage) << "the window's montage, also from a row";
        EXPECT_TRUE(Damage.bIsCounterProjectile) << "this calculation's, also from a row";
    }
    for (UObject* Object : {static_cast<UObject*>(Table), static_cast<UObject*>(WrongTable),
                            static_cast<UObject*>(DerivedTable), static_cast<UObject*>(Montage)})
    {
        Object->MarkAsGarbage();
    }
}

TEST(HitRecords, AnEnemyAttackerSetsItsDeflectedGuardDamageByMode)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    // The percentage mode is measured against this maximum, which is why it is set before the
    // cases run.
    Enemy->GuardPoint.SetMaxValue(80.0f);
    struct FCase
    {
        EOverrideGetDeflectedGuardDamageMode Mode;
        float Expected;
    };
    // The flat 12 and the fraction 0.25 are both filled in for every case, so the mode alone
    // decides: -1 for no override, 12 as given, or 0.25 * 80 = 20 from the enemy's maximum guard.
    const FCase Cases[] = {
        {EOverrideGetDeflectedGuardDamageMode::NotOverride, -1.0f},
        {EOverrideGetDeflectedGuardDamageMode::PureDamage, 12.0f},
        {EOverrideGetDeflectedGuardDamageMode::Percentage, 20.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.Mode));
        DamageCalculation Calculation;
        Calculation.OverrideGetDeflectedGuardDamageMode = Case.Mode;
        Calculation.OverrideGetDeflectedGuardDamage = 12.0f;
        Calculation.OverrideGetDeflectedGuardDamagePercentage = 0.25f;
        DamageProperty Damage;
        Enemy->OnDamageCalculate(Damage, nullptr, FHitResult(), Calculation);
        EXPECT_FLOAT_EQ(Damage.OverrideGetDeflectedGuardDamage, Case.Expected);
    }
}

TEST(HitRecords, GuardDownHoldsAnUnshieldedEnemysGuardUnlessALongerOneRuns)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    auto* Effect = NewObject<UDamageEffectGuardDown>();
    Effect->Duration = 2.0f;
    EXPECT_FALSE(Effect->ApplyDamageEffect(nullptr));
    EXPECT_TRUE(Effect->ApplyDamageEffect(Enemy));
    EXPECT_TRUE(Enemy->IsTemporaryGuardDown());
    // No frame is ticked between the calls, so the remaining time still equals the duration and
    // needs no margin.
    EXPECT_FLOAT_EQ(Enemy->GetTemporaryGuardDownRemaining(), 2.0f);
    EXPECT_FALSE(Effect->ApplyDamageEffect(Enemy)) << "as long a guard-down already runs";
    // With this flag even a shorter guard-down replaces the running one: 1 second takes the place
    // of 2.
    Effect->bOverrideCurrentDuration = true;
    Effect->Duration = 1.0f;
    EXPECT_TRUE(Effect->ApplyDamageEffect(Enemy));
    EXPECT_FLOAT_EQ(Enemy->GetTemporaryGuardDownRemaining(), 1.0f);
    // The running guard-down is cleared first, so the refusal below can be put down to the shield,
    // and the last check can show that nothing new was started. The override flag is still on and
    // does not help against a shield.
    Enemy->ClearTemporaryGuardDown();
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    EXPECT_FALSE(Effect->ApplyDamageEffect(Enemy)) << "a shield holder keeps its guard";
    EXPECT_FALSE(Enemy->IsTemporaryGuardDown());
    Effect->MarkAsGarbage();
}
