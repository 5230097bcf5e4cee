// UPlayerStatProgressionComponent: turns the saved upgrade counts and fragments of the character
// progression into the player's maximum hit points, maximum qi and attack, and announces every
// change.
//
// Rules a caller must know:
// - The counts and fragments live in the game instance's current character progression; every
//   operation that writes them saves the progression once, before it broadcasts. Without a game
//   instance nothing is written.
// - Hit-point and qi steps are clamped to [0, the step cap of the game configuration], fragments
//   to 0 and above, the attack count to [0, the most upgrades whose bonus fits in an int32];
//   additions saturate and the stats are held to the int32 range, so no count typed at the
//   console overflows.
// - The upgrade-count setters and the fragment setters broadcast also when nothing changed.
// - Charms count at once: RefreshMaxHitPoint follows the skill manager's charm equip event from
//   begin play to end play, without healing.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

// The two stats that grow by fragments.
enum class EPlayerStatGrowth : uint8
{
    MaxHitPoint = 0,
    MaxQi = 1,
};
DECLARE_ENUM(EPlayerStatGrowth)

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatMaxHitPointUpdated, int32, OldMaxHitPoint, int32,
                                               NewMaxHitPoint, bool, bInstant);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatMaxQiUpdated, int32, OldMaxQi, int32, NewMaxQi, bool,
                                               bInstant);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatAttackUpdated, int32, OldAttack, int32, NewAttack, bool,
                                               bInstant);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatFragmentsUpdated, EPlayerStatGrowth, Stat, int32,
                                               Fragments, int32, FragmentsPerStep);

struct CharacterProgressionData;

// What adding fragments would do, written nowhere.
struct PRODUCTION_API StatFragmentPreview
{
    DECLARE_STRUCT(StatFragmentPreview)
    int32 RemainingFragments = 0;
    int32 StepsGained = 0;
    int32 FragmentsPerStep = 0;
    bool bAtCap = false;
};

