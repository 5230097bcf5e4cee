// UDemoEndScreenWidget: the screen shown when the demo ends. The demo-end service creates it,
// binds OnDismissed and sets bAcceptsInput once the screen may be dismissed; the player then
// dismisses it with any key (TryDismiss).
//
// Rules a caller must know:
// - OnDismissed is raised at most once per screen.
// - The screen cannot be dismissed before MinimumDisplayTime seconds of the platform clock have
//   passed since it was shown, nor before bAcceptsInput is set.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

class UAudioComponent;
class USoundBase;
class UWidgetAnimation;

DECLARE_MULTICAST_DELEGATE(FOnDemoEndScreenDismissed);

class UDemoEndScreenWidget : public UUserWidget
{
    DECLARE_CLASS(UDemoEndScreenWidget, UUserWidget)
public:
    // Optional parts of the design, bound by name.
    UWidgetAnimation* FadeIn = nullptr;
    UWidget* PressAnyKeyPrompt = nullptr;
    // Seconds the screen stays before it can be dismissed.
    float MinimumDisplayTime = 2.0f;
    USoundBase* AppearSound = nullptr;
    USoundBase* Music = nullptr;
    // Seconds over which the sounds fade out on dismissal.
    float SoundFadeOutTime = 0.75f;

    FOnDemoEndScreenDismissed OnDismissed;
    // Set by the demo-end service when the screen may react to input.
    bool bAcceptsInput = false;

    bool CanDismiss() const;
    // Dismisses the screen (raises OnDismissed) when CanDismiss holds; otherwise nothing.
    void TryDismiss();

    bool IsDismissed() const { return bDismissed; }

protected:
    void NativeConstruct() override;

private:
    // When the screen was shown, in seconds of the platform clock.
    double ShowTime = 0.0;
    bool bDismissed = false;
};
