// UUINavPlayerInputMappingBox: a binding row of the option menu's key-binding panels, on the
// navigation kit's input box. The kit rebinds; this box lines the kit's selector up with the whole
// row (its HorizontalBox) instead of with the key button the player is on.
//
// Rules a caller must know:
// - The container (UUINavPlayerInputMappingContainer) gives the box the menu that owns the
//   selector (SetOwnerNavWidget); until then, and once that menu is gone, nothing is aligned.
// - UpdateSelectorOffset is false while the row is not laid out (the first shown input button or
//   the horizontal box still at the origin); otherwise it sets the menu's selector offset to the
//   row's start and moves the selector to the first shown input button.
// - The pointer coming over the box, and a keyboard or gamepad navigation arriving at it, realign
//   the selector; the pointer also focuses the first input button.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UINavInputBox.h"
#include "UObject/WeakObjectPtr.h"

class UHorizontalBox;
class UUINavWidget;

class PRODUCTION_API UUINavPlayerInputMappingBox : public UUINavInputBox
{
    DECLARE_CLASS(UUINavPlayerInputMappingBox, UUINavInputBox)
public:
    UHorizontalBox* HorizontalBox = nullptr;
    // Edited for the layout; no native operation of the box reads it.
    float PaddingScale = 0.05f;

    // Focuses the box's first input button (through its menu when the menu holds it).
    void OnSetFocus();
    bool UpdateSelectorOffset();
    void SetOwnerNavWidget(UUINavWidget* NavWidget) { OwnerNavWidget = NavWidget; }
    UUINavWidget* GetOwnerNavWidget() const { return OwnerNavWidget.Get(); }

    void NativeOnInputButtonNavigatedTo(UUINavComponent* InputButton) override;

protected:
    void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

private:
    TWeakObjectPtr<UUINavWidget> OwnerNavWidget;
};
