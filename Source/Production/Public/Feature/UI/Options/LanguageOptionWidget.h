// ULanguageOptionWidget: the text-keyed language page of the option hub. A language chosen in one
// of its two combo boxes becomes the localisation object's current language at once (a subtitle
// language with its change broadcast), and the page shows itself again in it.
//
// Rules a caller must know:
// - The page writes only the localisation object's languages and saves nothing; a position
//   outside a list applies English. Without the localisation object nothing happens.
// - OnEventApplyButtonClicked (the Apply button) has an empty native body. Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"

class UButton;
class UComboBoxString;
class UTextBlock;

class PRODUCTION_API ULanguageOptionWidget : public UUserWidget
{
    DECLARE_CLASS(ULanguageOptionWidget, UUserWidget)
public:
    UComboBoxString* SubtitleLanguageComboBox = nullptr;
    UComboBoxString* VoiceLanguageComboBox = nullptr;
    UButton* ApplyButton = nullptr;
    UTextBlock* ToppingText = nullptr;
    FName ToppingTextID;
    UTextBlock* SubtitleText = nullptr;
    FName SubtitleTextID;
    UTextBlock* LanguageText = nullptr;
    FName LanguageTextID;
    UTextBlock* ApplyText = nullptr;
    FName ApplyTextID;

    void OnOpenLanguageOption();
    void OnSelectedSubtitleLanguage(FString Language, ESelectInfo::Type seltype);
    void OnSelectedVoiceLanguage(FString Language, ESelectInfo::Type seltype);
    void OnEventApplyButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventApplyButtonClicked_Implementation() {}

private:
    void BindComboBoxes(bool bBind);
};
