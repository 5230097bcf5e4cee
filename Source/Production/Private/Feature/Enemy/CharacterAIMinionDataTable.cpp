/*
 * Exposes the tuning values of an enemy's table row to the editor and Blueprints, and checks some
 * of them when a table is imported. The registration block makes the members known by name. The
 * import hook then works on a single row: it hands distances, times, chances and counts to a range
 * checker, along with the limits and the default value of each. Members that are not handed over
 * get no range check here.
 */
#include "Feature/Enemy/CharacterAIMinionDataTable.h"

#include "Data/DataTable.h"
#include "Feature/EnemyAI/Observation/ObserveTargetActionDataAsset.h"
#include "Feature/Settings/LoadedValueCheck.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CharacterAIMinionDataTable, "/Script/Production")
{
    // Editable in the editor, and open to Blueprints without a read-only flag. Table import
    // matches columns to properties by name, so renaming a member also changes the column that its
    // data must come from.
    REFLECT_PROPERTY(Struct, BaseShieldPointValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BaseSmallShieldPointValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, IgniteActionGuardDamageMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CindervaneGuardDamageMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HurtGuardDownDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BlockingNormalAttackBurningDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BlockingHeavyAttackBurningDamage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainKnockbackLevelReboundVelocity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ReduceStaggerRange, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CorpseDespawnTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideQiDrainWindowAfterDeadTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainWindowAfterDeadTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ExpDropAmount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HPKillHealing, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LimitQuickTurnCount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AvoidBombPercentage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bCanNeverBlock, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bCanNormallyBlock, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardPoint, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DisplayGuardPointBarDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardBarDisappearDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardPointCoolDown, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardPointReductionTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardPointRegenerateDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardPointRegenerateInterval, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TemporaryGuardDownStateMap, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bCanBlockCindervaneBuff, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideGuardBreakDamageMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardBreakDamageMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, StaffWalkRange, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AttackRange, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CriticalAttackRange, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxIdleTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ObserveTargetActionDataAssets, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainPoint, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bEnableGetQiDrain, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, QiDrainActivateChance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FreezeData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bHasGuardBreakCountLimit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, GuardBreakCountLimit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PoiseSetting, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bCheckDespawnFromFalling, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DespawnFromFallingTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CounterMeasureConditions, CPF_Edit | CPF_BlueprintVisible);
}

void CharacterAIMinionDataTable::OnPostDataImport(const UDataTable* InDataTable, const FName InRowName,
                                                  TArray<FString>& OutCollectedImportProblems)
{
    // The base struct handles the row first, so the checks below see the values it leaves behind.
    SuperStruct::OnPostDataImport(InDataTable, InRowName, OutCollectedImportProblems);
    // The table may be null, so the messages get a placeholder instead of a path.
    const FString Table = InDataTable ? InDataTable->GetPathName() : FString(TEXT("(no table)"));
    // The checker receives a pointer to the characters of Table, which is therefore a named local
    // that outlives it and not a temporary.
    FLoadedValueCheck Check(*Table);
    // A freshly built row supplies the defaults, so they follow the struct's own initial values
    // and need no second list here.
    const CharacterAIMinionDataTable Defaults;
    // Put before each field name so that a message points to the row: for a row named Guard, the
    // attack range appears as row "Guard": AttackRange.
    const FString Row = FString::Printf(TEXT("row \"%s\": "), *InRowName.ToString());
    // In engine units of one centimetre this is 10 kilometres, a bound on implausible input and
    // not a design limit.
    constexpr float MaxDistance = 1.0e6f;
    // One hour, the upper bound for both the idle time and the corpse time.
    constexpr float MaxSeconds = 3600.0f;
    // Value is taken by reference, so the checker works on the row's own member and not on a copy.
    // All distances share the range from 0 to MaxDistance, and both ends are passed as limits.
    const auto Distance = [&](const TCHAR* Field, float& Value, float Default)
    { Check.Range(Row + Field, Value, 0.0f, MaxDistance, Default); };
    // The text is written by hand and only labels the message; keep it equal to the member's name
    // when one of them changes.
    Distance(TEXT("StaffWalkRange"), StaffWalkRange, Defaults.StaffWalkRange);
    Distance(TEXT("AttackRange"), AttackRange, Defaults.AttackRange);
    Distance(TEXT("CriticalAttackRange"), CriticalAttackRange, Defaults.CriticalAttackRange);
    Distance(TEXT("ReduceStaggerRange"), ReduceStaggerRange, Defaults.ReduceStaggerRange);
    Check.Range(Row + TEXT("MaxIdleTime"), MaxIdleTime, 0.0f, MaxSeconds, Defaults.MaxIdleTime);
    Check.Range(Row + TEXT("CorpseDespawnTime"), CorpseDespawnTime, 0.0f, MaxSeconds,
                Defaults.CorpseDespawnTime);
    // A fraction, on the same scale as the draw in RandomizeQiDrainActivation: 0.25 means one roll
    // in four.
    Check.Range(Row + TEXT("QiDrainActivateChance"), QiDrainActivateChance, 0.0f, 1.0f,
                Defaults.QiDrainActivateChance);
    // A whole percentage, unlike the drain chance above: one in four is 25 here and 0.25 there.
    Check.Range(Row + TEXT("AvoidBombPercentage"), AvoidBombPercentage, 0, 100, Defaults.AvoidBombPercentage);
    // The limit is checked whether or not bHasGuardBreakCountLimit is set, so a row that leaves
    // the limit off still needs a value from 0 to 1000.
    Check.Range(Row + TEXT("GuardBreakCountLimit"), GuardBreakCountLimit, 0, 1000,
                Defaults.GuardBreakCountLimit);
}
