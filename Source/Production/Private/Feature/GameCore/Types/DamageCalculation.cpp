/*
 * Turns authored attack data into the DamageProperty record that describes one hit.
 * DamageCalculationOverrideContext::ApplyTo can first change a calculation in place.
 * MakeDamageProperty then either uses a matching row of a preset table or falls back to the
 * calculation's own fields, and combines them with the values in DamageCalculationContexts. The
 * output record is reset on each call, so one object can be reused between hits. Overrides must be
 * applied before the record is built, because the record holds values already worked out.
 */
#include "Feature/GameCore/Types/DamageCalculation.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/Types/DamageEffectBase.h"
#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDamageCalculation, Log, All);

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

// Values supplied from outside the attack for one conversion: base damage, guard factors, extra
// tags, minimum levels and burning buff state. They are visible to Blueprint but not editable as
// asset data.
IMPLEMENT_STRUCT(DamageCalculationContexts, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ExtraHitTags, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BaseAttackDamage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BaseDamageHPToGuardPointRatio, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardDamageMultiplier, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MinAttackType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MinStaggerLevel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsBurningBuffActive, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsUnblockableBurningBuff, CPF_BlueprintVisible);
}

// The authored description of an attack. Several bOverride flags decide whether the field beside
// them is used; the amount alone has no effect while its flag is off.
IMPLEMENT_STRUCT(DamageCalculationBase, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, Edit);
    REFLECT_PROPERTY(Struct, PassiveSkillIgniteMultiplierTags, Edit);
    REFLECT_PROPERTY(Struct, PassiveSkillDamageMultiplierTags, Edit);
    REFLECT_PROPERTY(Struct, ContextStrings, Edit);
    REFLECT_PROPERTY(Struct, bOverrideAttackDamage, Edit);
    REFLECT_PROPERTY(Struct, AttackDamageOverrideAmount, Edit);
    REFLECT_PROPERTY(Struct, AttackDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, bOverrideDamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Struct, DamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Struct, GuardDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, OverrideGetDeflectedGuardDamageMode, Edit);
    REFLECT_PROPERTY(Struct, OverrideGetDeflectedGuardDamage, Edit);
    REFLECT_PROPERTY(Struct, OverrideGetDeflectedGuardDamagePercentage, Edit);
    REFLECT_PROPERTY(Struct, IncreaseBlockCount, Edit);
    REFLECT_PROPERTY(Struct, GuardBreakExtraHPDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, ShieldDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, ArmorDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, StatusEffectDamageData, Edit);
    REFLECT_PROPERTY(Struct, QiDamageData, Edit);
    REFLECT_PROPERTY(Struct, AttackType, Edit);
    REFLECT_PROPERTY(Struct, bIsUndodgeAttack, Edit);
    REFLECT_PROPERTY(Struct, bCanTakeDeflectByTarget, Edit);
    REFLECT_PROPERTY(Struct, KnockbackLevel, Edit);
    REFLECT_PROPERTY(Struct, StaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, bOverrideStaggerLevelOnBurningBuff, Edit);
    REFLECT_PROPERTY(Struct, BurningBuffStaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, bIsIgnoreIFrame, Edit);
    REFLECT_PROPERTY(Struct, DesiredDirection, Edit);
    REFLECT_PROPERTY(Struct, bIsPiercing, Edit);
    REFLECT_PROPERTY(Struct, bIsProjectileAttack, Edit);
    REFLECT_PROPERTY(Struct, bDeflectAsMelee, Edit);
    REFLECT_PROPERTY(Struct, bIsCounterProjectile, Edit);
    REFLECT_PROPERTY(Struct, bCanApplyStatusAttack, Edit);
    REFLECT_PROPERTY(Struct, bIsQiDrain, Edit);
    REFLECT_PROPERTY(Struct, ProjectileDamageOwnerActor, Edit);
    REFLECT_PROPERTY(Struct, DetectedHitType, Edit);
    REFLECT_PROPERTY(Struct, StunDuration, Edit);
    REFLECT_PROPERTY(Struct, bIsParryDamage, Edit);
    REFLECT_PROPERTY(Struct, SpecialMontageDamageData, Edit);
    REFLECT_PROPERTY(Struct, IgniteMultipliers, Edit);
    // Marked as instanced, so the effect objects are created and edited inline as part of the
    // owner and are not picked from shared assets.
    REFLECT_PROPERTY(Struct, DamageEffects, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, bIsOverrideDamageDirection, Edit);
    REFLECT_PROPERTY(Struct, OverrideDamageDirection, Edit);
    REFLECT_PROPERTY(Struct, DamageSource, Edit);
    REFLECT_PROPERTY(Struct, bUseDamageSourceAsKnockbackTarget, Edit);
    // Has no edit flag, so it is not authored in the details panel;
    // DamageCalculation::MakeDamageProperty carries it over even when a preset is used.
    REFLECT_PROPERTY(Struct, SourceAnimation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SlayerType, Edit);
    REFLECT_PROPERTY(Struct, SlayerDamageCalculation, Edit);
    REFLECT_PROPERTY(Struct, bPierceDamageAboveDefendFlag, Edit);
    REFLECT_PROPERTY(Struct, PierceDefendFlagDamageCalculation, Edit);
    REFLECT_PROPERTY(Struct, OverriddenPushbackTag, Edit);
    REFLECT_PROPERTY(Struct, InstantKillEnemyTypes, Edit);
}

