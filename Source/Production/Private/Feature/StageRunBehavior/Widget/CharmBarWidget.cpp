/*
 * Drives a charm bar from a stage run's XP progress and its count of unspent charm picks.
 * ApplyView turns a HUD view into a clamped fill fraction, which UpdateFillMaterial writes to a
 * material parameter, and into a pending state that swaps the bar art and shows the count, glow
 * and input icon. While constructed, the widget listens to the stage run and the game instance.
 * The run handlers refresh first and then raise a script event, so scripts react to a bar that is
 * already up to date.
 */
#include "Feature/StageRunBehavior/Widget/CharmBarWidget.h"

#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// Handlers bound with AddUniqueDynamic are found by name and so must be registered here. The
// BlueprintEvent names must also match the text passed to DispatchScriptEvent below, so a rename
// has to touch both places.
IMPLEMENT_CLASS(UCharmBarWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BackgroundImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FillImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingGlow, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingFullBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingCountBadge, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingCountText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputIconImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FillPercentParameterName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FillPercent, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputIconBrushes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FillMaterial, CPF_Transient);
    REFLECT_FUNCTION(Class, GetFillPercent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetFillPercent, {"InPercent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleInputTypeUpdated, {"InputType"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleRunCharmPicked, {"CharmTag", "PendingCharmPicks"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleRunLevelUp, {"NewLevel"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnBarFilled, {"PendingCharmPicks"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnCharmPicked, {"PendingCharmPicks"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnInputTypeUpdated, {"InputType"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnPendingCharmPicksCleared, {}, FUNC_BlueprintEvent);
}

namespace
{
// Shown widgets are HitTestInvisible, so they never take pointer input from what lies beneath.
// Hidden ones are Collapsed and give up their layout space. A null widget is skipped, which lets a
// layout leave out optional parts.
void Show(UWidget* Widget, bool bShown)
{
    if (Widget)
    {
        Widget->SetVisibility(bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
    }
}
} // namespace

void UCharmBarWidget::UpdateFillMaterial()
{
    if (!FillImage)
    {
        return;
    }
    // The cached instance is fetched again when the image's brush no longer points at it, for
    // example after another brush was assigned. Without this check the parameter would be written
    // to a material that is no longer drawn.
    if (!FillMaterial || FillImage->Brush.GetResourceObject() != FillMaterial)
    {
        FillMaterial = FillImage->GetDynamicMaterial();
    }
    // Still null when the brush holds no material. FillPercent keeps its value, so a later call
    // can apply it.
    if (FillMaterial)
    {
        FillMaterial->SetScalarParameterValue(FillPercentParameterName, FillPercent);
    }
}

void UCharmBarWidget::SetFillPercent(float InPercent)
{
    FillPercent = FMath::Clamp(InPercent, 0.0f, 1.0f);
    UpdateFillMaterial();
}

void UCharmBarWidget::ApplyView(const StageRunHUDView& InView)
{
    FillPercent = FMath::Clamp(InView.XPProgress, 0.0f, 1.0f);
    UpdateFillMaterial();
    const int32 Picks = InView.PendingCharmPicks;
    // With 3 picks the count reads "3" and the pending parts appear. With 0 or a negative count
    // the text is empty and they collapse.
    const bool bPending = Picks >= 1;
    if (PendingCountText)
    {
        PendingCountText->SetText(bPending ? FText::AsNumber(Picks) : FText::GetEmpty());
        // An empty count takes no room.
        Show(PendingCountText, !PendingCountText->GetText().IsEmpty());
    }
    Show(PendingGlow, bPending);
    // The background gives way only when there is a full bar to replace it. In a layout without
    // PendingFullBar its visibility is left untouched.
    if (PendingFullBar)
    {
        Show(PendingFullBar, bPending);
        Show(BackgroundImage, !bPending);
    }
    Show(PendingCountBadge, bPending);
    Show(InputIconImage, bPending);
}

void UCharmBarWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    UpdateFillMaterial();
}

// Pushing the fill here as well lets the designer preview show the FillPercent set in the editor.
void UCharmBarWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    UpdateFillMaterial();
}

