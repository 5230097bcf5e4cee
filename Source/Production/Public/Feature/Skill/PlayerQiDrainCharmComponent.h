// UPlayerQiDrainCharmComponent: carries out the charms that reward a completed qi drain: two timed
// damage buffs (every hit, quick shots), a light-attack bonus armed until a light attack lands, the
// burning-blade ignition and extra ignite stacks, each only while its charm is equipped and owned.
// While the buffs last it shows up to three sword effects on the owner's weapon socket.
//
// Rules a caller must know:
// - The buffs expire by world time alone (GetDamageMultiplierBonus compares end times); their
//   timers only take the sword effects away. A second drain restarts a running buff (its end
//   time and timer); multipliers never stack.
// - The armed light-attack bonus holds for every hit of the light attack that lands (any
//   outcome but Miss and DodgePerfect) and ends at the next state change after it.
// - The owner binds OnBurningBladeIgnition (the character that can ignite its blade); unbound, the
//   ignition charm does nothing.
// - Each effect component is spawned once, on first use, and then reused; an effect asset that
//   cannot be loaded is logged once per component and shown never.
// - Game thread only; the timers run on the world's timer manager.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"

class UNiagaraComponent;
class UNiagaraSystem;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

// The owner's burning-blade ignition with the charm's value.
DECLARE_DELEGATE_OneParam(FOnQiDrainBurningBladeIgnition, float);

class PRODUCTION_API UPlayerQiDrainCharmComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerQiDrainCharmComponent, UActorComponent)
public:
    static constexpr const TCHAR* QiBulletBuffCharm = TEXT("Charm_044_QiDrainQiBulletBuff");
    static constexpr const TCHAR* LightAttackCharm = TEXT("Charm_045_QiDrainLightAttack");
    static constexpr const TCHAR* AttackBuffCharm = TEXT("Charm_046_QiDrainAttackBuff");
    static constexpr const TCHAR* IgnitionCharm = TEXT("Charm_047_QiDrainIgnition");
    static constexpr const TCHAR* IgniteChargeCharm = TEXT("Charm_048_QiDrainIgniteCharge");

    UPlayerQiDrainCharmComponent();

    TSoftObjectPtr<UNiagaraSystem> QiBulletSwordEffect;
    TSoftObjectPtr<UNiagaraSystem> LightAttackSwordEffect;
    TSoftObjectPtr<UNiagaraSystem> AttackBuffSwordEffect;
    FName SwordEffectSocket = TEXT("WeaponSocket");
    UNiagaraComponent* QiBulletSwordEffectComponent = nullptr;
    UNiagaraComponent* LightAttackSwordEffectComponent = nullptr;
    UNiagaraComponent* AttackBuffSwordEffectComponent = nullptr;
    // World seconds; -1 when the buff never ran.
    double QiBulletBuffEndTime = -1.0;
    float QiBulletBuffMultiplier = 1.0f;
    double AttackBuffEndTime = -1.0;
    float AttackBuffMultiplier = 1.0f;
    bool bLightAttackCharmArmed = false;
    bool bLightAttackCharmLanded = false;
    // The sword is in hand and not hidden.
    bool bSwordEffectsAllowed = false;
    FTimerHandle QiBulletBuffTimer;
    FTimerHandle AttackBuffTimer;
    FOnQiDrainBurningBladeIgnition OnBurningBladeIgnition;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    // A qi drain completed: each active charm grants its effect. Nothing without a skill manager
    // or a character owner.
    void OnQiDrainPerformed();
    // What the running buffs add to the damage multiplier of a hit with these tags.
    float GetDamageMultiplierBonus(const FGameplayTagContainer& HitTags) const;
    // The player's state changed: a landed light attack ends the light-attack bonus.
    void OnPlayerStateTypeChanged();
    void OnSwordStateChanged(bool bInHand, bool bSwordHidden);
    // Ends every buff and the armed bonus at once (a respawn, a reset).
    void ResetCharmBuffs();
    // Shows the effects whose buffs run while the sword may show them; hides the others.
    void UpdateSwordEffects();

private:
    void HandleAttackHit(const FHitResult& HitResult, const DamageProperty& Damage,
                         const DamageResult& Result);
    void HandleQiBulletBuffExpired();
    void HandleAttackBuffExpired();
    // Deactivates the component: gracefully while effects are allowed, else at once.
    void HideEffect(UNiagaraComponent* Component) const;
    void ShowEffect(UNiagaraComponent*& Component, const TSoftObjectPtr<UNiagaraSystem>& System, bool bWanted,
                    uint8 EffectBit);

    FDelegateHandle AttackHitHandle;
    // The effects whose missing asset was already logged, one bit each.
    uint8 ReportedMissingEffects = 0;
};
