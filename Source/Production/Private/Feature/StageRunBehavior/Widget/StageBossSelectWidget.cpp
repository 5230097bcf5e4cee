/*
 * Lists the stages as boss entries and starts one when the player holds select on it.
 * PopulateEntries turns each stage into a StageBossEntryView, hands it to a row and keeps a copy
 * under the same index. Rows translate mouse, button and key input into hold requests; the menu
 * decides whether a hold may begin, advances it in NativeTick and reports progress back to the
 * row. A finished hold runs through ConfirmStage, an optional fade delay and StartChosenStage, and
 * the menu then closes at once or waits for pending travel. The flags bHoldActive, bStageChosen,
 * bWaitingForTravel and bClosing keep these steps from running twice.
 */
#include "Feature/StageRunBehavior/Widget/StageBossSelectWidget.h"

#include "Components/AudioComponent.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <cmath>

// The row, the detail panel and the script events all draw from this one snapshot. It holds raw
// values next to finished texts, so changing BestTime after BuildEntryView has run leaves
// BestTimeText as it was.
IMPLEMENT_STRUCT(StageBossEntryView, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, StageId, Flags);
    REFLECT_PROPERTY(Struct, Image, Flags);
    REFLECT_PROPERTY(Struct, bAvailable, Flags);
    REFLECT_PROPERTY(Struct, ClearCount, Flags);
    REFLECT_PROPERTY(Struct, BestTime, Flags);
    REFLECT_PROPERTY(Struct, RemainingCharms, Flags);
    REFLECT_PROPERTY(Struct, TotalCharms, Flags);
    REFLECT_PROPERTY(Struct, bCleared, Flags);
    REFLECT_PROPERTY(Struct, MissingPrereqNames, Flags);
    REFLECT_PROPERTY(Struct, Label, Flags);
    REFLECT_PROPERTY(Struct, BossName, Flags);
    REFLECT_PROPERTY(Struct, Nickname, Flags);
    REFLECT_PROPERTY(Struct, Detail, Flags);
    REFLECT_PROPERTY(Struct, StatusText, Flags);
    REFLECT_PROPERTY(Struct, CharmsGainedText, Flags);
    REFLECT_PROPERTY(Struct, BestTimeText, Flags);
    REFLECT_PROPERTY(Struct, RequirementText, Flags);
    REFLECT_PROPERTY(Struct, Description, Flags);
    REFLECT_PROPERTY(Struct, Difficulty, Flags);
    REFLECT_PROPERTY(Struct, ClearCountText, Flags);
    REFLECT_PROPERTY(Struct, Progression, Flags);
}

IMPLEMENT_CLASS(UStageBossEntryWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StageImage);
    REFLECT_PROPERTY(Class, LockedOverlay);
    REFLECT_PROPERTY(Class, ClearedBadge);
    REFLECT_PROPERTY(Class, FocusFrame);
    REFLECT_PROPERTY(Class, View, CPF_Transient);
    REFLECT_FUNCTION(Class, SetView, {"InView"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetView, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // The button handlers must be registered here because dynamic delegates find their target
    // function through reflection; NativeOnInitialized binds both of them.
    REFLECT_FUNCTION(Class, HandleNavButtonPressed);
    REFLECT_FUNCTION(Class, HandleNavButtonReleased);
}

IMPLEMENT_CLASS(UStageBossSelectWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StatusText);
    REFLECT_PROPERTY(Class, BossNameText);
    REFLECT_PROPERTY(Class, BossNicknameText);
    REFLECT_PROPERTY(Class, ClearTimeText);
    REFLECT_PROPERTY(Class, CharmsGainedText);
    REFLECT_PROPERTY(Class, RequirementText);
    REFLECT_PROPERTY(Class, ClearCountText);
    REFLECT_PROPERTY(Class, DescriptionText);
    REFLECT_PROPERTY(Class, EntryViews, CPF_Transient);
    REFLECT_PROPERTY(Class, LockedDetailTextColor, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeOutDelay, CPF_Edit);
    // As a registered object property, the playing component stays referenced for the garbage
    // collector until StopHoldSound clears it.
    REFLECT_PROPERTY(Class, HoldSound, CPF_Transient);
    REFLECT_PROPERTY(Class, DetailBaseColors, CPF_Transient);
    REFLECT_FUNCTION(Class, HandleRunStateChanged);
}

