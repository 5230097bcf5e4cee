// UWidgetGuardPointBase: the logic shared by the bars that show an enemy's guard points (the bar
// above an enemy and the boss HUD's bar). The bar shows the guard that is lost: its fill is
// 1 - the enemy's guard fraction. A change above DisplayTolerancePercent restarts a one-second
// animation from the old to the new fraction along GuardBarCurve; smaller changes are set at once.
// Abstract.
//
// Rules a caller must know:
// - InitializeGuardPointWidget ties the bar to its enemy; the bar then follows the enemy's guard
//   events and received hits through five bindings that BindToOwner makes at most once each and
//   UnbindFromOwner drops (option switched off, re-initialisation, destruction).
// - The bindings are made only while both the HUD option and the guard-bar option are on (unless
//   bCheckShowHideFromOption is off); the guard-bar option event binds and unbinds them later.
// - Everything that needs the enemy does nothing while it is gone; a dead enemy's guard changes
//   are ignored. Missing curves, material or panels skip only the steps that use them.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UCanvasPanel;
class UCurveFloat;
class UCurveLinearColor;
class UImage;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UProgressBar;
struct DamageProperty;
struct DamageResult;
struct FHitResult;
struct FloatVariable;

class PRODUCTION_API UWidgetGuardPointBase : public UUserWidget
{
    DECLARE_CLASS(UWidgetGuardPointBase, UUserWidget)
public:
    // ---- Content ------------------------------------------------------------------------------
    // Display time set at a guard break; also the divisor of the guard-break material's time.
    float DisplayGuardBreakBarDuration = 1.0f;
    float DisplayGuardBreakBarSpeed = 1.0f;
    // A change of the guard fraction at or below this is set at once and raises nothing.
    float DisplayTolerancePercent = 0.05f;
    // Bound from the layout.
    UCanvasPanel* CanvasPanelGuardBar = nullptr;
    UCanvasPanel* BarCanvasBackground = nullptr;
    UImage* GuardBreakImage = nullptr;
    UImage* CoinCenterImage = nullptr;
    UProgressBar* GuardBar = nullptr;
    UImage* Background = nullptr;
    UMaterialInterface* GuardPointBarMaterial = nullptr;
    // Read by content only.
    float GuardAnimationSpeed = 3.0f;
    UCurveLinearColor* GuardPointBarColorCurve = nullptr;
    UCurveLinearColor* WingGuardPointBarColorCurve = nullptr;
    // Sampled at 1 - the animated fraction.
    UCurveLinearColor* BackgroundGuardPointBarColorCurve = nullptr;
    UCurveLinearColor* CoinColorCurve = nullptr;
    // Follow the game's guard-bar option.
    bool bCheckShowHideFromOption = true;
    // Easing of the one-second bar animation, sampled on [0, 1].
    UCurveFloat* GuardBarCurve = nullptr;
    UMaterialInstanceDynamic* MaterialInstanceDynamic = nullptr;

    // ---- Operations ---------------------------------------------------------------------------
    virtual void InitializeGuardPointWidget(ACharacterAIBase* Enemy, bool bRefreshNow);
    virtual void ResetGuardPointWidget();
    // Bound to the enemy's events by name.
    virtual void GuardChange(const FloatVariable& GuardPoint);
    virtual void GuardRecovery(const FloatVariable& GuardPoint);
    virtual void Block();
    virtual void GuardBreak();
    virtual void OnTakenDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                               const DamageResult& Result);
    // Bound to the game instance's guard-bar option event.
    virtual void OnShowHideWidgetFromOption(bool bVisible);
    virtual void OnDisplayTimerExpired() {}
    virtual void OnGuardDropped() {}

    void BindToOwner();
    void UnbindFromOwner();

    ACharacterAIBase* GetOwnerEnemy() const;
    float GetDisplayTimer() const { return DisplayTimer; }
    void SetDisplayTimer(float Seconds) { DisplayTimer = Seconds; }
    float GetAnimatedGuardPercent() const { return AnimatedGuardPercent; }
    float GetTargetGuardPercent() const { return TargetGuardPercent; }
    float GetBarAnimationTime() const { return BarAnimationTime; }
    float GetGuardBreakTime() const { return GuardBreakTime; }
    bool IsTakenDamageBound() const { return TakenDamageHandle.IsValid(); }

    // ---- Blueprint events ---------------------------------------------------------------------
    void OnAnimationGetBlock();
    void OnAnimationGetHit();
    void OnAnimationRecovery();
    void OnGuardBlockEvent();
    void OnGuardBreakEvent();
    void OnGuardChangeEvent(float Changed);
    void OnGuardRecoveryEvent();
    void OnResetWidget();

    void BeginDestroy() override;

protected:
    void NativeTick(float InDeltaTime) override;
    void ResetBarColors();
    void EnsureGuardBreakMaterial();
    // The enemy's guard fraction (0 without an enemy).
    float GetOwnerGuardFraction() const;
    void SetBarFill(float GuardFraction);
    void SetBarColors(float CurveTime);

    TWeakObjectPtr<ACharacterAIBase> OwnerEnemy;
    float DisplayTimer = 0.0f;
    float LastGuardPercent = 0.0f;
    float GuardBreakTime = 0.0f;
    float TargetGuardPercent = 0.0f;
    float AnimatedGuardPercent = 0.0f;
    // Seconds into the bar animation; it runs while below 1.
    float BarAnimationTime = 0.0f;
    float StartGuardPercent = 0.0f;
    FDelegateHandle TakenDamageHandle;
};
