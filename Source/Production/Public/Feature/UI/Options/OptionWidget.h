// UOptionWidget: the hub of the text-keyed option pages: buttons to the gameplay, display, sound
// and controls pages and an exit button that opens the exit dialog (UExitWithoutConfirmWidget).
// Its labels carry their interface text identifiers as design-time text (OptionPageBindings.h);
// what the page buttons do is the layout's, through the Blueprint events, whose native bodies are
// empty.
//
// Rules a caller must know:
// - Construction needs the game's instance: without one it stops before anything, the base
//   construction included.
// - OnOpenOption needs the game instance and its localisation object; without them the labels
//   keep their identifiers and nothing else happens.
// - OnExitButtonClicked makes the dialog once (named "ExitWithoutConfirmWidget", in the viewport
//   at z-order 0) and reuses it; without a dialog class of the right kind it does nothing but log.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UButton;
class UExitWithoutConfirmWidget;
class UGameInstance;
class UTextBlock;

class PRODUCTION_API UOptionWidget : public UUserWidget
{
    DECLARE_CLASS(UOptionWidget, UUserWidget)
public:
    TSubclassOf<UUserWidget> ExitWithoutConfirmWidgetClass;
    UExitWithoutConfirmWidget* ExitWithoutConfirmWidget = nullptr;
    UTextBlock* TitleText = nullptr;
    FName TitleTextID;
    UButton* GameplayButton = nullptr;
    UTextBlock* GameplayText = nullptr;
    FName GameplayTextID;
    UButton* DisplayButton = nullptr;
    UTextBlock* DisplayText = nullptr;
    FName DisplayTextID;
    UButton* LanguageButton = nullptr;
    UTextBlock* LanguageText = nullptr;
    FName LanguageTextID;
    UButton* ControlsButton = nullptr;
    UTextBlock* ControlsText = nullptr;
    FName ControlsTextID;
    UButton* ExitButton = nullptr;
    UTextBlock* ExitText = nullptr;
    FName ExitTextID;
    TArray<UButton*> AllButtons;

    void OnOpenOption();
    void OnExitButtonClicked();

    void OnEventGameplayButtonClicked();
    void OnEventDisplayButtonClicked();
    void OnEventSoundButtonClicked();
    void OnEventControlsButtonClicked();
    void OnEventExitButtonClicked();
    void OnEventOpenOption();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    virtual void OnEventGameplayButtonClicked_Implementation() {}
    virtual void OnEventDisplayButtonClicked_Implementation() {}
    virtual void OnEventSoundButtonClicked_Implementation() {}
    virtual void OnEventControlsButtonClicked_Implementation() {}
    virtual void OnEventExitButtonClicked_Implementation() {}
    virtual void OnEventOpenOption_Implementation() {}

private:
    TWeakObjectPtr<UGameInstance> GameInstance;
};
