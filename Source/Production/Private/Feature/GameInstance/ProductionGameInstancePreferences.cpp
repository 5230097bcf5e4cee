/*
 * Gives typed access to the player's preferences and pushes some of them into the engine. The
 * single-value getters and setters go through ReadSetting and WriteSetting, which pick a settings
 * group and a field by member pointers and cope with a missing GameSettings object. Setters change
 * that object in memory without saving it, and two of them also broadcast the new visibility.
 * Motion blur is applied through console commands, and controller presets through the Enhanced
 * Input user settings, followed by a rebuild of the mappings.
 */
#include "Feature/GameInstance/ProductionGameInstance.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/GameSettings.h"
#include "GameUserSettings/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Misc/OutputDevice.h"
#include "UINavLocalPlayerSubsystem.h"

// ---- Player preferences ---------------------------------------------------------------------------

namespace
{
// A field of one settings group, read with a default without a settings object.
template <class GroupType, class FieldType>
FieldType ReadSetting(const UGameSettings* Settings, GroupType UGameSettings::*Group,
                      FieldType GroupType::*Field)
{
    // Group selects the struct inside the settings object and Field the member inside that struct.
    // Without a settings object the result is 0 for numbers and false for switches, whatever
    // defaults the structs declare.
    return Settings ? (Settings->*Group).*Field : FieldType{};
}

// FieldType is deduced from both Field and Value, and the two must agree. A float passed for an
// int32 field would not compile, which is why the sensitivity setters cast first. Without a
// settings object the value is dropped.
template <class GroupType, class FieldType>
void WriteSetting(UGameSettings* Settings, GroupType UGameSettings::*Group, FieldType GroupType::*Field,
                  FieldType Value)
{
    if (Settings)
    {
        (Settings->*Group).*Field = Value;
    }
}
} // namespace

int32 UProductionGameInstance::GetVerticalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::VerticalSensitivityController);
}

// Takes a float but stores a whole number: the cast cuts off the fraction, so 7.9 is kept and read
// back as 7. No range is enforced here.
void UProductionGameInstance::SetVerticalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::VerticalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetHorizontalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::HorizontalSensitivityController);
}

void UProductionGameInstance::SetHorizontalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::HorizontalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetVerticalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::VerticalSensitivityMouse);
}

// Mouse and controller have separate fields, so a change here leaves the controller's sensitivity
// alone.
void UProductionGameInstance::SetVerticalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::VerticalSensitivityMouse,
                 static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetHorizontalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::HorizontalSensitivityMouse);
}

void UProductionGameInstance::SetHorizontalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::HorizontalSensitivityMouse, static_cast<int32>(NewSensitivity));
}

// Aiming has its own value for each axis and device. It is returned as stored, not combined with
// the normal sensitivity.
int32 UProductionGameInstance::GetAimVerticalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimVerticalSensitivityController);
}

void UProductionGameInstance::SetAimVerticalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimVerticalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetAimHorizontalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimHorizontalSensitivityController);
}

// Positive values below 1 end as 0, since 0.8 is cut to 0; a caller that wants rounding must do it
// first.
void UProductionGameInstance::SetAimHorizontalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimHorizontalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetAimVerticalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimVerticalSensitivityMouse);
}

void UProductionGameInstance::SetAimVerticalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimVerticalSensitivityMouse, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetAimHorizontalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimHorizontalSensitivityMouse);
}

void UProductionGameInstance::SetAimHorizontalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimHorizontalSensitivityMouse, static_cast<int32>(NewSensitivity));
}

// Reports the stored switch; turning the axis round is left to the code that reads it.
bool UProductionGameInstance::GetInvertVerticalController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertVerticalController);
}

// A bool already matches the field's type, so no cast is needed here.
void UProductionGameInstance::SetInvertVerticalController(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::bInvertVerticalController,
                 bIsEnable);
}

bool UProductionGameInstance::GetInvertHorizontalController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertHorizontalController);
}

void UProductionGameInstance::SetInvertHorizontalController(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::bInvertHorizontalController, bIsEnable);
}

bool UProductionGameInstance::GetInvertVerticalMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertVerticalMouse);
}

void UProductionGameInstance::SetInvertVerticalMouse(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::bInvertVerticalMouse,
                 bIsEnable);
}

bool UProductionGameInstance::GetInvertHorizontalMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertHorizontalMouse);
}

void UProductionGameInstance::SetInvertHorizontalMouse(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::bInvertHorizontalMouse,
                 bIsEnable);
}

// False can also mean that there is no settings object, so the answer alone does not show that the
// player turned tutorials off.
bool UProductionGameInstance::IsDisplayTutorial() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsDisplayTutorial);
}