// Adds preset selection to the fields of DamageCalculationBase. Only the three new members are
// listed here.
IMPLEMENT_STRUCT(DamageCalculation, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bUsePresetDamageCalculation, Edit);
    REFLECT_PROPERTY(Struct, PresetDamageCalculationTag, Edit);
    REFLECT_PROPERTY(Struct, PresetDamageCalculationTable, Edit);
}

IMPLEMENT_STRUCT(PresetDamageDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DamageCalculation, Edit);
    REFLECT_PROPERTY(Struct, DamageTag, Edit);
}

// Pairs each replaceable field with its own flag, so that a deliberate zero or empty value can be
// told apart from "leave as is". AdditionalHitTags has no flag, because it is added and does not
// replace anything.
IMPLEMENT_STRUCT(DamageCalculationOverrideContext, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bOverrideDesiredDirection, Edit);
    REFLECT_PROPERTY(Struct, OverriddenDesiredDirection, Edit);
    REFLECT_PROPERTY(Struct, bOverrideKnockbackLevel, Edit);
    REFLECT_PROPERTY(Struct, OverriddenKnockbackLevel, Edit);
    REFLECT_PROPERTY(Struct, bOverrideStaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, OverriddenStaggerLevel, Edit);
    REFLECT_PROPERTY(Struct, bOverrideAttackType, Edit);
    REFLECT_PROPERTY(Struct, OverriddenAttackType, Edit);
    REFLECT_PROPERTY(Struct, bOverrideAttackDamage, Edit);
    REFLECT_PROPERTY(Struct, OverriddenAttackDamage, Edit);
    REFLECT_PROPERTY(Struct, bOverrideAttackDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, OverriddenAttackDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, bOverrideDamageHpToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Struct, OverriddenDamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Struct, bOverrideGuardDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, OverriddenGuardDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, bOverrideIncreaseBlockCount, Edit);
    REFLECT_PROPERTY(Struct, OverriddenIncreaseBlockCount, Edit);
    REFLECT_PROPERTY(Struct, bOverrideGuardBreakExtraHpDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, OverriddenGuardBreakExtraHpDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, bOverrideShieldDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, OverriddenShieldDamageRatio, Edit);
    REFLECT_PROPERTY(Struct, bOverrideHitTags, Edit);
    REFLECT_PROPERTY(Struct, OverriddenHitTags, Edit);
    REFLECT_PROPERTY(Struct, bOverridePushbackTag, Edit);
    REFLECT_PROPERTY(Struct, OverriddenPushbackTag, Edit);
    REFLECT_PROPERTY(Struct, bOverrideStatusEffectDamageData, Edit);
    REFLECT_PROPERTY(Struct, OverriddenStatusEffectDamageData, Edit);
    REFLECT_PROPERTY(Struct, bOverrideSpecialMontageDamageData, Edit);
    REFLECT_PROPERTY(Struct, OverriddenSpecialMontageDamageData, Edit);
    REFLECT_PROPERTY(Struct, AdditionalHitTags, Edit);
}