namespace
{
// Longest time a single frame may add to a hold. A 0.5 s hitch counts as 0.1 s, so one stall
// cannot complete a 1 s hold.
constexpr float MaxHoldStep = 0.1f;
constexpr float MinHoldTime = 0.0001f;

// Falls back to the tag name, so a stage without a display name still has something to show in its
// row, in the details and in other stages' requirement text.
FText StageLabelOf(const StageDefinition& Stage)
{
    return Stage.DisplayName.IsEmpty() ? FText::FromName(Stage.StageId.GetTagName()) : Stage.DisplayName;
}
} // namespace

// ---- Entry ----------------------------------------------------------------------------------------

void UStageBossEntryWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // Initialization happens once per widget object, unlike construction, so the handlers are not
    // bound again when the row returns to the screen.
    if (NavButton)
    {
        NavButton->OnPressed.AddDynamic(this, &UStageBossEntryWidget::HandleNavButtonPressed);
        NavButton->OnReleased.AddDynamic(this, &UStageBossEntryWidget::HandleNavButtonReleased);
    }
}

// Stores the snapshot first, draws from the stored copy, and raises OnViewChanged last so that
// script sees an updated row. The focus frame follows the current navigation state because a view
// may arrive while the row already has focus.
void UStageBossEntryWidget::SetView(const StageBossEntryView& InView)
{
    View = InView;
    SetEntry(View.Label, View.Detail);
    SetImageOrCollapse(StageImage, Cast<UTexture2D>(View.Image));
    SetVisibleOrCollapsed(LockedOverlay, !View.bAvailable);
    SetVisibleOrCollapsed(ClearedBadge, View.bCleared);
    SetVisibleOrCollapsed(FocusFrame, IsBeingNavigated());
    DispatchScriptEvent(this, TEXT("OnViewChanged"), View);
}

// Sends false, meaning the request does not come from the mouse. The menu drops such requests
// while the mouse is the current input type, since mouse holds are announced through
// BeginMouseHold. OnStartSelect_Implementation uses this method for the select key as well.
void UStageBossEntryWidget::HandleNavButtonPressed()
{
    OnHoldRequested.Broadcast(false);
}

void UStageBossEntryWidget::HandleNavButtonReleased()
{
    OnHoldReleased.Broadcast();
}

// Setting bMouseHolding records that this row still has to send a release, which follows on
// mouse-up or mouse-leave, whichever comes first. This holds even if the menu turned the request
// down; the release then finds no active hold and changes nothing.
void UStageBossEntryWidget::BeginMouseHold()
{
    bMouseHolding = true;
    OnHoldRequested.Broadcast(true);
}

// Takes the left press in the preview pass, which runs before NavButton gets the event. A press on
// an unfocused row counts as a click, and a hold needs a press on a row that already has focus.
// Returning Handled keeps the button from reacting to the same press.
FReply UStageBossEntryWidget::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry,
                                                             const FPointerEvent& InMouseEvent)
{
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
    {
        return Super::NativeOnPreviewMouseButtonDown(InGeometry, InMouseEvent);
    }
    if (IsBeingNavigated())
    {
        BeginMouseHold();
    }
    else
    {
        HandleNavButtonClicked();
    }
    return FReply::Handled();
}

// Slate reports the second of two quick presses as a double-click instead of a button-down.
// Without this override, a player who clicks a row to focus it and quickly presses again to hold
// would get no hold.
FReply UStageBossEntryWidget::NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry,
                                                             const FPointerEvent& InMouseEvent)
{
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsBeingNavigated())
    {
        return Super::NativeOnMouseButtonDoubleClick(InGeometry, InMouseEvent);
    }
    BeginMouseHold();
    return FReply::Handled();
}

FReply UStageBossEntryWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bMouseHolding)
    {
        return Super::NativeOnMouseButtonUp(InGeometry, InMouseEvent);
    }
    // Cleared before the broadcast, so a mouse-leave caused by a listener cannot send a second
    // release.
    bMouseHolding = false;
    OnHoldReleased.Broadcast();
    if (NavButton)
    {
        // The preview handler consumed the press, so the button has no click of its own to report;
        // it is raised by hand here.
        NavButton->OnClicked.Broadcast();
    }
    return FReply::Handled();
}

