// UDisplayOptionWidget: the text-keyed display page of the option hub: display mode, resolution and
// frame-rate lists, brightness, vertical sync, the quality presets, and one quality row
// (UGraphicOptionWidget) per name of GraphicOptionIDList. What the lists and buttons change is the
// layout's, through the Blueprint events, whose native bodies are empty.
//
// Rules a caller must know:
// - Construction needs a world. It binds the lists and the nine buttons (in AllButtons, in the
//   order vsync on, vsync off, discard, apply, confirm, low, medium, high, epic), takes the label
//   identifiers and rebuilds the quality rows, whose level buttons join AllButtons after the page's.
// - OnOpenLanguageOption is the page's open: it shows the labels in the current language (when
//   the game instance has its localisation object) and focuses ApplyButton.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class UButton;
class UComboBoxString;
class UGraphicOptionWidget;
class UTextBlock;
class UVerticalBox;

class PRODUCTION_API UDisplayOptionWidget : public UUserWidget
{
    DECLARE_CLASS(UDisplayOptionWidget, UUserWidget)
public:
    TSubclassOf<UGraphicOptionWidget> GraphicOptionWidgetClass;
    TArray<FName> GraphicOptionIDList;
    TMap<FName, UGraphicOptionWidget*> GraphicOptionWidget;
    UComboBoxString* DisplayModeComboBox = nullptr;
    UComboBoxString* ResolutionComboBox = nullptr;
    UComboBoxString* FPSComboBox = nullptr;
    UTextBlock* DisplayModeText = nullptr;
    FName DisplayModeTextID;
    UTextBlock* ResolutionText = nullptr;
    FName ResolutionTextID;
    UTextBlock* BrightnessText = nullptr;
    FName BrightnessTextID;
    UTextBlock* FPSText = nullptr;
    FName FPSTextID;
    UTextBlock* VsyncText = nullptr;
    FName VsyncTextID;
    UTextBlock* VsyncOnText = nullptr;
    FName VsyncOnTextID;
    UTextBlock* VsyncOffText = nullptr;
    FName VsyncOffTextID;
    UTextBlock* DiscardText = nullptr;
    FName DiscardTextID;
    UTextBlock* ApplyText = nullptr;
    FName ApplyTextID;
    UTextBlock* ConfirmText = nullptr;
    FName ConfirmTextID;
    UTextBlock* PresetsText = nullptr;
    FName PresetsTextID;
    UTextBlock* LowText = nullptr;
    FName LowTextID;
    UTextBlock* MediumText = nullptr;
    FName MediumTextID;
    UTextBlock* HighText = nullptr;
    FName HighTextID;
    UTextBlock* EpicText = nullptr;
    FName EpicTextID;
    UButton* VsyncOnButton = nullptr;
    UButton* VsyncOffButton = nullptr;
    UButton* DiscardButton = nullptr;
    UButton* ApplyButton = nullptr;
    UButton* ConfirmButton = nullptr;
    UButton* LowButton = nullptr;
    UButton* MediumButton = nullptr;
    UButton* HighButton = nullptr;
    UButton* EpicButton = nullptr;
    UVerticalBox* GraphicVerticalBox = nullptr;
    TArray<UButton*> AllButtons;

    void OnOpenLanguageOption();
    void AddAllButtons(UButton* NewButton);
    void OnSelectedDisplay(FString Display, ESelectInfo::Type seltype);
    void OnSelectedResolution(FString Resolution, ESelectInfo::Type seltype);
    void OnSelectedFPS(FString FPS, ESelectInfo::Type seltype);

    void OnEventVsyncOnButtonClicked();
    void OnEventVsyncOffButtonClicked();
    void OnEventDiscardButtonClicked();
    void OnEventApplyButtonClicked();
    void OnEventConfirmButtonClicked();
    void OnEventLowButtonClicked();
    void OnEventMediumButtonClicked();
    void OnEventHighButtonClicked();
    void OnEventEpicButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventVsyncOnButtonClicked_Implementation() {}
    virtual void OnEventVsyncOffButtonClicked_Implementation() {}
    virtual void OnEventDiscardButtonClicked_Implementation() {}
    virtual void OnEventApplyButtonClicked_Implementation() {}
    virtual void OnEventConfirmButtonClicked_Implementation() {}
    virtual void OnEventLowButtonClicked_Implementation() {}
    virtual void OnEventMediumButtonClicked_Implementation() {}
    virtual void OnEventHighButtonClicked_Implementation() {}
    virtual void OnEventEpicButtonClicked_Implementation() {}

private:
    void RebuildGraphicOptions();
    void BindComboBoxes(bool bBind);
};
