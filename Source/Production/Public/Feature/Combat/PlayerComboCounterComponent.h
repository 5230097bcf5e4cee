// UPlayerComboCounterComponent: the player's kill combo. Each kill counted through AddComboHit
// extends the combo and restarts its timer; when the timer runs out the combo ends. The combo's
// bonus multiplier comes from the config's tiers.
//
// Rules a caller must know:
// - Without a config the timeout is 0: kills still count, the combo never times out, no timer
//   events are sent and the bonus stays 1.
// - The component ticks only while a combo with a timeout runs; time is the world's.
// - On the player (begin play binds by name to its dealt-hit, taken-hit and dead-in-combat events
//   and to its revive event) the hits become combo events: a Hit or GuardBreak taken, death and
//   revive break the combo; a deflect, parry or perfect dodge taken and a landed hit dealt refresh
//   a running combo's timer without counting. On any other owner it binds nothing.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Combat/ComboCounterState.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UPlayerComboCounterConfig;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

// What a hit or a death means for the combo.
enum class EComboEventKind : uint8
{
    None = 0,
    Continue = 1,
    Break = 2,
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnComboEvent, EComboEventKind);

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnComboCounterChanged, float, Bonus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnComboCounterTimerChanged, float, Progress);

class PRODUCTION_API UPlayerComboCounterComponent : public UActorComponent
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

    const FComboCounterState& GetState() const { return State; }
    int32 GetLastComboValue() const { return LastComboValue; }

    // Combo events for other listeners (the endless arena's score), sent before the combo reacts.
    FOnComboEvent OnComboEvent;

    // The kinds of a hit the player dealt and of one it took.
    static EComboEventKind ClassifyDealtHit(const DamageResult& Result);
    static EComboEventKind ClassifyTakenHit(const DamageResult& Result);

    // Bound to the player's events by begin play.
    void OnPlayerDamageResult(const DamageResult& Result);
    void OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                            const DamageResult& Result);
    void OnPlayerDeadInCombat();

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void HandleComboEvent(EComboEventKind Kind);
    // The player's dead-in-combat event, found by name on its class.
    FMulticastScriptDelegate* FindDeadInCombatStartedEvent() const;

    TWeakObjectPtr<ACharacterBase> PlayerCharacter;
    FDelegateHandle ReviveHandle;
    FComboCounterState State;
    int32 LastComboValue = 0;
};
