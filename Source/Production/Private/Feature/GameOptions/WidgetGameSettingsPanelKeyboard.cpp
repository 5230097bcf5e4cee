/*
 * Builds one row per rebindable keyboard mapping and lets the player change, apply, reset or
 * revert the keys. OnPanelInitialize creates the rows from the configured mapping context, and
 * each row reports a new key to OnSelectorSelected, which resolves clashes between rows. Edits
 * live in the rows alone until OnApplyGameSettings stores them in the game instance and has the
 * player character map them. CanApplyGameSettings tells whether a row is still without a key, and
 * is meant to be asked before applying, because applying skips such rows.
 */
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"

#include "Components/InputKeySelector.h"
#include "Components/ScrollBox.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/GameOptions/GameSettingsEvents.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogKeyboardSettings, Log, All);

IMPLEMENT_CLASS(UWidgetGameSettingsPanelKeyboard, "/Script/Production")
{
    REFLECT_PROPERTY(Class, KeyboardInputTemplate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, KeyboardCategoryTemplate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ControlScrollBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, KeyboardInputs, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, KeyboardCategories, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnPanelInitialize, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnUpdateGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CanApplyGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetAllKeyToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RevertAllKey, {}, FUNC_BlueprintCallable);
}

namespace
{
const UInputMappingContext* ConfiguredKeyboardContext()
{
    // Null when the config, its input asset or the asset's keyboard context is absent.
    const UConfigGame* Config = UConfigGame::Get();
    const UInputContextDataAsset* Asset =
        Config ? Config->GetDefaultInputContextOptionData().InputContextDataAsset : nullptr;
    return Asset ? Asset->GetKeyBoardMappingContext() : nullptr;
}
} // namespace

UWidgetGameSettingsPanelKeyboard::UWidgetGameSettingsPanelKeyboard()
{
    // The native row class is the default, so rows can be made even if no widget class is set in
    // the editor.
    KeyboardInputTemplate = UWidgetKeyboardInput::StaticClass();
}

void UWidgetGameSettingsPanelKeyboard::OnPanelInitialize()
{
    const UInputMappingContext* Context = ConfiguredKeyboardContext();
    // Leaves before the old rows are removed: without a mapping context the panel keeps what it
    // shows.
    if (!Context)
    {
        return;
    }
    for (UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        if (Row)
        {
            // Dropping a row from the array does not take it off the screen, so it leaves its
            // parent first. Otherwise a second initialisation would show the old rows beside the
            // new ones.
            Row->RemoveFromParent();
        }
    }
    KeyboardInputs.Reset();
    KeyboardCategories.Reset();
    if (!KeyboardInputTemplate)
    {
        UE_LOG(LogKeyboardSettings, Warning, TEXT("%s has no KeyboardInputTemplate: no key rows are shown"),
               *GetName());
        return;
    }
    for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
    {
        const UPlayerMappableKeySettings* KeySettings = Mapping.GetPlayerMappableKeySettings();
        // A row needs the mappable settings for its name and label, and gamepad keys do not belong
        // in this list.
        if (!KeySettings || Mapping.Key.IsGamepadKey())
        {
            continue;
        }
        UWidgetKeyboardInput* Row = CreateWidget<UWidgetKeyboardInput>(this, KeyboardInputTemplate);
        if (!Row)
        {
            continue;
        }
        // Filled in before the panel subscribes, so the row already shows its saved or default key
        // when its changes start to count.
        Row->InitKeyboardInput(KeySettings->Name, KeySettings->DisplayName, Mapping.Key);
        Row->OnKeySelected.AddUObject(this, &UWidgetGameSettingsPanelKeyboard::OnSelectorSelected);
        if (ControlScrollBox)
        {
            ControlScrollBox->AddChild(Row);
        }
        KeyboardInputs.Add(Row);
    }
}

// Keeps a key on one row at a time. If Jump shows Space and the player gives Space to Dash, Dash
// is marked and announced with Space, then Jump is emptied, marked and announced with an empty key
// and true as the last argument. The search ends at the first clash.
void UWidgetGameSettingsPanelKeyboard::OnSelectorSelected(UWidgetKeyboardInput* WidgetInput,
                                                          const FKey& PrevKey, const FKey& NewKey)
{
    (void)PrevKey;
    if (WidgetInput)
    {
        WidgetInput->SetEditedMarkVisible(true);
        FGameSettingsEvents::OnKeyRebound().Broadcast(*WidgetInput, NewKey, false);
    }
    for (UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        if (!Row || Row == WidgetInput)
        {
            continue;
        }
        // Keys are compared by name. A row whose chord has a modifier does not count as a clash.
        if (Row->GetShownKey().GetFName() == NewKey.GetFName() && !Row->IsShownKeyModified())
        {
            // No swap: the other row is left unbound until the player gives it a key.
            Row->ShowKey(FKey());
            Row->SetEditedMarkVisible(true);
            FGameSettingsEvents::OnKeyRebound().Broadcast(*Row, FKey(), true);
            return;
        }
    }
}

// One emptied row is enough to refuse. Null rows do not block, and an empty list can be applied.
bool UWidgetGameSettingsPanelKeyboard::CanApplyGameSettings()
{
    for (const UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        if (Row && !Row->GetShownKey().IsValid())
        {
            return false;
        }
    }
    return true;
}

void UWidgetGameSettingsPanelKeyboard::OnApplyGameSettings()
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    for (UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        // A null row yields an invalid key too, so the single check below also guards the uses of
        // Row after it.
        const FKey Key = Row ? Row->GetShownKey() : FKey();
        if (!Key.IsValid())
        {
            continue;
        }
        if (GameInstance)
        {
            GameInstance->SetSavedKey(Row->IDName, Key.GetFName());
        }
        // The stored key becomes the one RevertAllKey goes back to.
        Row->AppliedKey = Key;
        Row->SelectedKey = Key;
    }
    // Runs after the loop, so the player maps its keys once, with all the rows stored.
    if (ACharacterPlayerBase* Player =
            Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0)))
    {
        Player->MapSavedPlayerKeys();
    }
}

void UWidgetGameSettingsPanelKeyboard::OnUpdateGameSettings()
{
    for (UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        if (Row)
        {
            Row->SetEditedMarkVisible(false);
        }
    }
}

void UWidgetGameSettingsPanelKeyboard::ResetAllKeyToDefault()
{
    for (UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        if (Row)
        {
            // AppliedKey stays as it was, so the defaults are only a proposal until they are
            // applied, and RevertAllKey can still undo them.
            Row->ShowKey(Row->DefaultKey);
        }
    }
}

void UWidgetGameSettingsPanelKeyboard::RevertAllKey()
{
    for (UWidgetKeyboardInput* Row : KeyboardInputs)
    {
        if (Row)
        {
            Row->ShowKey(Row->AppliedKey);
        }
    }
}
