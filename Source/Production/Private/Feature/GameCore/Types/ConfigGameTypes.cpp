#include "Feature/GameCore/Types/ConfigGameTypes.h"

#include "Data/CurveFloat.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "InputAction.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags SettingFlags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(TokenRangeOverride, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterTypes, SettingFlags);
    REFLECT_PROPERTY(Struct, TokenRange, SettingFlags);
}

IMPLEMENT_STRUCT(TokenRangeSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DefaultTokenRange, SettingFlags);
    REFLECT_PROPERTY(Struct, TokenRangeOverrides, SettingFlags);
    REFLECT_PROPERTY(Struct, TokenRangeReleaseDelay, SettingFlags);
}

IMPLEMENT_STRUCT(CrowdRingRadiusOverride, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterTypes, SettingFlags);
    REFLECT_PROPERTY(Struct, RingRadius, SettingFlags);
}

IMPLEMENT_STRUCT(CrowdPositioningSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DefaultRingRadius, SettingFlags);
    REFLECT_PROPERTY(Struct, RingRadiusOverrides, SettingFlags);
    REFLECT_PROPERTY(Struct, PersonalRadius, SettingFlags);
    REFLECT_PROPERTY(Struct, MaxRingSlots, SettingFlags);
    REFLECT_PROPERTY(Struct, MaxHighRankRingSlots, SettingFlags);
    REFLECT_PROPERTY(Struct, SolveInterval, SettingFlags);
    REFLECT_PROPERTY(Struct, MoveThreshold, SettingFlags);
    REFLECT_PROPERTY(Struct, PlayerClearance, SettingFlags);
    REFLECT_PROPERTY(Struct, CameraBias, SettingFlags);
    REFLECT_PROPERTY(Struct, MaxCrowdRadius, SettingFlags);
    REFLECT_PROPERTY(Struct, SettleRadius, SettingFlags);
    REFLECT_PROPERTY(Struct, UnsettleRadius, SettingFlags);
    REFLECT_PROPERTY(Struct, RespotInterval, SettingFlags);
    REFLECT_PROPERTY(Struct, RespotDistance, SettingFlags);
    REFLECT_PROPERTY(Struct, SeatHandoverPatience, SettingFlags);
    REFLECT_PROPERTY(Struct, SeatHandoverProgress, SettingFlags);
    REFLECT_PROPERTY(Struct, bDrawDebug, SettingFlags);
}

IMPLEMENT_STRUCT(DynamicDifficultySetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bEnabled, SettingFlags);
    REFLECT_PROPERTY(Struct, MultiplierAtFullHealth, SettingFlags);
    REFLECT_PROPERTY(Struct, MultiplierAtZeroHealth, SettingFlags);
    REFLECT_PROPERTY(Struct, MultiplierByHealthCurve, SettingFlags);
    REFLECT_PROPERTY(Struct, MinTokenCooldown, SettingFlags);
}

IMPLEMENT_STRUCT(CameraSensitivityConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, VerticalMultipliers, SettingFlags);
    REFLECT_PROPERTY(Struct, HorizontalMultipliers, SettingFlags);
}

IMPLEMENT_STRUCT(InputContextOptionData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InputContextDataAsset, SettingFlags);
    REFLECT_PROPERTY(Struct, InputPriority, SettingFlags);
    REFLECT_PROPERTY(Struct, InputOptions, SettingFlags);
}

IMPLEMENT_STRUCT(InputJoyControllerPreset, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InputActionData, SettingFlags);
}
