// The upscaler switch's vocabulary: which upscaler, the mirrored quality modes of the two vendor
// plug-ins, and the mode records handed to ApplyDLSS / ApplyFSR.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class EUpscaler : uint8
{
    None = 0,
    DLSS = 1,
    FSR = 2,
};
DECLARE_ENUM(EUpscaler)

enum class UDLSSMode_Custom : uint8
{
    Off = 0,
    Auto = 1,
    DLAA = 2,
    UltraQuality = 3,
    Quality = 4,
    Balanced = 5,
    Performance = 6,
    UltraPerformance = 7,
};
DECLARE_ENUM(UDLSSMode_Custom)

enum class EFFXFSR3QualityMode_Custom : uint8
{
    NativeAA = 0,
    Quality = 1,
    Balanced = 2,
    Performance = 3,
    UltraPerformance = 4,
};
DECLARE_ENUM(EFFXFSR3QualityMode_Custom)

struct UPSCALERSWITCHER_API DLSSModeInformation
{
    DECLARE_STRUCT(DLSSModeInformation)

    UDLSSMode_Custom Quality = UDLSSMode_Custom::Off;
    float OptimalScreenPercentage = 100.0f;
    bool bFrameGenEnabled = false;
};

struct UPSCALERSWITCHER_API FSRModeInformation
{
    DECLARE_STRUCT(FSRModeInformation)

    EFFXFSR3QualityMode_Custom Quality = EFFXFSR3QualityMode_Custom::NativeAA;
    bool bFrameGenEnabled = false;
};