// Moving off the row ends the hold without a click. The button-up that follows finds bMouseHolding
// false and goes to the base class.
void UStageBossEntryWidget::NativeOnMouseLeave(const FPointerEvent& InMouseEvent)
{
    if (bMouseHolding)
    {
        bMouseHolding = false;
        OnHoldReleased.Broadcast();
    }
    Super::NativeOnMouseLeave(InMouseEvent);
}

// The notify methods pass the menu's hold state to script by event name. A hold sends started,
// then rising progress, and ends with progress 1 and confirmed, or with progress 0 and cancelled.
// A refusal comes alone, with no started before it.
void UStageBossEntryWidget::NotifyHoldStarted()
{
    DispatchScriptEvent(this, TEXT("OnHoldStarted"));
}

void UStageBossEntryWidget::NotifyHoldProgress(float Progress)
{
    DispatchScriptEvent(this, TEXT("OnHoldProgress"), Progress);
}

void UStageBossEntryWidget::NotifyHoldCancelled()
{
    DispatchScriptEvent(this, TEXT("OnHoldCancelled"));
}

void UStageBossEntryWidget::NotifySelectConfirmed()
{
    DispatchScriptEvent(this, TEXT("OnSelectConfirmed"));
}

void UStageBossEntryWidget::NotifySelectRefused()
{
    DispatchScriptEvent(this, TEXT("OnSelectRefused"));
}

void UStageBossEntryWidget::OnNavigatedTo_Implementation()
{
    Super::OnNavigatedTo_Implementation();
    SetVisibleOrCollapsed(FocusFrame, true);
}

void UStageBossEntryWidget::OnNavigatedFrom_Implementation()
{
    SetVisibleOrCollapsed(FocusFrame, false);
}

// ---- Views ----------------------------------------------------------------------------------------

void UStageBossSelectWidget::SplitStageLabel(const FText& Label, FText& OutBossName, FText& OutNickname)
{
    // Cuts at the first hyphen that has a space on both sides: "A - B - C" gives the boss name "A"
    // and the nickname "B - C", while "A-B" stays whole with an empty nickname.
    const FString Whole = Label.ToString();
    FString Left;
    FString Right;
    if (Whole.Split(" - ", &Left, &Right))
    {
        Left = Left.TrimStartAndEnd();
        // A label with nothing before the separator is kept whole, so the boss name does not end
        // up blank.
        if (!Left.IsEmpty())
        {
            OutBossName = FText::FromString(Left);
            OutNickname = FText::FromString(Right.TrimStartAndEnd());
            return;
        }
    }
    OutBossName = Label;
    OutNickname = FText::GetEmpty();
}

// Rounds down to whole seconds: 3725.9 becomes 3725, which is 1 hour, 2 minutes and 5 seconds,
// shown as "01:02:05". Zero, negative and non-finite values mean there is no time to show and give
// "--". Hours do not wrap, so 100 hours print with three digits.
FText UStageBossSelectWidget::FormatBestTime(float Seconds)
{
    if (!std::isfinite(Seconds) || Seconds <= 0.0f)
    {
        return NSLOCTEXT("StageRunWidgets", "NoBestTime", "--");
    }
    const int64 Whole = static_cast<int64>(std::floor(static_cast<double>(Seconds)));
    return FText::FromString(FString::Printf(TEXT("%02d:%02d:%02d"), static_cast<int32>(Whole / 3600),
                                             static_cast<int32>((Whole / 60) % 60), static_cast<int32>(Whole % 60)));
}

