// USoundOptionWidget: the text-keyed sound page of the option hub: subtitles on and off, Discard,
// Apply and Confirm, and one row (USoundOptionListWidget) per name of SoundOptionListID. What the
// buttons change is the layout's, through the Blueprint events, whose native bodies are empty.
//
// Rules a caller must know:
// - Construction needs a world. It binds the five buttons (in AllButtons, in the order subtitle
//   on, subtitle off, discard, apply, confirm), takes the label identifiers, rebuilds the rows
//   (each showing again lists every row once) and opens the page.
// - OnOpenSoundOption shows the labels in the current language (when the game instance has its
//   localisation object) and focuses ApplyButton. Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class UButton;
class USoundOptionListWidget;
class UTextBlock;
class UVerticalBox;

class PRODUCTION_API USoundOptionWidget : public UUserWidget
{
    DECLARE_CLASS(USoundOptionWidget, UUserWidget)
public:
    TSubclassOf<USoundOptionListWidget> SoundOptionListWidgetClass;
    TArray<FName> SoundOptionListID;
    TMap<FName, USoundOptionListWidget*> SoundOptionListWidget;
    UTextBlock* SubtitleText = nullptr;
    FName SubtitleTextID;
    UTextBlock* SubtitleOnText = nullptr;
    FName SubtitleOnTextID;
    UTextBlock* SubtitleOffText = nullptr;
    FName SubtitleOffTextID;
    UTextBlock* DiscardText = nullptr;
    FName DiscardTextID;
    UTextBlock* ApplyText = nullptr;
    FName ApplyTextID;
    UTextBlock* ConfirmText = nullptr;
    FName ConfirmTextID;
    UButton* SubtitleOnButton = nullptr;
    UButton* SubtitleOffButton = nullptr;
    UButton* DiscardButton = nullptr;
    UButton* ApplyButton = nullptr;
    UButton* ConfirmButton = nullptr;
    UVerticalBox* SoundListVerticalBox = nullptr;
    TArray<UButton*> AllButtons;

    void OnOpenSoundOption();

    void OnEventSubtitleOnButtonClicked();
    void OnEventSubtitleOffButtonClicked();
    void OnEventDiscardButtonClicked();
    void OnEventApplyButtonClicked();
    void OnEventConfirmButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventSubtitleOnButtonClicked_Implementation() {}
    virtual void OnEventSubtitleOffButtonClicked_Implementation() {}
    virtual void OnEventDiscardButtonClicked_Implementation() {}
    virtual void OnEventApplyButtonClicked_Implementation() {}
    virtual void OnEventConfirmButtonClicked_Implementation() {}

private:
    void RebuildSoundOptions();
};

// USoundOptionListWidget: one row of the sound page: a label whose interface text identifier the
// page gives it. It shows the text at its construction and whenever the page asks.
class PRODUCTION_API USoundOptionListWidget : public UUserWidget
{
    DECLARE_CLASS(USoundOptionListWidget, UUserWidget)
public:
    UTextBlock* SoundOptionText = nullptr;
    FName SoundOptionTextID;

    void OnOpenSoundOptionList();
    void SetSoundOptionTextID(FName TextID) { SoundOptionTextID = TextID; }

protected:
    void NativeConstruct() override;
};
