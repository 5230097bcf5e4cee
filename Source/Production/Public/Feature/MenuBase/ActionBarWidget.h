// UActionBarWidget: the row of input prompts along the bottom of a menu. Its Back_Button is the
// mouse's way out of the menu: a click raises OnBack, which the menu that holds the bar binds.
//
// Rules a caller must know:
// - OnBack is native only and carries nothing; the menu decides what going back means.
// - Without a Back_Button in the layout the bar never raises OnBack.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

class UButton;

DECLARE_MULTICAST_DELEGATE(FOnActionBarBack);

class PRODUCTION_API UActionBarWidget : public UUserWidget
{
    DECLARE_CLASS(UActionBarWidget, UUserWidget)
public:
    UButton* Back_Button = nullptr;
    FOnActionBarBack OnBack;

    void HandleBackClicked() { OnBack.Broadcast(); }

protected:
    void NativeOnInitialized() override;
};