// Reads the stage's state from the subsystem once. The result does not follow later changes, so a
// stage that is cleared or unlocked afterwards needs a new view.
StageBossEntryView UStageBossSelectWidget::BuildEntryView(const UStageRunSubsystem& StageRun,
                                                          const StageDefinition& Stage)
{
    StageBossEntryView View;
    View.StageId = Stage.StageId;
    View.Description = Stage.Description;
    View.Difficulty = Stage.Difficulty;
    // LoadSynchronous blocks until the image is in memory, so opening the menu can stall the game
    // thread while images are still unloaded.
    View.Image = Stage.Image.IsNull() ? nullptr : Stage.Image.LoadSynchronous();
    View.Progression = StageRun.GetStageProgression(Stage.StageId);
    View.bAvailable = StageRun.IsStageAvailable(Stage.StageId);
    View.ClearCount = StageRun.GetStageClearCount(Stage.StageId);
    View.BestTime = StageRun.GetStageBestTime(Stage.StageId);
    View.RemainingCharms = StageRun.GetRemainingStageCharmCount(Stage.StageId);
    // Counts the charms a player can really gain. A pool of five entries with one invalid tag and
    // one duplicate has 3 distinct charms; a limit of 2 makes the total 2, and a limit of 0 or
    // less means no cap, so the total is 3.
    TArray<FGameplayTag> Distinct;
    for (const FGameplayTag& Charm : Stage.PermanentCharmPool)
    {
        if (Charm.IsValid())
        {
            Distinct.AddUnique(Charm);
        }
    }
    View.TotalCharms = Stage.PermanentCharmLimit > 0 ? FMath::Min(Distinct.Num(), Stage.PermanentCharmLimit)
                                                     : Distinct.Num();
    // A locked stage does not count as cleared even if it has clears on record, which matches the
    // status text below, where LOCKED wins over CLEARED.
    View.bCleared = View.bAvailable && View.ClearCount > 0;
    View.ClearCountText = FText::AsNumber(View.ClearCount);
    // A total of 3 with 1 remaining reads "2/3". The lower bound of 0 covers a remaining count
    // above the total: a total of 2 with 3 remaining reads "0/2", not "-1/2".
    View.CharmsGainedText = FText::Format(NSLOCTEXT("StageRunWidgets", "CharmsGained", "{0}/{1}"),
                                          FMath::Max(View.TotalCharms - View.RemainingCharms, 0), View.TotalCharms);
    View.Label = StageLabelOf(Stage);
    SplitStageLabel(View.Label, View.BossName, View.Nickname);
    View.StatusText = !View.bAvailable ? NSLOCTEXT("StageRunWidgets", "StatusLocked", "LOCKED")
                      : View.bCleared  ? NSLOCTEXT("StageRunWidgets", "StatusCleared", "CLEARED")
                                       : NSLOCTEXT("StageRunWidgets", "StatusNotCleared", "NOT CLEARED");
    View.Detail = View.StatusText;
    View.BestTimeText = FormatBestTime(View.BestTime);
    if (!View.bAvailable)
    {
        for (const FGameplayTag& Missing : StageRun.GetMissingPrereqStages(Stage.StageId))
        {
            // A prerequisite that has no stage entry is listed by its tag name, so the requirement
            // still mentions it.
            const StageDefinition* Prereq = StageRun.FindStageEntry(Missing);
            View.MissingPrereqNames.Add(Prereq ? StageLabelOf(*Prereq) : FText::FromName(Missing.GetTagName()));
        }
        if (!View.MissingPrereqNames.IsEmpty())
        {
            FText Joined;
            // Joins the boss names and leaves out the nicknames. Missing stages A, B and C become
            // "A and B and C", and the sentence reads "Defeat A and B and C to unlock".
            for (int32 Index = 0; Index < View.MissingPrereqNames.Num(); ++Index)
            {
                FText BossName;
                FText Nickname;
                SplitStageLabel(View.MissingPrereqNames[Index], BossName, Nickname);
                Joined = Index == 0 ? BossName
                                    : FText::Format(NSLOCTEXT("StageRunWidgets", "RequirementJoin", "{0} and {1}"),
                                                    Joined, BossName);
            }
            View.RequirementText =
                FText::Format(NSLOCTEXT("StageRunWidgets", "Requirement", "Defeat {0} to unlock"), Joined);
        }
    }
    return View;
}

// ---- Menu -----------------------------------------------------------------------------------------

UStageBossSelectWidget::UStageBossSelectWidget() = default;

// Null means either an index out of range or a row of another widget class. Callers test for it,
// so a hold still works on such a row, just without the row's own feedback.
UStageBossEntryWidget* UStageBossSelectWidget::GetBossEntry(int32 Index) const
{
    return EntryWidgets.IsValidIndex(Index) ? Cast<UStageBossEntryWidget>(EntryWidgets[Index]) : nullptr;
}

