/*
 * Describes the setting structs to the reflection system, so that their fields can be edited, used
 * from Blueprint and stored by name. Each field is listed as a text name next to its member
 * pointer. The token range and crowd settings share one shape: a default value plus overrides that
 * pair CharacterTypes with another value. No values are set here, and no relation between fields
 * is enforced.
 */
#include "Feature/GameCore/ConfigGameTypes.h"

#include "Data/CurveFloat.h"
#include "Data/DataAsset.h"
#include "UObject/Reflection.h"

namespace
{
// CPF_BlueprintReadOnly is absent, so graphs may also write these fields on a struct value they
// hold, unlike the properties of UConfigGame.
constexpr EPropertyFlags SettingFlags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(TokenRangeOverride, "/Script/Production")
{
    // The string is the name that saved assets and config text refer to, so changing it cuts off
    // stored values even when the C++ member stays the same.
    Struct.Property("CharacterTypes", &TokenRangeOverride::CharacterTypes, SettingFlags);
    Struct.Property("TokenRange", &TokenRangeOverride::TokenRange, SettingFlags);
}

IMPLEMENT_STRUCT(TokenRangeSetting, "/Script/Production")
{
    Struct.Property("DefaultTokenRange", &TokenRangeSetting::DefaultTokenRange, SettingFlags);
    Struct.Property("TokenRangeOverrides", &TokenRangeSetting::TokenRangeOverrides, SettingFlags);
    Struct.Property("TokenRangeReleaseDelay", &TokenRangeSetting::TokenRangeReleaseDelay, SettingFlags);
}

IMPLEMENT_STRUCT(CrowdRingRadiusOverride, "/Script/Production")
{
    Struct.Property("CharacterTypes", &CrowdRingRadiusOverride::CharacterTypes, SettingFlags);
    Struct.Property("RingRadius", &CrowdRingRadiusOverride::RingRadius, SettingFlags);
}

// DefaultRingRadius and RingRadiusOverrides follow the same pattern as the two range fields of
// TokenRangeSetting; the remaining fields have no override by character type.
IMPLEMENT_STRUCT(CrowdPositioningSetting, "/Script/Production")
{
    Struct.Property("DefaultRingRadius", &CrowdPositioningSetting::DefaultRingRadius, SettingFlags);
    Struct.Property("RingRadiusOverrides", &CrowdPositioningSetting::RingRadiusOverrides, SettingFlags);
    Struct.Property("PersonalRadius", &CrowdPositioningSetting::PersonalRadius, SettingFlags);
    Struct.Property("MaxRingSlots", &CrowdPositioningSetting::MaxRingSlots, SettingFlags);
    Struct.Property("MaxHighRankRingSlots", &CrowdPositioningSetting::MaxHighRankRingSlots, SettingFlags);
    Struct.Property("SolveInterval", &CrowdPositioningSetting::SolveInterval, SettingFlags);
    Struct.Property("MoveThreshold", &CrowdPositioningSetting::MoveThreshold, SettingFlags);
    Struct.Property("PlayerClearance", &CrowdPositioningSetting::PlayerClearance, SettingFlags);
    Struct.Property("CameraBias", &CrowdPositioningSetting::CameraBias, SettingFlags);
    Struct.Property("MaxCrowdRadius", &CrowdPositioningSetting::MaxCrowdRadius, SettingFlags);
    Struct.Property("SettleRadius", &CrowdPositioningSetting::SettleRadius, SettingFlags);
    Struct.Property("UnsettleRadius", &CrowdPositioningSetting::UnsettleRadius, SettingFlags);
    Struct.Property("RespotInterval", &CrowdPositioningSetting::RespotInterval, SettingFlags);
    Struct.Property("RespotDistance", &CrowdPositioningSetting::RespotDistance, SettingFlags);
    Struct.Property("SeatHandoverPatience", &CrowdPositioningSetting::SeatHandoverPatience, SettingFlags);
    Struct.Property("SeatHandoverProgress", &CrowdPositioningSetting::SeatHandoverProgress, SettingFlags);
    Struct.Property("bDrawDebug", &CrowdPositioningSetting::bDrawDebug, SettingFlags);
}

// UConfigGame registers a property of this name but no getter function for it, so Blueprint reads
// the property itself.
IMPLEMENT_STRUCT(DynamicDifficultySetting, "/Script/Production")
{
    Struct.Property("bEnabled", &DynamicDifficultySetting::bEnabled, SettingFlags);
    Struct.Property("MultiplierAtFullHealth", &DynamicDifficultySetting::MultiplierAtFullHealth,
                    SettingFlags);
    Struct.Property("MultiplierAtZeroHealth", &DynamicDifficultySetting::MultiplierAtZeroHealth,
                    SettingFlags);
    Struct.Property("MultiplierByHealthCurve", &DynamicDifficultySetting::MultiplierByHealthCurve,
                    SettingFlags);
    Struct.Property("MinTokenCooldown", &DynamicDifficultySetting::MinTokenCooldown, SettingFlags);
}

// UConfigGame keeps separate sensitivity settings for controller and mouse, each in a normal and
// an aim variant, which makes four in all.
IMPLEMENT_STRUCT(CameraSensitivityConfig, "/Script/Production")
{
    Struct.Property("VerticalMultipliers", &CameraSensitivityConfig::VerticalMultipliers, SettingFlags);
    Struct.Property("HorizontalMultipliers", &CameraSensitivityConfig::HorizontalMultipliers, SettingFlags);
}

IMPLEMENT_STRUCT(InputContextOptionData, "/Script/Production")
{
    Struct.Property("InputContextDataAsset", &InputContextOptionData::InputContextDataAsset, SettingFlags);
    Struct.Property("InputPriority", &InputContextOptionData::InputPriority, SettingFlags);
}
