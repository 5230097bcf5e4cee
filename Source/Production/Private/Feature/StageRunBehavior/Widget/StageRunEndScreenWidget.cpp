/*
 * Runs the end-of-run screen: it takes one snapshot of the run's results, handles the skill drop
 * panel and its detail video, and closes on confirmation. Construction adds an input mapping
 * context and caches the keys that the preview key handler compares against; destruction takes the
 * context away again. bSkillDropsOpen, bInputLocked and bClosing gate what input and focus changes
 * may do. Layout is left to script events, which are raised after the matching state has changed.
 */
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenWidget.h"

#include "Blueprint/WidgetTree.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Engine/LocalPlayer.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageRunSkillDropEntryWidget.h"
#include "GameFramework/PlayerController.h"
#include "InputMappingContext.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UStageRunEndScreenWidget, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, EndScreenData, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, InputMappingPriority, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillDetails);
    REFLECT_FUNCTION(Class, AreSkillDropsOpen, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetFocusedSkillDrop, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetSkillDropsOpen, {"bOpen"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetInputLocked, {"bLocked"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Confirm, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CloseMenu, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEndScreenDataReceived, {"Data"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnSkillDropsOpenChanged, {"bOpen"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnSkillDropFocused, {"Entry", "Drop"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnDetailVideoToggled, {"bShown", "bHasVideo"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, RefreshDropNavigation, {}, FUNC_BlueprintEvent);
}

namespace
{
// The keys the navigation kit turns into menu input: directions (true in bDirection), select and
// return; the screen lets them through and consumes every other key while the panel is open.
bool IsMenuKey(const FKey& Key, bool& bDirection)
{
    static const FKey* const Directions[] = {
        &EKeys::Up,   &EKeys::W, &EKeys::Gamepad_DPad_Up,   &EKeys::Down,  &EKeys::S, &EKeys::Gamepad_DPad_Down,
        &EKeys::Left, &EKeys::A, &EKeys::Gamepad_DPad_Left, &EKeys::Right, &EKeys::D, &EKeys::Gamepad_DPad_Right,
    };
    static const FKey* const Others[] = {
        &EKeys::Enter,  &EKeys::SpaceBar,  &EKeys::Gamepad_FaceButton_Bottom,
        &EKeys::Escape, &EKeys::BackSpace, &EKeys::Gamepad_FaceButton_Right,
    };
    // Written before either search, so the caller gets a defined value even when the key is in
    // neither table.
    bDirection = false;
    for (const FKey* Direction : Directions)
    {
        if (*Direction == Key)
        {
            bDirection = true;
            return true;
        }
    }
    for (const FKey* Other : Others)
    {
        if (*Other == Key)
        {
            return true;
        }
    }
    return false;
}

FModifyContextOptions EndScreenContextOptions(bool bForceImmediately)
{
    FModifyContextOptions Options;
    // A key still held from play when the context is added or removed does not trigger an action
    // until it has been released and pressed again.
    Options.bIgnoreAllPressedKeysUntilRelease = true;
    Options.bForceImmediately = bForceImmediately;
    Options.bNotifyUserSettings = false;
    return Options;
}
} // namespace

// Returns null when there is no owning controller or it has no local player, so callers test the
// result before use.
UEnhancedInputLocalPlayerSubsystem* UStageRunEndScreenWidget::GetInputSubsystem() const
{
    const APlayerController* Controller = GetOwningPlayerController();
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

void UStageRunEndScreenWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (SkillDetails)
    {
        SkillDetails->SetVideoReplacesInfo(true);
        SkillDetails->SetShowEquipSlot(false);
        SkillDetails->SetDescriptionBoxShown(true);
        SkillDetails->SetShowUpgradeWidget(false);
        SkillDetails->ShowNoSkillInfo(false);
    }
    // Without the subsystem, EndScreenData keeps its defaults and the data event is not raised.
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun)
    {
        return;
    }
    // The data is stored before the event is raised, so a handler can read the property as well as
    // the argument. This is the only place here that fills it; later changes to the run do not
    // reach the screen.
    EndScreenData = StageRun->BuildEndScreenData();
    OnEndScreenDataReceived(EndScreenData);
}

void UStageRunEndScreenWidget::NativeConstruct()
{
    Super::NativeConstruct();
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    UEnhancedInputLocalPlayerSubsystem* Input = GetInputSubsystem();
    if (!Settings || !Input)
    {
        return;
    }
    if (const UInputMappingContext* Context = Settings->GetEndScreenInputMappingContext())
    {
        // The context is applied at once rather than on a later tick, because the key queries that
        // follow read the mappings currently in effect. With a deferred rebuild they could miss
        // the keys this context brings in.
        Input->AddMappingContext(Context, InputMappingPriority, EndScreenContextOptions(true));
    }
    // Both key lists are taken once per construction, so a key remapped while the screen is up is
    // not picked up.
    SkillDropKeys = Input->QueryKeysMappedToAction(Settings->GetEndScreenSkillDropInputAction());
    VideoToggleKeys = Input->QueryKeysMappedToAction(Settings->GetShopToggleVideoInputAction());
}

void UStageRunEndScreenWidget::NativeDestruct()
{
    // A pending focus restore is cancelled first, so it cannot move the focus to a widget that is
    // being torn down.
    if (FocusRestoreTicker.IsValid())
    {
        FTSTicker::GetCoreTicker().RemoveTicker(FocusRestoreTicker);
        FocusRestoreTicker.Reset();
    }
    UEnhancedInputLocalPlayerSubsystem* Input = GetInputSubsystem();
    const UInputMappingContext* Context = GetDefault<UStageRunSettings>()->GetEndScreenInputMappingContext();
    if (Input && Context)
    {
        Input->RemoveMappingContext(Context, EndScreenContextOptions(false));
    }
    // The lock also lives in the navigation component, which belongs to the player and not to this
    // widget. Left set, it would keep direction and select input off for the next menu.
    if (bInputLocked)
    {
        SetInputLocked(false);
    }
    Super::NativeDestruct();
}

void UStageRunEndScreenWidget::SetSkillDropsOpen(bool bOpen)
{
    // Ignored while closing, when the panel is already in the requested state, and when asked to
    // open without any drops. Closing is allowed whatever the data says.
    if (bClosing || bOpen == bSkillDropsOpen || (bOpen && !EndScreenData.bHasSkillDrops))
    {
        return;
    }
    // Set before the events go out, so a handler that calls back with the same value stops at the
    // guard above instead of recursing.
    bSkillDropsOpen = bOpen;
    if (!bOpen)
    {
        HideDetailVideo();
        OnSkillDropsOpenChanged(false);
        FocusDefaultTarget();
        return;
    }
    // The last focused entry is remembered across closing and reopening. Only when there is none,
    // or it has been destroyed, does the first entry found in the widget tree take its place.
    if (!FocusedDropEntry.IsValid() && WidgetTree)
    {
        TArray<UWidget*> Widgets;
        WidgetTree->GetAllWidgets(Widgets);
        for (UWidget* Widget : Widgets)
        {
            if (UStageRunSkillDropEntryWidget* Entry = Cast<UStageRunSkillDropEntryWidget>(Widget))
            {
                FocusedDropEntry = Entry;
                break;
            }
        }
    }
    // Raised before the navigation, which gives a handler the chance to show the panel before one
    // of its entries takes the focus. If the tree has no entry, the panel still opens and the
    // focus stays where it was.
    OnSkillDropsOpenChanged(true);
    if (UStageRunSkillDropEntryWidget* Entry = FocusedDropEntry.Get())
    {
        NavigateTo(Entry);
    }
}

// Raises the toggle event only if a video was really showing, so callers can use it without
// checking first.
void UStageRunEndScreenWidget::HideDetailVideo()
{
    if (SkillDetails && SkillDetails->IsVideoShown())
    {
        SkillDetails->SetVideoShown(false);
        OnDetailVideoToggled(false, SkillDetails->HasVideo());
    }
}

// Falls back to the screen itself when there is no initial component, so that key events still
// reach its preview handler.
void UStageRunEndScreenWidget::FocusDefaultTarget()
{
    if (UUINavComponent* Initial = GetInitialFocusComponent())
    {
        NavigateTo(Initial);
    }
    else
    {
        SetKeyboardFocus();
    }
}

void UStageRunEndScreenWidget::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    UStageRunSkillDropEntryWidget* Entry = Cast<UStageRunSkillDropEntryWidget>(ToComponent);
    // Moving to something other than a drop entry leaves the remembered entry, the video and the
    // details as they are.
    if (!Entry)
    {
        return;
    }
    FocusedDropEntry = Entry;
    // The video of the previous entry is hidden before the focus event, while SkillDetails has not
    // yet been changed by that event's handler.
    HideDetailVideo();
    OnSkillDropFocused(Entry, Entry->Drop);
    if (SkillDetails)
    {
        // Sent again after the focus event, since its handler may have given SkillDetails another
        // skill. HasVideo can then differ from what HideDetailVideo reported.
        OnDetailVideoToggled(SkillDetails->IsVideoShown(), SkillDetails->HasVideo());
    }
}

// Follows the closing path of SetSkillDropsOpen, with the input lock as an extra condition. The
// base implementation is not called, so its own return handling does not run.
void UStageRunEndScreenWidget::OnReturn_Implementation()
{
    // Back closes the drop panel only; the screen itself never closes on back.
    if (bSkillDropsOpen && !bInputLocked && !bClosing)
    {
        bSkillDropsOpen = false;
        HideDetailVideo();
        OnSkillDropsOpenChanged(false);
        FocusDefaultTarget();
    }
}

// Preview events travel from the root down to the focused widget, so this runs before a focused
// entry sees the key. The order of the tests matters: the drop key must work while the panel is
// closed, the video key only while it is open, and the remaining filter applies only to an open
// panel.
FReply UStageRunEndScreenWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    const FKey& Key = InKeyEvent.GetKey();
    if (SkillDropKeys.Contains(Key))
    {
        // Only the active menu opens its panel: a menu over the screen keeps the key.
        const UUINavPCComponent* NavPC = GetUINavPC();
        // A missing navigation component counts as active, so the panel can still be opened
        // without one.
        const bool bActive = !NavPC || NavPC->GetActiveWidget() == this;
        if (!InKeyEvent.IsRepeat() && !bInputLocked && bActive)
        {
            SetSkillDropsOpen(true);
        }
        // Consumed even when nothing opened, so a repeat or a press during the lock does not reach
        // the widgets below. A press while the panel is open changes nothing, as the key only
        // opens it.
        return FReply::Handled();
    }
    if (!bSkillDropsOpen)
    {
        return Super::NativeOnPreviewKeyDown(InGeometry, InKeyEvent);
    }
    if (VideoToggleKeys.Contains(Key))
    {
        // Repeats are skipped because a held key would otherwise switch the video on and off
        // continuously.
        if (!InKeyEvent.IsRepeat() && !bInputLocked && SkillDetails && SkillDetails->HasVideo())
        {
            SkillDetails->SetVideoShown(!SkillDetails->IsVideoShown());
            OnDetailVideoToggled(SkillDetails->IsVideoShown(), SkillDetails->HasVideo());
        }
        return FReply::Handled();
    }
    bool bDirection = false;
    if (!IsMenuKey(Key, bDirection))
    {
        return FReply::Handled();
    }
    // The script event runs before the base class handles the key, so navigation links it updates
    // already apply to this very move. While locked, the refresh is skipped but the key is still
    // passed on.
    if (!bInputLocked && bDirection)
    {
        RefreshDropNavigation();
    }
    return Super::NativeOnPreviewKeyDown(InGeometry, InKeyEvent);
}

FReply UStageRunEndScreenWidget::NativeOnAnalogValueChanged(const FGeometry& InGeometry,
                                                            const FAnalogInputEvent& InAnalogEvent)
{
    const FKey& Key = InAnalogEvent.GetKey();
    // The left stick produces analog events rather than the direction keys in IsMenuKey, so it
    // needs its own refresh before the base class acts. There is no threshold here: even a tiny
    // stick value refreshes.
    if (bSkillDropsOpen && !bInputLocked && (Key == EKeys::Gamepad_LeftX || Key == EKeys::Gamepad_LeftY))
    {
        RefreshDropNavigation();
    }
    return Super::NativeOnAnalogValueChanged(InGeometry, InAnalogEvent);
}

void UStageRunEndScreenWidget::NativeOnFocusLost(const FFocusEvent& InFocusEvent)
{
    Super::NativeOnFocusLost(InFocusEvent);
    // One pending restore is enough however often focus is lost before it runs, and a closing
    // screen must not pull the focus back.
    if (bClosing || FocusRestoreTicker.IsValid())
    {
        return;
    }
    // Waits for the core ticker because the focus change is still under way here; by then the
    // newly focused widget can be read. The weak pointer covers a widget destroyed in the
    // meantime.
    FocusRestoreTicker = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<UStageRunEndScreenWidget>(this)](float)
        {
            if (UStageRunEndScreenWidget* Self = WeakThis.Get())
            {
                // Cleared before restoring, so that a focus loss caused by RestoreFocus itself can
                // schedule another attempt.
                Self->FocusRestoreTicker.Reset();
                Self->RestoreFocus();
            }
            // Returning false removes the ticker after this single call.
            return false;
        });
}