void UProductionGameInstance::SetIsDisplayTutorial(bool IsDisplay)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsDisplayTutorial,
                 IsDisplay);
}

bool UProductionGameInstance::IsAutoRotateCamera() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsAutoRotateCamera);
}

// Sends no event, unlike SetShownHUDWidget, so a reader sees the change when it next asks.
void UProductionGameInstance::SetIsAutoRotateCamera(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsAutoRotateCamera,
                 bIsEnable);
}

bool UProductionGameInstance::IsAutoLockNextTarget() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsAutoLockNextTarget);
}

void UProductionGameInstance::SetIsAutoLockNextTarget(bool bInIsAutoLockNextTarget)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsAutoLockNextTarget,
                 bInIsAutoLockNextTarget);
}

bool UProductionGameInstance::IsEnableAimAssist() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsEnableAimAssist);
}

void UProductionGameInstance::SetIsEnableAimAssist(bool bInIsEnableAimAssist)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsEnableAimAssist,
                 bInIsEnableAimAssist);
}

// This switch sits in the controls group, not the gameplay group. GetForceFeedbackIntensity does
// not look at it, so a caller that needs both must combine them.
bool UProductionGameInstance::IsForceFeedbackEnabled() const
{
    return ReadSetting(GameSettings, &UGameSettings::ControlsSettings,
                       &GameSettingsControls::bIsControllerVibrationEnabled);
}

void UProductionGameInstance::SetIsForceFeedbackEnabled(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::ControlsSettings,
                 &GameSettingsControls::bIsControllerVibrationEnabled, bIsEnable);
}

bool UProductionGameInstance::IsShownHUDWidget() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bShowPlayerHUD);
}

void UProductionGameInstance::SetShownHUDWidget(bool bVisible)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bShowPlayerHUD,
                 bVisible);
    // Sent after the write, so a listener that calls IsShownHUDWidget reads the new value. It goes
    // out even when the value did not change.
    OnDisplayHitPointBar.Broadcast(bVisible);
}

bool UProductionGameInstance::IsShownGuardPointWidget() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bDisplayGuardBar);
}

void UProductionGameInstance::SetShownGuardPointWidget(bool bVisible)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bDisplayGuardBar,
                 bVisible);
    // Follows the write for the same reason as in SetShownHUDWidget; listeners get the new state
    // as the argument too.
    OnDisplayGuardPointBar.Broadcast(bVisible);
}

float UProductionGameInstance::GetForceFeedbackIntensity() const
{
    return ReadSetting(GameSettings, &UGameSettings::ControlsSettings,
                       &GameSettingsControls::VibrationIntensity);
}

// Returns a copy, key list included, so later changes to the settings do not reach the caller.
// GetControlsSettingsRef avoids that copying.
GameSettingsControls UProductionGameInstance::GetControlsSettings() const
{
    return GameSettings ? GameSettings->ControlsSettings : GameSettingsControls();
}

const GameSettingsControls& UProductionGameInstance::GetControlsSettingsRef() const
{
    // Static, because a reference to a temporary default would dangle after the return. The
    // reference into GameSettings follows later changes and must not outlive that object.
    static const GameSettingsControls NoControls;
    return GameSettings ? GameSettings->ControlsSettings : NoControls;
}

UInputMappingContext* UProductionGameInstance::GetSpecialInputMappingPresets() const
{
    // IsNull tests for an unset path. A set one may have to be loaded during this call, which
    // blocks until it is done.
    return SpecialInputMappingPresets.IsNull() ? nullptr : SpecialInputMappingPresets.LoadSynchronous();
}

// Returns a copy of the first entry with this name, or a default KeySetting if there is none.
// Editing the copy does not change the settings; SetSavedKey does.
KeySetting UProductionGameInstance::FindSavedKey(FName Name) const
{
    if (GameSettings)
    {
        for (const KeySetting& Setting : GameSettings->ControlsSettings.InputKeyboardAndMouse)
        {
            if (Setting.Name == Name)
            {
                return Setting;
            }
        }
    }
    return KeySetting();
}

void UProductionGameInstance::SetSavedKey(FName Name, FName Key)
{
    if (!GameSettings)
    {
        return;
    }
    TArray<KeySetting>& Keys = GameSettings->ControlsSettings.InputKeyboardAndMouse;
    // The loop takes references so that the assignment reaches the stored entry. Replacing in
    // place matters because FindSavedKey stops at the first match and would not see a second entry
    // added behind it.
    for (KeySetting& Setting : Keys)
    {
        if (Setting.Name == Name)
        {
            Setting.Key = Key;
            return;
        }
    }
    Keys.Add(KeySetting{Name, Key});
}

