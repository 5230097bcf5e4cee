// The nested setting records of the project configuration (UConfigGame): attack-token ranges, the
// crowd ring, dynamic difficulty, camera sensitivity steps and input-context options. Each record
// carries its defaults, so a configuration entry that names only some fields keeps the rest.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Input/ModifyContextOptions.h"
#include "InputCoreTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class UCurveFloat;
class UDataAsset;
class UInputAction;
class UInputContextDataAsset;

// An attack-token range for the character types the container names.
struct PRODUCTION_API TokenRangeOverride
{
    DECLARE_STRUCT(TokenRangeOverride)

    FGameplayTagContainer CharacterTypes;
    float TokenRange = 0.0f;
};

struct PRODUCTION_API TokenRangeSetting
{
    DECLARE_STRUCT(TokenRangeSetting)

    float DefaultTokenRange = 500.0f;
    TArray<TokenRangeOverride> TokenRangeOverrides;
    // Seconds a token stays held after its owner left the range.
    float TokenRangeReleaseDelay = 1.0f;
};

// A ring radius for the character types the container names.
struct PRODUCTION_API CrowdRingRadiusOverride
{
    DECLARE_STRUCT(CrowdRingRadiusOverride)

    FGameplayTagContainer CharacterTypes;
    float RingRadius = 800.0f;
};

// How the crowd of enemies places itself in a ring around the player.
struct PRODUCTION_API CrowdPositioningSetting
{
    DECLARE_STRUCT(CrowdPositioningSetting)

    float DefaultRingRadius = 800.0f;
    TArray<CrowdRingRadiusOverride> RingRadiusOverrides;
    float PersonalRadius = 120.0f;
    int32 MaxRingSlots = 10;
    int32 MaxHighRankRingSlots = 1;
    float SolveInterval = 0.3f;
    float MoveThreshold = 150.0f;
    float PlayerClearance = 200.0f;
    float CameraBias = 0.0f;
    float MaxCrowdRadius = 1200.0f;
    float SettleRadius = 175.0f;
    float UnsettleRadius = 280.0f;
    float RespotInterval = 5.0f;
    float RespotDistance = 175.0f;
    float SeatHandoverPatience = 1.0f;
    float SeatHandoverProgress = 40.0f;
    bool bDrawDebug = true;
};

// Token cooldowns scaled by the player's health.
struct PRODUCTION_API DynamicDifficultySetting
{
    DECLARE_STRUCT(DynamicDifficultySetting)

    bool bEnabled = false;
    float MultiplierAtFullHealth = 0.5f;
    float MultiplierAtZeroHealth = 1.5f;
    TSoftObjectPtr<UCurveFloat> MultiplierByHealthCurve;
    float MinTokenCooldown = 0.25f;
};

// Sensitivity multipliers of the ten sensitivity steps (0 to 9) of the options menu.
struct PRODUCTION_API CameraSensitivityConfig
{
    DECLARE_STRUCT(CameraSensitivityConfig)

    TArray<float> VerticalMultipliers = {0.1f, 0.3f, 0.5f, 0.7f, 1.0f, 1.3f, 1.6f, 2.0f, 2.5f, 3.0f};
    TArray<float> HorizontalMultipliers = {0.1f, 0.3f, 0.5f, 0.7f, 1.0f, 1.3f, 1.6f, 2.0f, 2.5f, 3.0f};
};

// An input context to switch to, with its priority.
struct PRODUCTION_API InputContextOptionData
{
    DECLARE_STRUCT(InputContextOptionData)

    UInputContextDataAsset* InputContextDataAsset = nullptr;
    int32 InputPriority = 0;
    FModifyContextOptions InputOptions;
};

// One gamepad layout the player can choose: the key each action gets in the second key slot.
struct PRODUCTION_API InputJoyControllerPreset
{
    DECLARE_STRUCT(InputJoyControllerPreset)

    TMap<UInputAction*, FKey> InputActionData;
};
