/*
 * Keeps a run HUD in step with the run subsystem. Construction subscribes to the state change
 * delegate and refreshes once; after that each broadcast rebuilds the whole view from the
 * subsystem. Refresh then either collapses the widget or shows it and passes the view to the
 * native hook first and the script event second. The subsystem is held weakly and unsubscribed on
 * destruction.
 */
#include "Feature/StageRunBehavior/Widget/StageRunHUDWidget.h"

#include "Feature/StageRun/StageRunSubsystem.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogStageRunHUD, Log, All);

IMPLEMENT_STRUCT(StageRunHUDView, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bRunActive, Flags);
    REFLECT_PROPERTY(Struct, RunLevel, Flags);
    REFLECT_PROPERTY(Struct, DisplayLevel, Flags);
    REFLECT_PROPERTY(Struct, bMaxLevel, Flags);
    REFLECT_PROPERTY(Struct, XPIntoLevel, Flags);
    REFLECT_PROPERTY(Struct, XPForLevel, Flags);
    REFLECT_PROPERTY(Struct, XPProgress, Flags);
    REFLECT_PROPERTY(Struct, RunXPWallet, Flags);
    REFLECT_PROPERTY(Struct, BankedXP, Flags);
    REFLECT_PROPERTY(Struct, PendingCharmPicks, Flags);
    REFLECT_PROPERTY(Struct, bCharmOptionsLeft, Flags);
    REFLECT_PROPERTY(Struct, BonusXPPerUnusedPoint, Flags);
    REFLECT_PROPERTY(Struct, UnusedPointBonusXP, Flags);
}

IMPLEMENT_CLASS(UStageRunHUDWidget, "/Script/Production", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, GetView, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, Refresh, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleRunStateChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnViewChanged, {"InView"}, FUNC_BlueprintEvent);
}

