// UPlayerStatProgressionComponent: turns the saved upgrade counts of the character progression
// into the player's maximum hit points, maximum qi and attack, and announces every change.
//
// Rules a caller must know:
// - The counts live in the game instance's current character progression; every setter writes
//   it there and saves it. Without a game instance nothing is written.
// - Hit-point and qi steps are clamped to [0, the step cap of the game configuration], the
//   attack count to [0, the most upgrades whose bonus fits in an int32]; additions saturate
//   and the stats are held to the int32 range, so no count typed at the console overflows.
// - The setters broadcast their stat's update also when nothing changed.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatMaxHitPointUpdated, int32, OldMaxHitPoint, int32,
                                               NewMaxHitPoint, bool, bInstant);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatMaxQiUpdated, int32, OldMaxQi, int32, NewMaxQi, bool,
                                               bInstant);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStatAttackUpdated, int32, OldAttack, int32, NewAttack, bool,
                                               bInstant);

struct CharacterProgressionData;

class PRODUCTION_API UPlayerStatProgressionComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerStatProgressionComponent, UActorComponent)
public:
    // Base values when the player's data row is missing.
    static constexpr int32 DefaultBaseMaxHitPoint = 100;
    static constexpr int32 DefaultBaseMaxQi = 5;
    static constexpr int32 DefaultBaseAttack = 10;

    FOnStatMaxHitPointUpdated OnStatMaxHitPointUpdated;
    FOnStatMaxQiUpdated OnStatMaxQiUpdated;
    FOnStatAttackUpdated OnStatAttackUpdated;

    // Recomputes the three stats from the saved counts and puts them on the player; with
    // bUpdateUI the three updates are broadcast with the base values as the old ones.
    void LoadStatProgression(bool bUpdateUI);

    // Temporary bonuses of a roguelike run, added to the maximum hit points and qi at the next load.
    int32 MaxHitPointBonus = 0;
    int32 MaxQiBonus = 0;

    void SetMaxHitPointUpgradeCount(int32 Count);
    void SetMaxQiUpgradeCount(int32 Count);
    void SetAttackUpgradeCount(int32 Count);
    // The saved count plus Count, through the matching setter.
    void AddMaxHitPointUpgrades(int32 Count);
    void AddMaxQiUpgrades(int32 Count);
    void AddAttackUpgrades(int32 Count);

    int32 GetCurrentMaxHitPoint() const { return CurrentMaxHitPoint; }
    int32 GetCurrentMaxQi() const { return CurrentMaxQi; }
    int32 GetCurrentAttack() const { return CurrentAttack; }
    int32 GetMaxHitPointSteps() const { return MaxHitPointSteps; }
    int32 GetMaxQiSteps() const { return MaxQiSteps; }
    int32 GetAttackUpgrades() const { return AttackUpgrades; }
    // The largest attack upgrade count stored.
    int32 AttackUpgradeCap() const;

private:
    void ResetStats();
    // Stores a count into the live progression, saves it and reloads the stats without the
    // load broadcasts; false without a game instance.
    bool StoreCount(int32 CharacterProgressionData::*Count, int32 Value);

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
