/*
 * Runs a confirm-or-cancel popup that shows two amounts and reports one boolean through
 * OnCompleted. Show arms an input guard, fills in the texts and takes over navigation; a button
 * click, a mouse release over a button or the return action then leads to Close, which plays the
 * closing fade, if there is one, before FinishClose reports. Three flags order the end: bClosing
 * means a result is chosen, bClosed that the popup has left, and bCompleted that the result was
 * reported or deliberately withheld. A small Slate input preprocessor tells the popup when the key
 * that opened it goes up.
 */
#include "Feature/StageRunBehavior/Widget/Shop/StageShopExchangeWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "EngineGlobals.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UStageShopExchangeWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ConfirmButton);
    REFLECT_PROPERTY(Class, CancelButton);
    REFLECT_PROPERTY(Class, HubAmountText);
    REFLECT_PROPERTY(Class, RunAmountText);
    REFLECT_PROPERTY(Class, PopupOpen);
    REFLECT_PROPERTY(Class, PopupClose);
    REFLECT_FUNCTION(Class, Close, {"bConfirmed"}, FUNC_BlueprintCallable);
    // The handlers bound with BindDynamic or AddUniqueDynamic are listed here because a dynamic
    // delegate calls its target by reflected name.
    REFLECT_FUNCTION(Class, HandleCloseFadeFinished);
    REFLECT_FUNCTION(Class, HandleConfirmClicked);
    REFLECT_FUNCTION(Class, HandleCancelClicked);
    REFLECT_FUNCTION(Class, OnShown, {"HubAmount", "RunAmount"}, FUNC_BlueprintEvent);
}

namespace
{
// Ends the popup's wait when one of its held keys goes up; never consumes the event.
class FExchangeKeyUpProcessor : public IInputProcessor
{
public:
    explicit FExchangeKeyUpProcessor(UStageShopExchangeWidget* InOwner) : Owner(InOwner) {}
    bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent& Event) override
    {
        if (UStageShopExchangeWidget* Popup = Owner.Get())
        {
            Popup->HandleHeldKeyReleased(Event.GetKey());
        }
        return false;
    }
    // Mouse buttons are FKeys too, so a popup opened by a mouse button waits for that button
    // exactly as it would for a key.
    bool HandleMouseButtonUpEvent(FSlateApplication&, const FPointerEvent& Event) override
    {
        if (UStageShopExchangeWidget* Popup = Owner.Get())
        {
            Popup->HandleHeldKeyReleased(Event.GetEffectingButton());
        }
        return false;
    }
    const TCHAR* GetDebugName() const override { return TEXT("StageShopExchangeKeyUp"); }

private:
    // Weak, because the Slate application shares ownership of the processor, which can therefore
    // outlive the popup.
    TWeakObjectPtr<UStageShopExchangeWidget> Owner;
};
} // namespace

void UStageShopExchangeWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (ConfirmButton && ConfirmButton->NavButton)
    {
        ConfirmButton->NavButton->OnClicked.AddUniqueDynamic(this, &UStageShopExchangeWidget::HandleConfirmClicked);
    }
    if (CancelButton && CancelButton->NavButton)
    {
        CancelButton->NavButton->OnClicked.AddUniqueDynamic(this, &UStageShopExchangeWidget::HandleCancelClicked);
    }
}

// OpenFrame moves forward when the held key is released, so the two-frame count starts again
// there. Opened in frame 100 with no key held, the popup refuses clicks in 100 and 101 and takes
// them from 102; if a key is held until frame 130, it takes them from 132.
bool UStageShopExchangeWidget::AcceptsClick() const
{
    // Nothing in the frame of opening or the next one, nor while the opening key is held.
    return !bWaitForKeyRelease && GFrameCounter >= OpenFrame + 2;
}

void UStageShopExchangeWidget::HandleConfirmClicked()
{
    if (AcceptsClick())
    {
        Close(true);
    }
}

void UStageShopExchangeWidget::HandleCancelClicked()
{
    if (AcceptsClick())
    {
        Close(false);
    }
}

