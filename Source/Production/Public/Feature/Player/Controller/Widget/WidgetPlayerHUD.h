// UWidgetPlayerHUD: the player's HUD: the health bar with its delayed gauge and low-health warning,
// the quick-shot crosshair, the revive counter, the stage run's combo counter, the aim slow-motion
// bar and the ignite and instant-skill panels. It finds its player through the gameplay events
// (OnPlayerInitialized, each time a player announces itself) and binds to it; the controller
// decides when it shows (Show, Hide) and passes the hit points on (UpdateHealth).
//
// Rules a caller must know:
// - IsInitialized is false until the first player announcement (true at once in a game without
//   gameplay events); the controller does not time an uninitialised HUD.
// - Show raises OnShowEvent only when the HUD is not shown; Hide raises OnHideEvent every time.
// - The force-show count of status effects and overheat never goes below 0; its last release
//   records StatusEffectHideDelay in RemainingHideDelay, which nothing reads yet. Neither changes
//   whether the HUD shows.
// - Every child widget is optional: an operation that needs a missing one does nothing. Without a
//   layout the HUD makes one of each.
// - Destruction removes every binding it made to the player and the stage run.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UEndlessMultiplierWidget;
class UInstantSkillUI;
class UProgressBar;
class UWidgetPlayerCrosshair;
class UWidgetPlayerHealthBar;
class UWidgetPlayerIgniteSkill;
class UWidgetReviveCounter;
enum class EAimTargetType : uint8;
enum class EQuickShotProjectileType : uint8;

enum class EPlayerHUDComponentType : uint8
{
    HitPointBar = 0,
    Qi = 1,
    Ignite = 2,
    Instant = 3,
    QuickshotStance = 4,
    ReviveCounter = 5,
    CharmBar = 6,
    All = 7,
};
DECLARE_ENUM(EPlayerHUDComponentType)

class PRODUCTION_API UWidgetPlayerHUD : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerHUD, UUserWidget)
public:
    // ---- Bound children (all optional) ----------------------------------------------------------
    UWidgetPlayerHealthBar* HealthBar = nullptr;
    UWidgetPlayerCrosshair* Crosshair = nullptr;
    UWidgetReviveCounter* ReviveCounter = nullptr;
    UEndlessMultiplierWidget* ComboCounter = nullptr;
    UProgressBar* PB_SlowEffectDuration = nullptr;
    UWidgetPlayerIgniteSkill* IgniteSkillPanel = nullptr;
    UInstantSkillUI* InstantSkillPanel = nullptr;

    float StatusEffectHideDelay = 3.0f;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    bool bIsShowing = false;
    bool bIsInitialized = false;
    int32 ForceShowCount = 0;
    // The components switched off by EnableHUDComponent (All switches every one), for the dump.
    TSet<EPlayerHUDComponentType> DisabledComponents;
    float RemainingHideDelay = 0.0f;

    void Show(bool bInstant, bool bIncludeOverlay);
    void Hide(bool bInstant, bool bIncludeOverlay);
    bool IsShowing() const { return bIsShowing; }
    // Bound to a player (not the widget tree's initialisation).
    bool IsInitialized() const { return bIsInitialized; }

    void SetShowCrosshair(bool bShow);
    void UpdateAimTargetState(EAimTargetType State);
    void PlayCrosshairShootAnimation();
    void SetShowLowHealth(bool bShow);
    void SetForceShowForStatusEffect(bool bActive);
    // Lets go of the player's overheat, slow-motion, run and combo events (the crosshair and the
    // revive counter stay bound) and clears the force-show count.
    void ResetPlayerHUDState();

    // ---- Handlers, bound by name ----------------------------------------------------------------
    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    void OnOverheatStateChanged(bool bIsOverheat);
    void OnQuickShotProjectileTypeChanged(EQuickShotProjectileType NewType, int32 Direction, bool bInstant);
    void OnComboCounterChanged(float Bonus);
    void OnComboCounterTimerChanged(float Progress);
    void OnStageRunStateChanged();
    void UpdateSlowEffectBar(float Remaining, float Duration);

    // ---- Content's events -----------------------------------------------------------------------
    void OnShowEvent(bool bIncludeOverlay);
    void OnHideEvent(bool bIncludeOverlay);
    void OnShowCrosshair(bool bShow);
    // The player's "show HUD" gameplay setting.
    void SetShowInGameSetting(bool bShow);
    bool IsShowInGameSetting() const { return bShowInGameSetting; }
    // Raised by the controller; natively it passes the values on to the health bar.
    void UpdateHealth(float Current, float Max, bool bInstant);
    void EnableHUDComponent(EPlayerHUDComponentType Component, bool bEnable);
    bool IsHUDComponentEnabled(EPlayerHUDComponentType Component) const;

    FString DescribeForDump() const override;

protected:
    // Without a layout: the health bar, crosshair, revive counter, combo counter, slow-motion bar
    // and the skill panels.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    // The class of the health bar that tree makes.
    virtual UClass* GetHealthBarLayoutClass() const;
    void NativeOnInitialized() override;
    void NativeDestruct() override;
    virtual void OnShowEvent_Implementation(bool bIncludeOverlay) { (void)bIncludeOverlay; }
    virtual void OnHideEvent_Implementation(bool bIncludeOverlay) { (void)bIncludeOverlay; }
    virtual void UpdateHealth_Implementation(float Current, float Max, bool bInstant);

private:
    // Shown as Show shows it: the combo counter's fade-out is cut short.
    void ShowNow(bool bIncludeOverlay);
    void UnbindOverheatAndSlowMotion(ACharacterPlayerBase& Player);
    void UnbindRunAndComboEvents();

    FDelegateHandle PlayerInitializedHandle;
    bool bShowInGameSetting = true;
};
