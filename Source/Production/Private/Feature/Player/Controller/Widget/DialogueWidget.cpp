/*
 * Ties a dialogue component to a menu widget: Open binds the component's data delegate and shows
 * the widget, and Close(true) undoes both. While it is open, data changes are forwarded to script
 * events, and select and return input goes back to the component. The current choice follows the
 * input device, with HandleInputTypeChanged covering everything but the mouse and
 * NativeOnMouseMove only the mouse. The handler for device changes lives from NativeConstruct to
 * NativeDestruct, independently of Open and Close.
 */
#include "Feature/Player/Controller/Widget/DialogueWidget.h"

#include "Components/WrapBox.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UDialogueWidget, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    // Transient because Open supplies the component at run time; it isn't saved with the widget.
    REFLECT_PROPERTY(Class, DialogueComponent, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, DialogueChoicesVBox, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Open, {"InDialogueComponent"}, Callable);
    REFLECT_FUNCTION(Class, Close, {"bInstant"}, Callable);
    REFLECT_FUNCTION(Class, ToggleAutoAdvance, {}, Callable);
    REFLECT_FUNCTION(Class, GetDialogueComponent, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HandleInputTypeChanged, {"InputType"}, Callable);
    REFLECT_FUNCTION(Class, OnDialogueOpened, {}, Event);
    REFLECT_FUNCTION(Class, OnDialogueClosing, {}, Event);
    REFLECT_FUNCTION(Class, OnDialogueClosed, {}, Event);
    REFLECT_FUNCTION(Class, OnDialogueDataChanged, {"InData"}, Event);
    REFLECT_FUNCTION(Class, OnAutoAdvanceChanged, {"bNewAutoAdvance"}, Event);
}

void UDialogueWidget::Open(UDialogueComponent* InDialogueComponent)
{
    // Switching components unbinds the old one first, otherwise its data changes would keep
    // arriving here alongside those of the new one.
    if (DialogueComponent && DialogueComponent != InDialogueComponent)
    {
        DialogueComponent->OnDialogueWidgetDataChanged.RemoveDynamic(this,
                                                                     &UDialogueWidget::OnDialogueDataChanged);
    }
    DialogueComponent = InDialogueComponent;
    if (DialogueComponent)
    {
        // Opening twice with the same component skips the unbind above, so the unique add is what
        // prevents a double binding and a doubled event.
        DialogueComponent->OnDialogueWidgetDataChanged.AddUniqueDynamic(
            this, &UDialogueWidget::OnDialogueDataChanged);
    }
    bIsOpen = true;
    SetVisibility(ESlateVisibility::Visible);
    // Raised last, so script handlers find the component set and the widget already visible.
    OnDialogueOpened();
}

void UDialogueWidget::Close(bool bInstant)
{
    // A close that isn't instant only announces itself: the widget stays open, visible and bound
    // until Close(true) does the teardown.
    if (!bInstant)
    {
        OnDialogueClosing();
        return;
    }
    if (DialogueComponent)
    {
        DialogueComponent->OnDialogueWidgetDataChanged.RemoveDynamic(this,
                                                                     &UDialogueWidget::OnDialogueDataChanged);
    }
    bIsOpen = false;
    SetVisibility(ESlateVisibility::Collapsed);
    // The component is cleared after this event, so a handler can still read it.
    OnDialogueClosed();
    DialogueComponent = nullptr;
}

void UDialogueWidget::ToggleAutoAdvance()
{
    if (!DialogueComponent)
    {
        return;
    }
    const bool bNewAutoAdvance = !DialogueComponent->IsAutoAdvance();
    DialogueComponent->SetAutoAdvance(bNewAutoAdvance);
    // Script gets the value that was requested; it isn't read back from the component.
    OnAutoAdvanceChanged(bNewAutoAdvance);
}

void UDialogueWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    Super::OnSelect_Implementation(Component);
    if (DialogueComponent)
    {
        // The value sent is -1 whichever navigation component was selected.
        DialogueComponent->BroadcastSelected(-1);
    }
}

void UDialogueWidget::OnReturn_Implementation()
{
    // When returning isn't allowed the input is dropped entirely, and the base class handling is
    // skipped too.
    if (!DialogueComponent || !DialogueComponent->IsAllowReturn())
    {
        return;
    }
    Super::OnReturn_Implementation();
    // The close may forget the component (an immediate close by the controller).
    UDialogueComponent* Component = DialogueComponent;
    if (Component)
    {
        Component->CloseDialogueSession();
    }
}