class PRODUCTION_API UPlayerStatProgressionComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerStatProgressionComponent, UActorComponent)
public:
    // Base values when the player's data rows are missing.
    static constexpr int32 DefaultBaseMaxHitPoint = 100;
    static constexpr int32 DefaultBaseMaxQi = 5;
    static constexpr int32 DefaultBaseAttack = 10;
    // The charms and the passive that change the maxima.
    static constexpr const TCHAR* CriticalFireWaveCharm = TEXT("Charm_026_CriticalFireWave");
    static constexpr const TCHAR* GodModeCharm = TEXT("Charm_053_GodMode");
    static constexpr const TCHAR* DisableQiPassive = TEXT("Passive_DisableQi");

    FOnStatMaxHitPointUpdated OnStatMaxHitPointUpdated;
    FOnStatMaxQiUpdated OnStatMaxQiUpdated;
    FOnStatAttackUpdated OnStatAttackUpdated;
    FOnStatFragmentsUpdated OnStatFragmentsUpdated;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    // Recomputes the three stats from the rows, the configuration and the saved counts and puts
    // them on the player; with bUpdateUI the three updates are broadcast with the base values as
    // the old ones. Never saves.
    void LoadStatProgression(bool bUpdateUI);
    // Recomputes the maximum hit points only (no healing); in the hub the hit points are filled.
    void RefreshMaxHitPoint();

    // Temporary bonuses of a roguelike run, added to the maxima at the next load; written by the
    // player's ApplyTemporaryStatBonus, never saved.
    int32 TemporaryMaxHitPointBonus = 0;
    int32 TemporaryMaxQiBonus = 0;

    // ---- Fragments --------------------------------------------------------------------------------
    // Adds Count fragments (nothing for Count <= 0) and, with bStepUpImmediately, spends as many
    // whole steps as the cap allows; answers the steps gained.
    int32 AddFragments(EPlayerStatGrowth Stat, int32 Count, bool bStepUpImmediately);
    int32 AddMaxHitPointFragments(int32 Count, bool bStepUpImmediately);
    int32 AddMaxQiFragments(int32 Count, bool bStepUpImmediately);
    // One step's worth of fragments for one step; false when they are missing or at the cap.
    bool StepUpMaxHitPoint();
    bool StepUpMaxQi();
    bool CanStepUpMaxHitPoint() const;
    bool CanStepUpMaxQi() const;
    bool IsMaxHitPointAtCap() const;
    bool IsMaxQiAtCap() const;
    void SetMaxHitPointFragments(int32 Count);
    void SetMaxQiFragments(int32 Count);
    int32 GetMaxHitPointFragments() const;
    int32 GetMaxQiFragments() const;
    int32 GetFragmentsPerMaxHitPointStep() const;
    int32 GetFragmentsPerMaxQiStep() const;
    int32 GetMaxHitPointStepCap() const;
    int32 GetMaxQiStepCap() const;
    // The saved steps of the stat clamped to [0, its cap]; 0 without a game instance.
    int32 GetClampedSteps(EPlayerStatGrowth Stat) const;
    StatFragmentPreview PreviewFragmentGain(EPlayerStatGrowth Stat, int32 Count) const;

    // ---- Upgrade counts ---------------------------------------------------------------------------
    void SetMaxHitPointUpgradeCount(int32 Count);
    void SetMaxQiUpgradeCount(int32 Count);
    void SetAttackUpgradeCount(int32 Count);
    // The saved count plus Count, through the matching setter.
    void AddMaxHitPointUpgrades(int32 Count);
    void AddMaxQiUpgrades(int32 Count);
    void AddAttackUpgrades(int32 Count);

    // Raw maximum hit points (base, steps, temporary bonus) scaled by the charms' factor, rounded
    // half up and at least 1.
    int32 ComputeMaxHitPoint() const;
    int32 GetCurrentMaxHitPoint() const { return CurrentMaxHitPoint; }
    int32 GetCurrentMaxQi() const { return CurrentMaxQi; }
    int32 GetCurrentAttack() const { return CurrentAttack; }
    int32 GetBaseMaxHitPoint() const { return BaseMaxHitPoint; }
    int32 GetBaseMaxQi() const { return BaseMaxQi; }
    int32 GetBaseAttack() const { return BaseAttack; }
    int32 GetMaxHitPointSteps() const { return MaxHitPointSteps; }
    int32 GetMaxQiSteps() const { return MaxQiSteps; }
    int32 GetAttackUpgrades() const { return AttackUpgrades; }
    // The largest attack upgrade count stored.
    int32 AttackUpgradeCap() const;
    // One line: the base, steps and cap, fragments and per step, and totals of both stats.
    FString DescribeStatus() const;

private:
    void ResetStats();
    // Stores a count into the live progression, saves it and reloads the stats without the
    // load broadcasts; false without a game instance.
    bool StoreCount(int32 CharacterProgressionData::*Count, int32 Value);
    void SetFragments(EPlayerStatGrowth Stat, int32 Count);
    bool StepUp(EPlayerStatGrowth Stat);
    bool CanStepUp(EPlayerStatGrowth Stat) const;
    int32 StepCap(EPlayerStatGrowth Stat) const;
    int32 FragmentsPerStep(EPlayerStatGrowth Stat) const;

    int32 BaseMaxHitPoint = DefaultBaseMaxHitPoint;
    int32 MaxHitPointPerUpgrade = 50;
    int32 MaxHitPointSteps = 0;
    int32 CurrentMaxHitPoint = DefaultBaseMaxHitPoint;
    int32 BaseMaxQi = DefaultBaseMaxQi;
    int32 MaxQiPerUpgrade = 1;
    int32 MaxQiSteps = 0;
    int32 CurrentMaxQi = DefaultBaseMaxQi;
    int32 BaseAttack = DefaultBaseAttack;
    int32 AttackPerUpgrade = 10;
    int32 AttackUpgrades = 0;
    int32 CurrentAttack = DefaultBaseAttack;
};
