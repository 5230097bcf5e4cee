// UMenuOptionWidget: the option menu with eight tabs (gameplay, controller, keyboard, display,
// graphic, camera, sound, language), one content-built panel per tab in a switcher, a description
// of the focused option, an action bar (Back, Reset Category) and a reset-category input. Leaving
// applies the panels and the display settings; the sound and language panels call its setters.
//
// Rules a caller must know:
// - Panels are content: the menu calls "ApplyValue" / "OnApply" when left, "OnSetDefault" on a
//   category reset and "UpdateWidget" on the sound and language panels, each only when the panel's
//   class has that function without parameters; it fills their "MainOptionWidget" variable.
// - A chosen voice language is not applied at once: it stays pending until the player leaves the
//   language tab or the menu, then a confirmation asks to apply it and, outside the main-menu
//   level, to reload the level. The tab switch or leave that asked waits for the answers
//   (PendingAction, run at most once); a request while a dialog is open is dropped.
// - Volumes, subtitle display and subtitle language are stored, saved and applied at once.
// - The reset input acts only while this menu (or a menu inside it) is the player's active one
//   and no input box waits for a key. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataTable.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Feature/Settings/GameSettingsTypes.h"
#include "Templates/Function.h"
#include "UObject/SoftObjectPtr.h"

class UActionBarWidget;
class UEnhancedInputComponent;
class UGameSettings;
class UInputAction;
class UInputMappingContext;
class UOptionTabButtonWidget;
class UShowConfirmationDialogAsync;
class USoundClass;
class URichTextBlock;
class UWidgetSwitcher;
struct FInputActionValue;

// A row of the option descriptions, looked up by the focused option's key.
struct PRODUCTION_API OptionDescriptionData : public FTableRowBase
{
    DECLARE_STRUCT(OptionDescriptionData, FTableRowBase)

    FText Header;
    FText Description;
};

class PRODUCTION_API UMenuOptionWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UMenuOptionWidget, UUINavWidgetBase)
public:
    static constexpr int32 NumTabs = 8;

    UActionBarWidget* ActionBar = nullptr;
    UWidgetSwitcher* PanelSwitcher = nullptr;
    URichTextBlock* DescriptionTitle = nullptr;
    URichTextBlock* DescriptionText = nullptr;
    UOptionTabButtonWidget* GameplayTab = nullptr;
    UOptionTabButtonWidget* ControllerTab = nullptr;
    UOptionTabButtonWidget* KeyboardTab = nullptr;
    UOptionTabButtonWidget* DisplayTab = nullptr;
    UOptionTabButtonWidget* GraphicTab = nullptr;
    UOptionTabButtonWidget* CameraTab = nullptr;
    UOptionTabButtonWidget* SoundTab = nullptr;
    UOptionTabButtonWidget* LanguageTab = nullptr;
    UUINavWidget* GameplayPanel = nullptr;
    UUINavWidget* ControllerPanel = nullptr;
    UUINavWidget* KeyboardPanel = nullptr;
    UUINavWidget* DisplayPanel = nullptr;
    UUINavWidget* GraphicPanel = nullptr;
    UUINavWidget* CameraPanel = nullptr;
    UUINavWidget* SoundPanel = nullptr;
    UUINavWidget* LanguagePanel = nullptr;
    TArray<UOptionTabButtonWidget*> Tabs;
    TSoftObjectPtr<UDataTable> DescriptionTable;
    TSoftObjectPtr<UInputAction> DeleteAction;
    int32 DeleteInputPriority = 100;
    TSoftObjectPtr<UInputMappingContext> MenuMappingContext{
        FSoftObjectPath(TEXT("/Game/Input/IMC_PlayerMainMenuContext.IMC_PlayerMainMenuContext"))};
    int32 DeleteKeysPriority = 10;
    FName OpenAnimationName = TEXT("Open");
    UEnhancedInputComponent* DeleteInput = nullptr;
    UInputMappingContext* DeleteKeysContext = nullptr;

    // ---- Tabs, description, leaving ----------------------------------------------------------
    // Applies the display settings (the stored monitor first) and refreshes the player's settings.
    void ApplySetting();
    void SelectTab(int32 Index);
    int32 GetCurrentTabIndex() const { return CurrentTabIndex; }
    void HandleBack();
    void PromptResetCategory();
    void HandleResetConfirmed();
    void ResetCategory(int32 Index);
    // The description row's key of a component: an input row's label without markup and spaces,
    // else the component's "DescriptionKey" string; empty without either.
    static FString GetDescriptionKey(UUINavComponent* Component);
    void ClearDescription();
    void CallPanelsApplyValue();

    // ---- Sound and language ------------------------------------------------------------------
    void SetMasterVolume(float Volume);
    void SetDialogueVolume(float Volume);
    void SetBGMVolume(float Volume);
    void SetSFXVolume(float Volume);
    void SetShowSubtitle(bool bShow);
    void SetSubtitle(ESubtitleLanguageSelector Language);
    void SetVoice(EVoiceLanguageSelector Language);
    void ResetAudio();
    void ResetLanguage();
    void HandleApplyLanguageConfirmed();
    void HandleApplyLanguageCancelled();
    void HandleVoiceReloadConfirmed();
    void HandleVoiceReloadCancelled();
    // Stores Then and opens the language or reload confirmation when one is due; true when the
    // caller must wait (Then runs after the answers), false when it goes on at once.
    bool ConfirmPendingChanges(TFunction<void()> Then);
    void RunPendingAction();
    bool PromptVoiceReload();
    bool IsInMainMenuLevel() const;

    bool IsVoiceLanguagePending() const { return bVoiceLanguagePending; }
    EVoiceLanguageSelector GetPendingVoiceLanguage() const { return PendingVoiceLanguage; }
    bool IsConfirmationOpen() const { return bConfirmationOpen; }

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    void OnReturn_Implementation() override;
    void OnNext_Implementation() override;
    void OnPrevious_Implementation() override;
    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

protected:
    // Opens a confirmation dialog over the menu (z-order 2); null when it did not open. The menu
    // binds the answers it needs on the returned action.
    virtual UShowConfirmationDialogAsync* OpenConfirmation(const FText& Title, const FText& Message);

    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void SetupDeleteInput();
    void HandleDeleteAction(const FInputActionValue& Value);
    bool IsActiveMenu() const;
    void BindMainOptionWidget(UUINavWidget* Panel);
    UUINavWidget* GetPanel(int32 Index) const;
    UGameSettings* GetGameSettings() const;
    EVoiceLanguageSelector GetStoredVoiceLanguage() const;
    void SetAudioGroupVolume(float GameSettingsAudio::*Field, USoundClass* SoundClass, float Volume);
    void Leave(bool bFromReturnInput);

    int32 CurrentTabIndex = -1;
    EVoiceLanguageSelector VoiceLanguageAtOpen = EVoiceLanguageSelector::English;
    EVoiceLanguageSelector PendingVoiceLanguage = EVoiceLanguageSelector::English;
    bool bVoiceLanguagePending = false;
    bool bConfirmationOpen = false;
    TFunction<void()> PendingAction;
    // The open animation as played (owned by the class), to recognise its end.
    NOT_OWNED const UWidgetAnimation* OpenAnimation = nullptr;
};
