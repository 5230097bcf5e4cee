// UWidgetPlayerHUD: the player's HUD (hit points, qi and the overlay around them). The player
// controller decides when it shows: Show and Hide switch its showing flag and raise the script
// events that play its animations.
//
// Rules a caller must know:
// - Hide always raises OnHideEvent, also when the HUD was not showing.
// - HealthBar is the layout's health bar, or one of its own when the layout has none.
// - IgniteSkillPanel and InstantSkillPanel are the layout's; without a layout the HUD holds one of
//   each.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UInstantSkillUI;
class UWidgetPlayerHealthBar;
class UWidgetPlayerIgniteSkill;
enum class EAimTargetType : uint8;

class PRODUCTION_API UWidgetPlayerHUD : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerHUD, UUserWidget)
public:
    void Show(bool bInstant, bool bIncludeOverlay);
    void Hide(bool bInstant, bool bIncludeOverlay);
    bool IsShowing() const { return bIsShowing; }

    void UpdateHealth(float Current, float Max, bool bInstant);
    float GetCurrentHealth() const { return CurrentHealth; }
    float GetMaxHealth() const { return MaxHealth; }

    // The player's "show HUD" gameplay setting.
    void SetShowInGameSetting(bool bShow) { bShowInGameSetting = bShow; }
    bool IsShowInGameSetting() const { return bShowInGameSetting; }

    // Script events: the show and hide animations.
    void OnShowEvent(bool bIncludeOverlay);
    void OnHideEvent(bool bIncludeOverlay);

    UWidgetPlayerHealthBar* HealthBar = nullptr;
    UWidgetPlayerIgniteSkill* IgniteSkillPanel = nullptr;
    UInstantSkillUI* InstantSkillPanel = nullptr;

    // ---- Quick-shot crosshair (content draws it from these) ----------------------------------------
    void SetShowCrosshair(bool bShow);
    bool IsShowingCrosshair() const { return bShowCrosshair; }
    // What the aim points at, passed to the crosshair.
    void UpdateAimTargetState(EAimTargetType State);
    EAimTargetType GetAimTargetState() const { return AimTargetState; }
    // The crosshair's shoot animation (script event).
    void PlayShootAnimation();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    virtual void OnShowEvent_Implementation(bool bIncludeOverlay) { (void)bIncludeOverlay; }
    virtual void OnHideEvent_Implementation(bool bIncludeOverlay) { (void)bIncludeOverlay; }

private:
    bool bIsShowing = false;
    bool bShowCrosshair = false;
    EAimTargetType AimTargetState{};
    bool bShowInGameSetting = true;
    float CurrentHealth = 0.0f;
    float MaxHealth = 0.0f;
};