// Fills the caller's record from this calculation and the context, and returns the same reference
// for chaining. The calculation itself is not changed, so it can serve many hits.
DamageProperty& DamageCalculationBase::MakeDamageProperty(DamageProperty& OutProperty, AActor* Owner,
                                                          const DamageCalculationContexts& Context) const
{
    // A fixed amount bypasses both ratio and base damage. With a ratio of 1.5 and base damage of
    // 40 the result is 60; with the override on and an amount of 25 it is 25, whatever the base.
    const float Damage =
        bOverrideAttackDamage ? AttackDamageOverrideAmount : AttackDamageRatio * Context.BaseAttackDamage;
    // Clears whatever an earlier hit left behind. Without it the effects below would pile up in a
    // reused record, and a direction override would stay on, since that flag is only ever written
    // as true.
    OutProperty = DamageProperty();
    OutProperty.DamageOwner = Owner;
    OutProperty.HitTags = HitTags;
    // Adds to the copy in the record, so the context's tags do not leak into the authored HitTags.
    OutProperty.HitTags.AppendTags(Context.ExtraHitTags);
    OutProperty.PassiveSkillIgniteMultiplierTags = PassiveSkillIgniteMultiplierTags;
    OutProperty.PassiveSkillDamageMultiplierTags = PassiveSkillDamageMultiplierTags;

    OutProperty.AttackDamage = Damage;
    // Both factors multiply: a ratio of 0.5 with a context multiplier of 2 gives 1. A zero in
    // either one removes the guard amplifier.
    OutProperty.GuardDamageAmplifier = GuardDamageRatio * Context.GuardDamageMultiplier;
    OutProperty.OverrideGetDeflectedGuardDamage = OverrideGetDeflectedGuardDamage;
    // The record keeps one byte: a count outside it is clamped, never wrapped (256 would become 0
    // and -1 would become 255).
    if (IncreaseBlockCount < 0 || IncreaseBlockCount > 255)
    {
        UE_LOG(LogDamageCalculation, Warning,
               TEXT("Damage calculation: IncreaseBlockCount %d is outside 0..255 and is clamped"),
               IncreaseBlockCount);
    }
    OutProperty.IncreaseBlockCount = static_cast<uint8>(FMath::Clamp(IncreaseBlockCount, 0, 255));
    OutProperty.ShieldDamageAmplifier = ShieldDamageRatio;
    OutProperty.ArmorDamageAmplifier = ArmorDamageRatio;
    OutProperty.StatusEffectDamageData = StatusEffectDamageData;
    OutProperty.QiDamageData = QiDamageData;

    // Takes the higher of the attack's own type and the context's minimum, so the context can
    // raise the type but never lower it. With underlying values, a minimum of 2 lifts 1 to 2 and
    // leaves 3 alone. The order of the enumerators is therefore their ranking, and reordering them
    // changes the outcome.
    OutProperty.AttackType = static_cast<uint8>(Context.MinAttackType) > static_cast<uint8>(AttackType)
                                 ? Context.MinAttackType
                                 : AttackType;
    // Same rule as for the attack type: the stagger level's underlying value is its rank, and the
    // context gives a lower bound.
    OutProperty.StaggerLevel = static_cast<uint8>(Context.MinStaggerLevel) > static_cast<uint8>(StaggerLevel)
                                   ? Context.MinStaggerLevel
                                   : StaggerLevel;
    // Copied as authored; the context has no minimum for knockback.
    OutProperty.KnockbackLevel = KnockbackLevel;
    OutProperty.bIsIgnoreIFrame = bIsIgnoreIFrame;
    OutProperty.bCanTakeDeflectByTarget = bCanTakeDeflectByTarget;

    OutProperty.bIsPiercing = bIsPiercing;
    OutProperty.bIsProjectileAttack = bIsProjectileAttack;
    OutProperty.bDeflectAsMelee = bDeflectAsMelee;
    OutProperty.bIsCounterProjectile = bIsCounterProjectile;
    OutProperty.bCanApplyStatusAttack = bCanApplyStatusAttack;
    OutProperty.bIsQiDrain = bIsQiDrain;
    OutProperty.ProjectileDamageActor = ProjectileDamageOwnerActor;
    OutProperty.DetectedHitType = DetectedHitType;
    OutProperty.StunDuration = StunDuration;
    OutProperty.bIsParryDamage = bIsParryDamage;
    OutProperty.SpecialMontageDamageData = SpecialMontageDamageData;
    OutProperty.IgniteMultipliers = IgniteMultipliers;

    // The attack's own ratio counts only with its flag set. Otherwise the context's base ratio is
    // used, even if the attack has a ratio filled in.
    OutProperty.DamageHPToGuardPointRatio = bOverrideDamageHPToGuardPointRatio
                                                ? DamageHPToGuardPointRatio
                                                : Context.BaseDamageHPToGuardPointRatio;
    OutProperty.GuardBreakExtraHPDamageRatio = GuardBreakExtraHPDamageRatio;
    OutProperty.DesiredDirection = DesiredDirection;
    OutProperty.bIsUndodgeAttack = bIsUndodgeAttack;
    OutProperty.bIsBurningBuffActive = Context.bIsBurningBuffActive;
    OutProperty.bIsUnblockableBurningBuff = Context.bIsUnblockableBurningBuff;

    OutProperty.DamageEffects.Reserve(DamageEffects.Num());
    for (UDamageEffectBase* Effect : DamageEffects)
    {
        // The record refers to the effects weakly and does not keep them alive, so a reader must
        // check each pointer before use. A null entry in the source list is passed on as an empty
        // weak pointer, keeping the count equal.
        OutProperty.DamageEffects.Add(TWeakObjectPtr<UDamageEffectBase>(Effect));
    }
    // When the flag is off, the record keeps the default direction from the reset, and any
    // direction authored here is left out.
    if (bIsOverrideDamageDirection)
    {
        OutProperty.bIsOverrideDamageDirection = true;
        OutProperty.OverrideDamageDirection = OverrideDamageDirection;
    }
    OutProperty.DamageSource = DamageSource;
    OutProperty.bUseDamageSourceAsKnockbackTarget = bUseDamageSourceAsKnockbackTarget;
    OutProperty.SourceAnimation = SourceAnimation;
    OutProperty.SlayerType = SlayerType;
    OutProperty.SlayerDamageCalculation = SlayerDamageCalculation;
    OutProperty.bPierceDamageAboveDefendFlag = bPierceDamageAboveDefendFlag;
    OutProperty.PierceDefendFlagDamageCalculation = PierceDefendFlagDamageCalculation;
    OutProperty.OverriddenPushbackTag = OverriddenPushbackTag;
    return OutProperty;
}

