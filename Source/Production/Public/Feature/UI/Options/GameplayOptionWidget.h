// UGameplayOptionWidget: the text-keyed gameplay page of the option hub: the subtitle and voice
// languages with Apply, Confirm and Discard. Its combo boxes list the selectable languages in
// order (from the layout); applying makes the selected ones the current languages of the
// localisation object, and a new subtitle language refreshes the hub (UOptionWidget) around it.
//
// Rules a caller must know:
// - The page writes only the localisation object's languages: nothing of the stored settings,
//   nothing saved. A position outside a list applies English; a language outside it shows at 0.
// - Without the game instance's localisation object every operation does nothing.
// - The Blueprint events have empty native bodies. Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UButton;
class UComboBoxString;
class UGameInstance;
class UTextBlock;

class PRODUCTION_API UGameplayOptionWidget : public UUserWidget
{
    DECLARE_CLASS(UGameplayOptionWidget, UUserWidget)
public:
    TWeakObjectPtr<UGameInstance> GameInstance;
    UComboBoxString* SubtitleLanguageComboBox = nullptr;
    UComboBoxString* VoiceLanguageComboBox = nullptr;
    UTextBlock* SubtitleText = nullptr;
    FName SubtitleTextID;
    UTextBlock* LanguageText = nullptr;
    FName LanguageTextID;
    UTextBlock* DiscardText = nullptr;
    FName DiscardTextID;
    UTextBlock* ApplyText = nullptr;
    FName ApplyTextID;
    UTextBlock* ConfirmText = nullptr;
    FName ConfirmTextID;
    UButton* DiscardButton = nullptr;
    UButton* ApplyButton = nullptr;
    UButton* ConfirmButton = nullptr;
    TArray<UButton*> AllButtons;

    void OnOpenLanguageOption();
    void OnApplyOption();
    void OnConfirmOption();
    void OnDiscardOption();
    void OnResetOption();
    void OnApplyLanguageOption();
    void OnApplyVoiceOption();
    void OnSelectedSubtitleLanguage(FString Language, ESelectInfo::Type seltype);
    void OnSelectedVoiceLanguage(FString Language, ESelectInfo::Type seltype);

    void OnEventApplyButtonClicked();
    void OnEventConfirmButtonClicked();
    void OnEventDiscardButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventApplyButtonClicked_Implementation() {}
    virtual void OnEventConfirmButtonClicked_Implementation() {}
    virtual void OnEventDiscardButtonClicked_Implementation() {}

private:
    void BindComboBoxes(bool bBind);
    void ShowTexts();
};
