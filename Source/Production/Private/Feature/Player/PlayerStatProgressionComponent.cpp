/*
 * Derives the player's maximum hit points, maximum Qi and attack from table rows, configuration
 * and saved upgrade counts, and manages the fragments that pay for hit point and Qi steps. The
 * game instance's progression data is the lasting state; the component's own fields are a cache
 * that LoadStatProgression rebuilds and passes to the player. Changes to an upgrade count go
 * through StoreCount, which writes, saves and reloads, in that order, before the setter broadcasts
 * the old and new values. Without a game instance nothing is stored and saved values read as 0.
 */
#include "Feature/Player/PlayerStatProgressionComponent.h"

#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/CharacterDataTable.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerDataRows.h"
#include "Feature/Skill/CharmCriticalFireWaveSkillConfig.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <limits>

IMPLEMENT_ENUM(EPlayerStatGrowth, "/Script/Production")
{
    Enum.Value(EPlayerStatGrowth::MaxHitPoint, "MaxHitPoint");
    Enum.Value(EPlayerStatGrowth::MaxQi, "MaxQi");
}

// The result of PreviewFragmentGain, readable from Blueprints.
IMPLEMENT_STRUCT(StatFragmentPreview, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RemainingFragments, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, StepsGained, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FragmentsPerStep, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bAtCap, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UPlayerStatProgressionComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnStatMaxHitPointUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatMaxQiUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatAttackUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStatFragmentsUpdated, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, LoadStatProgression, {"bUpdateUI"}, Callable);
    REFLECT_FUNCTION(Class, RefreshMaxHitPoint, {}, Callable);
    REFLECT_FUNCTION(Class, AddMaxHitPointFragments, {"Count", "bStepUpImmediately"}, Callable);
    REFLECT_FUNCTION(Class, AddMaxQiFragments, {"Count", "bStepUpImmediately"}, Callable);
    REFLECT_FUNCTION(Class, StepUpMaxHitPoint, {}, Callable);
    REFLECT_FUNCTION(Class, StepUpMaxQi, {}, Callable);
    REFLECT_FUNCTION(Class, CanStepUpMaxHitPoint, {}, Pure);
    REFLECT_FUNCTION(Class, CanStepUpMaxQi, {}, Pure);
    REFLECT_FUNCTION(Class, IsMaxHitPointAtCap, {}, Pure);
    REFLECT_FUNCTION(Class, IsMaxQiAtCap, {}, Pure);
    REFLECT_FUNCTION(Class, SetMaxHitPointFragments, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, SetMaxQiFragments, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, GetMaxHitPointFragments, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxQiFragments, {}, Pure);
    REFLECT_FUNCTION(Class, GetFragmentsPerMaxHitPointStep, {}, Pure);
    REFLECT_FUNCTION(Class, GetFragmentsPerMaxQiStep, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxHitPointStepCap, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxQiStepCap, {}, Pure);
}

