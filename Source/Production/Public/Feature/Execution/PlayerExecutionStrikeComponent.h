// UPlayerExecutionStrikeComponent: the player's strike of an execution. An execution's hold
// window gives it the held enemy (which the swing aims at and the turning notifies face) and the
// montage; when the window holds a strike notify that asks for it, the component fits the swing
// every tick until the strike: the horizontal root-motion scale carries the player to the strike
// distance from the enemy and a shortened swing plays faster. The strike notify then deals the
// blow through the player's normal road of one hit.
//
// Rules a caller must know:
// - Ticks only while a fit runs. The fit ends at the strike time, when the montage stops, the enemy
//   dies or goes, when another system changes the horizontal root-motion scale (that scale is then
//   left alone), when the window ends or a new one begins, when the strike fires and at end play.
// - Ending a fit puts back the scale it applied and the montage's rate.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/MontagePlayRateOverride.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;
class UAnimNotifyState;
class UAnimSequenceBase;
class UNotifyExecutionStrike;

class PRODUCTION_API UPlayerExecutionStrikeComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerExecutionStrikeComponent, UActorComponent)
public:
    // Strike notifies this close outside the window still count (s).
    static constexpr float WindowTolerance = 1.0e-4f;

    UPlayerExecutionStrikeComponent();
    explicit UPlayerExecutionStrikeComponent(const FObjectInitializer& ObjectInitializer);

    // The enemy of the current hold window; none outside a window or once the enemy is gone.
    AActor* GetTarget() const { return Target.Get(); }
    bool HasTarget() const { return Target.IsValid(); }
    void SetTarget(AActor* InTarget) { Target = InTarget; }
    void ClearTarget() { Target.Reset(); }
    bool IsStrikeActive() const { return bActive; }
    UNotifyExecutionStrike* GetStrikeNotify() const;

    // A hold window begins: the target is held and, when the montage has a fitting strike notify
    // between WindowStart and WindowEnd, the swing is fitted until it.
    void BeginStrike(UAnimNotifyState* InHoldNotify, AActor* InTarget, UAnimMontage* Montage,
                     float WindowStart, float WindowEnd);
    void UpdateStrike();
    void EndStrike();
    // The hold window of HoldNotify ends: the fit ends; the target is forgotten only when
    // HoldNotify is the window's.
    void StopStrike(UAnimNotifyState* InHoldNotify);
    // The strike notify fires: ends the fit and hits the target.
    void ExecuteStrike(UNotifyExecutionStrike* InStrikeNotify, UAnimSequenceBase* Animation);

    // The earliest strike notify of Montage within [WindowStart, WindowEnd] (by WindowTolerance).
    static const struct FAnimNotifyEvent* FindStrikeEvent(const UAnimMontage& Montage, float WindowStart,
                                                          float WindowEnd);

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Construct();
    ACharacterBase* GetOwnerCharacter() const;
    float GetHorizontalRootMotionScale() const;
    void SetHorizontalRootMotionScale(float Scale);
    // Whether the fit must end now.
    bool ShouldEndFit(const ACharacterBase& Owner) const;

    TWeakObjectPtr<AActor> Target;
    TWeakObjectPtr<UAnimNotifyState> HoldNotify;
    bool bActive = false;
    TWeakObjectPtr<UAnimMontage> FitMontage;
    TWeakObjectPtr<UNotifyExecutionStrike> StrikeNotify;
    float StrikeTime = 0.0f;
    float BaseHorizontalScale = 1.0f;
    float AppliedHorizontalScale = 1.0f;
    MontagePlayRateOverride PlayRateOverride;
};
