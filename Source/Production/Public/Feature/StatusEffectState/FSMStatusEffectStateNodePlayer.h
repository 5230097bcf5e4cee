// The player's active status-effect states. Without a player owner they skip the player's part
// but still count time and deactivate on expiry.
// - Cold: drains the ignite gauge tick by tick; at an empty gauge the player freezes (Freeze is
//   activated, Cold deactivated).
// - Freeze: the damage multiplier to the component and OnStartFreeze at begin; OnEndFreeze(false)
//   at the end when it ran out.
// - Poison: raw hit-point damage shown as Poison each tick, never below 1 hit point (and never a
//   heal below it).
// - Status attack: as the enemy's, for the player's own hits.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeActiveBase.h"

struct DamageProperty;
struct DamageResult;
struct FHitResult;

class PRODUCTION_API UFSMStatusEffectStateNodePlayerCold : public UFSMStatusEffectStateNodePlayerActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodePlayerCold, UFSMStatusEffectStateNodePlayerActiveBase)
public:
    void OnStatusEffectPlayerColdTick();

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    FStatusEffectTickClock TickClock;
    float TotalIgniteReduction = 0.0f;
    float IgniteReductionPerTick = 0.0f;
};

class PRODUCTION_API UFSMStatusEffectStateNodePlayerFreeze : public UFSMStatusEffectStateNodePlayerActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodePlayerFreeze, UFSMStatusEffectStateNodePlayerActiveBase)

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    StatusEffectProfileConfigPlayerFreeze Config;
};

class PRODUCTION_API UFSMStatusEffectStateNodePlayerPoison : public UFSMStatusEffectStateNodePlayerActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodePlayerPoison, UFSMStatusEffectStateNodePlayerActiveBase)
public:
    void OnStatusEffectPlayerPoisonTick();
    float GetDamagePerTick() const { return DamagePerTick; }
    // The damage one tick deals at HitPoint: never below 1 hit point, never negative.
    static float GetTickDamage(float DamagePerTick, float HitPoint);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    FStatusEffectTickClock TickClock;
    float TotalDamage = 0.0f;
    float DamagePerTick = 0.0f;
};

class PRODUCTION_API UFSMStatusEffectStateNodePlayerStatusAttack
    : public UFSMStatusEffectStateNodePlayerActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodePlayerStatusAttack, UFSMStatusEffectStateNodePlayerActiveBase)
public:
    FGameplayTag TypeTagToApply;
    void OnEventFinalizeProcessDamage(const FHitResult& HiResult, const DamageProperty& Damage,
                                      const DamageResult& Result);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    StatusEffectProfileConfigPlayerStatusAttack Config;
    int32 RemainingHitCount = 0;
    FDelegateHandle FinalizeProcessDamageHandle;
};