namespace
{
// A cap without a configuration object: no cap.
constexpr int32 NoStepCap = 2147483647;

// Limits a step count to 0..Cap. A negative cap counts as 0, which keeps the range valid: 7 with
// cap 5 gives 5, and 7 with cap -1 gives 0.
int32 ClampSteps(int32 Count, int32 Cap)
{
    return FMath::Clamp(Count, 0, FMath::Max(Cap, 0));
}

// Narrows to int32 by stopping at the limits instead of wrapping, so a huge total cannot turn
// negative.
int32 Saturate(int64 Value)
{
    return static_cast<int32>(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// Base + Steps x PerStep + Bonus, held to the int32 range.
int64 StatValue(int32 Base, int32 Steps, int32 PerStep, int32 Bonus = 0)
{
    // Widening before the multiplication keeps Steps x PerStep from overflowing. The result is
    // still int64; the callers narrow it.
    return static_cast<int64>(Base) + static_cast<int64>(Steps) * PerStep + Bonus;
}

IProductionGameInstance* GameInstance()
{
    return IProductionGameInstance::Get();
}

// Returns a pointer to the matching progression field, so one implementation of the fragment logic
// serves both stats. Any value other than MaxHitPoint selects Qi here and in the other helpers
// that take a stat, so a new enum value would need its own case in each.
int32 CharacterProgressionData::*StepsOf(EPlayerStatGrowth Stat)
{
    return Stat == EPlayerStatGrowth::MaxHitPoint ? &CharacterProgressionData::MaxHitPointUpgradeCount
                                                  : &CharacterProgressionData::MaxQiUpgradeCount;
}

int32 CharacterProgressionData::*FragmentsOf(EPlayerStatGrowth Stat)
{
    return Stat == EPlayerStatGrowth::MaxHitPoint ? &CharacterProgressionData::MaxHitPointFragments
                                                  : &CharacterProgressionData::MaxQiFragments;
}

// The saved value of the current progression, 0 without a game instance.
int32 Saved(int32 CharacterProgressionData::*Field)
{
    IProductionGameInstance* Game = GameInstance();
    return Game ? Game->GetProgressionDataRef().*Field : 0;
}
} // namespace

void UPlayerStatProgressionComponent::BeginPlay()
{
    Super::BeginPlay();
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        // AddUniqueDynamic avoids a second binding if play begins again. Binding loads nothing:
        // the stats are filled by LoadStatProgression, which has to be called separately.
        Skills->OnCharmEquipChanged.AddUniqueDynamic(this,
                                                     &UPlayerStatProgressionComponent::RefreshMaxHitPoint);
    }
}

void UPlayerStatProgressionComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->OnCharmEquipChanged.RemoveAll(this);
    }
    Super::EndPlay(EndPlayReason);
}

// Puts fallback values in place before a load, so a table row, configuration or game instance that
// is not found leaves defaults and not the numbers of an earlier load. The temporary bonuses are
// not touched and so survive a reload.
void UPlayerStatProgressionComponent::ResetStats()
{
    BaseMaxHitPoint = DefaultBaseMaxHitPoint;
    MaxHitPointPerUpgrade = 50;
    MaxHitPointSteps = 0;
    CurrentMaxHitPoint = DefaultBaseMaxHitPoint;
    BaseMaxQi = DefaultBaseMaxQi;
    MaxQiPerUpgrade = 1;
    MaxQiSteps = 0;
    CurrentMaxQi = DefaultBaseMaxQi;
    BaseAttack = DefaultBaseAttack;
    AttackPerUpgrade = 10;
    AttackUpgrades = 0;
    CurrentAttack = DefaultBaseAttack;
}

int32 UPlayerStatProgressionComponent::ComputeMaxHitPoint() const
{
    const int64 Raw =
        StatValue(BaseMaxHitPoint, MaxHitPointSteps, MaxHitPointPerUpgrade, TemporaryMaxHitPointBonus);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return Saturate(Raw);
    }
    double Factor = 1.0;
    const UCharmCriticalFireWaveSkillConfig* FireWave = nullptr;
    if (Skills->IsPassiveSkillTagNameActive(FName(CriticalFireWaveCharm)) &&
        Skills->TryGetSkillConfig(FName(CriticalFireWaveCharm), FireWave))
    {
        // Despite its name the value is used as a fraction: 0.25 takes away a quarter.
        Factor = 1.0 - FireWave->MaxHitPointReducePercent;
    }
    float GodMode = 0.0f;
    if (Skills->IsPassiveSkillTagNameActive(FName(GodModeCharm)) &&
        Skills->GetPassiveSkillConfigFloat(FName(GodModeCharm), GodMode))
    {
        Factor *= 1.0 - GodMode;
    }
    // Adding 0.5 before floor rounds to the nearest whole number, with halves going up.
    const double Scaled = std::floor(Factor * static_cast<double>(Raw) + 0.5);
    // An infinite or NaN factor from a skill configuration ends here, before it could reach the
    // integer conversion.
    if (!std::isfinite(Scaled))
    {
        return 1;
    }
    // The clamp has to happen while the value is still a double, because converting one that is
    // out of range to an integer is undefined. The outer Max keeps reductions of 100% or more from
    // leaving the player without hit points.
    return FMath::Max(Saturate(static_cast<int64>(FMath::Clamp<double>(
                          Scaled, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()))),
                      1);
}

