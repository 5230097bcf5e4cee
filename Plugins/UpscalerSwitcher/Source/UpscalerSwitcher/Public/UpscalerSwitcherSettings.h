// UUpscalerSwitcherSettings: the project's upscaler defaults (engine configuration), which the
// user settings take when they are reset to defaults.
#pragma once

#include "UObject/Object.h"
#include "UpscalerSwitcherTypes.h"

class UPSCALERSWITCHER_API UUpscalerSwitcherSettings : public UObject
{
    DECLARE_CLASS(UUpscalerSwitcherSettings, UObject)
public:
    EUpscaler DefaultUpscaler = EUpscaler::None;
    UDLSSMode_Custom DefaultDLSSMode = UDLSSMode_Custom::Off;
    bool bDefaultDLSSFrameGen = false;
    EFFXFSR3QualityMode_Custom DefaultFSRQualityMode = EFFXFSR3QualityMode_Custom::Quality;
    bool bDefaultFSRFrameGen = false;

    static const UUpscalerSwitcherSettings* Get();
};
