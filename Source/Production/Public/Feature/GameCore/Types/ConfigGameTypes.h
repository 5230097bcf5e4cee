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
#include "UObject/WeakObjectPtr.h"

class UCurveFloat;
class UDataAsset;
class UInputAction;
class UInputContextDataAsset;

// An attack-token range for the character types the container names.
struct PRODUCTION_API FTokenRangeOverride
{
    DECLARE_STRUCT(FTokenRangeOverride)

    FGameplayTagContainer CharacterTypes;
    float TokenRange = 0.0f;
};

// How far from the player an attack-token holder may stand before it gives its token back.
struct PRODUCTION_API FTokenRangeSetting
{
    DECLARE_STRUCT(FTokenRangeSetting)

    float DefaultTokenRange = 500.0f;
    TArray<FTokenRangeOverride> TokenRangeOverrides;
    // Seconds a token stays held after its owner left the range.
    float TokenRangeReleaseDelay = 1.0f;

    // The range of the first override whose types are empty or all among CharacterTypes (exact
    // tags, no parents); DefaultTokenRange when none fits.
    float GetTokenRange(const FGameplayTagContainer& CharacterTypes) const;
};

// A ring radius for the character types the container names.
struct PRODUCTION_API FCrowdRingRadiusOverride
{
    DECLARE_STRUCT(FCrowdRingRadiusOverride)

    FGameplayTagContainer CharacterTypes;
    float RingRadius = 800.0f;
};

// How the crowd of enemies places itself in a ring around the player.
struct PRODUCTION_API FCrowdPositioningSetting
{
    DECLARE_STRUCT(FCrowdPositioningSetting)

    float DefaultRingRadius = 800.0f;
    TArray<FCrowdRingRadiusOverride> RingRadiusOverrides;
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

    // The radius of the first override whose types are empty or all among CharacterTypes (exact
    // tags, no parents); DefaultRingRadius when none fits. The token range follows the same rule.
    float GetRingRadius(const FGameplayTagContainer& CharacterTypes) const;
};

// Token cooldowns scaled by the player's health.
struct PRODUCTION_API FDynamicDifficultySetting
{
    DECLARE_STRUCT(FDynamicDifficultySetting)

    bool bEnabled = false;
    float MultiplierAtFullHealth = 0.5f;
    float MultiplierAtZeroHealth = 1.5f;
    TSoftObjectPtr<UCurveFloat> MultiplierByHealthCurve;
    float MinTokenCooldown = 0.25f;

    // 1 while off. Otherwise, with HealthFraction clamped to 0..1: the curve's value there, clamped
    // to 0..10, when the curve loads and has a key; else the line from MultiplierAtZeroHealth (at
    // 0) to MultiplierAtFullHealth (at 1). The curve is loaded on the first call only (a path that
    // does not load is logged once and the line is used from then on).
    float GetCooldownMultiplier(float HealthFraction) const;

private:
    mutable bool bCurveLoadTried = false;
    mutable TWeakObjectPtr<UCurveFloat> LoadedCurve;
};

// Sensitivity multipliers of the sensitivity levels of the options menu, level 1 first.
struct PRODUCTION_API CameraSensitivityConfig
{
    DECLARE_STRUCT(CameraSensitivityConfig)

    TArray<float> VerticalMultipliers = {0.1f, 0.3f, 0.5f, 0.7f, 1.0f, 1.3f, 1.6f, 2.0f, 2.5f, 3.0f};
    TArray<float> HorizontalMultipliers = {0.1f, 0.3f, 0.5f, 0.7f, 1.0f, 1.3f, 1.6f, 2.0f, 2.5f, 3.0f};

    // The multiplier of a level from 1; 1.0 for a level outside the array.
    float GetVerticalMultiplier(int32 Level) const { return MultiplierOf(VerticalMultipliers, Level); }
    float GetHorizontalMultiplier(int32 Level) const { return MultiplierOf(HorizontalMultipliers, Level); }

private:
    static float MultiplierOf(const TArray<float>& Multipliers, int32 Level)
    {
        return Level >= 1 && Level <= Multipliers.Num() ? Multipliers[Level - 1] : 1.0f;
    }
};

// An input context to switch to, with its priority.
struct PRODUCTION_API InputContextOptionData
{
    DECLARE_STRUCT(InputContextOptionData)

    UInputContextDataAsset* InputContextDataAsset = nullptr;
    int32 InputPriority = 0;
    FModifyContextOptions InputOptions;
};

// An input context recorded to be put back later: the context that was on top (held weakly, it
// may go), its priority and the options word it is added with (bit 0: held keys are ignored
// until released, bit 1: at once, bit 2: the user settings are told). An options word of 0 means
// nothing is recorded; a recorded option without a context stands for the default context.
struct PRODUCTION_API InputContextOption
{
    DECLARE_STRUCT(InputContextOption)

    static constexpr uint32 IgnorePressedKeysUntilRelease = 1u << 0;
    static constexpr uint32 ForceImmediately = 1u << 1;
    static constexpr uint32 NotifyUserSettings = 1u << 2;

    TWeakObjectPtr<UInputContextDataAsset> InputContext;
    int32 Priority = 0;
    uint32 Options = 0;

    bool IsRecorded() const { return Options != 0; }
    // The option as the player switches to it (a context that went reads as none).
    InputContextOptionData ToOptionData() const;
};

// One gamepad layout the player can choose: the key each action gets in the second key slot.
struct PRODUCTION_API InputJoyControllerPreset
{
    DECLARE_STRUCT(InputJoyControllerPreset)

    TMap<UInputAction*, FKey> InputActionData;
};
