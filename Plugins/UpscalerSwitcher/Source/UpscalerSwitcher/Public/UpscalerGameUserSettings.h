// UUpscalerGameUserSettings: the engine's game user settings with the player's upscaler choice
// (saved with them in "GameUserSettings"). Configure it as the engine's game-user-settings class;
// code that needs it checks the class and does nothing for settings of another class.
//
// Rules a caller must know:
// - The setters only change the object (no save, no apply).
// - ApplySettings applies resolution and other settings, then the saved upscaler, then saves; when
//   the engine has not finished starting, the same steps run once it has.
// - SetToDefaults takes the project defaults (UUpscalerSwitcherSettings); the screen percentage
//   becomes 100. ValidateSettings keeps the screen percentage within [0, 100].
#pragma once

#include "GameUserSettings/GameUserSettings.h"
#include "UpscalerSwitcherTypes.h"

class UPSCALERSWITCHER_API UUpscalerGameUserSettings : public UGameUserSettings
{
    DECLARE_CLASS(UUpscalerGameUserSettings, UGameUserSettings)
public:
    static constexpr const TCHAR* UpscalerSection = TEXT("/Script/UpscalerSwitcher.UpscalerGameUserSettings");

    static UUpscalerGameUserSettings* GetUpscalerGameUserSettings();

    EUpscaler GetCurrentUpscaler() const { return CurrentUpscaler; }
    void SetCurrentUpscaler(EUpscaler Value) { CurrentUpscaler = Value; }
    UDLSSMode_Custom GetDLSSQualityMode() const { return DLSSQualityMode; }
    void SetDLSSQualityMode(UDLSSMode_Custom Value) { DLSSQualityMode = Value; }
    float GetDLSSOptimalScreenPercentage() const { return DLSSOptimalScreenPercentage; }
    void SetDLSSOptimalScreenPercentage(float Value) { DLSSOptimalScreenPercentage = Value; }
    bool GetDLSSFrameGenEnabled() const { return bDLSSFrameGenEnabled; }
    void SetDLSSFrameGenEnabled(bool Value) { bDLSSFrameGenEnabled = Value; }
    EFFXFSR3QualityMode_Custom GetFSRQualityMode() const { return FSRQualityMode; }
    void SetFSRQualityMode(EFFXFSR3QualityMode_Custom Value) { FSRQualityMode = Value; }
    bool GetFSRFrameGenEnabled() const { return bFSRFrameGenEnabled; }
    void SetFSRFrameGenEnabled(bool Value) { bFSRFrameGenEnabled = Value; }

    void ApplySettings(bool bCheckForCommandLineOverrides) override;
    void SetToDefaults() override;
    void ValidateSettings() override;
    void SaveSettings() override;
    void LoadSettings(bool bForceReload = false) override;

    // Broadcast after an apply, for settings menus to refresh.
    TMulticastDelegate<void()> OnSettingsUIUpdate;

    EUpscaler CurrentUpscaler = EUpscaler::None;
    UDLSSMode_Custom DLSSQualityMode = UDLSSMode_Custom::Auto;
    float DLSSOptimalScreenPercentage = 0.0f;
    bool bDLSSFrameGenEnabled = false;
    EFFXFSR3QualityMode_Custom FSRQualityMode = EFFXFSR3QualityMode_Custom::Quality;
    bool bFSRFrameGenEnabled = false;

private:
    void ApplyNow(bool bCheckForCommandLineOverrides);
    FDelegateHandle PendingApply;
};