// Rebuilds the cached stats from scratch and hands them to the player. The order matters:
// defaults, then table rows, then configuration, then saved counts, since the attack cap depends
// on AttackPerUpgrade and the totals need all of them. With an owner that is not a player it
// returns before the reset, leaving the cache as it was.
void UPlayerStatProgressionComponent::LoadStatProgression(bool bUpdateUI)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetOwner());
    if (!Player)
    {
        return;
    }
    ResetStats();
    if (const UCharacterDataAsset* DataAsset = FGameCoreLibrary::GetCharacterConfig())
    {
        // The same row name is looked up in both the player table and the Qi table. A row not
        // found in one leaves just that table's defaults in place.
        const FName RowName = Player->GetCharacterConfigID();
        if (const CharacterDataTable* Row = DataAsset->GetDataRow<CharacterDataTable>(
                EDataTableConfigType::Player, RowName, TEXT("UPlayerStatProgressionComponent")))
        {
            BaseMaxHitPoint = Row->BaseHitPoint;
            BaseAttack = Row->BaseStatusAttackDamage;
        }
        if (const QiDataTable* Row = DataAsset->GetDataRow<QiDataTable>(
                EDataTableConfigType::Qi, RowName, TEXT("UPlayerStatProgressionComponent")))
        {
            BaseMaxQi = Row->MaxQiBarDefault;
        }
    }
    if (const UConfigGame* Config = GetDefault<UConfigGame>())
    {
        MaxHitPointPerUpgrade = Config->GetMaxHitPointPerUpgrade();
        MaxQiPerUpgrade = Config->GetMaxQiPerUpgrade();
        AttackPerUpgrade = Config->GetAttackPerUpgrade();
    }
    if (IProductionGameInstance* Game = GameInstance())
    {
        const CharacterProgressionData& Progression = Game->GetProgressionDataRef();
        // Clamped again on reading, because the saved count may exceed a cap that has since been
        // lowered. The saved number itself is not changed here.
        MaxHitPointSteps = ClampSteps(Progression.MaxHitPointUpgradeCount, GetMaxHitPointStepCap());
        MaxQiSteps = ClampSteps(Progression.MaxQiUpgradeCount, GetMaxQiStepCap());
        AttackUpgrades = ClampSteps(Progression.AttackUpgradeCount, AttackUpgradeCap());
    }
    CurrentMaxHitPoint = ComputeMaxHitPoint();
    // A negative bar count in the row (or bonus) gives no bars, never a negative maximum.
    CurrentMaxQi = FMath::Max(Saturate(StatValue(BaseMaxQi, MaxQiSteps, MaxQiPerUpgrade, TemporaryMaxQiBonus)), 0);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (Skills && Skills->IsPassiveSkillTagNameActive(FName(DisableQiPassive)))
    {
        // Applied after the sum, so the passive overrides base, steps and bonus alike.
        CurrentMaxQi = 0;
    }
    CurrentAttack = Saturate(StatValue(BaseAttack, AttackUpgrades, AttackPerUpgrade));

    Player->SetMaxHitPoint(static_cast<float>(CurrentMaxHitPoint), true);
    Player->SetMaxQi(CurrentMaxQi, bUpdateUI);
    Player->SetBaseStatusAttackDamage(CurrentAttack);
    if (bUpdateUI)
    {
        // A load broadcasts base and current value with true as the last argument, whereas the
        // setters and RefreshMaxHitPoint broadcast old and new value with false. The setters
        // reload with bUpdateUI false, so listeners do not hear of one change twice.
        OnStatMaxHitPointUpdated.Broadcast(BaseMaxHitPoint, CurrentMaxHitPoint, true);
        OnStatMaxQiUpdated.Broadcast(BaseMaxQi, CurrentMaxQi, true);
        OnStatAttackUpdated.Broadcast(BaseAttack, CurrentAttack, true);
    }
}