// The closing flags are not cleared here, so an instance that has started to close gives no second
// result when shown again.
void UStageShopExchangeWidget::Show(int32 HubAmount, int32 RunAmount, const FKey& OpenKey)
{
    HeldKeys.Reset();
    if (OpenKey.IsValid())
    {
        HeldKeys.Add(OpenKey);
    }
    else if (const APlayerController* PC = GetOwningPlayerController(); PC && PC->PlayerInput)
    {
        // The opening key is unknown here, so each keyboard or gamepad key that is down now is a
        // candidate. The first of them to go up ends the wait, even if others stay down.
        for (const FKey& Key : PC->PlayerInput->GetPressedKeys())
        {
            if (!Key.IsMouseButton())
            {
                HeldKeys.AddUnique(Key);
            }
        }
    }
    OpenFrame = GFrameCounter;
    // With no key held, the frame count in AcceptsClick is the whole guard and no processor is
    // needed.
    bWaitForKeyRelease = !HeldKeys.IsEmpty();
    if (bWaitForKeyRelease && FSlateApplication::IsInitialized() && !KeyUpProcessor)
    {
        KeyUpProcessor = MakeShared<FExchangeKeyUpProcessor>(this);
        // First in line, so the release is seen before the menu's navigation acts on it.
        FSlateApplication::Get().RegisterInputPreProcessor(KeyUpProcessor, 0);
    }
    if (HubAmountText)
    {
        HubAmountText->SetText(FText::AsNumber(HubAmount));
    }
    if (RunAmountText)
    {
        RunAmountText->SetText(FText::AsNumber(RunAmount));
    }
    OnShown(HubAmount, RunAmount);
    if (PopupOpen)
    {
        PlayAnimation(PopupOpen);
    }
    if (UUINavPCComponent* NavPC = GetUINavPC())
    {
        NavPC->SetActiveWidget(this);
    }
    // A component that already has the navigation focus keeps it; the initial one is a fallback.
    if (!GetCurrentComponent())
    {
        if (UUINavComponent* Initial = GetInitialFocusComponent())
        {
            NavigateTo(Initial, false);
        }
    }
}

void UStageShopExchangeWidget::HandleHeldKeyReleased(const FKey& Key)
{
    if (!bWaitForKeyRelease || !HeldKeys.Contains(Key))
    {
        return;
    }
    // The order matters little to the popup, but both fields must change together: clearing the
    // wait without moving OpenFrame would let the click caused by this very release through in the
    // same frame.
    bWaitForKeyRelease = false;
    OpenFrame = GFrameCounter;
    RemoveKeyProcessor();
}

// Can be called repeatedly: the close paths and NativeDestruct all use it, and after the first
// call there is nothing left to unregister.
void UStageShopExchangeWidget::RemoveKeyProcessor()
{
    if (KeyUpProcessor && FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().UnregisterInputPreProcessor(KeyUpProcessor);
    }
    KeyUpProcessor.Reset();
}

FReply UStageShopExchangeWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // Key repeats of the held opening key are swallowed before a child or the navigation can act
    // on them. Once closing has begun, each key is swallowed, so the fade cannot be disturbed from
    // the keyboard.
    if (bClosing || (bWaitForKeyRelease && HeldKeys.Contains(InKeyEvent.GetKey())))
    {
        return FReply::Handled();
    }
    return Super::NativeOnPreviewKeyDown(InGeometry, InKeyEvent);
}

// Hit-tests by hand against the geometry of the last layout pass. If the buttons overlapped,
// ConfirmButton would win because it is tested first.
UUINavComponent* UStageShopExchangeWidget::ButtonUnder(const FVector2D& ScreenPosition) const
{
    for (UUINavComponent* Button : {ConfirmButton, CancelButton})
    {
        if (Button && Button->IsVisible() && Button->GetCachedGeometry().IsUnderLocation(ScreenPosition))
        {
            return Button;
        }
    }
    return nullptr;
}

FReply UStageShopExchangeWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    UUINavComponent* Button = InMouseEvent.GetEffectingButton() == EKeys::LeftMouseButton
                                  ? ButtonUnder(InMouseEvent.GetScreenSpacePosition())
                                  : nullptr;
    if (!Button)
    {
        return Super::NativeOnMouseButtonDown(InGeometry, InMouseEvent);
    }
    // While closing, the press is still reported as handled but is not remembered, so its release
    // cannot become a click.
    if (!bClosing)
    {
        PressedButton = Button;
        if (Button != GetCurrentComponent())
        {
            NavigateTo(Button, true);
        }
    }
    return FReply::Handled();
}

