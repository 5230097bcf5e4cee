// UUpscalerSwitcherUtils: switches between no upscaling, DLSS and FSR through the vendor
// plug-ins' console variables and the DLSS script library (found by name, so nothing breaks when
// a plug-in is absent), and records the choice in UUpscalerGameUserSettings.
//
// Rules a caller must know:
// - Operations that record need the engine's game user settings to be UUpscalerGameUserSettings;
//   with settings of another class they apply nothing that depends on them.
// - Console variables that are not registered are skipped.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"
#include "UpscalerSwitcherTypes.h"

class UPSCALERSWITCHER_API UUpscalerSwitcherUtils : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UUpscalerSwitcherUtils, UBlueprintFunctionLibrary)
public:
    static void ApplyDLSS(DLSSModeInformation DLSSMode, bool bSaveConfig);
    static void ApplyFSR(FSRModeInformation FSRMode, bool bSaveConfig);
    static void DisableUpscaling(bool bSaveConfig);
    static void ApplySavedUpscaler();
    static EUpscaler GetSavedUpscaler();
    static bool GetDLSSEnabled();
    static bool GetFSREnabled();
    static void SetDLSSQuality(UDLSSMode_Custom Quality, float OptimalScreenPercentage, bool bSaveConfig,
                               bool bApplyUpscaling);
    static void SetFSRQuality(EFFXFSR3QualityMode_Custom Quality, bool bSaveConfig, bool bApplyUpscaling);
    static void SetFSRFramegen(bool bFrameGenEnabled, bool bSaveConfig, bool bApplyUpscaling);
};
