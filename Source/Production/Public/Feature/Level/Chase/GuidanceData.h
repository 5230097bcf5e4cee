// GuidanceData: one leg of a chase as its level script lists it: the spline the runner follows,
// how fast (from the player's distance, or from a speed curve over the leg), the montage it plays
// and how it leans. Each group of values overrides the script's defaults only with its flag.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AChasingGuidanceSpline;
class UAnimMontage;
class UCurveFloat;

struct PRODUCTION_API GuidanceData
{
    DECLARE_STRUCT(GuidanceData)
    TWeakObjectPtr<AChasingGuidanceSpline> GuidanceSpline;
    bool bIsOverrideMovementMode = false;
    EMovementMode MovementMode = MOVE_Walking;
    bool bIsSpeedCurve = false;
    bool bIsOverrideSpeedCurveProperties = false;
    TSoftObjectPtr<UCurveFloat> SpeedCurve;
    float RawSpeed = 1500.0f;
    bool bPlayAnimMontage = true;
    TSoftObjectPtr<UAnimMontage> AnimMontage;
    FName EndSection;
    bool bIsLean = true;
    bool bIsOverrideSpeedProperties = false;
    float MaxSpeed = 1500.0f;
    float MinSpeed = 100.0f;
    float MaxSpeedTargetDistance = 500.0f;
    float MinSpeedTargetDistance = 100.0f;
    bool bIsOverrideLoseSightProperties = false;
    float LoseSightSpeedTargetDistance = 2000.0f;
    float LoseSightSpeed = 0.0f;
    // Set when this queued leg was started.
    bool bStarted = false;
};
