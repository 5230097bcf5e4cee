/*
 * Applies the effects a player can suffer or use: cold drains the ignite gauge until it turns into
 * freeze, freeze sets a damage multiplier, poison deals damage in ticks, and the status attack
 * passes the player's hits on to shared hit rules. Each state reads its config from the profile at
 * begin and works with defaults when there is none. Cold and poison share one pattern, in which
 * Super updates first, the tick clock is advanced, and then a script event and the native effect
 * follow. Player and component are looked up again at each use and may be null.
 */
#include "Feature/StatusEffectState/FSMStatusEffectStateNodePlayer.h"

#include "Engine/HitResult.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeAI.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UFSMStatusEffectStateNodePlayerCold, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnStatusEffectPlayerColdTick, {}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodePlayerFreeze, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodePlayerPoison, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnStatusEffectPlayerPoisonTick, {}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodePlayerStatusAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TypeTagToApply, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnEventFinalizeProcessDamage, {"HiResult", "DamageProperty", "DamageResult"},
                     FUNC_None);
}

// ---- Cold -------------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodePlayerCold::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Config = GetConfig<StatusEffectProfileConfigPlayerCold>();
    // Without a config both the tick duration and the total are zero, and HasTicks decides from
    // the duration whether the clock runs.
    const float TickDuration = Config ? Config->TickDuration : 0.0f;
    TotalIgniteReduction = Config ? Config->TotalIgniteReduction : 0.0f;
    TickClock.Start(TickDuration, HasTicks(TickDuration));
    IgniteReductionPerTick = PerTick(TotalIgniteReduction, TickDuration);
}

void UFSMStatusEffectStateNodePlayerCold::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    // IsActive is read after Super's update, so an effect which that update has ended does not
    // tick again. The clock is advanced once per update, so one update handles at most one tick,
    // however long it was.
    if (!IsActive() || !TickClock.Advance(DeltaSeconds))
    {
        return;
    }
    // The script event fires before the gauge is lowered and also when there is no player, so a
    // script reading the gauge here sees the value from before this tick.
    OnStatusEffectPlayerColdTick();
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (Player)
    {
        Player->RemoveIgniteValue(IgniteReductionPerTick);
    }
    UStatusEffectComponent* Component = GetStatusEffectComponent();
    // Checked after the reduction, so the tick that empties the gauge freezes the player at once
    // instead of one tick later.
    if (Player && Component && Player->IsIgniteGaugeMin())
    {
        StatusEffectActivationData Freeze;
        Freeze.TypeTag = TAG_StatusEffect_Freeze;
        // Freeze is activated before Cold is deactivated, so the component is asked for the new
        // effect while the old one is still in place. Only the type tag is set; the other
        // activation fields keep their defaults.
        Component->ActivateStatusEffect(Freeze);
        Component->DeactivateStatusEffect(TAG_StatusEffect_Cold);
    }
}

void UFSMStatusEffectStateNodePlayerCold::OnStatusEffectPlayerColdTick()
{
    DispatchScriptEvent(this, TEXT("OnStatusEffectPlayerColdTick"));
}

// ---- Freeze -----------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodePlayerFreeze::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Found = GetConfig<StatusEffectProfileConfigPlayerFreeze>();
    // The state keeps its own copy, so the values stay the same for the whole freeze even if the
    // profile changes.
    Config = Found ? *Found : StatusEffectProfileConfigPlayerFreeze();
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->SetPlayerFreezeDamageMultiplier(Config.DamageMultiplier);
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // Sent after the multiplier is set, so listeners that react to the start of the freeze
        // already find it in place.
        Player->OnStartFreeze.Broadcast();
    }
}

void UFSMStatusEffectStateNodePlayerFreeze::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    // OnEndFreeze is announced from here only for a freeze that ran out; one that ended in another
    // way leaves without this broadcast.
    if (!bExpired)
    {
        return;
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->OnEndFreeze.Broadcast(false);
    }
}

// ---- Poison -----------------------------------------------------------------------------------------

float UFSMStatusEffectStateNodePlayerPoison::GetTickDamage(float DamagePerTick, float HitPoint)
{
    // Poison asks for no more damage than leaves one hit point. With 10 damage per tick, a player
    // at 50 takes 10, one at 4 takes 3, and one at 1 takes 0. The outer Max keeps the result from
    // turning negative, and so from healing, below one hit point.
    return FMath::Max(0.0f, FMath::Min(DamagePerTick, HitPoint - 1.0f));
}

void UFSMStatusEffectStateNodePlayerPoison::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Config = GetConfig<StatusEffectProfileConfigPlayerPoison>();
    const float TickDuration = Config ? Config->TickDuration : 0.0f;
    TotalDamage = Config ? Config->TotalDamage : 0.0f;
    TickClock.Start(TickDuration, HasTicks(TickDuration));
    DamagePerTick = PerTick(TotalDamage, TickDuration);
}

void UFSMStatusEffectStateNodePlayerPoison::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (!IsActive() || !TickClock.Advance(DeltaSeconds))
    {
        return;
    }
    OnStatusEffectPlayerPoisonTick();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        DamageProperty Damage;
        // Worked out from the hit points at this tick, since other damage or healing may have
        // changed them since the last one.
        Damage.AttackDamage = GetTickDamage(DamagePerTick, Player->GetHitPoint());
        Damage.DamageDisplayType = EDamageDisplayType::Poison;
        Damage.bIsRawHitPointDamage = true;
        DamageResult Result;
        // A poison tick comes from no collision, so an empty hit result is passed.
        Player->ReceiveDamage(FHitResult(), Damage, Result);
    }
}

void UFSMStatusEffectStateNodePlayerPoison::OnStatusEffectPlayerPoisonTick()
{
    DispatchScriptEvent(this, TEXT("OnStatusEffectPlayerPoisonTick"));
}

// ---- Status attack ----------------------------------------------------------------------------------

void UFSMStatusEffectStateNodePlayerStatusAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const auto* Found = GetConfig<StatusEffectProfileConfigPlayerStatusAttack>();
    Config = Found ? *Found : StatusEffectProfileConfigPlayerStatusAttack();
    if (Config.bUseHitCountLimit)
    {
        // Refilled at each begin, so a new run does not inherit what the last one used up.
        RemainingHitCount = Config.HitCountLimit;
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // The handle is kept because a binding made with AddUObject is removed by handle in
        // OnStateEnd.
        FinalizeProcessDamageHandle = Player->OnAttackHit.AddUObject(
            this, &UFSMStatusEffectStateNodePlayerStatusAttack::OnEventFinalizeProcessDamage);
    }
}

void UFSMStatusEffectStateNodePlayerStatusAttack::OnEventFinalizeProcessDamage(const FHitResult& HiResult,
                                                                               const DamageProperty& Damage,
                                                                               const DamageResult& Result)
{
    (void)Damage;
    // Two tags go in: TypeTagToApply names the effect to put on the target, TypeTag the effect
    // this state itself runs for.
    FStatusAttackRules::Of(Config).HandleHit(HiResult, Result, TypeTagToApply, RemainingHitCount,
                                             GetStatusEffectComponent(), TypeTag);
}

void UFSMStatusEffectStateNodePlayerStatusAttack::OnStateEnd_Implementation()
{
    // Unbound before Super ends the state, so no hit is handled while the base is shutting down.
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->OnAttackHit.Remove(FinalizeProcessDamageHandle);
    }
    FinalizeProcessDamageHandle.Reset();
    Super::OnStateEnd_Implementation();
}