FReply UStageShopExchangeWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    // A mouse click counts when press and release land on the same button; anything else goes to
    // the base class.
    UUINavComponent* Pressed = PressedButton.Get();
    if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !Pressed ||
        ButtonUnder(InMouseEvent.GetScreenSpacePosition()) != Pressed)
    {
        return Super::NativeOnMouseButtonUp(InGeometry, InMouseEvent);
    }
    PressedButton.Reset();
    // The same guard as a click: never in the frame of opening or the next, nor while waiting.
    if (Pressed == ConfirmButton)
    {
        HandleConfirmClicked();
    }
    else
    {
        HandleCancelClicked();
    }
    return FReply::Handled();
}

void UStageShopExchangeWidget::NativeOnMouseLeave(const FPointerEvent& InMouseEvent)
{
    Super::NativeOnMouseLeave(InMouseEvent);
    PressedButton.Reset();
}

void UStageShopExchangeWidget::OnReturn_Implementation()
{
    PlayUISound(EUISound::Back);
    Close(false);
}

// The first call decides: later ones return at once and cannot change bResult. The result is
// stored because the report waits until the fade has ended.
void UStageShopExchangeWidget::Close(bool bConfirmed)
{
    if (bClosing)
    {
        return;
    }
    bClosing = true;
    bResult = bConfirmed;
    // A missing or zero-length closing animation finishes at once, without waiting for a finished
    // event.
    if (PopupClose && PopupClose->GetLength() > 0.0f)
    {
        float StartTime = 0.0f;
        if (PopupOpen && IsAnimationPlaying(PopupOpen))
        {
            // The fade out continues from the opening fade's current opacity.
            StartTime = UStageRewardCharmWidget::ComputeCloseStartTime(*PopupOpen, GetAnimationCurrentTime(PopupOpen),
                                                                      *PopupClose);
            StopAnimation(PopupOpen);
        }
        FWidgetAnimationDynamicEvent Finished;
        Finished.BindDynamic(this, &UStageShopExchangeWidget::HandleCloseFadeFinished);
        // Bound before playing, so the end of the fade cannot be missed.
        BindToAnimationFinished(PopupClose, Finished);
        PlayAnimation(PopupClose, StartTime);
        return;
    }
    FinishClose();
}

void UStageShopExchangeWidget::HandleCloseFadeFinished()
{
    UnbindAllFromAnimationFinished(PopupClose);
    FinishClose();
}

void UStageShopExchangeWidget::FinishClose()
{
    if (bClosed)
    {
        return;
    }
    // Set before ReturnToParent, because leaving the screen can run NativeDestruct, which would
    // otherwise report the result as well. The broadcast comes last, so listeners run after the
    // return to the parent.
    bClosed = true;
    RemoveKeyProcessor();
    ReturnToParent();
    if (!bCompleted)
    {
        bCompleted = true;
        OnCompleted.Broadcast(bResult);
    }
}

// Removes the popup without a fade and without OnCompleted: the caller that uses this gets no
// result.
void UStageShopExchangeWidget::CloseAtOnce()
{
    if (bClosed)
    {
        return;
    }
    // All three flags must be set before the removal below, or NativeDestruct would take the popup
    // for an unanswered one and broadcast.
    bClosing = true;
    bClosed = true;
    bCompleted = true;
    RemoveKeyProcessor();
    if (PopupClose)
    {
        UnbindAllFromAnimationFinished(PopupClose);
    }
    // Returning to a parent puts it back on the screen when it is not there: a parent whose own
    // removal closes this popup would come back.
    if (ParentWidget && !ParentWidget->IsInViewport())
    {
        ParentWidget = nullptr;
    }
    ReturnToParent();
    RemoveFromParent();
}

// The last chance to answer whoever waits for the result, when the popup is torn down without
// FinishClose. After FinishClose or CloseAtOnce the flags make the block a no-op.
void UStageShopExchangeWidget::NativeDestruct()
{
    RemoveKeyProcessor();
    if (!bClosed && !bCompleted)
    {
        // Destroyed unclosed: false; destroyed mid-fade: the result chosen.
        bCompleted = true;
        bClosed = true;
        OnCompleted.Broadcast(bClosing ? bResult : false);
    }
    Super::NativeDestruct();
}

void UStageShopExchangeWidget::OnShown(int32 HubAmount, int32 RunAmount)
{
    // The native implementation is the fallback for when no script handled the event.
    if (!DispatchScriptEvent(this, TEXT("OnShown"), HubAmount, RunAmount))
    {
        OnShown_Implementation(HubAmount, RunAmount);
    }
}