void UCharmBarWidget::NativeConstruct()
{
    if (UStageRunSubsystem* StageRun = GetStageRun())
    {
        // AddUnique keeps a widget that is constructed again from being subscribed twice and
        // handling each event twice.
        StageRun->OnRunLevelUp.AddUniqueDynamic(this, &UCharmBarWidget::HandleRunLevelUp);
        StageRun->OnRunCharmPicked.AddUniqueDynamic(this, &UCharmBarWidget::HandleRunCharmPicked);
    }
    UProductionGameInstance* Game =
        Cast<UProductionGameInstance>(GetStageRun() ? GetStageRun()->GetGameInstance() : nullptr);
    if (Game)
    {
        Game->OnInputTypeUpdated.AddUniqueDynamic(this, &UCharmBarWidget::HandleInputTypeUpdated);
        // Remembered so that NativeDestruct unsubscribes from this same object without looking it
        // up again.
        BoundGameInstance = Game;
        // Seeds the icon with the current input type, since the delegate only fires on a later
        // update.
        HandleInputTypeUpdated(Game->GetPlayerInputType());
    }
    Super::NativeConstruct();
}

void UCharmBarWidget::NativeDestruct()
{
    if (UStageRunSubsystem* StageRun = BoundStageRun.Get())
    {
        StageRun->OnRunLevelUp.RemoveDynamic(this, &UCharmBarWidget::HandleRunLevelUp);
        StageRun->OnRunCharmPicked.RemoveDynamic(this, &UCharmBarWidget::HandleRunCharmPicked);
    }
    if (UProductionGameInstance* Game = BoundGameInstance.Get())
    {
        Game->OnInputTypeUpdated.RemoveDynamic(this, &UCharmBarWidget::HandleInputTypeUpdated);
    }
    BoundGameInstance.Reset();
    Super::NativeDestruct();
}

void UCharmBarWidget::HandleInputTypeUpdated(EPlayerInputType InputType)
{
    // Find returns null for an input type with no brush entry. The icon then keeps its previous
    // brush, but the script event is still raised.
    const FSlateBrush* Brush = InputIconBrushes.Find(InputType);
    if (InputIconImage && Brush)
    {
        InputIconImage->SetBrush(*Brush);
    }
    OnInputTypeUpdated(InputType);
}

void UCharmBarWidget::HandleRunCharmPicked(FGameplayTag CharmTag, int32 PendingCharmPicks)
{
    (void)CharmTag;
    // Refreshing comes before the events so that scripts see the bar after the pick. Taking the
    // last pick raises two events in order: OnCharmPicked with 0, then OnPendingCharmPicksCleared.
    Refresh();
    OnCharmPicked(PendingCharmPicks);
    if (PendingCharmPicks == 0)
    {
        OnPendingCharmPicksCleared();
    }
}

void UCharmBarWidget::HandleRunLevelUp(int32 NewLevel)
{
    (void)NewLevel;
    Refresh();
    // The level-up delegate carries only a level, so the pick count is read from the view, and
    // only after Refresh.
    OnBarFilled(View.PendingCharmPicks);
}

// This and the three events below exist for scripts alone. The dispatch result is ignored, so
// nothing happens natively when no script handles them.
void UCharmBarWidget::OnBarFilled(int32 PendingCharmPicks)
{
    DispatchScriptEvent(this, TEXT("OnBarFilled"), PendingCharmPicks);
}

void UCharmBarWidget::OnCharmPicked(int32 PendingCharmPicks)
{
    DispatchScriptEvent(this, TEXT("OnCharmPicked"), PendingCharmPicks);
}

void UCharmBarWidget::OnInputTypeUpdated(EPlayerInputType InputType)
{
    DispatchScriptEvent(this, TEXT("OnInputTypeUpdated"), InputType);
}

void UCharmBarWidget::OnPendingCharmPicksCleared()
{
    DispatchScriptEvent(this, TEXT("OnPendingCharmPicksCleared"));
}
