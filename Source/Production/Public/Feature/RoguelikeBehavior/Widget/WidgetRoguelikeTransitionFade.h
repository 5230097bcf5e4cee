// UWidgetRoguelikeTransitionFade: the black cover the run fades in and out between its levels. The
// settings name its class; the subsystem asks for each fade and content plays it (its Receive
// events).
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

    void ReceiveFadeToBlack(float Duration);
    void ReceiveFadeFromBlack(float Duration);
    void ReceiveSetBlackInstant();
};
