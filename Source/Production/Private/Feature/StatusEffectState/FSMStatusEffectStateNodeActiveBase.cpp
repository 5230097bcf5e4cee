/*
 * Tracks how long an active status effect lasts and has the status-effect component deactivate it
 * when the time is up. The base state marks the effect begun and ended on the component, counts
 * down, and extends or reactivates it on a forced application. The AI and player variants also
 * listen to the character's state changes and deactivate the effect early when the new state is in
 * the config's RemoveStateFlags. Begin and end must stay paired, so that marks and bindings are
 * undone.
 */
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeActiveBase.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeActiveBase, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, ActiveDuration, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RemainingActiveDuration, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetActiveDuration, {}, Pure);
    REFLECT_FUNCTION(Class, GetRemainingActiveDuration, {}, Pure);
    REFLECT_FUNCTION(Class, GetActiveDurationRatio, {}, Pure);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodeAIActiveBase, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnAIStateTypeChangedEvent, {"StateType"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMStatusEffectStateNodePlayerActiveBase, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChangedEvent, {"CurrentType", "PrevType"}, FUNC_None);
}

// ---- Active base ------------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeActiveBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->MarkStatusEffectBegun(TypeTag);
    }
    // Both start at the full profile time; ActiveDuration then serves as the cap for extensions
    // and the basis for tick counts.
    ActiveDuration = RemainingActiveDuration = GetProfile().ActiveDuration;
    bExpired = false;
}

void UFSMStatusEffectStateNodeActiveBase::OnStateUpdate_Implementation(float DeltaSeconds)
{
    // Time runs down even without a component, but the tick broadcast and the expiry need one.
    RemainingActiveDuration -= DeltaSeconds;
    UStatusEffectComponent* Component = GetStatusEffectComponent();
    if (!Component)
    {
        return;
    }
    Component->OnStatusEffectTick.Broadcast(TypeTag, GetActiveDurationRatio());
    if (RemainingActiveDuration <= 0.0f)
    {
        // Set before the deactivation, so derived states can tell an effect that ran out from one
        // removed early; the freeze state relies on this.
        bExpired = true;
        Component->DeactivateStatusEffect(TypeTag);
    }
}

// Only forced applications of this state's own type are handled. With ActiveDuration 10 and 3
// left, a duration of 8 at multiplier 0.5 adds 4 and gives 7; with 8 left the sum of 12 is capped
// at 10. A scaled duration of 10 or more is not added but goes to ActivateStatusEffect.
void UFSMStatusEffectStateNodeActiveBase::OnStatusEffectApplied(
    const StatusEffectApplicationData& ApplicationData)
{
    UStatusEffectComponent* Component = GetStatusEffectComponent();
    if (!Component || !IsOwnApplication(ApplicationData) || !ApplicationData.bForceActivate)
    {
        return;
    }
    const float Extension =
        Component->GetDurationMultiplier(ApplicationData) * ApplicationData.ActiveDuration;
    if (ActiveDuration > Extension)
    {
        RemainingActiveDuration = FMath::Min(RemainingActiveDuration + Extension, ActiveDuration);
        return;
    }
    Component->ActivateStatusEffect(ApplicationData);
}

void UFSMStatusEffectStateNodeActiveBase::OnStateEnd_Implementation()
{
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        // Covers a state that ends while its effect is still active; after an earlier deactivation
        // the call is skipped.
        if (Component->IsStatusEffectActive(TypeTag))
        {
            Component->DeactivateStatusEffect(TypeTag);
        }
        Component->MarkStatusEffectEnded(TypeTag);
    }
    Super::OnStateEnd_Implementation();
}

bool UFSMStatusEffectStateNodeActiveBase::IsRemoveStateFlagSet(int32 Flags, uint8 StateType)
{
    // Shifting a 32-bit value by 32 or more is undefined, so such states count as not set. As an
    // example of the test below, state 2 with Flags 6 masks to 4 and matches.
    if (StateType >= 32)
    {
        return false;
    }
    const int32 Masked = static_cast<int32>(static_cast<uint32>(Flags) & (1u << StateType));
    return Masked > 0;
}