// Recomputes the hit point maximum alone, from the steps of the last load, when equipped charms
// change.
void UPlayerStatProgressionComponent::RefreshMaxHitPoint()
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetOwner());
    if (!Player)
    {
        return;
    }
    const int32 Old = CurrentMaxHitPoint;
    const int32 New = ComputeMaxHitPoint();
    if (New != Old)
    {
        CurrentMaxHitPoint = New;
        Player->SetMaxHitPoint(static_cast<float>(New), false);
        OnStatMaxHitPointUpdated.Broadcast(Old, New, false);
    }
    IProductionGameInstance* Game = GameInstance();
    if (Game && Game->IsInHubRoom())
    {
        // In the hub room the player is filled up to the maximum even when the maximum has not
        // changed.
        Player->SetHitPoint(static_cast<float>(CurrentMaxHitPoint));
    }
}

// ---- Fragments --------------------------------------------------------------------------------------

int32 UPlayerStatProgressionComponent::StepCap(EPlayerStatGrowth Stat) const
{
    return Stat == EPlayerStatGrowth::MaxHitPoint ? GetMaxHitPointStepCap() : GetMaxQiStepCap();
}

int32 UPlayerStatProgressionComponent::FragmentsPerStep(EPlayerStatGrowth Stat) const
{
    return Stat == EPlayerStatGrowth::MaxHitPoint ? GetFragmentsPerMaxHitPointStep()
                                                  : GetFragmentsPerMaxQiStep();
}

// The saved step count as it takes effect, limited to the current cap; 0 without a game instance.
int32 UPlayerStatProgressionComponent::GetClampedSteps(EPlayerStatGrowth Stat) const
{
    return GameInstance() ? ClampSteps(Saved(StepsOf(Stat)), StepCap(Stat)) : 0;
}

// Adds fragments and, if asked, converts as many as possible into steps. With 2 saved, 7 added and
// 4 per step, the total of 9 gives 2 steps and leaves 1. With room for one step under the cap it
// gives 1 and leaves 5: the surplus is kept. A Count of 0 or less neither saves nor broadcasts.
// Returns the steps gained.
int32 UPlayerStatProgressionComponent::AddFragments(EPlayerStatGrowth Stat, int32 Count,
                                                    bool bStepUpImmediately)
{
    IProductionGameInstance* Game = GameInstance();
    if (!Game || Count <= 0)
    {
        return 0;
    }
    const int32 Cap = StepCap(Stat);
    const int32 Per = FragmentsPerStep(Stat);
    const int32 Current = GetClampedSteps(Stat);
    // A reference into the progression data, so the assignment below changes what will be saved.
    int32& Fragments = Game->GetProgressionDataRef().*FragmentsOf(Stat);
    const int32 Total = Saturate(static_cast<int64>(FMath::Max(Fragments, 0)) + Count);
    int32 Gained = 0;
    // A price of 0, as when there is no configuration, turns conversion off and avoids a division
    // by zero.
    if (bStepUpImmediately && Per > 0)
    {
        // The outer Max covers a current count above the cap, which would otherwise give negative
        // steps.
        Gained = FMath::Max(0, FMath::Min(Total / Per, Cap - Current));
    }
    // Written before the setter is called, because its save then stores the fragments and the
    // steps together. Per x Gained cannot exceed Total, so the remainder is not negative.
    Fragments = Total - Per * Gained;
    if (Gained > 0)
    {
        Stat == EPlayerStatGrowth::MaxHitPoint ? SetMaxHitPointUpgradeCount(Current + Gained)
                                               : SetMaxQiUpgradeCount(Current + Gained);
    }
    else
    {
        // No setter runs on this path, so the fragments have to be saved here.
        Game->SaveCharacterProgressionData();
    }
    OnStatFragmentsUpdated.Broadcast(Stat, Game->GetProgressionDataRef().*FragmentsOf(Stat), Per);
    return Gained;
}