// Finds the preset row for this calculation, or returns null to mean "use the own fields". The row
// belongs to the table, so the pointer must not outlive the table or a change to its rows.
const PresetDamageDataTable* DamageCalculation::FindPresetRow() const
{
    // An unset tag has to stop here: in the exact comparison below it would equal the tag of any
    // row whose own tag was left unset.
    if (!bUsePresetDamageCalculation || !PresetDamageCalculationTag.IsValid())
    {
        return nullptr;
    }
    const UDataTable* Table = PresetDamageCalculationTable.Get();
    // Loads only when a table is referenced but not yet in memory. That load blocks, so the first
    // hit using a preset can take longer than later ones.
    if (!Table && !PresetDamageCalculationTable.IsNull())
    {
        Table = PresetDamageCalculationTable.LoadSynchronous();
    }
    if (!Table)
    {
        return nullptr;
    }
    const UScriptStruct* RowStruct = Table->GetRowStruct();
    // This check is what makes the cast in the loop valid, since rows are handed out as raw
    // memory. A struct derived from PresetDamageDataTable is accepted too, as it contains the base
    // fields.
    if (!RowStruct || !RowStruct->IsChildOf(PresetDamageDataTable::StaticStruct()))
    {
        UE_LOG(LogDamageCalculation, Warning,
               TEXT("Damage calculation: preset table %s does not hold PresetDamageDataTable rows; the "
                    "calculation's own fields are used"),
               *Table->GetName());
        return nullptr;
    }
    // Rows in table order; the first whose tag is exactly the preset tag (no parent matching).
    for (const FName& RowName : Table->GetRowNames())
    {
        // The search is by the DamageTag field and not by row name, so it walks the rows one by
        // one. If two rows share a tag, the earlier one wins and the later one is never used.
        const auto* Row = reinterpret_cast<const PresetDamageDataTable*>(Table->FindRowUnchecked(RowName));
        if (Row && Row->DamageTag == PresetDamageCalculationTag)
        {
            return Row;
        }
    }
    return nullptr;
}

