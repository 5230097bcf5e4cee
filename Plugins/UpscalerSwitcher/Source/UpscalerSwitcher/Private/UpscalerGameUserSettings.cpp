/*
 * Keeps the player's upscaler choice next to the engine's own user settings and carries it between
 * the config file, memory and the console variables. SetToDefaults fills the fields from the
 * project defaults, and LoadSettings then replaces them with stored values that pass its checks.
 * Applying runs the base class steps first, hands the stored choice to UUpscalerSwitcherUtils and
 * ends with a save. An apply requested before the engine is initialised is held back until
 * OnPostEngineInit.
 */
#include "UpscalerGameUserSettings.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "UObject/Reflection.h"
#include "UpscalerSwitcherSettings.h"
#include "UpscalerSwitcherUtils.h"

IMPLEMENT_CLASS(UUpscalerGameUserSettings, "/Script/UpscalerSwitcher")
{
    // Unlike the project defaults, these properties carry no CPF_Config flag; SaveSettings and
    // LoadSettings handle them key by key, so a new field has to be added there and in
    // SetToDefaults too.
    REFLECT_PROPERTY(Class, CurrentUpscaler);
    REFLECT_PROPERTY(Class, DLSSQualityMode);
    REFLECT_PROPERTY(Class, DLSSOptimalScreenPercentage);
    REFLECT_PROPERTY(Class, bDLSSFrameGenEnabled);
    REFLECT_PROPERTY(Class, FSRQualityMode);
    REFLECT_PROPERTY(Class, bFSRFrameGenEnabled);
    REFLECT_STATIC_FUNCTION(Class, GetUpscalerGameUserSettings);
}

UUpscalerGameUserSettings* UUpscalerGameUserSettings::GetUpscalerGameUserSettings()
{
    // The cast gives null when the engine's settings object is of another class, which is why
    // callers test the result.
    return Cast<UUpscalerGameUserSettings>(UGameUserSettings::GetGameUserSettings());
}

void UUpscalerGameUserSettings::ApplyNow(bool bCheckForCommandLineOverrides)
{
    ApplyResolutionSettings(bCheckForCommandLineOverrides);
    ApplyNonResolutionSettings();
    // Runs after the base class steps so that the upscaler's screen percentage is the last one
    // written.
    UUpscalerSwitcherUtils::ApplySavedUpscaler();
    // Listeners run before the save, so changes they make to these settings are stored as well.
    OnSettingsUIUpdate.Broadcast();
    SaveSettings();
}

void UUpscalerGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
    if (FCoreDelegates::IsEngineInitialized())
    {
        ApplyNow(bCheckForCommandLineOverrides);
        return;
    }
    // One waiting apply is enough, because it reads the fields when it runs and so sees later
    // changes. The command-line flag used is that of the first call.
    if (PendingApply.IsValid())
    {
        return;
    }
    PendingApply = FCoreDelegates::OnPostEngineInit.AddWeakLambda(this,
                                                                  [this, bCheckForCommandLineOverrides]
                                                                  {
                                                                      FCoreDelegates::OnPostEngineInit.Remove(
                                                                          PendingApply);
                                                                      // The handle is cleared so that it no longer counts
                                                                      // as a waiting apply.
                                                                      PendingApply.Reset();
                                                                      ApplyNow(bCheckForCommandLineOverrides);
                                                                  });
}