int32 UPlayerStatProgressionComponent::AddMaxHitPointFragments(int32 Count, bool bStepUpImmediately)
{
    return AddFragments(EPlayerStatGrowth::MaxHitPoint, Count, bStepUpImmediately);
}

int32 UPlayerStatProgressionComponent::AddMaxQiFragments(int32 Count, bool bStepUpImmediately)
{
    return AddFragments(EPlayerStatGrowth::MaxQi, Count, bStepUpImmediately);
}

// Requires a game instance, a price of at least 1, enough fragments for one step, and room under
// the cap.
bool UPlayerStatProgressionComponent::CanStepUp(EPlayerStatGrowth Stat) const
{
    const int32 Per = FragmentsPerStep(Stat);
    return GameInstance() && Per >= 1 && Saved(FragmentsOf(Stat)) >= Per &&
           GetClampedSteps(Stat) < StepCap(Stat);
}

// Buys exactly one step with saved fragments. It returns false and changes nothing when CanStepUp
// refuses.
bool UPlayerStatProgressionComponent::StepUp(EPlayerStatGrowth Stat)
{
    IProductionGameInstance* Game = GameInstance();
    if (!Game || !CanStepUp(Stat))
    {
        return false;
    }
    const int32 Per = FragmentsPerStep(Stat);
    // CanStepUp has confirmed at least Per fragments, so this cannot go below zero.
    Game->GetProgressionDataRef().*FragmentsOf(Stat) -= Per;
    // CanStepUp also confirmed that the count is below the cap, so the clamp in the setter does
    // not discard the step just paid for.
    const int32 Steps = GetClampedSteps(Stat) + 1;
    // The setter saves the fragments with the step.
    Stat == EPlayerStatGrowth::MaxHitPoint ? SetMaxHitPointUpgradeCount(Steps) : SetMaxQiUpgradeCount(Steps);
    OnStatFragmentsUpdated.Broadcast(Stat, Game->GetProgressionDataRef().*FragmentsOf(Stat), Per);
    return true;
}

bool UPlayerStatProgressionComponent::StepUpMaxHitPoint()
{
    return StepUp(EPlayerStatGrowth::MaxHitPoint);
}

bool UPlayerStatProgressionComponent::StepUpMaxQi()
{
    return StepUp(EPlayerStatGrowth::MaxQi);
}

bool UPlayerStatProgressionComponent::CanStepUpMaxHitPoint() const
{
    return CanStepUp(EPlayerStatGrowth::MaxHitPoint);
}

bool UPlayerStatProgressionComponent::CanStepUpMaxQi() const
{
    return CanStepUp(EPlayerStatGrowth::MaxQi);
}

bool UPlayerStatProgressionComponent::IsMaxHitPointAtCap() const
{
    // A cap of 0 or less counts as reached from the start, since the clamped count is then 0.
    return GetClampedSteps(EPlayerStatGrowth::MaxHitPoint) >= GetMaxHitPointStepCap();
}

bool UPlayerStatProgressionComponent::IsMaxQiAtCap() const
{
    return GetClampedSteps(EPlayerStatGrowth::MaxQi) >= GetMaxQiStepCap();
}