// Chooses between preset and own fields, and fills the record in full either way. A missing table,
// a wrong row type or an unknown tag all end in the fallback, so a hit still gets a usable record.
DamageProperty& DamageCalculation::MakeDamageProperty(DamageProperty& OutProperty, AActor* Owner,
                                                      const DamageCalculationContexts& Context) const
{
    const PresetDamageDataTable* Preset = FindPresetRow();
    if (!Preset)
    {
        // The explicit base class name is needed: an unqualified call would select this method
        // again and recurse.
        return DamageCalculationBase::MakeDamageProperty(OutProperty, Owner, Context);
    }
    Preset->DamageCalculation.MakeDamageProperty(OutProperty, Owner, Context);
    // Must follow the preset call, which resets the record and writes the row's values. The
    // animation and the counter projectile flag come from this calculation; everything else comes
    // from the row.
    OutProperty.SourceAnimation = SourceAnimation;
    OutProperty.bIsCounterProjectile = bIsCounterProjectile;
    return OutProperty;
}

// Writes the flagged values into the given calculation and leaves the rest alone. The change is
// permanent for that object, so pass a copy if the authored data must stay as it was.
void DamageCalculationOverrideContext::ApplyTo(DamageCalculation& Calculation) const
{
    if (bOverrideDesiredDirection)
    {
        Calculation.DesiredDirection = OverriddenDesiredDirection;
    }
    if (bOverrideKnockbackLevel)
    {
        Calculation.KnockbackLevel = OverriddenKnockbackLevel;
    }
    if (bOverrideStaggerLevel)
    {
        Calculation.StaggerLevel = OverriddenStaggerLevel;
    }
    if (bOverrideAttackType)
    {
        Calculation.AttackType = OverriddenAttackType;
    }
    if (bOverrideAttackDamage)
    {
        // Sets the calculation's own flag as well, since MakeDamageProperty ignores the amount
        // without it. A fixed amount takes precedence over a ratio: with both flags on, an amount
        // of 50 and a ratio of 2, the damage is 50 and the ratio field is not touched.
        Calculation.bOverrideAttackDamage = true;
        Calculation.AttackDamageOverrideAmount = OverriddenAttackDamage;
    }
    else if (bOverrideAttackDamageRatio)
    {
        Calculation.AttackDamageRatio = OverriddenAttackDamageRatio;
    }
    if (bOverrideDamageHpToGuardPointRatio)
    {
        // Without this flag MakeDamageProperty would take the context's base ratio and drop the
        // value set on the next line.
        Calculation.bOverrideDamageHPToGuardPointRatio = true;
        Calculation.DamageHPToGuardPointRatio = OverriddenDamageHPToGuardPointRatio;
    }
    if (bOverrideGuardDamageRatio)
    {
        Calculation.GuardDamageRatio = OverriddenGuardDamageRatio;
    }
    if (bOverrideIncreaseBlockCount)
    {
        // Stored without a range check; MakeDamageProperty limits it to 0..255 when the record is
        // built.
        Calculation.IncreaseBlockCount = OverriddenIncreaseBlockCount;
    }
    if (bOverrideGuardBreakExtraHpDamageRatio)
    {
        Calculation.GuardBreakExtraHPDamageRatio = OverriddenGuardBreakExtraHpDamageRatio;
    }
    if (bOverrideShieldDamageRatio)
    {
        Calculation.ShieldDamageRatio = OverriddenShieldDamageRatio;
    }
    if (bOverrideHitTags)
    {
        Calculation.HitTags = OverriddenHitTags;
    }
    if (bOverridePushbackTag)
    {
        Calculation.OverriddenPushbackTag = OverriddenPushbackTag;
    }
    if (bOverrideStatusEffectDamageData)
    {
        // Replaces the whole value; nothing from the earlier status effect data is merged in.
        Calculation.StatusEffectDamageData = OverriddenStatusEffectDamageData;
    }
    if (bOverrideSpecialMontageDamageData)
    {
        Calculation.SpecialMontageDamageData = OverriddenSpecialMontageDamageData;
    }
    // Runs without a flag and after the replacement above, so the additional tags survive it. If
    // HitTags holds A, the override is B and the additional tag is C, the result is B and C;
    // without the override it is A and C. An empty container adds nothing.
    Calculation.HitTags.AppendTags(AdditionalHitTags);
}