void UStageBossSelectWidget::PopulateEntries()
{
    SetTitle(NSLOCTEXT("StageBossSelect", "Title", "Level Select"));
    const FText NoStages =
        NSLOCTEXT("StageBossSelect", "NoStages", "No stages configured (Project Settings > Stage Run > Stage Data)");
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun)
    {
        SetInfoText(NoStages);
        return;
    }
    for (const StageDefinition& Stage : StageRun->GetStages())
    {
        const StageBossEntryView View = BuildEntryView(*StageRun, Stage);
        UStageRunListEntryWidget* Entry = AddEntry(EntryWidgetClass, View.Label, View.Detail);
        // EntryViews and EntryWidgets are read with the same index. A stage that got no row must
        // not add a view, or the rows after it would show and start the wrong stage.
        if (!Entry)
        {
            continue;
        }
        if (UStageBossEntryWidget* BossEntry = Cast<UStageBossEntryWidget>(Entry))
        {
            BossEntry->SetView(View);
            // The weak pointer keeps the row's delegates from calling into a menu that has been
            // destroyed.
            TWeakObjectPtr<UStageBossSelectWidget> WeakThis(this);
            BossEntry->OnHoldRequested.AddLambda(
                [WeakThis](bool bFromMouse)
                {
                    if (UStageBossSelectWidget* Self = WeakThis.Get())
                    {
                        Self->HandleHoldRequested(bFromMouse);
                    }
                });
            BossEntry->OnHoldReleased.AddLambda(
                [WeakThis]
                {
                    UStageBossSelectWidget* Self = WeakThis.Get();
                    // While the select key is down, a release reported by the button or the mouse
                    // does not end the hold. OnStopSelect_Implementation lowers the flag before it
                    // forwards its own release, which therefore gets through.
                    if (Self && !Self->bSelectKeyDown)
                    {
                        Self->CancelHold();
                    }
                });
        }
        EntryViews.Add(View);
    }
    SetInfoText(EntryViews.IsEmpty() ? NoStages : FText::GetEmpty());
    if (!EntryViews.IsEmpty())
    {
        bAddBackEntry = false;
        // Fills the detail panel before any navigation event arrives; from then on
        // OnNavigate_Implementation keeps it in step with the focus.
        ShowDetails(EntryViews[0]);
    }
}

void UStageBossSelectWidget::ApplyDetailColor(UTextBlock* Text, bool bAvailable)
{
    if (!Text)
    {
        return;
    }
    // The block's own colour is saved before the first tint. Read any later, it could be the
    // locked colour, and an available stage would then stay tinted.
    if (!DetailBaseColors.Contains(Text))
    {
        DetailBaseColors.Add(Text, Text->ColorAndOpacity);
    }
    const FLinearColor Base = DetailBaseColors.FindChecked(Text);
    if (bAvailable)
    {
        Text->SetColorAndOpacity(Base);
        return;
    }
    FLinearColor Locked = LockedDetailTextColor;
    // Keeps the block's own transparency: a base alpha of 0.5 stays 0.5 whatever alpha the locked
    // colour has.
    Locked.A = Base.A;
    Text->SetColorAndOpacity(Locked);
}

void UStageBossSelectWidget::ShowDetails(const StageBossEntryView& InView)
{
    auto Show = [](UTextBlock* Text, const FText& Value, bool bCollapseWhenEmpty)
    {
        if (!Text)
        {
            return;
        }
        Text->SetText(Value);
        if (bCollapseWhenEmpty)
        {
            SetVisibleOrCollapsed(Text, !Value.IsEmpty());
        }
    };
    // The panel shows a status for cleared stages; for locked and uncleared ones the text is empty
    // and the block collapses.
    Show(StatusText, InView.bCleared ? InView.StatusText : FText::GetEmpty(), true);
    Show(BossNameText, InView.BossName, false);
    Show(BossNicknameText, InView.Nickname, true);
    Show(ClearTimeText, InView.BestTimeText, false);
    Show(ClearCountText, InView.ClearCountText, false);
    Show(CharmsGainedText, InView.CharmsGainedText, false);
    // For a locked stage the requirement takes the place of the description. The separate
    // requirement block steps in when there is no DescriptionText, so the sentence appears once in
    // either layout.
    Show(RequirementText, InView.bAvailable || !DescriptionText ? InView.RequirementText : FText::GetEmpty(), true);
    Show(DescriptionText, InView.bAvailable ? InView.Description : InView.RequirementText, false);
    for (UTextBlock* Text : {StatusText, BossNameText, BossNicknameText, ClearTimeText, CharmsGainedText,
                             RequirementText, ClearCountText, DescriptionText})
    {
        ApplyDetailColor(Text, InView.bAvailable);
    }
    OnDetailsChanged(InView);
}