// Overwrites the saved fragments, with negative counts becoming 0, then saves and broadcasts. No
// steps are bought, even if the new count would pay for some; that takes a StepUp call or a later
// AddFragments.
void UPlayerStatProgressionComponent::SetFragments(EPlayerStatGrowth Stat, int32 Count)
{
    IProductionGameInstance* Game = GameInstance();
    if (!Game)
    {
        return;
    }
    int32& Fragments = Game->GetProgressionDataRef().*FragmentsOf(Stat);
    Fragments = FMath::Max(Count, 0);
    Game->SaveCharacterProgressionData();
    OnStatFragmentsUpdated.Broadcast(Stat, Game->GetProgressionDataRef().*FragmentsOf(Stat),
                                     FragmentsPerStep(Stat));
}

void UPlayerStatProgressionComponent::SetMaxHitPointFragments(int32 Count)
{
    SetFragments(EPlayerStatGrowth::MaxHitPoint, Count);
}

void UPlayerStatProgressionComponent::SetMaxQiFragments(int32 Count)
{
    SetFragments(EPlayerStatGrowth::MaxQi, Count);
}

int32 UPlayerStatProgressionComponent::GetMaxHitPointFragments() const
{
    return Saved(&CharacterProgressionData::MaxHitPointFragments);
}

int32 UPlayerStatProgressionComponent::GetMaxQiFragments() const
{
    return Saved(&CharacterProgressionData::MaxQiFragments);
}

int32 UPlayerStatProgressionComponent::GetFragmentsPerMaxHitPointStep() const
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    // Falling back to 0 means that steps cannot be bought: AddFragments, CanStepUp and
    // PreviewFragmentGain treat a price below 1 as no conversion.
    return Config ? Config->GetFragmentsPerMaxHitPointStep() : 0;
}

int32 UPlayerStatProgressionComponent::GetFragmentsPerMaxQiStep() const
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    return Config ? Config->GetFragmentsPerMaxQiStep() : 0;
}

int32 UPlayerStatProgressionComponent::GetMaxHitPointStepCap() const
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    return Config ? Config->GetMaxHitPointStepCap() : NoStepCap;
}

int32 UPlayerStatProgressionComponent::GetMaxQiStepCap() const
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    return Config ? Config->GetMaxQiStepCap() : NoStepCap;
}

// Works out what adding Count fragments with immediate step-up would give, without writing
// anything. With 1 saved, Count 10, 5 per step and enough room under the cap, it reports 2 steps
// gained and 1 fragment remaining.
StatFragmentPreview UPlayerStatProgressionComponent::PreviewFragmentGain(EPlayerStatGrowth Stat,
                                                                         int32 Count) const
{
    StatFragmentPreview Preview;
    const int32 Cap = StepCap(Stat);
    const int32 Per = FragmentsPerStep(Stat);
    const int32 Current = GetClampedSteps(Stat);
    // A Count below 1 adds nothing, so the preview then covers the fragments already saved.
    const int32 Total = Saturate(static_cast<int64>(Saved(FragmentsOf(Stat))) + (Count >= 1 ? Count : 0));
    Preview.StepsGained = Per > 0 ? FMath::Max(0, FMath::Min(Total / Per, Cap - Current)) : 0;
    Preview.RemainingFragments = Total - Per * Preview.StepsGained;
    Preview.FragmentsPerStep = Per;
    // Describes the state before the gain: it stays false when the previewed steps would just
    // reach the cap.
    Preview.bAtCap = Current >= Cap;
    return Preview;
}

// ---- Upgrade counts ---------------------------------------------------------------------------------

bool UPlayerStatProgressionComponent::StoreCount(int32 CharacterProgressionData::*Count, int32 Value)
{
    IProductionGameInstance* Game = GameInstance();
    if (!Game)
    {
        return false;
    }
    Game->GetProgressionDataRef().*Count = Value;
    Game->SaveCharacterProgressionData();
    LoadStatProgression(false);
    return true;
}