void UProductionGameInstance::ApplyPostProcessSetting()
{
    UWorld* World = GetWorld();
    if (!GameSettings || !World)
    {
        return;
    }
    FStringOutputDevice Response;
    IConsoleManager& Console = IConsoleManager::Get();
    const ::PostProcessSetting& Setting = GameSettings->PostProcessSetting;
    // Switched off means an amount of 0.01 at quality 1, not zero. This path needs no user
    // settings, so it comes before they are fetched.
    if (!Setting.bEnableMotionBlur)
    {
        Console.ProcessUserConsoleInput(TEXT("r.MotionBlurQuality 1"), Response, World);
        Console.ProcessUserConsoleInput(TEXT("r.MotionBlur.Amount 0.01"), Response, World);
        return;
    }
    // Supplies the post-processing level that becomes the blur quality: level 3 gives 3, while
    // level 0 is raised to 1.
    const UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    if (!UserSettings)
    {
        return;
    }
    // Quality level 0 would switch motion blur off altogether.
    const int32 Quality = FMath::Max(UserSettings->GetPostProcessingQuality(), 1);
    // The player's scale times BlurScaleValue, held at 0.01 or more, which is the amount the off
    // branch uses. A product of 0.4 passes unchanged; a scale of 0 gives 0.01.
    const float Amount = FMath::Max(Setting.MotionBlurScale * BlurScaleValue, 0.01f);
    Console.ProcessUserConsoleInput(*FString::Printf(TEXT("r.MotionBlurQuality %d"), Quality), Response,
                                    World);
    Console.ProcessUserConsoleInput(*FString::Printf(TEXT("r.MotionBlur.Amount %f"), Amount), Response,
                                    World);
}

void UProductionGameInstance::ApplyAdditionalGraphicSettings()
{
    if (GameSettings)
    {
        GameSettings->ApplyAdditionalGraphicSettings();
    }
}

// Lays a controller preset over the player's key mappings and asks for a rebuild. True means that
// the preset held at least one valid pair of action and key, not that a key was stored.
bool UProductionGameInstance::SwitchJoyControllerInputActionPreset(int32 PresetIndex)
{
    const UConfigGame* Config = UConfigGame::Get();
    // The index is checked first, and || stops at the first failure, so a bad index is not used to
    // reach a preset. An empty preset is refused before any mapping changes.
    if (!Config || !Config->InputJoyControllerPresets.IsValidIndex(PresetIndex) ||
        Config->InputJoyControllerPresets[PresetIndex].InputActionData.IsEmpty())
    {
        return false;
    }
    ULocalPlayer* Player = GetFirstGamePlayer();
    // The static GetSubsystem accepts a null player and returns null, so a missing player leads to
    // the skips below.
    UEnhancedInputLocalPlayerSubsystem* Input =
        ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Player);
    UEnhancedInputUserSettings* KeySettings = Input ? Input->GetUserSettings() : nullptr;
    bool bMappedAny = false;
    for (const TPair<UInputAction*, FKey>& Entry :
         Config->InputJoyControllerPresets[PresetIndex].InputActionData)
    {
        if (!Entry.Key || !Entry.Value.IsValid())
        {
            continue;
        }
        bMappedAny = true;
        // The user settings find a mapping by its name, so an action without one cannot be
        // remapped. Such an entry still counts in bMappedAny, which is set before this test.
        if (!KeySettings || Entry.Key->GetMappingName().IsNone())
        {
            continue;
        }
        FMapPlayerKeyArgs Args;
        Args.MappingName = Entry.Key->GetMappingName();
        Args.NewKey = Entry.Value;
        // The preset goes into the second slot, so a key held in the first slot of the same
        // mapping stays bound.
        Args.Slot = EPlayerMappableKeySlot::Second;
        FGameplayTagContainer FailureReason;
        KeySettings->MapPlayerKey(Args, FailureReason);
    }
    if (Input)
    {
        FModifyContextOptions Options;
        // Keys held during the switch are ignored until released; otherwise a button still down
        // could fire its newly bound action at once.
        Options.bIgnoreAllPressedKeysUntilRelease = true;
        Input->RequestRebuildControlMappings(Options);
    }
    UUINavLocalPlayerSubsystem* Navigation = ULocalPlayer::GetSubsystem<UUINavLocalPlayerSubsystem>(Player);
    const UInputContextDataAsset* Contexts = Config->DefaultInputContextOptionData.InputContextDataAsset;
    if (Navigation && Contexts)
    {
        // Both contexts are handed over after the loop, since an earlier call would come before
        // the new keys were mapped.
        Navigation->SaveInputContextState(Contexts->GetKeyBoardMappingContext());
        Navigation->SaveInputContextState(Contexts->GetJoyControllerMappingContext());
    }
    return bMappedAny;
}