void UStageBossSelectWidget::OnDetailsChanged(const StageBossEntryView& InView)
{
    DispatchScriptEvent(this, TEXT("OnDetailsChanged"), InView);
}

void UStageBossSelectWidget::OnStageRefused(const StageBossEntryView& InView)
{
    DispatchScriptEvent(this, TEXT("OnStageRefused"), InView);
}

void UStageBossSelectWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // The handle check prevents a second subscription if the widget is constructed again before it
    // is destructed. Losing application focus cancels the hold, because the release may then go to
    // another window and the hold would run on to completion.
    if (FSlateApplication::IsInitialized() && !ActivationHandle.IsValid())
    {
        TWeakObjectPtr<UStageBossSelectWidget> WeakThis(this);
        ActivationHandle = FSlateApplication::Get().OnApplicationActivationStateChanged().AddLambda(
            [WeakThis](const bool bIsActive)
            {
                UStageBossSelectWidget* Self = WeakThis.Get();
                if (Self && !bIsActive)
                {
                    Self->CancelHold();
                }
            });
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        // The weak reference remembers which subsystem was bound, so that NativeDestruct unbinds
        // from that same object.
        BoundStageRun = StageRun;
        StageRun->OnRunStateChanged.AddUniqueDynamic(this, &UStageBossSelectWidget::HandleRunStateChanged);
    }
    HandleRunStateChanged();
}

void UStageBossSelectWidget::NativeDestruct()
{
    // Ends the hold before the rest is torn down, so its sound stops and the row gets its cancel.
    CancelHold();
    if (ActivationHandle.IsValid() && FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().OnApplicationActivationStateChanged().Remove(ActivationHandle);
    }
    ActivationHandle.Reset();
    if (UStageRunSubsystem* StageRun = BoundStageRun.Get())
    {
        StageRun->OnRunStateChanged.RemoveDynamic(this, &UStageBossSelectWidget::HandleRunStateChanged);
    }
    BoundStageRun.Reset();
    // A menu removed during the fade delay no longer starts the chosen stage.
    FTSTicker::RemoveTicker(FadeOutTicker);
    FadeOutTicker.Reset();
    StopWaitingForTravel();
    // ConfirmStage turned menu input off and nothing else in this class turns it back on, so it
    // would stay off after the menu is gone.
    if (bStageChosen)
    {
        SetAllowMenuInput(true);
    }
    Super::NativeDestruct();
}

void UStageBossSelectWidget::HandleRunStateChanged()
{
    // The banked-experience display is not part of this menu yet.
    UStageRunSubsystem* StageRun = BoundStageRun.Get();
    // Gives up the wait when the run is no longer active, as the travel event may then not arrive.
    // A missing subsystem counts as no active run. Without a wait in progress, as on the first
    // call from NativeConstruct, nothing happens.
    if (bWaitingForTravel && !(StageRun && StageRun->IsRunActive()))
    {
        StopWaitingForTravel();
        CloseChosenMenu();
    }
}

void UStageBossSelectWidget::HandleHoldRequested(bool bFromMouse)
{
    UUINavPCComponent* Navigation = GetUINavPC();
    if (!Navigation || (!bFromMouse && Navigation->GetCurrentInputType() == EInputType::Mouse) ||
        Navigation->IsInNavigationCooldown())
    {
        return;
    }
    bool bActive = false;
    // Climbs from the active widget to the root, stepping from the top of each widget tree to the
    // user widget that owns it. The hold begins if this menu lies on that path, so a request is
    // dropped while focus is in a different menu.
    for (UWidget* Widget = Navigation->GetActiveWidget(); Widget && !bActive;)
    {
        bActive = Widget == this;
        UPanelWidget* Parent = Widget->GetParent();
        Widget = Parent ? static_cast<UWidget*>(Parent) : static_cast<UWidget*>(Widget->GetOwningUserWidget());
    }
    if (bActive)
    {
        BeginHold();
    }
}

