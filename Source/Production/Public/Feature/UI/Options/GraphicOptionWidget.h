// UGraphicOptionWidget: one quality row of the display page (UDisplayOptionWidget): the setting's
// label and its low, medium, high and epic buttons. The page makes the rows and gives each its
// label's identifier (SetGraphicTextID); what the level buttons change is the layout's, through
// the Blueprint events, whose native bodies are empty.
//
// Rules a caller must know:
// - Construction acts only inside a display page (the row's owner): it binds the four level
//   buttons and appends them to the page's AllButtons, so the page enables and disables them with
//   its own. A row placed anywhere else binds nothing.
// - OnOpenGraphicOption shows the row's texts when the game instance has its localisation object.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UButton;
class UDisplayOptionWidget;
class UTextBlock;

class PRODUCTION_API UGraphicOptionWidget : public UUserWidget
{
    DECLARE_CLASS(UGraphicOptionWidget, UUserWidget)
public:
    UTextBlock* GraphicText = nullptr;
    FName GraphicTextID;
    UButton* LowButton = nullptr;
    UTextBlock* LowText = nullptr;
    FName LowTextID;
    UButton* MediumButton = nullptr;
    UTextBlock* MediumText = nullptr;
    FName MediumTextID;
    UButton* HighButton = nullptr;
    UTextBlock* HighText = nullptr;
    FName HighTextID;
    UButton* EpicButton = nullptr;
    UTextBlock* EpicText = nullptr;
    FName EpicTextID;

    void OnOpenGraphicOption();
    void SetGraphicTextID(FName TextID) { GraphicTextID = TextID; }
    // The display page that owns the row, or null.
    UDisplayOptionWidget* GetOwningDisplayOption() const;

    void OnEventLowButtonClicked();
    void OnEventMediumButtonClicked();
    void OnEventHighButtonClicked();
    void OnEventEpicButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventLowButtonClicked_Implementation() {}
    virtual void OnEventMediumButtonClicked_Implementation() {}
    virtual void OnEventHighButtonClicked_Implementation() {}
    virtual void OnEventEpicButtonClicked_Implementation() {}
};
