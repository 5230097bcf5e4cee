// UWidgetLowHealthIcon: the icon a low-health component (UWidgetLowHealth) floats over its enemy.
// It follows the component's execution focus: fully opaque and pulsing (FocusPulse, looping) while
// focused, dimmed to DimmedOpacity otherwise.
//
// Rules a caller must know:
// - The component hands itself over at its begin play (SetLowHealthComponent, which drops a
//   binding to an earlier component); the icon binds once, on that hand-over when it is already
//   made or when it is constructed, and takes the component's current focus at once.
// - Destruction removes the binding.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"

class UWidgetAnimation;
class UWidgetLowHealth;

class PRODUCTION_API UWidgetLowHealthIcon : public UUserWidget
{
    DECLARE_CLASS(UWidgetLowHealthIcon, UUserWidget)
public:
    UWidgetAnimation* FocusPulse = nullptr;
    float DimmedOpacity = 0.35f;
    TWeakObjectPtr<UWidgetLowHealth> LowHealthComponent;
    FDelegateHandle FocusChangedHandle;

    // Drops the binding to the component held so far and holds Component instead.
    void SetLowHealthComponent(UWidgetLowHealth* Component);
    void BindToLowHealthComponent();
    void HandleExecutionFocusChanged(bool bFocused);

protected:
    void NativeConstruct() override;
    // The icon lives as long as its component's widget: hiding the component takes it off screen
    // but keeps it bound.
    void BeginDestroy() override;

private:
    void UnbindFromLowHealthComponent();
};