void UUpscalerGameUserSettings::SetToDefaults()
{
    Super::SetToDefaults();
    if (const UUpscalerSwitcherSettings* Defaults = UUpscalerSwitcherSettings::Get())
    {
        CurrentUpscaler = Defaults->DefaultUpscaler;
        DLSSQualityMode = Defaults->DefaultDLSSMode;
        bDLSSFrameGenEnabled = Defaults->bDefaultDLSSFrameGen;
        FSRQualityMode = Defaults->DefaultFSRQualityMode;
        bFSRFrameGenEnabled = Defaults->bDefaultFSRFrameGen;
    }
    else
    {
        CurrentUpscaler = EUpscaler::None;
        DLSSQualityMode = UDLSSMode_Custom::Quality;
        bDLSSFrameGenEnabled = false;
        FSRQualityMode = EFFXFSR3QualityMode_Custom::Quality;
        bFSRFrameGenEnabled = false;
    }
    // The project defaults have no value for this field, so both branches share full resolution.
    DLSSOptimalScreenPercentage = 100.0f;
}

void UUpscalerGameUserSettings::ValidateSettings()
{
    Super::ValidateSettings();
    // Clamping alone does not reliably deal with NaN, hence the separate finite test: 150 becomes
    // 100, -5 becomes 0 and NaN becomes 100.
    DLSSOptimalScreenPercentage = FMath::IsFinite(DLSSOptimalScreenPercentage)
                                      ? FMath::Clamp(DLSSOptimalScreenPercentage, 0.0f, 100.0f)
                                      : 100.0f;
}

void UUpscalerGameUserSettings::SaveSettings()
{
    // The upscaler keys go into the config before the base class saves, so they are already in
    // place when it does.
    GConfig->SetInt(UpscalerSection, TEXT("CurrentUpscaler"), int32(CurrentUpscaler), GGameUserSettingsIni);
    GConfig->SetInt(UpscalerSection, TEXT("DLSSQualityMode"), int32(DLSSQualityMode), GGameUserSettingsIni);
    GConfig->SetFloat(UpscalerSection, TEXT("DLSSOptimalScreenPercentage"), DLSSOptimalScreenPercentage,
                      GGameUserSettingsIni);
    GConfig->SetBool(UpscalerSection, TEXT("bDLSSFrameGenEnabled"), bDLSSFrameGenEnabled,
                     GGameUserSettingsIni);
    GConfig->SetInt(UpscalerSection, TEXT("FSRQualityMode"), int32(FSRQualityMode), GGameUserSettingsIni);
    GConfig->SetBool(UpscalerSection, TEXT("bFSRFrameGenEnabled"), bFSRFrameGenEnabled, GGameUserSettingsIni);
    Super::SaveSettings();
}

void UUpscalerGameUserSettings::LoadSettings(bool bForceReload)
{
    Super::LoadSettings(bForceReload);
    // Stored numbers outside an enum's range keep the default.
    auto ReadEnum = [](const TCHAR* Key, int32 Max, auto& Field)
    {
        int32 Value = 0;
        if (GConfig->GetInt(UpscalerSection, Key, Value, GGameUserSettingsIni) && Value >= 0 && Value <= Max)
        {
            Field = static_cast<std::remove_reference_t<decltype(Field)>>(Value);
        }
    };
    // Each limit is one less than the number of names registered for the enum (3, 8 and 5). A
    // stored DLSSQualityMode of 7 is accepted and 8 is ignored; a new enumerator needs its limit
    // raised.
    ReadEnum(TEXT("CurrentUpscaler"), 2, CurrentUpscaler);
    ReadEnum(TEXT("DLSSQualityMode"), 7, DLSSQualityMode);
    ReadEnum(TEXT("FSRQualityMode"), 4, FSRQualityMode);
    GConfig->GetFloat(UpscalerSection, TEXT("DLSSOptimalScreenPercentage"), DLSSOptimalScreenPercentage,
                      GGameUserSettingsIni);
    GConfig->GetBool(UpscalerSection, TEXT("bDLSSFrameGenEnabled"), bDLSSFrameGenEnabled,
                     GGameUserSettingsIni);
    GConfig->GetBool(UpscalerSection, TEXT("bFSRFrameGenEnabled"), bFSRFrameGenEnabled, GGameUserSettingsIni);
    // The percentage is read without a range check, so it is brought into 0 to 100 here.
    ValidateSettings();
}