// Returns true if it tried to take the focus back, false if it left it alone. Without a navigation
// component it does nothing, as it cannot tell whether this menu is the active one.
bool UStageRunEndScreenWidget::RestoreFocus()
{
    // Only focus that went nowhere or back to the screen's root is taken back: a widget of
    // another menu keeps it.
    const UWidget* Focused = UWidget::GetKeyboardFocusedWidget();
    const UUINavPCComponent* NavPC = GetUINavPC();
    if (bClosing || (Focused && Focused != this) || !NavPC || NavPC->GetActiveWidget() != this)
    {
        return false;
    }
    if (UUINavComponent* Current = GetCurrentComponent())
    {
        NavigateTo(Current, false);
    }
    else
    {
        SetKeyboardFocus();
    }
    return true;
}

void UStageRunEndScreenWidget::SetInputLocked(bool bLocked)
{
    // The flag is kept even without a navigation component, because this screen's key, stick and
    // return handlers test it themselves. Return input is not switched off in the component;
    // OnReturn relies on the flag.
    bInputLocked = bLocked;
    if (UUINavPCComponent* NavPC = GetUINavPC())
    {
        NavPC->SetAllowDirectionalInput(!bLocked);
        NavPC->SetAllowSelectInput(!bLocked);
    }
}

void UStageRunEndScreenWidget::CloseMenu()
{
    if (bClosing)
    {
        return;
    }
    // Set before ReturnToParent, since leaving the screen can take its focus away and
    // NativeOnFocusLost would then schedule a restore. It also makes a second call return early,
    // so OnMenuClosed is broadcast once.
    bClosing = true;
    ReturnToParent();
    OnMenuClosed.Broadcast();
}

