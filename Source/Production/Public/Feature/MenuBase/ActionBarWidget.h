// UActionBarWidget: the row of input prompts along the bottom of a menu. Its Back_Button is the
// mouse's way out of the menu: a click raises OnBack, which the menu that holds the bar binds; its
// Reset_Category_Button raises OnResetCategory the same way.
//
// Rules a caller must know:
// - OnBack and OnResetCategory are native only and carry nothing; the menu decides what they mean.
// - Without a button in the layout the bar never raises its event.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

class UButton;

DECLARE_MULTICAST_DELEGATE(FOnActionBarBack);
DECLARE_MULTICAST_DELEGATE(FOnActionBarResetCategory);

class PRODUCTION_API UActionBarWidget : public UUserWidget
{
    DECLARE_CLASS(UActionBarWidget, UUserWidget)
public:
    UButton* Back_Button = nullptr;
    UButton* Reset_Category_Button = nullptr;
    FOnActionBarBack OnBack;
    FOnActionBarResetCategory OnResetCategory;

    void HandleBackClicked() { OnBack.Broadcast(); }
    void HandleResetCategoryClicked() { OnResetCategory.Broadcast(); }

protected:
    void NativeOnInitialized() override;
};
