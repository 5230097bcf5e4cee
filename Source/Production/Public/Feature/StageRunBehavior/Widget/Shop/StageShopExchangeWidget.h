// UStageShopExchangeWidget: the shop's confirmation before a purchase converts banked experience
// ("use this much of your banked XP?"). The key that opened it (the buy key still held) is ignored
// until it is released, so letting go of a hold never confirms.
//
// Rules a caller must know:
// - Show(HubAmount, RunAmount, OpenKey) after the popup is on screen; OpenKey may be invalid (the
//   keys held at that moment are watched then, mouse buttons excluded).
// - Clicks of ConfirmButton and CancelButton are ignored while waiting for the release and in the
//   frame of opening and the next one.
// - The held keys (and a held mouse button) are watched by an application input pre-processor
//   ("StageShopExchangeKeyUp"),
//   removed on the release, on close and on destruct: none is left behind on any path.
// - Close runs once; OnCompleted is broadcast exactly once on every path: the result after the
//   close fade, false when the popup is destroyed without having closed. CloseAtOnce ends it
//   without a result (nothing is broadcast): for an owner that goes away with the popup open.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "InputCoreTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class IInputProcessor;
class UTextBlock;
class UUINavComponent;
class UWidgetAnimation;

class PRODUCTION_API UStageShopExchangeWidget : public UConfirmationDialog
{
    DECLARE_CLASS(UStageShopExchangeWidget, UConfirmationDialog)
public:
    UUINavComponent* ConfirmButton = nullptr;
    UUINavComponent* CancelButton = nullptr;
    UTextBlock* HubAmountText = nullptr;
    UTextBlock* RunAmountText = nullptr;
    UWidgetAnimation* PopupOpen = nullptr;
    UWidgetAnimation* PopupClose = nullptr;

    void Show(int32 HubAmount, int32 RunAmount, const FKey& OpenKey);
    void Close(bool bConfirmed);
    // Closed at once, without the fade and without a result: marked closing and closed, returned to
    // its parent menu and off the screen. A parent that is itself leaving the screen is not brought
    // back: the popup then leaves without one. Nothing once closed.
    void CloseAtOnce();
    void HandleCloseFadeFinished();
    void HandleConfirmClicked();
    void HandleCancelClicked();

    // Content's event.
    void OnShown(int32 HubAmount, int32 RunAmount);

    bool IsWaitingForKeyRelease() const { return bWaitForKeyRelease; }
    bool IsClosing() const { return bClosing; }
    bool IsClosed() const { return bClosed; }
    const TArray<FKey>& GetHeldKeys() const { return HeldKeys; }
    // A watched key went up: the wait ends in this frame.
    void HandleHeldKeyReleased(const FKey& Key);

    void OnReturn_Implementation() override;

protected:
    virtual void OnShown_Implementation(int32 HubAmount, int32 RunAmount)
    {
        (void)HubAmount;
        (void)RunAmount;
    }
    void NativeOnInitialized() override;
    void NativeDestruct() override;
    FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    // A left press over a button remembers it and focuses it; the release over the same button
    // clicks it (confirm or cancel); the cursor leaving the popup forgets the press.
    FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    void NativeOnMouseLeave(const FPointerEvent& InMouseEvent) override;

private:
    bool AcceptsClick() const;
    // ConfirmButton or CancelButton under the cursor (confirm first), or null.
    UUINavComponent* ButtonUnder(const FVector2D& ScreenPosition) const;
    void RemoveKeyProcessor();
    void FinishClose();

    TArray<FKey> HeldKeys;
    uint64 OpenFrame = 0;
    bool bWaitForKeyRelease = false;
    TSharedPtr<IInputProcessor> KeyUpProcessor;
    TWeakObjectPtr<UUINavComponent> PressedButton;
    bool bClosing = false;
    bool bResult = false;
    bool bClosed = false;
    bool bCompleted = false;
};