// The menu closes first, so listeners of OnMenuClosed run before the subsystem is told that the
// summary was confirmed.
void UStageRunEndScreenWidget::Confirm()
{
    CloseMenu();
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->ConfirmRunSummary();
    }
}

FString UStageRunEndScreenWidget::DescribeForDump() const
{
    return FString::Printf(TEXT("%s outcome=%s drops=%s open=%s"), *Super::DescribeForDump(),
                           *UEnum::GetValueAsString(EndScreenData.Outcome),
                           EndScreenData.bHasSkillDrops ? TEXT("yes") : TEXT("no"),
                           bSkillDropsOpen ? TEXT("yes") : TEXT("no"));
}

// This and the events below forward to script by name. Each name matches an entry registered with
// FUNC_BlueprintEvent at the top, so a rename has to be made in both places.
void UStageRunEndScreenWidget::OnEndScreenDataReceived(const StageRunEndScreenData& Data)
{
    DispatchScriptEvent(this, TEXT("OnEndScreenDataReceived"), Data);
}

void UStageRunEndScreenWidget::OnSkillDropsOpenChanged(bool bOpen)
{
    DispatchScriptEvent(this, TEXT("OnSkillDropsOpenChanged"), bOpen);
}

void UStageRunEndScreenWidget::OnSkillDropFocused(UStageRunSkillDropEntryWidget* Entry, const StageRunSkillDrop& Drop)
{
    DispatchScriptEvent(this, TEXT("OnSkillDropFocused"), Entry, Drop);
}

void UStageRunEndScreenWidget::OnDetailVideoToggled(bool bShown, bool bHasVideo)
{
    DispatchScriptEvent(this, TEXT("OnDetailVideoToggled"), bShown, bHasVideo);
}

void UStageRunEndScreenWidget::RefreshDropNavigation()
{
    DispatchScriptEvent(this, TEXT("RefreshDropNavigation"));
}
