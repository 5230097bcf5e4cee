// UWidgetLowHealthComponent: the low-health marker over an enemy. It is shown when the enemy's
// guard breaks and hidden on death, pool return or reset; every change of its visibility tells the
// player's execution focus whether the enemy may be executed. It also carries the focus mark: the
// focus state the execution focus sets on the enemy the player aims at, broadcast on each change.
//
// Rules a caller must know:
// - Starts hidden. End play counts as hidden.
// - The player is the first local player's pawn; without one (or without its focus component)
//   nothing is told.
#pragma once

#include "Components/WidgetComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnLowHealthFocusStateChanged, uint8);

class PRODUCTION_API UWidgetLowHealthComponent : public UWidgetComponent
{
    DECLARE_CLASS(UWidgetLowHealthComponent, UWidgetComponent)
public:
    UWidgetLowHealthComponent();

    static constexpr uint8 Unfocused = 0;
    static constexpr uint8 Focused = 1;

    FOnLowHealthFocusStateChanged OnFocusStateChanged;

    uint8 GetFocusState() const { return FocusState; }
    bool IsFocused() const { return FocusState == Focused; }
    // Broadcasts only a change.
    void SetFocusState(uint8 NewState);

    void OnVisibilityChanged() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void TellExecutionFocus(bool bExecutable);

    uint8 FocusState = Unfocused;
};
