// FRichCurve: a float curve of keys (time, value, arrive and leave tangents, interpolation mode),
// the data behind float curve assets (UCurveFloat) and curves edited inline (FRuntimeFloatCurve).
//
// Evaluation:
// - Between two keys the first key's mode decides: RCIM_Constant holds its value, RCIM_Linear
//   interpolates, RCIM_Cubic follows the Hermite spline of the first key's leave tangent and the
//   second key's arrive tangent (tangents are value per second).
// - Before the first key and after the last the curve extrapolates by PreInfinityExtrap and
//   PostInfinityExtrap: RCCE_Constant (the default) clamps to the end key's value, RCCE_Linear
//   continues with the slope at that end.
// - A curve without keys answers DefaultValue when one is set, else the caller's default.
//
// Rules a caller must know:
// - Keys are kept in time order by AddKey/UpdateOrAddKey; code or content that fills Keys
//   directly must keep them sorted (UCurveFloat sorts them after loading).
// - Keys with RCTM_Auto tangents get Catmull-Rom tangents (flat at the ends) whenever AddKey,
//   UpdateOrAddKey, SetKeys, DeleteKey or AutoSetTangents runs; RCTM_User and RCTM_Break keep the
//   tangents they were given, and loaded keys keep the tangents of their data.
// - Eval does not allocate.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum ERichCurveInterpMode : uint8
{
    RCIM_Linear,
    RCIM_Constant,
    RCIM_Cubic,
    RCIM_None,
};
DECLARE_ENUM(ERichCurveInterpMode)

enum ERichCurveTangentMode : uint8
{
    RCTM_Auto,
    RCTM_User,
    RCTM_Break,
    RCTM_None,
};
DECLARE_ENUM(ERichCurveTangentMode)

// The engine's numbering: cycling modes are not supported here.
enum ERichCurveExtrapolation : uint8
{
    RCCE_Linear = 3,
    RCCE_Constant = 4,
    RCCE_None = 5,
};
DECLARE_ENUM(ERichCurveExtrapolation)

struct ENGINE_API FRichCurveKey
{
    DECLARE_STRUCT(FRichCurveKey)

    FRichCurveKey() = default;
    FRichCurveKey(float InTime, float InValue) : Time(InTime), Value(InValue) {}
    FRichCurveKey(float InTime, float InValue, float InArriveTangent, float InLeaveTangent,
                  ERichCurveInterpMode InInterpMode)
        : InterpMode(InInterpMode), TangentMode(RCTM_User), Time(InTime), Value(InValue),
          ArriveTangent(InArriveTangent), LeaveTangent(InLeaveTangent)
    {
    }

    bool operator==(const FRichCurveKey& Other) const
    {
        return Time == Other.Time && Value == Other.Value && InterpMode == Other.InterpMode &&
               TangentMode == Other.TangentMode && ArriveTangent == Other.ArriveTangent &&
               LeaveTangent == Other.LeaveTangent;
    }
    bool operator!=(const FRichCurveKey& Other) const { return !(*this == Other); }

    ERichCurveInterpMode InterpMode = RCIM_Linear;
    ERichCurveTangentMode TangentMode = RCTM_Auto;
    float Time = 0.0f;
    float Value = 0.0f;
    float ArriveTangent = 0.0f;
    float LeaveTangent = 0.0f;
};

struct ENGINE_API FRichCurve
{
    DECLARE_STRUCT(FRichCurve)

    // DefaultValue while no default is set.
    static constexpr float NoDefaultValue = 3.402823466e+38f;

    float Eval(float InTime, float InDefaultValue = 0.0f) const;

    // Adds a key in time order and returns its index; a key at the same time is added after it.
    int32 AddKey(float InTime, float InValue, ERichCurveInterpMode InInterpMode = RCIM_Linear);
    // Changes the value of the key at InTime (within KeyTimeTolerance) or adds one.
    int32 UpdateOrAddKey(float InTime, float InValue, float KeyTimeTolerance = 1.e-4f);
    void SetKeys(const TArray<FRichCurveKey>& InKeys);
    void SetKeyInterpMode(int32 KeyIndex, ERichCurveInterpMode NewInterpMode);
    void SetKeyTangents(int32 KeyIndex, float InArriveTangent, float InLeaveTangent);
    void DeleteKey(int32 KeyIndex);
    void Reset();
    // Sorts the keys by time (stable); tangents are left as they are.
    void SortKeys();
    void AutoSetTangents();

    const TArray<FRichCurveKey>& GetConstRefOfKeys() const { return Keys; }
    TArray<FRichCurveKey> GetCopyOfKeys() const { return Keys; }
    int32 GetNumKeys() const { return Keys.Num(); }
    bool IsEmpty() const { return Keys.IsEmpty(); }
    bool HasAnyData() const { return !Keys.IsEmpty() || DefaultValue != NoDefaultValue; }

    // First and last key time; 0, 0 without keys.
    void GetTimeRange(float& MinTime, float& MaxTime) const;
    // Smallest and largest key value (not the spline between keys); 0, 0 without keys.
    void GetValueRange(float& MinValue, float& MaxValue) const;

    bool operator==(const FRichCurve& Other) const
    {
        return Keys == Other.Keys && DefaultValue == Other.DefaultValue &&
               PreInfinityExtrap == Other.PreInfinityExtrap && PostInfinityExtrap == Other.PostInfinityExtrap;
    }
    bool operator!=(const FRichCurve& Other) const { return !(*this == Other); }

    TArray<FRichCurveKey> Keys;
    float DefaultValue = NoDefaultValue;
    ERichCurveExtrapolation PreInfinityExtrap = RCCE_Constant;
    ERichCurveExtrapolation PostInfinityExtrap = RCCE_Constant;

private:
    float EvalSegment(const FRichCurveKey& Key1, const FRichCurveKey& Key2, float InTime) const;
    float Extrapolate(float InTime, bool bBefore) const;
};