void UPlayerStatProgressionComponent::SetMaxHitPointUpgradeCount(int32 Count)
{
    // Taken before StoreCount, whose reload replaces CurrentMaxHitPoint. The broadcast follows
    // even if both values turn out equal.
    const int32 Old = CurrentMaxHitPoint;
    if (StoreCount(&CharacterProgressionData::MaxHitPointUpgradeCount,
                   ClampSteps(Count, GetMaxHitPointStepCap())))
    {
        OnStatMaxHitPointUpdated.Broadcast(Old, CurrentMaxHitPoint, false);
    }
}

void UPlayerStatProgressionComponent::SetMaxQiUpgradeCount(int32 Count)
{
    const int32 Old = CurrentMaxQi;
    if (StoreCount(&CharacterProgressionData::MaxQiUpgradeCount, ClampSteps(Count, GetMaxQiStepCap())))
    {
        OnStatMaxQiUpdated.Broadcast(Old, CurrentMaxQi, false);
    }
}

// With 10 per upgrade the cap is 214748364, whose bonus of 2147483640 still fits. The base attack
// is added later and may pass the limit, which Saturate handles in LoadStatProgression. A bonus of
// 0 or less gives no cap and avoids dividing by zero.
int32 UPlayerStatProgressionComponent::AttackUpgradeCap() const
{
    // The most upgrades whose attack bonus still fits in an int32.
    return AttackPerUpgrade > 0 ? std::numeric_limits<int32>::max() / AttackPerUpgrade
                                : std::numeric_limits<int32>::max();
}

void UPlayerStatProgressionComponent::SetAttackUpgradeCount(int32 Count)
{
    const int32 Old = CurrentAttack;
    // The cap uses AttackPerUpgrade from the last load; the reload inside StoreCount clamps once
    // more with the value it reads from the configuration.
    if (StoreCount(&CharacterProgressionData::AttackUpgradeCount, ClampSteps(Count, AttackUpgradeCap())))
    {
        OnStatAttackUpdated.Broadcast(Old, CurrentAttack, false);
    }
}

// Adds to the saved count in 64 bits, so a large Count cannot wrap. A negative Count takes
// upgrades away, down to 0: 3 saved with -5 gives -2, which the setter clamps to 0.
void UPlayerStatProgressionComponent::AddMaxHitPointUpgrades(int32 Count)
{
    SetMaxHitPointUpgradeCount(
        Saturate(static_cast<int64>(Saved(&CharacterProgressionData::MaxHitPointUpgradeCount)) + Count));
}

void UPlayerStatProgressionComponent::AddMaxQiUpgrades(int32 Count)
{
    SetMaxQiUpgradeCount(
        Saturate(static_cast<int64>(Saved(&CharacterProgressionData::MaxQiUpgradeCount)) + Count));
}

void UPlayerStatProgressionComponent::AddAttackUpgrades(int32 Count)
{
    SetAttackUpgradeCount(
        Saturate(static_cast<int64>(Saved(&CharacterProgressionData::AttackUpgradeCount)) + Count));
}

// Mixes two sources: maxima, bases and attack come from the cache of the last load, while steps
// and fragments are read from the progression data at the time of the call.
FString UPlayerStatProgressionComponent::DescribeStatus() const
{
    return FString::Printf(
        TEXT("max HP %d (base %d, steps %d/%d, fragments %d/%d); max Qi %d (base %d, steps "
             "%d/%d, fragments %d/%d); attack %d"),
        CurrentMaxHitPoint, BaseMaxHitPoint, GetClampedSteps(EPlayerStatGrowth::MaxHitPoint),
        GetMaxHitPointStepCap(), GetMaxHitPointFragments(), GetFragmentsPerMaxHitPointStep(), CurrentMaxQi,
        BaseMaxQi, GetClampedSteps(EPlayerStatGrowth::MaxQi), GetMaxQiStepCap(), GetMaxQiFragments(),
        GetFragmentsPerMaxQiStep(), CurrentAttack);
}
