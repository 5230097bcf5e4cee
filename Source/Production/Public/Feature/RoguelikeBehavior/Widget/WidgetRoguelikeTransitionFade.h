// UWidgetRoguelikeTransitionFade: the black cover the run fades in and out between its levels. The
// settings name its class; the subsystem asks for each fade, the widget moves its own opacity each
// frame and content may add to it (its Receive events).
//
// Rules a caller must know:
// - It starts clear (opacity 0). A fade starts from the opacity the widget has now, so a fade
//   asked for halfway through another goes on from there; a duration of 0 or less (or NaN) sets
//   the target opacity at once.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetRoguelikeTransitionFade : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeTransitionFade, UUserWidget)
public:
    // From clear to black over Duration seconds.
    void OnFadeToBlack(float Duration);
    // From black to clear over Duration seconds.
    void OnFadeFromBlack(float Duration);
    // Fully black at once, no fade running.
    void OnSetBlackInstant();

    UWidgetRoguelikeTransitionFade();
    void NativeTick(float InDeltaTime) override;
    // To Target over Duration seconds from the current opacity.
    void StartFade(float Target, float Duration);
    bool IsFading() const { return bFading; }

    float FromOpacity = 0.0f;
    float ToOpacity = 0.0f;
    float FadeTime = 0.0f;
    float FadeElapsed = 0.0f;
    bool bFading = false;

    void ReceiveFadeToBlack(float Duration);
    void ReceiveFadeFromBlack(float Duration);
    void ReceiveSetBlackInstant();
};
