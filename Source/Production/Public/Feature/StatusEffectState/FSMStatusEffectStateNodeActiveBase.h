// The active states of the status-effect machine: the type is active from their begin to their
// end.
// - UFSMStatusEffectStateNodeActiveBase: runs the activation's duration down, reports the
//   remaining fraction every update and deactivates the effect once it has run out (on every
//   further update as well). A forced application shorter than the full duration extends the
//   effect up to it; a longer or equal one restarts it.
// - UFSMStatusEffectStateNodeAIActiveBase / ...PlayerActiveBase: also deactivate the effect when
//   the owner enters a state type whose bit is set in the config's RemoveStateFlags (bits 0 to
//   30; bit 31 never acts).
// Concrete states run their own begin after, and their own end before, these.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeBase.h"

// The clock of an effect that acts once every TickDuration seconds while it is active.
struct FStatusEffectTickClock
{
    float TickDuration = 0.0f;
    float TickRemaining = 0.0f;
    bool bRunning = false;

    // Armed for one whole period; it runs only when the effect has ticks.
    void Start(float InTickDuration, bool bHasTicks)
    {
        TickDuration = InTickDuration;
        TickRemaining = InTickDuration;
        bRunning = bHasTicks;
    }
    // Advances the clock: true once a period has run out (the next one starts at once).
    bool Advance(float DeltaSeconds)
    {
        if (!bRunning)
        {
            return false;
        }
        TickRemaining -= DeltaSeconds;
        if (TickRemaining > 0.0f)
        {
            return false;
        }
        TickRemaining += TickDuration;
        return true;
    }
};

class PRODUCTION_API UFSMStatusEffectStateNodeActiveBase : public UFSMStatusEffectStateNodeBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeActiveBase, UFSMStatusEffectStateNodeBase)
public:
    float ActiveDuration = 0.0f;
    float RemainingActiveDuration = 0.0f;

    float GetActiveDuration() const { return ActiveDuration; }
    float GetRemainingActiveDuration() const { return RemainingActiveDuration; }
    float GetActiveDurationRatio() const
    {
        return ActiveDuration > 0.0f ? RemainingActiveDuration / ActiveDuration : 0.0f;
    }
    bool IsExpired() const { return bExpired; }

    void OnStatusEffectApplied(const StatusEffectApplicationData& ApplicationData) override;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

    // True when the state-type bit is set in Flags (tested as a positive signed 32-bit value).
    static bool IsRemoveStateFlagSet(int32 Flags, uint8 StateType);
    // A tick length that is not positive would fire every update: such an effect has no ticks,
    // which is logged.
    bool HasTicks(float TickDuration) const;
    // Total spread over the ticks that fit in the active duration (truncated); 0 without ticks.
    float PerTick(float Total, float TickDuration) const;

    bool bExpired = false;
};

class PRODUCTION_API UFSMStatusEffectStateNodeAIActiveBase : public UFSMStatusEffectStateNodeActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeAIActiveBase, UFSMStatusEffectStateNodeActiveBase)
public:
    void OnAIStateTypeChangedEvent(EFSMAIStateType StateType);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    int32 RemoveStateFlags = 0;
};

class PRODUCTION_API UFSMStatusEffectStateNodePlayerActiveBase : public UFSMStatusEffectStateNodeActiveBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodePlayerActiveBase, UFSMStatusEffectStateNodeActiveBase)
public:
    void OnPlayerStateTypeChangedEvent(EFSMPlayerStateType CurrentType, EFSMPlayerStateType PrevType);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    int32 RemoveStateFlags = 0;
};