void UStageBossSelectWidget::BeginHold()
{
    const int32 Index = GetEntryIndex(GetCurrentComponent());
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    // A running hold rejects further requests, so a key and a mouse press together make one hold
    // and do not restart its time. The upper bound excludes rows that have no stage view behind
    // them.
    if (bStageChosen || bClosing || bHoldActive || !Settings || Index == INDEX_NONE || Index >= EntryViews.Num())
    {
        return;
    }
    UStageBossEntryWidget* Entry = GetBossEntry(Index);
    // A locked stage is refused on the press itself, before any hold state changes, so there is no
    // hold to cancel afterwards.
    if (!EntryViews[Index].bAvailable)
    {
        PlayUISound(EUISound::Denied);
        OnStageRefused(EntryViews[Index]);
        if (Entry)
        {
            Entry->NotifySelectRefused();
        }
        return;
    }
    RequiredHoldTime = FMath::Max(Settings->BossSelectHoldDuration, MinHoldTime);
    HoldElapsed = 0.0f;
    bHoldActive = true;
    HoldEntryIndex = Index;
    StopHoldSound();
    HoldSound = SpawnUISound(EUISound::HoldStart);
    if (Entry)
    {
        Entry->NotifyHoldStarted();
    }
}

void UStageBossSelectWidget::StopHoldSound()
{
    if (HoldSound)
    {
        HoldSound->Stop();
        HoldSound = nullptr;
    }
}

void UStageBossSelectWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!bHoldActive)
    {
        return;
    }
    HoldElapsed += FMath::Clamp(InDeltaTime, 0.0f, MaxHoldStep);
    UStageBossEntryWidget* Entry = GetBossEntry(HoldEntryIndex);
    if (HoldElapsed >= RequiredHoldTime)
    {
        // The index is copied and the hold state cleared before other code is called. A CancelHold
        // triggered during the confirmation then returns at once and sends no cancel for a hold
        // that has completed.
        const int32 Index = HoldEntryIndex;
        bHoldActive = false;
        HoldElapsed = 0.0f;
        HoldEntryIndex = INDEX_NONE;
        StopHoldSound();
        if (Entry)
        {
            Entry->NotifyHoldProgress(1.0f);
        }
        ConfirmStage(Index);
        return;
    }
    if (Entry)
    {
        Entry->NotifyHoldProgress(FMath::Clamp(HoldElapsed / RequiredHoldTime, 0.0f, 1.0f));
    }
}

// Reached from input release, navigation, loss of focus, application deactivation and destruction,
// often more than once for the same hold; repeated calls do nothing. The row is fetched before
// HoldEntryIndex is reset, since the reset index would find no row to notify.
void UStageBossSelectWidget::CancelHold()
{
    if (!bHoldActive)
    {
        return;
    }
    UStageBossEntryWidget* Entry = GetBossEntry(HoldEntryIndex);
    bHoldActive = false;
    HoldElapsed = 0.0f;
    HoldEntryIndex = INDEX_NONE;
    StopHoldSound();
    if (Entry)
    {
        Entry->NotifyHoldProgress(0.0f);
        Entry->NotifyHoldCancelled();
    }
}

void UStageBossSelectWidget::ConfirmStage(int32 Index)
{
    if (bStageChosen || !EntryViews.IsValidIndex(Index))
    {
        return;
    }
    PlayUISound(EUISound::StartGame);
    // Stays set for the rest of this menu's life in the code here. It blocks further holds, focus
    // changes by click and the return action while the fade and the travel run.
    bStageChosen = true;
    SetAllowMenuInput(false);
    if (UStageBossEntryWidget* Entry = GetBossEntry(Index))
    {
        Entry->NotifySelectConfirmed();
    }
    const FGameplayTag StageId = EntryViews[Index].StageId;
    if (FadeOutDelay <= 0.0f)
    {
        StartChosenStage(StageId);
        return;
    }
    // Real time on the core ticker: the hub station pauses the game while this menu is open.
    TWeakObjectPtr<UStageBossSelectWidget> WeakThis(this);
    // Returning false makes the ticker fire once. The lambda holds its own copy of the tag and
    // drops the stored handle before it starts the stage.
    FadeOutTicker = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis, StageId](float)
        {
            if (UStageBossSelectWidget* Self = WeakThis.Get())
            {
                Self->FadeOutTicker.Reset();
                Self->StartChosenStage(StageId);
            }
            return false;
        },
        FadeOutDelay);
}

