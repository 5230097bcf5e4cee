// UWidgetBossHUD: the boss's bar at the screen edge: its localised name, its hit points as a main
// bar that jumps at once and a delayed bar that catches up over UpdateHitPointDuration, and its
// guard-point bar. The player controller opens it for a boss (ShowBossHUD) and closes it
// (OnEventHidePlayerHUD, which content plays).
//
// Rules a caller must know:
// - The name comes from the localisation object's boss-name table in the subtitle language;
//   "NotFound" without the row.
// - A hit (the hit points asked for, clamped to 0 .. max) restarts the delayed bar from the hit
//   points before it (the target of the hit before, the boss's own when shown), or, with
//   bUpdateHitPointContinuous, from where it is shown. It steps each tick.
// - A maximum of hit points of 0 or less puts both bars at 0 (logged once per widget) instead of
//   dividing by it.
// - UpdateProgressBar asks the controller to close the HUD once the boss has no hit points left.
// - OnAnyBossHUDStep tells listeners (the event log) of every boss HUD shown for a boss, each
//   hit-point change it shows and its close by the controller, after the main bar took the change.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Text.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UInstanceLocalize;
class UProgressBar;
class URichTextBlock;
class UWidgetBossGuardPoint;
class UWidgetBossHUD;

// What a boss HUD has just done.
enum class EBossHUDStep : uint8
{
    Opened,
    Hit,
    Closed,
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnBossHUDStep, const UWidgetBossHUD& /*HUD*/, EBossHUDStep /*Step*/);

class PRODUCTION_API UWidgetBossHUD : public UUserWidget
{
    DECLARE_CLASS(UWidgetBossHUD, UUserWidget)
public:
    // The text of a boss name without a row in the table.
    static constexpr const TCHAR* NameNotFound = TEXT("NotFound");
    // Hit-point fractions below this count as none left.
    static constexpr float NoHitPointsFraction = 1.1920929e-7f;

    float UpdateHitPointDuration = 0.0f;
    bool bUpdateHitPointContinuous = false;
    URichTextBlock* BossNameText = nullptr;
    UProgressBar* BossHealthProgressBar = nullptr;
    UProgressBar* BossHealthDelayProgressBar = nullptr;
    UWidgetBossGuardPoint* WidgetGuardPoint = nullptr;
    TWeakObjectPtr<ACharacterAIBase> BossHUDOwner;
    float DelayElapsed = 0.0f;
    float TargetHitPoint = 0.0f;
    float DelayStartHitPoint = 0.0f;
    float MaxHitPoint = 0.0f;
    float DisplayedDelayHitPoint = 0.0f;

    // The boss's name in the localisation's current subtitle language; "NotFound" without a row
    // (or without the localisation object or its table).
    static FText FindBossName(const UInstanceLocalize* Localize, FName BossName);

    void ShowBossHUD(FName BossName, ACharacterAIBase* HUDOwner);
    void HideBossHUD();
    void UpdateProgressBar();
    void UpdateBossDelayProgressBar(float DeltaSeconds);
    void SetBossProgressBar(float Health, float MaxHealth);
    void SetBossDelayProgressBar(float Health, float MaxHealth);
    void OnUpdateHitPointValue(float InNewHitPointValue, float InLastHitPointValue, float InMaxHitPointValue);
    ACharacterAIBase* GetHUDOwner() const;
    // The name ShowBossHUD found for the boss; empty before.
    const FText& GetShownBossName() const { return ShownBossName; }
    // The main bar's fraction of the boss's hit points.
    float GetMainBarPercent() const;

    // Every boss HUD's steps. Game thread only.
    static FOnBossHUDStep& OnAnyBossHUDStep();

    // ---- Content's events -----------------------------------------------------------------------
    void OnEventShowPlayerHUD();
    void OnEventHidePlayerHUD();
    void SetShowInGameSetting(bool bDisplayBossHUD);

    FString DescribeForDump() const override;

protected:
    // Without a layout: the name and the two bars.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeTick(float InDeltaTime) override;
    virtual void OnEventShowPlayerHUD_Implementation() {}
    virtual void OnEventHidePlayerHUD_Implementation() {}

private:
    // Health / MaxHealth, or 0 for a maximum that is not positive.
    float HitPointFraction(float Health, float MaxHealth);

    bool bLoggedBadMaximum = false;
    FText ShownBossName;
};
