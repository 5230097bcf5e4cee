// UDeathWidget: the death screen. Its script events fade the screen to black, show the death
// quote and fade the screen out again.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class PRODUCTION_API UDeathWidget : public UUserWidget
{
    DECLARE_CLASS(UDeathWidget, UUserWidget)
public:
    void OnFadeToBlack();
    void OnFadeIn();
    void OnFadeOut();
    void OnSetDeadQuote(const FText& Quote);

protected:
    virtual void OnFadeToBlack_Implementation() {}
    virtual void OnFadeIn_Implementation() {}
    virtual void OnFadeOut_Implementation() {}
    virtual void OnSetDeadQuote_Implementation(const FText& Quote) { (void)Quote; }
};