void UStageBossSelectWidget::StartChosenStage(FGameplayTag StageId)
{
    // The broadcast comes first because its listeners may request the travel that is checked right
    // after it. If none is pending, the menu closes now; otherwise it stays up until the level is
    // about to open or the run turns out to be inactive.
    OnStageChosen.Broadcast(StageId);
    ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this);
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    const bool bTravelPending =
        (Travel && Travel->IsTravelPending()) || (StageRun && StageRun->IsTravelScheduled());
    if (!Travel || !bTravelPending)
    {
        CloseChosenMenu();
        return;
    }
    StopWaitingForTravel();
    bWaitingForTravel = true;
    TWeakObjectPtr<UStageBossSelectWidget> WeakThis(this);
    TravelWaitHandle = Travel->OnBeforeOpenLevel.AddLambda(
        [WeakThis]
        {
            if (UStageBossSelectWidget* Self = WeakThis.Get())
            {
                Self->StopWaitingForTravel();
                Self->CloseChosenMenu();
            }
        });
}

// Can be called with no wait in progress. The handle is reset even when the travel subsystem is
// gone, so a stale one is not used again.
void UStageBossSelectWidget::StopWaitingForTravel()
{
    bWaitingForTravel = false;
    if (TravelWaitHandle.IsValid())
    {
        if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this))
        {
            Travel->OnBeforeOpenLevel.Remove(TravelWaitHandle);
        }
        TravelWaitHandle.Reset();
    }
}

void UStageBossSelectWidget::CloseChosenMenu()
{
    // Both the travel event and a run state change can lead here; the flag lets the first one
    // through.
    if (bClosing)
    {
        return;
    }
    bClosing = true;
    FinishClose();
}

// Choosing a row just moves focus to it. Starting the stage takes a hold, so a click on the row
// that is already focused does nothing.
void UStageBossSelectWidget::OnEntryChosen(int32 Index)
{
    if (bStageChosen || !EntryViews.IsValidIndex(Index) || !EntryWidgets.IsValidIndex(Index) ||
        GetCurrentComponent() == EntryWidgets[Index])
    {
        return;
    }
    NavigateTo(EntryWidgets[Index], true);
}

void UStageBossSelectWidget::OnReturn_Implementation()
{
    if (bStageChosen)
    {
        return;
    }
    Super::OnReturn_Implementation();
}

void UStageBossSelectWidget::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    // The hold belongs to the row being left, so it ends before the base class handles the move.
    // Otherwise it could confirm a stage that is no longer focused.
    CancelHold();
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    const int32 Index = GetEntryIndex(ToComponent);
    if (EntryViews.IsValidIndex(Index))
    {
        ShowDetails(EntryViews[Index]);
    }
}

void UStageBossSelectWidget::NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent)
{
    Super::NativeOnRemovedFromFocusPath(InFocusEvent);
    CancelHold();
}

void UStageBossSelectWidget::OnStartSelect_Implementation(UUINavComponent* Component)
{
    if (UStageBossEntryWidget* Entry = Cast<UStageBossEntryWidget>(Component))
    {
        // Raised before the press is forwarded, so a button release that arrives while the key is
        // down does not cancel the new hold.
        bSelectKeyDown = true;
        Entry->HandleNavButtonPressed();
    }
}

void UStageBossSelectWidget::OnStopSelect_Implementation(UUINavComponent* Component)
{
    // Lowered whatever the component is, so the flag cannot stay set when select is released on
    // something other than a boss row.
    bSelectKeyDown = false;
    if (UStageBossEntryWidget* Entry = Cast<UStageBossEntryWidget>(Component))
    {
        Entry->HandleNavButtonReleased();
    }
}
