/*
 * Supplies combat and input settings: token range, crowd ring radius, a cooldown multiplier driven
 * by health, camera sensitivity and input contexts. The two range lookups share one helper that
 * picks the first matching override and otherwise use a default. The cooldown multiplier comes
 * from an optional curve that is loaded once, with a straight line between two values as fallback.
 * Input options are kept as bit flags and unpacked into separate booleans on request.
 */
#include "Feature/GameCore/Types/ConfigGameTypes.h"

#include "Data/CurveFloat.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "InputAction.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogConfigGameTypes, Log, All);

namespace
{
constexpr EPropertyFlags SettingFlags = CPF_Edit | CPF_BlueprintVisible;
// Highest value a health curve may give a cooldown multiplier.
constexpr float MaxCurveMultiplier = 10.0f;

// The first override whose types are empty or all present, exactly, among CharacterTypes.
template <class TOverride>
const TOverride* FirstFittingOverride(const TArray<TOverride>& Overrides,
                                      const FGameplayTagContainer& CharacterTypes)
{
    // Array order is the priority. An override with empty types fits every character, so entries
    // placed after it are never reached; put specific overrides first and a general one last. The
    // result points into the array and is valid only while the array is unchanged.
    for (const TOverride& Override : Overrides)
    {
        if (Override.CharacterTypes.IsEmpty() || CharacterTypes.HasAllExact(Override.CharacterTypes))
        {
            return &Override;
        }
    }
    return nullptr;
}
} // namespace

// With a default of 500 and one override of 800 for a single tag, a character with that tag gets
// 800 and any other gets 500. A parent or child of the tag does not count.
float FTokenRangeSetting::GetTokenRange(const FGameplayTagContainer& CharacterTypes) const
{
    const FTokenRangeOverride* Override = FirstFittingOverride(TokenRangeOverrides, CharacterTypes);
    return Override ? Override->TokenRange : DefaultTokenRange;
}

float FCrowdPositioningSetting::GetRingRadius(const FGameplayTagContainer& CharacterTypes) const
{
    const FCrowdRingRadiusOverride* Override = FirstFittingOverride(RingRadiusOverrides, CharacterTypes);
    return Override ? Override->RingRadius : DefaultRingRadius;
}

// Turns a health fraction into a cooldown factor, where 1 leaves the cooldown as it is. The method
// is const but caches the curve and the load attempt in the object, so the first enabled call may
// block on loading.
float FDynamicDifficultySetting::GetCooldownMultiplier(float HealthFraction) const
{
    if (!bEnabled)
    {
        return 1.0f;
    }
    // Fractions outside 0..1, such as 1.2 from health above its maximum, are read as the nearest
    // end.
    const float H = FMath::Clamp(HealthFraction, 0.0f, 1.0f);
    if (!bCurveLoadTried)
    {
        // Set before the load, so a curve that fails is neither loaded nor logged again on every
        // call. It also means that a curve reference changed after the first enabled call is not
        // picked up by this object.
        bCurveLoadTried = true;
        if (!MultiplierByHealthCurve.IsNull())
        {
            LoadedCurve = MultiplierByHealthCurve.LoadSynchronous();
            if (!LoadedCurve.IsValid())
            {
                UE_LOG(LogConfigGameTypes, Warning,
                       TEXT("DynamicDifficultySetting: the health curve %s does not load; the multipliers at "
                            "full and zero health are used"),
                       *MultiplierByHealthCurve.ToString());
            }
        }
    }
    const UCurveFloat* Curve = LoadedCurve.Get();
    // A curve without keys has no designed values and would only evaluate to its default, so it is
    // treated like a missing curve.
    if (Curve && Curve->FloatCurve.GetNumKeys() > 0)
    {
        return FMath::Clamp(Curve->GetFloatValue(H), 0.0f, MaxCurveMultiplier);
    }
    // Linear between the two ends: with 1.5 at zero health, 1.0 at full health and a fraction of
    // 0.4, the result is 1.5 + (1.0 - 1.5) * 0.4 = 1.3. MaxCurveMultiplier limits curve values
    // only, not this line.
    return MultiplierAtZeroHealth + (MultiplierAtFullHealth - MultiplierAtZeroHealth) * H;
}

IMPLEMENT_STRUCT(FTokenRangeOverride, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterTypes, SettingFlags);
    REFLECT_PROPERTY(Struct, TokenRange, SettingFlags);
}

IMPLEMENT_STRUCT(FTokenRangeSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DefaultTokenRange, SettingFlags);
    REFLECT_PROPERTY(Struct, TokenRangeOverrides, SettingFlags);
    REFLECT_PROPERTY(Struct, TokenRangeReleaseDelay, SettingFlags);
}

IMPLEMENT_STRUCT(FCrowdRingRadiusOverride, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterTypes, SettingFlags);
    REFLECT_PROPERTY(Struct, RingRadius, SettingFlags);
}

IMPLEMENT_STRUCT(FCrowdPositioningSetting, "/Script/Production")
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

IMPLEMENT_STRUCT(FDynamicDifficultySetting, "/Script/Production")
{
    // The loaded curve and its load flag are not registered here, as they are a runtime cache and
    // not settings.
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

// Lacks the edit flag that InputContextOptionData has, so it is open to Blueprint but not to the
// details panel.
IMPLEMENT_STRUCT(InputContextOption, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InputContext, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Priority, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Options, CPF_BlueprintVisible);
}

// Each option is one bit in Options, and several can be set together. For example,
// IgnorePressedKeysUntilRelease | NotifyUserSettings gives true, false, true for the three
// booleans below. Bits other than these three are ignored.
InputContextOptionData InputContextOption::ToOptionData() const
{
    InputContextOptionData Data;
    Data.InputContextDataAsset = InputContext.Get();
    Data.InputPriority = Priority;
    Data.InputOptions.bIgnoreAllPressedKeysUntilRelease = (Options & IgnorePressedKeysUntilRelease) != 0;
    Data.InputOptions.bForceImmediately = (Options & ForceImmediately) != 0;
    Data.InputOptions.bNotifyUserSettings = (Options & NotifyUserSettings) != 0;
    return Data;
}

IMPLEMENT_STRUCT(InputJoyControllerPreset, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, InputActionData, SettingFlags);
}
