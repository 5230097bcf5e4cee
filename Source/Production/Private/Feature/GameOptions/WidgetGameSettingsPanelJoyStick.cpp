/*
 * Lets the player pick a gamepad preset and shows the picture that belongs to it. The option box
 * holds the choice while the panel is open, AppliedPresetIndex remembers the index last loaded,
 * applied or reset, and ControlsSettings.GamepadPreset keeps it in the game settings. Loading
 * copies the stored index into the panel. Moving the option box changes only the picture, until
 * applying writes the index back and hands it to the player character.
 */
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"

#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Settings/GameSettings.h"
#include "Kismet/GameplayStatics.h"
#include "UINavOptionBox.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGameSettingsPanelJoyStick, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PresetSelectorWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PresentImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GamepadImages, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnLoadGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnApplyGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnRevertGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnResetGameSettings, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnPresetChanged, {});
}

namespace
{
UGameSettings* RunningGameSettings()
{
    // Without a game instance there are no settings to reach, so callers have to accept null.
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    return GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr;
}
} // namespace

void UWidgetGameSettingsPanelJoyStick::NativeConstruct()
{
    Super::NativeConstruct();
    if (PresetSelectorWidget)
    {
        // Bound uniquely because a widget can be constructed more than once, and a second binding
        // would run the handler twice per change.
        PresetSelectorWidget->OnValueChanged.AddUniqueDynamic(
            this, &UWidgetGameSettingsPanelJoyStick::OnPresetChanged);
    }
    OnLoadGameSettings();
}

void UWidgetGameSettingsPanelJoyStick::OnLoadGameSettings()
{
    const UGameSettings* Settings = RunningGameSettings();
    // Index 0 stands in when there are no settings to read.
    AppliedPresetIndex = Settings ? Settings->ControlsSettings.GamepadPreset : 0;
    if (PresetSelectorWidget)
    {
        PresetSelectorWidget->ChangeOptionIndex(AppliedPresetIndex);
    }
    ShowPresetImage(AppliedPresetIndex);
}

void UWidgetGameSettingsPanelJoyStick::OnPresetChanged()
{
    if (PresetSelectorWidget)
    {
        ShowPresetImage(PresetSelectorWidget->GetOptionIndex());
    }
}

void UWidgetGameSettingsPanelJoyStick::OnApplyGameSettings()
{
    // Without an option box the index applied last is applied again, so the settings and the
    // player still receive a value.
    const int32 Index = PresetSelectorWidget ? PresetSelectorWidget->GetOptionIndex() : AppliedPresetIndex;
    if (UGameSettings* Settings = RunningGameSettings())
    {
        Settings->ControlsSettings.GamepadPreset = Index;
    }
    // From here on a revert returns to this index and no longer to the one loaded.
    AppliedPresetIndex = Index;
    if (ACharacterPlayerBase* Player =
            Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0)))
    {
        Player->SwitchJoyControllerPreset(Index);
    }
}

void UWidgetGameSettingsPanelJoyStick::OnRevertGameSettings()
{
    if (PresetSelectorWidget)
    {
        PresetSelectorWidget->ChangeOptionIndex(AppliedPresetIndex);
    }
}

void UWidgetGameSettingsPanelJoyStick::OnResetGameSettings()
{
    if (PresetSelectorWidget)
    {
        PresetSelectorWidget->ChangeOptionIndex(0);
    }
    AppliedPresetIndex = 0;
}

void UWidgetGameSettingsPanelJoyStick::ShowPresetImage(int32 PresetIndex)
{
    // With three images, index 2 shows the last one, while index 3 fails IsValidIndex and leaves
    // the previous picture in place.
    if (PresentImage && GamepadImages.IsValidIndex(PresetIndex))
    {
        PresentImage->SetBrushFromTexture(GamepadImages[PresetIndex]);
    }
}

FString UWidgetGameSettingsPanelJoyStick::DescribeForDump() const
{
    // Without an option box both numbers are the applied index.
    return FString::Printf(TEXT("%s preset=%d applied=%d"), *Super::DescribeForDump(),
                           PresetSelectorWidget ? PresetSelectorWidget->GetOptionIndex() : AppliedPresetIndex,
                           AppliedPresetIndex);
}
