// UDemoEndScreenWidget: the screen shown when the demo ends. It fades in, plays its appear sound,
// then its music, shows its press-any-key prompt once it may be dismissed, and on the first key or
// mouse press after that fades both sounds out and raises OnDismissed. The demo-end service
// creates it, binds OnDismissed and sets bAcceptsInput when the screen may react to input.
//
// Rules a caller must know:
// - It cannot be dismissed before bAcceptsInput is set, nor before MinimumDisplayTime seconds of
//   the platform clock have passed since it was shown; presses before that are consumed.
// - Every key press and mouse press is handled; an auto-repeat never dismisses.
// - OnDismissed is raised at most once. The music starts at once with a looping appear sound (or
//   none), after a one-shot appear sound has played out, and never after a dismissal.
// - Every part (FadeIn, PressAnyKeyPrompt, AppearSound, Music) is optional. The screen does not
//   remove itself.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

class UAudioComponent;
class USoundBase;
class UWidgetAnimation;

DECLARE_MULTICAST_DELEGATE(FOnDemoEndScreenDismissed);

class PRODUCTION_API UDemoEndScreenWidget : public UUserWidget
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
    UAudioComponent* AppearSoundComponent = nullptr;
    UAudioComponent* MusicComponent = nullptr;

    FOnDemoEndScreenDismissed OnDismissed;
    // Set by the demo-end service when the screen may react to input.
    bool bAcceptsInput = false;

    bool CanDismiss() const;
    // Dismisses the screen when CanDismiss holds; otherwise nothing.
    void TryDismiss();

    bool IsDismissed() const { return bDismissed; }
    bool HasMusicStarted() const { return bMusicStarted; }

protected:
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

private:
    UAudioComponent* SpawnScreenSound(USoundBase* Sound) const;

    // When the screen was shown, in seconds of the platform clock.
    double ShowTime = 0.0;
    bool bMusicStarted = false;
    bool bDismissed = false;
};
