/*
 * Runs an options menu of eight tabs: choosing a tab switches the panel, and moving between
 * options looks up a description in a data table. The sound and subtitle setters store, save and
 * apply a value at once, while a new voice language is only held as pending. Changing tab and
 * leaving both pass through ConfirmPendingChanges, which parks the requested action while a dialog
 * is open; the dialog's handlers later run it or drop it. Panels are reached by function and
 * property names through reflection. The delete input is pushed on construct and must be taken
 * back on destruct.
 */
#include "Feature/GameOptions/MenuOptionWidget.h"

#include "Audio/SoundClass.h"
#include "Components/PanelWidget.h"
#include "Components/RichTextBlock.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/MenuBase/ActionBarWidget.h"
#include "Feature/MenuBase/OptionTabButtonWidget.h"
#include "Feature/MenuBase/WidgetAnimationByName.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/UI/ShowConfirmationDialogAsync.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "UINavComponent.h"
#include "UINavInputBox.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UnrealType.h"

IMPLEMENT_STRUCT(OptionDescriptionData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Header, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Description, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UMenuOptionWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActionBar);
    REFLECT_PROPERTY(Class, PanelSwitcher);
    REFLECT_PROPERTY(Class, DescriptionTitle);
    REFLECT_PROPERTY(Class, DescriptionText);
    REFLECT_PROPERTY(Class, GameplayTab);
    REFLECT_PROPERTY(Class, ControllerTab);
    REFLECT_PROPERTY(Class, KeyboardTab);
    REFLECT_PROPERTY(Class, DisplayTab);
    REFLECT_PROPERTY(Class, GraphicTab);
    REFLECT_PROPERTY(Class, CameraTab);
    REFLECT_PROPERTY(Class, SoundTab);
    REFLECT_PROPERTY(Class, LanguageTab);
    REFLECT_PROPERTY(Class, GameplayPanel);
    REFLECT_PROPERTY(Class, ControllerPanel);
    REFLECT_PROPERTY(Class, KeyboardPanel);
    REFLECT_PROPERTY(Class, DisplayPanel);
    REFLECT_PROPERTY(Class, GraphicPanel);
    REFLECT_PROPERTY(Class, CameraPanel);
    REFLECT_PROPERTY(Class, SoundPanel);
    REFLECT_PROPERTY(Class, LanguagePanel);
    REFLECT_PROPERTY(Class, Tabs, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DescriptionTable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DeleteAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DeleteInputPriority, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MenuMappingContext, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DeleteKeysPriority, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OpenAnimationName, CPF_Edit | CPF_BlueprintVisible);
    // These two are created at run time, so they are marked transient and not saved. As reflected
    // properties they also keep the objects referenced for the garbage collector.
    REFLECT_PROPERTY(Class, DeleteInput, CPF_Transient);
    REFLECT_PROPERTY(Class, DeleteKeysContext, CPF_Transient);
    REFLECT_FUNCTION(Class, ApplySetting, {}, FUNC_BlueprintCallable);
    // Dialog handlers are registered because AddDynamic binds a handler by its function name,
    // which needs a reflected function.
    REFLECT_FUNCTION(Class, HandleResetConfirmed, {});
    REFLECT_FUNCTION(Class, SetMasterVolume, {TEXT("Volume")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDialogueVolume, {TEXT("Volume")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetBGMVolume, {TEXT("Volume")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSFXVolume, {TEXT("Volume")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetShowSubtitle, {TEXT("bShow")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSubtitle, {TEXT("Language")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetVoice, {TEXT("Language")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetAudio, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetLanguage, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleApplyLanguageConfirmed, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleApplyLanguageCancelled, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleVoiceReloadConfirmed, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleVoiceReloadCancelled, {}, FUNC_BlueprintCallable);
}

DEFINE_LOG_CATEGORY_STATIC(LogMenuOption, Log, All);

namespace
{
// These names are a contract with the panels' classes. A function or property renamed on that side
// is simply not found, and the matching step is skipped without an error.
const FName MainOptionWidgetName(TEXT("MainOptionWidget"));
const FName DescriptionKeyName(TEXT("DescriptionKey"));
const FName ApplyValueName(TEXT("ApplyValue"));
const FName OnApplyName(TEXT("OnApply"));
const FName OnSetDefaultName(TEXT("OnSetDefault"));
const FName UpdateWidgetName(TEXT("UpdateWidget"));
// Positions in the tab order set up in NativeOnInitialized and repeated in GetPanel: gameplay is
// 0, so display is 3, sound 6 and language 7. Reordering the tabs means changing these as well.
constexpr int32 DisplayTabIndex = 3;
constexpr int32 SoundTabIndex = 6;
constexpr int32 LanguageTabIndex = 7;
constexpr int32 DialogZOrder = 2;

// Calls a content function of a panel when its class has one of that name without parameters.
void CallPanelFunction(UUINavWidget* Panel, FName Name)
{
    UFunction* Function = Panel ? Panel->FindFunction(Name) : nullptr;
    // A null panel, a missing function and one with parameters all end here quietly, so callers
    // need not check first. In Unreal NumParms counts a return value too, so a function that
    // returns something is also skipped.
    if (!Function || Function->NumParms != 0)
    {
        return;
    }
    CallFunctionWithArgs(Panel, Function);
}

FText OptionMenuText(const TCHAR* Key)
{
    return FText::FromStringTable(ProductionConstants::OptionMenuStringTableId, Key);
}

// Keys already held when the mapping changes are ignored until they are released, so a key pressed
// before the menu opened does not trigger the reset prompt. Adding and removing the context use
// the same options.
FModifyContextOptions DeleteKeysOptions()
{
    FModifyContextOptions Options;
    Options.bIgnoreAllPressedKeysUntilRelease = true;
    return Options;
}

// Gives null when the controller or its local player is missing, so callers test only the final
// result.
UEnhancedInputLocalPlayerSubsystem* InputSubsystemOf(const APlayerController* Controller)
{
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

// The package name of a world without the play-in-editor prefix of its short name.
FString WorldPackageName(const UWorld* World)
{
    const UPackage* Package = World ? World->GetOutermost() : nullptr;
    FString Name = Package ? Package->GetName() : FString();
    int32 Slash = INDEX_NONE;
    Name.FindLastChar(TEXT('/'), Slash);
    // Without a slash the index is -1 and the short name starts at 0, so the whole name is
    // examined. A null world arrives here as an empty string and leaves as one.
    const int32 ShortStart = Slash + 1;
    const FString Short = Name.Mid(ShortStart);
    if (Short.StartsWith(TEXT("UEDPIE_")))
    {
        int32 End = INDEX_NONE;
        // The instance number may have several digits, so its end is searched for.
        // "/Game/Maps/UEDPIE_0_Arena" has its short name at 11; after the 7 prefix characters
        // "0_Arena" remains, the underscore is at 1, and the cut at 7 + 1 + 1 = 9 gives
        // "/Game/Maps/Arena". With no second underscore the name stays unchanged.
        if (Short.Mid(7).FindChar(TEXT('_'), End))
        {
            Name = Name.Left(ShortStart) + Short.Mid(7 + End + 1);
        }
    }
    return Name;
}
} // namespace

// ---- Lifecycle ------------------------------------------------------------------------------------

void UMenuOptionWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // The order here defines the tab indices used throughout the class. A missing tab stays in the
    // list as null, so the tabs after it keep their index.
    Tabs = {GameplayTab, ControllerTab, KeyboardTab, DisplayTab,
            GraphicTab,  CameraTab,     SoundTab,    LanguageTab};
    for (int32 Index = 0; Index < Tabs.Num(); ++Index)
    {
        if (Tabs[Index])
        {
            // The weak binding keeps a click from reaching a menu that has been destroyed. Index
            // is captured by value, so each tab keeps its own number.
            Tabs[Index]->OnTabClicked.AddWeakLambda(this, [this, Index] { SelectTab(Index); });
        }
    }
    if (ActionBar)
    {
        ActionBar->OnBack.AddUObject(this, &UMenuOptionWidget::HandleBack);
        ActionBar->OnResetCategory.AddUObject(this, &UMenuOptionWidget::PromptResetCategory);
    }
    BindMainOptionWidget(SoundPanel);
    BindMainOptionWidget(LanguagePanel);
}

// Gives a panel a pointer back to this menu by writing its MainOptionWidget property. The write
// happens only if that is an object property whose declared class this menu is or derives from;
// otherwise the panel would hold a pointer of the wrong type.
void UMenuOptionWidget::BindMainOptionWidget(UUINavWidget* Panel)
{
    const FObjectPropertyBase* Property =
        Panel ? CastField<FObjectPropertyBase>(Panel->GetClass()->FindPropertyByName(MainOptionWidgetName))
              : nullptr;
    if (Property && Property->PropertyClass && GetClass()->IsChildOf(Property->PropertyClass))
    {
        Property->SetObjectPropertyValue_InContainer(Panel, this);
    }
}

void UMenuOptionWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // A widget can be constructed again after it was removed, so the input and the state below are
    // set up here and not once in NativeOnInitialized.
    SetupDeleteInput();
    // The baseline for PromptVoiceReload: a stored voice language that differs from it later means
    // the level needs a reload.
    VoiceLanguageAtOpen = GetStoredVoiceLanguage();
    bVoiceLanguagePending = false;
    bConfirmationOpen = false;
    PendingAction = nullptr;
    // With -1 the first SelectTab counts as no change of tab, so it neither asks for confirmation
    // nor plays the tab sound.
    CurrentTabIndex = -1;
    SelectTab(0);
    OpenAnimation = FindWidgetAnimationByName(this, OpenAnimationName);
    if (OpenAnimation && !IsAnyAnimationPlaying())
    {
        PlayAnimation(const_cast<UWidgetAnimation*>(OpenAnimation), 0.0f, 1, EUMGSequencePlayMode::Forward,
                      1.0f);
        // Menu input stays locked until OnAnimationFinished sees this same animation end. With no
        // opening animation, or with another one already playing, it is not locked here.
        SetAllowMenuInput(false);
    }
}

void UMenuOptionWidget::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    Super::OnAnimationFinished_Implementation(Animation);
    // Compares against the stored opening animation, so the end of some other animation does not
    // release the input lock.
    if (Animation && Animation == OpenAnimation)
    {
        SetAllowMenuInput(true);
    }
}

void UMenuOptionWidget::NativeDestruct()
{
    // DeleteInput doubles as the sign that setup took place. The key context is tested separately,
    // since setup may have stopped before creating it.
    if (DeleteInput)
    {
        APlayerController* Controller = GetOwningPlayer();
        if (Controller)
        {
            Controller->PopInputComponent(DeleteInput);
        }
        if (UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystemOf(Controller);
            Subsystem && DeleteKeysContext)
        {
            Subsystem->RemoveMappingContext(DeleteKeysContext, DeleteKeysOptions());
        }
        DeleteInput->ClearActionEventBindings();
        // SetupDeleteInput does nothing while this is set, so it must be cleared for the next
        // construct to install the input again.
        DeleteInput = nullptr;
        DeleteKeysContext = nullptr;
    }
    Super::NativeDestruct();
}

// ---- Delete input -------------------------------------------------------------------------------

void UMenuOptionWidget::SetupDeleteInput()
{
    APlayerController* Controller = GetOwningPlayer();
    UInputAction* Action = DeleteAction.Get();
    // An existing component means the input is already installed; a second one would be pushed
    // without the first being popped.
    if (DeleteInput || !Controller || !Action)
    {
        return;
    }
    DeleteInput = NewObject<UEnhancedInputComponent>(Controller, FName(TEXT("MenuOptionDeleteInput")));
    DeleteInput->Priority = DeleteInputPriority;
    DeleteInput->BindAction(Action, ETriggerEvent::Triggered, this, &UMenuOptionWidget::HandleDeleteAction);
    Controller->PushInputComponent(DeleteInput);

    const UInputMappingContext* MenuContext = MenuMappingContext.Get();
    // Loads the context synchronously only when one is set but is not yet in memory.
    if (!MenuContext && !MenuMappingContext.IsNull())
    {
        MenuContext = Cast<UInputMappingContext>(MenuMappingContext.LoadSynchronous());
    }
    UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystemOf(Controller);
    // Leaving here keeps the bound component on the stack; only the extra key mappings are left
    // out.
    if (!MenuContext || !Subsystem)
    {
        return;
    }
    // Builds a private context holding just the keys that the menu's context maps to the delete
    // action, so those keys alone get DeleteKeysPriority. Only action and key are carried over,
    // not the modifiers or triggers of the original mapping.
    DeleteKeysContext = NewObject<UInputMappingContext>(this);
    for (const FEnhancedActionKeyMapping& Mapping : MenuContext->GetMappings())
    {
        if (Mapping.Action == Action)
        {
            DeleteKeysContext->MapKey(Action, Mapping.Key);
        }
    }
    Subsystem->AddMappingContext(DeleteKeysContext, DeleteKeysPriority, DeleteKeysOptions());
}

// Walks from the active widget up through its owners, so the menu also counts as active while a
// widget nested inside it has the focus. Without a navigation component the answer is false.
bool UMenuOptionWidget::IsActiveMenu() const
{
    const UUINavPCComponent* NavPC = GetUINavPC();
    for (const UUINavWidget* Menu = NavPC ? NavPC->GetActiveWidget() : nullptr; Menu;
         Menu = UUINavWidget::FindOwningNavWidget(Menu))
    {
        if (Menu == this)
        {
            return true;
        }
    }
    return false;
}

void UMenuOptionWidget::HandleDeleteAction(const FInputActionValue& Value)
{
    (void)Value;
    // The input component stays pushed for as long as the menu is constructed, so the action can
    // arrive while another menu is active. Such presses are ignored.
    if (!IsActiveMenu())
    {
        return;
    }
    // An input box waiting for a key may be about to receive this very key as its new binding, so
    // the press must not open the reset prompt as well.
    for (const UUINavComponent* Component : GetNavComponents())
    {
        if (const UUINavInputBox* Box = Cast<UUINavInputBox>(Component->GetOwningUserWidget());
            Box && Box->IsWaitingForKey())
        {
            return;
        }
    }
    PromptResetCategory();
}

// ---- Tabs ---------------------------------------------------------------------------------------

void UMenuOptionWidget::SelectTab(int32 Index)
{
    if (!GetIsEnabled() || !Tabs.IsValidIndex(Index))
    {
        return;
    }
    // Selecting the current tab again is not a change: it skips the prompt and the sound but still
    // refreshes focus, highlight and description.
    const bool bChange = CurrentTabIndex != -1 && Index != CurrentTabIndex;
    // When a dialog opens, nothing has been switched yet. The parked call enters SelectTab again
    // after the answer and then finds nothing left to confirm.
    if (bChange && ConfirmPendingChanges([this, Index] { SelectTab(Index); }))
    {
        return;
    }
    if (bChange)
    {
        PlayUISound(EUISound::Tab);
    }
    CurrentTabIndex = Index;
    if (PanelSwitcher)
    {
        // Uses the tab index as the page index, so the switcher's children must stand in the same
        // order as Tabs.
        PanelSwitcher->SetActiveWidgetIndex(Index);
        if (UWidget* Panel = PanelSwitcher->GetActiveWidget())
        {
            Panel->SetUserFocus(GetOwningPlayer());
        }
    }
    for (int32 Each = 0; Each < Tabs.Num(); ++Each)
    {
        if (Tabs[Each])
        {
            Tabs[Each]->SetSelected(Each == Index);
        }
    }
    // The description shown so far belongs to an option of the panel just left.
    ClearDescription();
}

void UMenuOptionWidget::OnNext_Implementation()
{
    Super::OnNext_Implementation();
    const int32 Count = Tabs.Num();
    if (Count > 0)
    {
        // Wraps past the end: with eight tabs, index 7 gives 8 % 8 = 0.
        SelectTab((CurrentTabIndex + 1) % Count);
    }
}

void UMenuOptionWidget::OnPrevious_Implementation()
{
    Super::OnPrevious_Implementation();
    const int32 Count = Tabs.Num();
    if (Count > 0)
    {
        // Adding Count before subtracting keeps the value from going negative at the first tab: 0
        // + 8 - 1 = 7, the last one.
        SelectTab((CurrentTabIndex + Count - 1) % Count);
    }
}

// ---- Description --------------------------------------------------------------------------------

void UMenuOptionWidget::OnNavigate_Implementation(UUINavComponent* FromComponent,
                                                  UUINavComponent* ToComponent)
{
    PlayNavigateSound(FromComponent, ToComponent);
    const FString Key = GetDescriptionKey(ToComponent);
    const UDataTable* Table = DescriptionTable.Get();
    // An empty key skips the lookup, and the false argument turns off the warning for a missing
    // row, so an option without a description is an ordinary case that just clears the text.
    const OptionDescriptionData* Row =
        Table && !Key.IsEmpty()
            ? Table->FindRow<OptionDescriptionData>(FName(*Key), TEXT("Option description"), false)
            : nullptr;
    if (!Row)
    {
        ClearDescription();
        return;
    }
    if (DescriptionTitle)
    {
        DescriptionTitle->SetText(Row->Header);
    }
    if (DescriptionText)
    {
        DescriptionText->SetText(FText::FromString(ProductionConstants::WrapLinesInRichTextStyle(
            Row->Description.ToString(), ProductionConstants::OptionTabSelectedStyleTag)));
    }
}

// A key-binding row is known by the text of its label, the first child of the row that holds the
// input box. Other components carry their key in a string property named DescriptionKey. An empty
// result means there is no description.
FString UMenuOptionWidget::GetDescriptionKey(UUINavComponent* Component)
{
    if (!Component)
    {
        return FString();
    }
    if (Cast<UUINavInputBox>(Component->GetOwningUserWidget()))
    {
        const UPanelWidget* Row = Component->GetParent();
        const URichTextBlock* Label = Row ? Cast<URichTextBlock>(Row->GetChildAt(0)) : nullptr;
        if (!Label)
        {
            return FString();
        }
        // Strips the style tags and all spaces, so "<Default>Move Forward</>" becomes
        // "MoveForward". The label's wording is thus part of the row name in the table, and
        // changing one requires changing the other.
        FString Key = Label->GetText().ToString();
        Key.ReplaceInline(TEXT("<Default>"), TEXT(""), ESearchCase::IgnoreCase);
        Key.ReplaceInline(TEXT("</>"), TEXT(""), ESearchCase::IgnoreCase);
        Key.ReplaceInline(TEXT(" "), TEXT(""), ESearchCase::IgnoreCase);
        return Key;
    }
    // Only a property of string type passes the cast; a name or text property called
    // DescriptionKey yields an empty key.
    const FStrProperty* Property =
        CastField<FStrProperty>(Component->GetClass()->FindPropertyByName(DescriptionKeyName));
    return Property ? *Property->ContainerPtrToValuePtr<FString>(Component) : FString();
}

void UMenuOptionWidget::ClearDescription()
{
    if (DescriptionTitle)
    {
        DescriptionTitle->SetText(FText::GetEmpty());
    }
    if (DescriptionText)
    {
        DescriptionText->SetText(FText::GetEmpty());
    }
}

// ---- Leaving ------------------------------------------------------------------------------------

void UMenuOptionWidget::OnReturn_Implementation()
{
    Leave(true);
}

void UMenuOptionWidget::HandleBack()
{
    Leave(false);
}

// Both ways out meet here. If a dialog opens, Leave stops and is parked with the same flag, so
// after the answer it still takes the right exit below.
void UMenuOptionWidget::Leave(bool bFromReturnInput)
{
    if (ConfirmPendingChanges([this, bFromReturnInput] { Leave(bFromReturnInput); }))
    {
        return;
    }
    // The panels hand over their values first, so that ApplySetting, which applies the user
    // settings and updates the player's save data, includes them.
    CallPanelsApplyValue();
    ApplySetting();
    // The return input is finished by the base class, while the action bar's route plays the back
    // sound and closes the menu itself.
    if (bFromReturnInput)
    {
        Super::OnReturn_Implementation();
        return;
    }
    PlayUISound(EUISound::Back);
    ReturnToParent(false, 0);
}

// The graphics panel's function is named OnApply, unlike the others. Sound and language are not
// called, since their setters on this menu store values as they change.
void UMenuOptionWidget::CallPanelsApplyValue()
{
    CallPanelFunction(CameraPanel, ApplyValueName);
    CallPanelFunction(DisplayPanel, ApplyValueName);
    CallPanelFunction(GraphicPanel, OnApplyName);
    CallPanelFunction(GameplayPanel, ApplyValueName);
    CallPanelFunction(ControllerPanel, ApplyValueName);
}

void UMenuOptionWidget::ApplySetting()
{
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    if (UserSettings)
    {
        if (const UGameSettings* Settings = GetGameSettings())
        {
            // The monitor is handed to the user settings before they are applied, so it takes
            // effect in the same pass.
            Settings->ApplyActiveMonitor(UserSettings);
        }
        UserSettings->ApplySettings(false);
    }
    // Where there is no player character of this class the cast gives null, and the save data is
    // left alone.
    if (ACharacterPlayerBase* Player =
            Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0)))
    {
        Player->UpdateSaveGameSettingData();
    }
}

// ---- Category reset -----------------------------------------------------------------------------

void UMenuOptionWidget::PromptResetCategory()
{
    UShowConfirmationDialogAsync* Dialog =
        OpenConfirmation(NSLOCTEXT("MenuOptionWidget", "ResetToDefaultTitle", "Reset to Default?"),
                         OptionMenuText(TEXT("Confirm_Window_ResetToDefault")));
    PlayUISound(EUISound::Confirm);
    // Dialog is null when the prompt did not open, and then nothing is reset. No cancel handler is
    // bound, as cancelling changes nothing.
    if (Dialog)
    {
        Dialog->OnConfirmed.AddDynamic(this, &UMenuOptionWidget::HandleResetConfirmed);
    }
}

void UMenuOptionWidget::HandleResetConfirmed()
{
    if (GetIsEnabled() && PanelSwitcher)
    {
        // The category is read when the answer arrives, so the panel active at that moment is the
        // one reset.
        ResetCategory(PanelSwitcher->GetActiveWidgetIndex());
    }
}

// The array repeats the order of Tabs and must change with it. An index outside the range, such as
// -1, gives null.
UUINavWidget* UMenuOptionWidget::GetPanel(int32 Index) const
{
    const UUINavWidget* Panels[NumTabs] = {GameplayPanel, ControllerPanel, KeyboardPanel, DisplayPanel,
                                           GraphicPanel,  CameraPanel,     SoundPanel,    LanguagePanel};
    return Index >= 0 && Index < NumTabs ? const_cast<UUINavWidget*>(Panels[Index]) : nullptr;
}

// Sound and language values belong to this menu, so they are reset here, and the panel is then
// told to update. Other panels reset themselves through OnSetDefault, and only for display does
// this method apply the settings right after.
void UMenuOptionWidget::ResetCategory(int32 Index)
{
    UUINavWidget* Panel = GetPanel(Index);
    if (!Panel)
    {
        return;
    }
    if (Index == SoundTabIndex)
    {
        ResetAudio();
        CallPanelFunction(Panel, UpdateWidgetName);
        return;
    }
    if (Index == LanguageTabIndex)
    {
        ResetLanguage();
        CallPanelFunction(Panel, UpdateWidgetName);
        return;
    }
    CallPanelFunction(Panel, OnSetDefaultName);
    if (Index == DisplayTabIndex)
    {
        ApplySetting();
    }
}

// ---- Sound and language -------------------------------------------------------------------------

UGameSettings* UMenuOptionWidget::GetGameSettings() const
{
    const UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
    return Instance ? Instance->GetGameSettingsInstance() : nullptr;
}

EVoiceLanguageSelector UMenuOptionWidget::GetStoredVoiceLanguage() const
{
    const UGameSettings* Settings = GetGameSettings();
    // Without settings the fallback is always English, so the baseline and the later value agree
    // and no reload is asked for.
    return Settings ? Settings->GetLanguageSettings().VoiceLanguages : EVoiceLanguageSelector::English;
}

// The member pointer picks which volume to change, so the four setters share one path. The
// settings are copied, one field is replaced and the whole is written back, which keeps the other
// volumes.
void UMenuOptionWidget::SetAudioGroupVolume(float GameSettingsAudio::*Field, USoundClass* SoundClass,
                                            float Volume)
{
    UGameSettings* Settings = GetGameSettings();
    if (!Settings)
    {
        return;
    }
    GameSettingsAudio Audio = Settings->GetAudioSettings();
    Audio.*Field = Volume;
    Settings->SetAudioSettings(Audio);
    Settings->SaveOptionSettings();
    // The sound class takes the volume directly. If it is missing, the value is still stored and
    // saved.
    if (SoundClass)
    {
        SoundClass->Properties.Volume = Volume;
    }
    ApplySetting();
}

void UMenuOptionWidget::SetMasterVolume(float Volume)
{
    const UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
    SetAudioGroupVolume(&GameSettingsAudio::MasterVolume,
                        Instance ? Instance->GetSoundClassMaster() : nullptr, Volume);
}

void UMenuOptionWidget::SetDialogueVolume(float Volume)
{
    const UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
    SetAudioGroupVolume(&GameSettingsAudio::DialogueVolume,
                        Instance ? Instance->GetSoundClassDialogue() : nullptr, Volume);
}

void UMenuOptionWidget::SetBGMVolume(float Volume)
{
    const UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
    SetAudioGroupVolume(&GameSettingsAudio::MusicVolume, Instance ? Instance->GetSoundClassMusic() : nullptr,
                        Volume);
}

void UMenuOptionWidget::SetSFXVolume(float Volume)
{
    const UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
    SetAudioGroupVolume(&GameSettingsAudio::SFXVolume, Instance ? Instance->GetSoundClassSFX() : nullptr,
                        Volume);
}

void UMenuOptionWidget::SetShowSubtitle(bool bShow)
{
    UGameSettings* Settings = GetGameSettings();
    if (!Settings)
    {
        return;
    }
    GameSettingsLanguage Language = Settings->GetLanguageSettings();
    Language.bShowSubtitle = bShow;
    Settings->SetLanguageSettings(Language);
    Settings->SaveOptionSettings();
    ApplySetting();
}

void UMenuOptionWidget::SetSubtitle(ESubtitleLanguageSelector Subtitle)
{
    UGameSettings* Settings = GetGameSettings();
    if (!Settings)
    {
        return;
    }
    GameSettingsLanguage Language = Settings->GetLanguageSettings();
    Language.Languages = Subtitle;
    Settings->SetLanguageSettings(Language);
    // Takes no argument, so the new language must already be in the settings before this call.
    Settings->ApplySubtitleLanguage();
    Settings->SaveOptionSettings();
    ApplySetting();
}

// Records the choice without storing it; HandleApplyLanguageConfirmed writes it later. Picking
// another language and then the stored one again clears the pending mark, so no dialog appears.
void UMenuOptionWidget::SetVoice(EVoiceLanguageSelector Voice)
{
    if (Voice != GetStoredVoiceLanguage())
    {
        PendingVoiceLanguage = Voice;
        bVoiceLanguagePending = true;
        return;
    }
    bVoiceLanguagePending = false;
}

void UMenuOptionWidget::ResetAudio()
{
    UGameSettings* Settings = GetGameSettings();
    if (!Settings)
    {
        return;
    }
    GameSettingsAudio Audio = Settings->GetAudioSettings();
    Audio.AudioOutput = EAudioOutputType::TV;
    // Full volume is 1.0, and the loop below gives the sound classes the same value. Writing all
    // fields together needs one save and one apply, where calling the four setters would do each
    // four times.
    Audio.MasterVolume = Audio.DialogueVolume = Audio.MusicVolume = Audio.SFXVolume = 1.0f;
    Settings->SetAudioSettings(Audio);
    const UProductionGameInstance* Instance = UProductionGameInstance::GetInstance();
    for (USoundClass* SoundClass : {Instance ? Instance->GetSoundClassMaster() : nullptr,
                                    Instance ? Instance->GetSoundClassDialogue() : nullptr,
                                    Instance ? Instance->GetSoundClassMusic() : nullptr,
                                    Instance ? Instance->GetSoundClassSFX() : nullptr})
    {
        if (SoundClass)
        {
            SoundClass->Properties.Volume = 1.0f;
        }
    }
    Settings->SaveOptionSettings();
    ApplySetting();
}

void UMenuOptionWidget::ResetLanguage()
{
    UGameSettings* Settings = GetGameSettings();
    if (!Settings)
    {
        return;
    }
    // Drops a voice choice that is still waiting for confirmation. The stored voice language is
    // left as it is; only the subtitle language and its visibility go back to defaults.
    bVoiceLanguagePending = false;
    GameSettingsLanguage Language = Settings->GetLanguageSettings();
    Language.Languages = ESubtitleLanguageSelector::English;
    Language.bShowSubtitle = true;
    Settings->SetLanguageSettings(Language);
    Settings->ApplySubtitleLanguage();
    Settings->ApplyAudioSettings();
    Settings->SaveOptionSettings();
    ApplySetting();
}

UShowConfirmationDialogAsync* UMenuOptionWidget::OpenConfirmation(const FText& Title, const FText& Message)
{
    UShowConfirmationDialogAsync* Dialog =
        UShowConfirmationDialogAsync::ShowConfirmationDialog(this, Title, Message, DialogZOrder);
    if (!Dialog)
    {
        return nullptr;
    }
    // A dialog that cannot open answers at once; only one that opened gets the menu's handlers.
    Dialog->Activate();
    // A null result tells the caller that no answer will come, so it must not wait for one.
    return Dialog->ConfirmationDialog ? Dialog : nullptr;
}

// True means the caller must stop, because a dialog is open; false means it may go on at once. The
// caller passes itself as Then, so the request can be repeated after the answer.
bool UMenuOptionWidget::ConfirmPendingChanges(TFunction<void()> Then)
{
    // A request made while a dialog is already open is dropped, and the action parked first stays
    // the one that will run.
    if (bConfirmationOpen)
    {
        return true;
    }
    PendingAction = MoveTemp(Then);
    // The pending voice choice is settled first, because the reload question depends on the stored
    // language. If this dialog cannot open, the reload check still runs.
    if (bVoiceLanguagePending)
    {
        if (UShowConfirmationDialogAsync* Dialog =
                OpenConfirmation(OptionMenuText(TEXT("Confirm_Window_ApplyLanguage_Title")),
                                 OptionMenuText(TEXT("Confirm_Window_ApplyLanguage"))))
        {
            bConfirmationOpen = true;
            Dialog->OnConfirmed.AddDynamic(this, &UMenuOptionWidget::HandleApplyLanguageConfirmed);
            Dialog->OnCancelled.AddDynamic(this, &UMenuOptionWidget::HandleApplyLanguageCancelled);
            return true;
        }
    }
    if (PromptVoiceReload())
    {
        return true;
    }
    // The caller goes on by itself now, so a parked copy left here could run the same action again
    // later.
    PendingAction = nullptr;
    return false;
}

// Asks only if the stored voice language differs from the baseline and the current level is not
// the main menu. True means the dialog is open and its handlers will finish the job.
bool UMenuOptionWidget::PromptVoiceReload()
{
    if (GetStoredVoiceLanguage() == VoiceLanguageAtOpen || IsInMainMenuLevel())
    {
        return false;
    }
    UShowConfirmationDialogAsync* Dialog =
        OpenConfirmation(OptionMenuText(TEXT("Confirm_Window_ReloadLevel_Title")),
                         OptionMenuText(TEXT("Confirm_Window_ReloadLevel")));
    if (!Dialog)
    {
        return false;
    }
    bConfirmationOpen = true;
    Dialog->OnConfirmed.AddDynamic(this, &UMenuOptionWidget::HandleVoiceReloadConfirmed);
    Dialog->OnCancelled.AddDynamic(this, &UMenuOptionWidget::HandleVoiceReloadCancelled);
    return true;
}

bool UMenuOptionWidget::IsInMainMenuLevel() const
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    // Ignores letter case and uses the name without its editor prefix, so the match also works in
    // play-in-editor. With no main menu level set, the result is false.
    return Settings && !Settings->MainMenuLevel.IsNull() &&
           WorldPackageName(GetWorld())
               .Equals(Settings->MainMenuLevel.GetLongPackageName(), ESearchCase::IgnoreCase);
}

void UMenuOptionWidget::RunPendingAction()
{
    // The action is moved out before it runs, because SelectTab or Leave enters
    // ConfirmPendingChanges again and may write PendingAction.
    TFunction<void()> Action = MoveTemp(PendingAction);
    PendingAction = nullptr;
    if (Action)
    {
        Action();
    }
}

void UMenuOptionWidget::HandleApplyLanguageConfirmed()
{
    // Cleared first, since PromptVoiceReload below may open the next dialog and set it again.
    bConfirmationOpen = false;
    if (bVoiceLanguagePending)
    {
        if (UGameSettings* Settings = GetGameSettings())
        {
            GameSettingsLanguage Language = Settings->GetLanguageSettings();
            Language.VoiceLanguages = PendingVoiceLanguage;
            Settings->SetLanguageSettings(Language);
            Settings->ApplyAudioSettings();
            Settings->SaveOptionSettings();
            ApplySetting();
        }
    }
    bVoiceLanguagePending = false;
    // If the reload dialog opens, the parked action stays in place for that dialog's handlers;
    // otherwise it runs now.
    if (!PromptVoiceReload())
    {
        RunPendingAction();
    }
}

void UMenuOptionWidget::HandleApplyLanguageCancelled()
{
    bConfirmationOpen = false;
    // The choice is dropped before the panel updates, so the stored language is the only one left
    // to show. The parked action then passes through ConfirmPendingChanges again, which still
    // covers a reload that is due.
    bVoiceLanguagePending = false;
    CallPanelFunction(LanguagePanel, UpdateWidgetName);
    RunPendingAction();
}

void UMenuOptionWidget::HandleVoiceReloadConfirmed()
{
    bConfirmationOpen = false;
    // Travelling to the current level again replaces the tab change or exit that was waiting, so
    // that action is dropped and menu input is locked.
    PendingAction = nullptr;
    SetAllowMenuInput(false);
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this))
    {
        Travel->BeginTravel(FName(*WorldPackageName(GetWorld())));
    }
}

void UMenuOptionWidget::HandleVoiceReloadCancelled()
{
    bConfirmationOpen = false;
    // Takes the stored language as the new baseline, so the action run next is not met by the same
    // question. A later change to yet another language asks again.
    VoiceLanguageAtOpen = GetStoredVoiceLanguage();
    RunPendingAction();
}