namespace
{
// Clamps a 64-bit result into the int32 range. The largest int32 plus 1 stays at 2147483647
// instead of wrapping to a negative number.
int32 Held(int64 Value)
{
    return static_cast<int32>(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}
} // namespace

StageRunHUDView UStageRunHUDWidget::BuildView(const UStageRunSubsystem* StageRun)
{
    StageRunHUDView View;
    // A null subsystem gives a default view, so callers need no check of their own.
    if (!StageRun)
    {
        return View;
    }
    const StageRunState Run = StageRun->GetRunState();
    View.bRunActive = StageRun->IsRunActive();
    View.RunLevel = Run.RunLevel;
    // Run levels count from 0 and are shown from 1. The sum is made in 64 bits so that the highest
    // level cannot overflow.
    View.DisplayLevel = Held(static_cast<int64>(Run.RunLevel) + 1);
    const int32 Current = StageRun->GetXPForCurrentLevel();
    const int32 Next = StageRun->GetXPForNextLevel();
    // A negative threshold for the next level means that there is none. The level size then
    // becomes 0 and the progress 1.0, a full bar.
    View.bMaxLevel = Next < 0;
    View.XPForLevel = Current < Next ? Held(static_cast<int64>(Next) - Current) : 0;
    // With the level starting at 100, the next at 250 and 175 earned, this gives 75 of 150 and a
    // progress of 0.5. At 300 earned it gives 200, more than the level size, and only the progress
    // is clamped to 1.0.
    View.XPIntoLevel = Held(FMath::Max<int64>(static_cast<int64>(Run.RunXPEarned) - Current, 0));
    View.XPProgress = Current < Next ? FMath::Clamp(static_cast<float>(View.XPIntoLevel) /
                                                        static_cast<float>(View.XPForLevel),
                                                    0.0f, 1.0f)
                                     : 1.0f;
    View.RunXPWallet = FMath::Max(Run.RunXPWallet, 0);
    View.BankedXP = StageRun->GetBankedExp();
    View.PendingCharmPicks = FMath::Max(Run.PendingCharmPicks, 0);
    View.bCharmOptionsLeft = StageRun->HasCharmOptionsLeft();
    View.BonusXPPerUnusedPoint = StageRun->GetBonusXPPerUnusedCharmPoint();
    // Either factor below 0 gives 0; otherwise two negative values would multiply into a positive
    // bonus. 3 picks at 50 each give 150.
    View.UnusedPointBonusXP = Run.PendingCharmPicks < 0 || View.BonusXPPerUnusedPoint < 0
                                  ? 0
                                  : Held(static_cast<int64>(Run.PendingCharmPicks) * View.BonusXPPerUnusedPoint);
    return View;
}

UStageRunSubsystem* UStageRunHUDWidget::GetStageRun() const
{
    // The subscribed subsystem comes first, so the view is read from the same object whose
    // broadcasts trigger it. The lookup serves calls made before binding or after that object is
    // gone.
    if (UStageRunSubsystem* Bound = BoundStageRun.Get())
    {
        return Bound;
    }
    return UStageRunSubsystem::Get(this);
}

void UStageRunHUDWidget::Refresh()
{
    const UStageRunSubsystem* StageRun = GetStageRun();
    View = BuildView(StageRun);
    // The flag limits the warning to one per widget, as Refresh runs on every state change and
    // would otherwise flood the log.
    if (StageRun && !bReportedNegativeCounter)
    {
        const StageRunState Run = StageRun->GetRunState();
        if (Run.RunXPWallet < 0 || Run.RunXPEarned < 0 || Run.PendingCharmPicks < 0)
        {
            bReportedNegativeCounter = true;
            UE_LOG(LogStageRunHUD, Warning, TEXT("[%s] The run holds a negative counter (wallet %d, earned %d, "
                                                 "picks %d): shown as 0"),
                   *GetName(), Run.RunXPWallet, Run.RunXPEarned, Run.PendingCharmPicks);
        }
    }
    // The stored view is already updated here, so GetView is current even while the widget is
    // collapsed. ApplyView and OnViewChanged are skipped until it is shown again.
    if (!ShouldShow(View))
    {
        SetVisibility(ESlateVisibility::Collapsed);
        return;
    }
    // Visible, but neither the widget nor its children take part in hit testing, so the HUD does
    // not catch clicks.
    SetVisibility(ESlateVisibility::HitTestInvisible);
    ApplyView(View);
    OnViewChanged(View);
}

// Registered as a reflected function above, which a dynamic delegate needs in order to call it by
// name.
void UStageRunHUDWidget::HandleRunStateChanged()
{
    Refresh();
}

void UStageRunHUDWidget::OnViewChanged(const StageRunHUDView& InView)
{
    DispatchScriptEvent(this, TEXT("OnViewChanged"), InView);
}

bool UStageRunHUDWidget::ShouldShow(const StageRunHUDView& InView) const
{
    return InView.bRunActive;
}

// Empty hook for native subclasses; it receives the view only when ShouldShow has accepted it.
void UStageRunHUDWidget::ApplyView(const StageRunHUDView& InView)
{
    (void)InView;
}

void UStageRunHUDWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (UStageRunSubsystem* StageRun = GetStageRun())
    {
        // The unique form keeps a widget that is constructed again from being called twice per
        // broadcast.
        StageRun->OnRunStateChanged.AddUniqueDynamic(this, &UStageRunHUDWidget::HandleRunStateChanged);
        BoundStageRun = StageRun;
    }
    // Needed even after subscribing, because changes made before this point were not heard.
    Refresh();
}

void UStageRunHUDWidget::NativeDestruct()
{
    // Uses the bound pointer and not GetStageRun, whose lookup could return a subsystem this
    // widget never subscribed to.
    if (UStageRunSubsystem* StageRun = BoundStageRun.Get())
    {
        StageRun->OnRunStateChanged.RemoveDynamic(this, &UStageRunHUDWidget::HandleRunStateChanged);
    }
    BoundStageRun.Reset();
    Super::NativeDestruct();
}