void UDialogueWidget::NativeConstruct()
{
    Super::NativeConstruct();
    UUINavPCComponent* Source = GetUINavPC();
    // Constructing again with the same source keeps the existing handler instead of adding a
    // second one.
    if (Source && Source != InputTypeSource.Get())
    {
        // The old handler has to go before InputTypeHandle is overwritten, since that handle is
        // the only means kept here to remove it.
        if (UUINavPCComponent* Previous = InputTypeSource.Get())
        {
            Previous->OnInputTypeChanged.Remove(InputTypeHandle);
        }
        // The weak lambda is tied to this widget, so it won't run once the widget has been
        // destroyed. Only the second of the two input types is passed on.
        InputTypeHandle = Source->OnInputTypeChanged.AddWeakLambda(
            this, [this](EInputType, EInputType NewInputType) { HandleInputTypeChanged(NewInputType); });
        InputTypeSource = Source;
    }
}

void UDialogueWidget::NativeDestruct()
{
    if (UUINavPCComponent* Source = InputTypeSource.Get())
    {
        Source->OnInputTypeChanged.Remove(InputTypeHandle);
    }
    // Clearing the source makes the next NativeConstruct subscribe again, even to the same source.
    InputTypeSource = nullptr;
    InputTypeHandle = FDelegateHandle();
    Super::NativeDestruct();
}

// Collects the visible navigation buttons in child order, leaving out children of other types.
// Without a choices box the result is empty.
TArray<UUINavComponent*> UDialogueWidget::GetChoiceButtons() const
{
    TArray<UUINavComponent*> Buttons;
    if (!DialogueChoicesVBox)
    {
        return Buttons;
    }
    for (UWidget* Child : DialogueChoicesVBox->GetAllChildren())
    {
        UUINavComponent* Button = Cast<UUINavComponent>(Child);
        if (Button && Button->IsVisible())
        {
            Buttons.Add(Button);
        }
    }
    return Buttons;
}

void UDialogueWidget::HandleInputTypeChanged(EInputType InputType)
{
    // The mouse picks its choice in NativeOnMouseMove. A widget that is off the viewport or hidden
    // must not take keyboard focus.
    if (InputType == EInputType::Mouse || !DialogueChoicesVBox || !IsInViewport() || !IsVisible())
    {
        return;
    }
    const TArray<UUINavComponent*> Buttons = GetChoiceButtons();
    if (Buttons.IsEmpty())
    {
        return;
    }
    // The target is chosen by priority: a hovered or focused button, then the current component if
    // it is among the visible choices, then the first choice. With choices A, B and C, nothing
    // hovered or focused and C current, C is kept.
    UUINavComponent* const* Pointed = Buttons.FindByPredicate(
        [](const UUINavComponent* Button) { return Button->IsHovered() || Button->HasKeyboardFocus(); });
    UUINavComponent* Target = Pointed ? *Pointed : nullptr;
    if (!Target && Buttons.Contains(GetCurrentComponent()))
    {
        Target = GetCurrentComponent();
    }
    if (!Target)
    {
        // Safe to index because an empty list has already returned.
        Target = Buttons[0];
    }
    NavigateTo(Target);
    Target->SetKeyboardFocus();
}

FReply UDialogueWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    // The base reply is returned unchanged on every path, so moving the selection doesn't alter
    // how the event is routed.
    const FReply Reply = Super::NativeOnMouseMove(InGeometry, InMouseEvent);
    const UUINavPCComponent* Source = GetUINavPC();
    if (!Source || Source->GetCurrentInputType() != EInputType::Mouse || !DialogueChoicesVBox)
    {
        return Reply;
    }
    const UUINavComponent* Current = GetCurrentComponent();
    for (UWidget* Child : DialogueChoicesVBox->GetAllChildren())
    {
        UUINavComponent* Button = Cast<UUINavComponent>(Child);
        // Skipping the current button avoids navigating to it again on every mouse move. The hit
        // test uses cached geometry, which is in the same screen space as the cursor position.
        if (Button && Button != Current &&
            Button->GetCachedGeometry().IsUnderLocation(InMouseEvent.GetScreenSpacePosition()))
        {
            NavigateTo(Button);
            break;
        }
    }
    return Reply;
}

void UDialogueWidget::OnDialogueOpened()
{
    DispatchScriptEvent(this, TEXT("OnDialogueOpened"));
}

void UDialogueWidget::OnDialogueClosing()
{
    DispatchScriptEvent(this, TEXT("OnDialogueClosing"));
}

void UDialogueWidget::OnDialogueClosed()
{
    DispatchScriptEvent(this, TEXT("OnDialogueClosed"));
}

// Bound to the component's data delegate by Open. Like the other events below, it ignores the
// dispatch result, as there is no C++ fallback.
void UDialogueWidget::OnDialogueDataChanged(const DialogueWidgetData& InData)
{
    DispatchScriptEvent(this, TEXT("OnDialogueDataChanged"), InData);
}

void UDialogueWidget::OnAutoAdvanceChanged(bool bNewAutoAdvance)
{
    DispatchScriptEvent(this, TEXT("OnAutoAdvanceChanged"), bNewAutoAdvance);
}
