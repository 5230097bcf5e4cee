// The enemy's active status-effect states. Each reads its config from the type's profile; without
// an enemy owner they skip the enemy's part (ticks, montages, freeze events) but still count time
// and deactivate on expiry.
// - Burn: guard down while it burns, TickDamage every TickDuration (the ticks keep their phase),
//   and the burn montage (once, or looped for LoopAnimationDuration with an "End" section).
// - Freeze: the freeze data to the component, OnStartFreeze at begin, OnEndFreeze(false) once
//   expired.
// - Poison: TotalDamage spread over the ticks that fit in the duration.
// - Status attack: the enemy's own hits carry TypeTagToApply to their targets while it runs; with
//   a hit limit it ends after the counted hits.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeActiveBase.h"

struct DamageProperty;
struct DamageResult;
struct FHitResult;
class UAnimMontage;
class UStatusEffectComponent;

class PRODUCTION_API UFSMStatusEffectStateNodeAIBurn : public UFSMStatusEffectStateNodeAIActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeAIBurn, UFSMStatusEffectStateNodeAIActiveBase)
public:
    bool bPlayAnimationOnStart = false;
    void OnStatusEffectAIBurnTick();

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void UpdateBurnMontage(float DeltaSeconds);
    bool TryPlayBurnMontage();
    void PlayBurnMontageEnd();
    // Broadcasts the enemy's forced montage when its current state type is one of those given.
    bool ForceBurnMontage(FName SectionName, bool bAcceptForcedMontageState);

    StatusEffectProfileConfigAIBurn Config;
    FStatusEffectTickClock TickClock;
    float LoopAnimationRemaining = 0.0f;
    float TickDamage = 0.0f;
    bool bUseLoopAnimation = false;
    bool bCanResumeLoopAnimation = true;
    bool bLoopAnimationDone = false;
    FName EndSectionName = FName(TEXT("End"));
};

class PRODUCTION_API UFSMStatusEffectStateNodeAIFreeze : public UFSMStatusEffectStateNodeAIActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeAIFreeze, UFSMStatusEffectStateNodeAIActiveBase)

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    StatusEffectProfileConfigAIFreeze Config;
};

class PRODUCTION_API UFSMStatusEffectStateNodeAIPoison : public UFSMStatusEffectStateNodeAIActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeAIPoison, UFSMStatusEffectStateNodeAIActiveBase)
public:
    void OnStatusEffectAIPoisonTick();
    float GetDamagePerTick() const { return DamagePerTick; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    FStatusEffectTickClock TickClock;
    float TotalDamage = 0.0f;
    float DamagePerTick = 0.0f;
};

class PRODUCTION_API UFSMStatusEffectStateNodeAIStatusAttack : public UFSMStatusEffectStateNodeAIActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeAIStatusAttack, UFSMStatusEffectStateNodeAIActiveBase)
public:
    FGameplayTag TypeTagToApply;
    void OnEventFinalizeProcessDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                      const DamageResult& Result);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    StatusEffectProfileConfigAIStatusAttack Config;
    int32 RemainingHitCount = 0;
    bool bAddedCharacterType = false;
    FDelegateHandle FinalizeProcessDamageHandle;
};

// What the status-attack states share: a qualifying hit of the character carries an application
// of TypeTagToApply to its target, and hits of the counted outcomes use up the limit, after which
// the character's own effect of TypeTag is deactivated.
struct PRODUCTION_API FStatusAttackRules
{
    int32 ApplyDamageResolveFlags = 0;
    bool bApplyOnProjectileAttack = false;
    bool bApplyForceActivate = false;
    bool bUseHitCountLimit = false;
    int32 HitCountDamageResolveFlags = 0;

    template <class TConfig> static FStatusAttackRules Of(const TConfig& Config)
    {
        return {Config.ApplyDamageResolveFlags, Config.bApplyOnProjectileAttack, Config.bApplyForceActivate,
                Config.bUseHitCountLimit, Config.HitCountDamageResolveFlags};
    }
    void HandleHit(const FHitResult& HitResult, const DamageResult& Result,
                   const FGameplayTag& TypeTagToApply, int32& RemainingHitCount, UStatusEffectComponent* Own,
                   const FGameplayTag& TypeTag) const;
};