// Callers pass the result to their tick clock, so a length of zero or less leaves the effect
// running without ticks and logs a warning.
bool UFSMStatusEffectStateNodeActiveBase::HasTicks(float TickDuration) const
{
    if (TickDuration > 0.0f)
    {
        return true;
    }
    UE_LOG(LogStatusEffect, Warning, TEXT("%s: %s has a tick length of %g s; it has no ticks"),
           *GetNameSafe(GetCharacter()), *TypeTag.ToString(), TickDuration);
    return false;
}

// Only whole ticks share the total: 5 s active with 2 s ticks makes 2 ticks, so a total of 100
// gives 50 each. A tick longer than the active time leaves no whole tick and returns 0 instead of
// dividing by zero.
float UFSMStatusEffectStateNodeActiveBase::PerTick(float Total, float TickDuration) const
{
    const float Ticks = TickDuration > 0.0f ? FMath::TruncToFloat(ActiveDuration / TickDuration) : 0.0f;
    return Ticks > 0.0f ? Total / Ticks : 0.0f;
}

// ---- AI active base ---------------------------------------------------------------------------------

void UFSMStatusEffectStateNodeAIActiveBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        // AddUniqueDynamic keeps a repeated begin from binding the handler twice.
        Enemy->OnAIStateTypeChangedEvent.AddUniqueDynamic(
            this, &UFSMStatusEffectStateNodeAIActiveBase::OnAIStateTypeChangedEvent);
    }
    const auto* Config = GetConfig<StatusEffectProfileConfigAIBase>();
    // No config means no flags, so no state change removes the effect.
    RemoveStateFlags = Config ? Config->RemoveStateFlags : 0;
}

void UFSMStatusEffectStateNodeAIActiveBase::OnStateEnd_Implementation()
{
    if (ACharacterAIBase* Enemy = GetCharacterAI())
    {
        // Mirrors the binding made at begin; without it the enemy would go on calling a state that
        // has ended.
        Enemy->OnAIStateTypeChangedEvent.RemoveDynamic(
            this, &UFSMStatusEffectStateNodeAIActiveBase::OnAIStateTypeChangedEvent);
    }
    Super::OnStateEnd_Implementation();
}

void UFSMStatusEffectStateNodeAIActiveBase::OnAIStateTypeChangedEvent(EFSMAIStateType StateType)
{
    if (!IsRemoveStateFlagSet(RemoveStateFlags, static_cast<uint8>(StateType)))
    {
        return;
    }
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->DeactivateStatusEffect(TypeTag);
    }
}

// ---- Player active base -----------------------------------------------------------------------------

void UFSMStatusEffectStateNodePlayerActiveBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->OnPlayerStateTypeChangedEvent.AddUniqueDynamic(
            this, &UFSMStatusEffectStateNodePlayerActiveBase::OnPlayerStateTypeChangedEvent);
    }
    const auto* Config = GetConfig<StatusEffectProfileConfigPlayerBase>();
    RemoveStateFlags = Config ? Config->RemoveStateFlags : 0;
}

void UFSMStatusEffectStateNodePlayerActiveBase::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->OnPlayerStateTypeChangedEvent.RemoveDynamic(
            this, &UFSMStatusEffectStateNodePlayerActiveBase::OnPlayerStateTypeChangedEvent);
    }
    Super::OnStateEnd_Implementation();
}

void UFSMStatusEffectStateNodePlayerActiveBase::OnPlayerStateTypeChangedEvent(EFSMPlayerStateType CurrentType,
                                                                              EFSMPlayerStateType PrevType)
{
    (void)PrevType;
    // Only the state being entered counts; the one being left is ignored.
    if (!IsRemoveStateFlagSet(RemoveStateFlags, static_cast<uint8>(CurrentType)))
    {
        return;
    }
    if (UStatusEffectComponent* Component = GetStatusEffectComponent())
    {
        Component->DeactivateStatusEffect(TypeTag);
    }
}
