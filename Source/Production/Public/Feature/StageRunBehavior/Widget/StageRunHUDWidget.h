// UStageRunHUDWidget: the base of the run's HUD pieces (level and experience, pending charm picks,
// the charm bar). Whenever the stage run's state changes it computes one StageRunHUDView from the
// stage-run subsystem, collapses itself when its subclass says so, and otherwise hands the view to
// the subclass (ApplyView) and to content (OnViewChanged).
//
// Rules a caller must know:
// - It follows the subsystem of its game instance from construction to destruction; subclasses
//   bind their own events before the base construction and unbind them before its destruction.
// - Shown means hit-test-invisible: the HUD never takes clicks.
// - Negative stored counters are shown as 0.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UStageRunSubsystem;

// What the run HUD shows, computed from the stage run.
struct PRODUCTION_API StageRunHUDView
{
    DECLARE_STRUCT(StageRunHUDView)
    bool bRunActive = false;
    // 0-based run level, and the level as shown (RunLevel + 1).
    int32 RunLevel = 0;
    int32 DisplayLevel = 1;
    // No next threshold.
    bool bMaxLevel = false;
    // Earned run experience above the current level's threshold, out of the experience between
    // the current and the next threshold.
    int32 XPIntoLevel = 0;
    int32 XPForLevel = 0;
    // Fill fraction 0..1.
    float XPProgress = 0.0f;
    int32 RunXPWallet = 0;
    int32 BankedXP = 0;
    int32 PendingCharmPicks = 0;
    bool bCharmOptionsLeft = true;
    int32 BonusXPPerUnusedPoint = 0;
    // The bonus of the picks now pending.
    int32 UnusedPointBonusXP = 0;
};

class PRODUCTION_API UStageRunHUDWidget : public UUserWidget
{
    DECLARE_CLASS(UStageRunHUDWidget, UUserWidget)
public:
    // The view of a stage run (the defaults without one).
    static StageRunHUDView BuildView(const UStageRunSubsystem* StageRun);

    // The last computed view.
    StageRunHUDView GetView() const { return View; }
    // Computes the view, then collapses the widget or shows it with the view applied.
    void Refresh();
    // Bound to the stage run's OnRunStateChanged.
    void HandleRunStateChanged();
    // Content's event, after every shown refresh.
    void OnViewChanged(const StageRunHUDView& InView);

protected:
    // Base: a run is active.
    virtual bool ShouldShow(const StageRunHUDView& InView) const;
    // Base: nothing.
    virtual void ApplyView(const StageRunHUDView& InView);

    void NativeConstruct() override;
    void NativeDestruct() override;

    // The subsystem this widget follows (bound at construction), else its game instance's.
    UStageRunSubsystem* GetStageRun() const;

    StageRunHUDView View;
    TWeakObjectPtr<UStageRunSubsystem> BoundStageRun;
    // A negative stored counter was reported once.
    bool bReportedNegativeCounter = false;
};
