// UChasingWidget: the overlay of a chase sequence; the chase level script shows it.
// The player controller creates it and keeps it by role.
//
// Rules a caller must know:
// - Its fades and the limit time are content's; the native bodies of OnFadeIn and OnFadeOut only
//   count them.
// - OnFadeToBlackFinishedEvent is broadcast by content (or FinishFadeToBlack) when the fade to
//   black ends; the chase fails on it.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnChasingFadeToBlackFinished);

class PRODUCTION_API UChasingWidget : public UUserWidget
{
    DECLARE_CLASS(UChasingWidget, UUserWidget)
public:
    FOnChasingFadeToBlackFinished OnFadeToBlackFinishedEvent;

    void OnFadeIn();
    void OnFadeOut();
    void OnFadeToBlack();
    void OnFadeOutFromBlack();
    void OnUpdateLimitTime(float InLimitTime);
    // The fade to black ended.
    void FinishFadeToBlack() { OnFadeToBlackFinishedEvent.Broadcast(); }

    int32 GetFadeInCount() const { return FadeInCount; }
    int32 GetFadeOutCount() const { return FadeOutCount; }

private:
    int32 FadeInCount = 0;
    int32 FadeOutCount = 0;
};
