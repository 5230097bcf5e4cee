// UPlayerComboCounterComponent: the player's kill combo. Each kill counted through AddComboHit
// extends the combo and restarts its timer; when the timer runs out the combo ends. The combo's
// bonus multiplier comes from the config's tiers.
//
// Rules a caller must know:
// - Without a config the timeout is 0: kills still count, the combo never times out, no timer
//   events are sent and the bonus stays 1.
// - The component ticks only while a combo with a timeout runs; time is the world's.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ScriptDelegates.h"

class UPlayerComboCounterConfig;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnComboCounterChanged, float, Bonus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnComboCounterTimerChanged, float, Progress);

// The running state of a combo.
struct ComboCounterState
{
    int32 Count = 0;
    float Timeout = 0.0f;
    float Remaining = 0.0f;
};

class UPlayerComboCounterComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerComboCounterComponent, UActorComponent)
public:
    UPlayerComboCounterComponent();
    explicit UPlayerComboCounterComponent(const FObjectInitializer& ObjectInitializer);

    // The bonus multiplier changed.
    FOnComboCounterChanged OnComboCounterChanged;
    // The remaining-time fraction of the combo: 1 when refreshed, 0 when it ended.
    FOnComboCounterTimerChanged OnComboCounterTimerChanged;
    UPlayerComboCounterConfig* Config = nullptr;

    // Counts one kill worth Value; restarts the timer with the configured timeout.
    void AddComboHit(int32 Value);
    float GetComboBonusMultiplier() const;
    // 1 for a count below 1; else the value of the largest key not above the count, 1 when no key
    // qualifies.
    static float FindComboBonusMultiplier(const TMap<int32, float>& Tiers, int32 Count);

    const ComboCounterState& GetState() const { return State; }
    int32 GetLastComboValue() const { return LastComboValue; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    ComboCounterState State;
    int32 LastComboValue = 0;
};
