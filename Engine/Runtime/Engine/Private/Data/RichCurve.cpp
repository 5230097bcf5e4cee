/*
 * Evaluates and edits a curve of keys ordered by time. Eval sends times inside the key range to
 * EvalSegment and the rest to Extrapolate, and both take the shape of a segment from the key that
 * starts it. Lookup and tangents depend on Keys being sorted: AddKey inserts in place and SetKeys
 * sorts. Edits that change key times, values or neighbours end in AutoSetTangents, which
 * recomputes the keys still in automatic mode.
 */
#include "Data/RichCurve.h"

#include "UObject/Reflection.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_ENUM(ERichCurveInterpMode, "/Script/Engine")
{
    Enum.Value(RCIM_Linear, TEXT("RCIM_Linear"), TEXT("Linear"));
    Enum.Value(RCIM_Constant, TEXT("RCIM_Constant"), TEXT("Constant"));
    Enum.Value(RCIM_Cubic, TEXT("RCIM_Cubic"), TEXT("Cubic"));
    Enum.Value(RCIM_None, TEXT("RCIM_None"), TEXT("None"));
}

IMPLEMENT_ENUM(ERichCurveTangentMode, "/Script/Engine")
{
    Enum.Value(RCTM_Auto, TEXT("RCTM_Auto"), TEXT("Auto"));
    Enum.Value(RCTM_User, TEXT("RCTM_User"), TEXT("User"));
    Enum.Value(RCTM_Break, TEXT("RCTM_Break"), TEXT("Break"));
    Enum.Value(RCTM_None, TEXT("RCTM_None"), TEXT("None"));
}

IMPLEMENT_ENUM(ERichCurveExtrapolation, "/Script/Engine")
{
    Enum.Value(RCCE_Linear, TEXT("RCCE_Linear"), TEXT("Linear"));
    Enum.Value(RCCE_Constant, TEXT("RCCE_Constant"), TEXT("Constant"));
    Enum.Value(RCCE_None, TEXT("RCCE_None"), TEXT("None"));
}

IMPLEMENT_STRUCT(FRichCurveKey, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, InterpMode);
    REFLECT_PROPERTY(Struct, TangentMode);
    REFLECT_PROPERTY(Struct, Time);
    REFLECT_PROPERTY(Struct, Value);
    REFLECT_PROPERTY(Struct, ArriveTangent);
    REFLECT_PROPERTY(Struct, LeaveTangent);
}

IMPLEMENT_STRUCT(FRichCurve, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Keys);
    REFLECT_PROPERTY(Struct, DefaultValue);
    REFLECT_PROPERTY(Struct, PreInfinityExtrap);
    REFLECT_PROPERTY(Struct, PostInfinityExtrap);
}

namespace
{
float SegmentSlope(const FRichCurveKey& Key1, const FRichCurveKey& Key2)
{
    const float Diff = Key2.Time - Key1.Time;
    // Keys that share a time give a flat slope instead of a division by zero.
    return Diff > 0.0f ? (Key2.Value - Key1.Value) / Diff : 0.0f;
}
} // namespace

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
    if (Keys.IsEmpty())
    {
        // The curve's own default wins over the caller's unless it still holds the NoDefaultValue
        // marker.
        return DefaultValue != NoDefaultValue ? DefaultValue : InDefaultValue;
    }
    // A time exactly on an end key also goes this way; the offset from the key is then zero, so
    // the key's value comes back.
    if (InTime <= Keys[0].Time)
    {
        return Extrapolate(InTime, /*bBefore=*/true);
    }
    if (InTime >= Keys.Last().Time)
    {
        return Extrapolate(InTime, /*bBefore=*/false);
    }
    // The last key at or before InTime; the one after it exists since InTime is inside the range.
    const FRichCurveKey* First = Keys.GetData();
    // Finds the first key later than InTime. With inner keys at 1 (value 5) and 1 (value 9), time
    // 1 starts from the second and gives 9, while times just before it approach 5, so a pair of
    // equal times makes a step.
    const FRichCurveKey* Next =
        std::upper_bound(First, First + Keys.Num(), InTime,
                         [](float Time, const FRichCurveKey& Key) { return Time < Key.Time; });
    // Only unsorted keys or NaN times reach the ends here; answer an end value rather than read
    // outside the keys.
    if (Next == First || Next == First + Keys.Num())
    {
        return Next == First ? First->Value : Keys.Last().Value;
    }
    return EvalSegment(*(Next - 1), *Next, InTime);
}

float FRichCurve::EvalSegment(const FRichCurveKey& Key1, const FRichCurveKey& Key2, float InTime) const
{
    const float Diff = Key2.Time - Key1.Time;
    // The Diff test protects the division below. Constant and None both hold the first key's value
    // until the next key.
    if (Diff <= 0.0f || Key1.InterpMode == RCIM_Constant || Key1.InterpMode == RCIM_None)
    {
        return Key1.Value;
    }
    const float Alpha = (InTime - Key1.Time) / Diff;
    if (Key1.InterpMode == RCIM_Linear)
    {
        return Key1.Value + Alpha * (Key2.Value - Key1.Value);
    }
    // Cubic Hermite of the two values and the tangents scaled to the segment's length.
    const float Alpha2 = Alpha * Alpha;
    const float Alpha3 = Alpha2 * Alpha;
    // The weights give Key1.Value at Alpha 0 and Key2.Value at Alpha 1. At 0.5 they are 0.5,
    // 0.125, 0.5 and -0.125. Tangents are slopes per unit of time, hence the factor Diff.
    const float H00 = 2.0f * Alpha3 - 3.0f * Alpha2 + 1.0f;
    const float H10 = Alpha3 - 2.0f * Alpha2 + Alpha;
    const float H01 = -2.0f * Alpha3 + 3.0f * Alpha2;
    const float H11 = Alpha3 - Alpha2;
    return H00 * Key1.Value + H10 * Diff * Key1.LeaveTangent + H01 * Key2.Value +
           H11 * Diff * Key2.ArriveTangent;
}

float FRichCurve::Extrapolate(float InTime, bool bBefore) const
{
    const FRichCurveKey& EndKey = bBefore ? Keys[0] : Keys.Last();
    const ERichCurveExtrapolation Mode = bBefore ? PreInfinityExtrap : PostInfinityExtrap;
    // A linear continuation needs a second key to take a slope from; otherwise the end value is
    // held.
    if (Mode != RCCE_Linear || Keys.Num() < 2)
    {
        return EndKey.Value;
    }
    // The slope with which the curve leaves its range: that of the end segment.
    const FRichCurveKey& Inner = bBefore ? Keys[1] : Keys[Keys.Num() - 2];
    // A key's InterpMode rules the segment after it, so past the end the second-to-last key
    // decides and the last key's own mode plays no part.
    const FRichCurveKey& SegmentStart = bBefore ? EndKey : Inner;
    float Slope = 0.0f;
    if (SegmentStart.InterpMode == RCIM_Linear)
    {
        Slope = bBefore ? SegmentSlope(EndKey, Inner) : SegmentSlope(Inner, EndKey);
    }
    else if (SegmentStart.InterpMode == RCIM_Cubic)
    {
        Slope = bBefore ? EndKey.LeaveTangent : EndKey.ArriveTangent;
    }
    // With linear keys (0, 0) and (2, 4) the slope is 2: time 3 gives 4 + 2 * 1 = 6 and time -1
    // gives 0 + 2 * -1 = -2. A constant end segment leaves the slope at 0.
    return EndKey.Value + Slope * (InTime - EndKey.Time);
}

int32 FRichCurve::AddKey(float InTime, float InValue, ERichCurveInterpMode InInterpMode)
{
    int32 Index = 0;
    // Passing equal times puts a new key after those already at that time. Indices the caller
    // holds for later keys move up by one.
    while (Index < Keys.Num() && Keys[Index].Time <= InTime)
    {
        ++Index;
    }
    FRichCurveKey Key(InTime, InValue);
    Key.InterpMode = InInterpMode;
    Keys.Insert(Key, Index);
    AutoSetTangents();
    return Index;
}

int32 FRichCurve::UpdateOrAddKey(float InTime, float InValue, float KeyTimeTolerance)
{
    for (int32 Index = 0; Index < Keys.Num(); ++Index)
    {
        // The first key within the tolerance is taken, not the nearest, and it keeps its own time:
        // with tolerance 0.1, a value set at 1.05 lands on the key at 1.0.
        if (std::fabs(Keys[Index].Time - InTime) <= KeyTimeTolerance)
        {
            Keys[Index].Value = InValue;
            AutoSetTangents();
            return Index;
        }
    }
    return AddKey(InTime, InValue);
}

void FRichCurve::SetKeys(const TArray<FRichCurveKey>& InKeys)
{
    Keys = InKeys;
    // Sorting must come before the tangents, which are computed from neighbours in the array.
    SortKeys();
    AutoSetTangents();
}

void FRichCurve::SetKeyInterpMode(int32 KeyIndex, ERichCurveInterpMode NewInterpMode)
{
    if (Keys.IsValidIndex(KeyIndex))
    {
        Keys[KeyIndex].InterpMode = NewInterpMode;
        AutoSetTangents();
    }
}

void FRichCurve::SetKeyTangents(int32 KeyIndex, float InArriveTangent, float InLeaveTangent)
{
    if (Keys.IsValidIndex(KeyIndex))
    {
        FRichCurveKey& Key = Keys[KeyIndex];
        // Leaving automatic mode keeps AutoSetTangents from overwriting these values. The other
        // keys need no update, since automatic tangents depend on times and values alone.
        Key.TangentMode = InArriveTangent == InLeaveTangent ? RCTM_User : RCTM_Break;
        Key.ArriveTangent = InArriveTangent;
        Key.LeaveTangent = InLeaveTangent;
    }
}

void FRichCurve::DeleteKey(int32 KeyIndex)
{
    if (Keys.IsValidIndex(KeyIndex))
    {
        Keys.RemoveAt(KeyIndex);
        // The keys on both sides of the gap are neighbours now, so their automatic tangents
        // change.
        AutoSetTangents();
    }
}

void FRichCurve::Reset()
{
    // The default value and the extrapolation modes stay, so Eval answers with the default from
    // here on.
    Keys.Empty();
}

void FRichCurve::SortKeys()
{
    // The sort is stable because the order of keys at one time decides which value Eval returns
    // there.
    std::stable_sort(Keys.GetData(), Keys.GetData() + Keys.Num(),
                     [](const FRichCurveKey& A, const FRichCurveKey& B) { return A.Time < B.Time; });
}

void FRichCurve::AutoSetTangents()
{
    for (int32 Index = 0; Index < Keys.Num(); ++Index)
    {
        FRichCurveKey& Key = Keys[Index];
        if (Key.TangentMode != RCTM_Auto)
        {
            continue;
        }
        float Tangent = 0.0f;
        if (Index > 0 && Index + 1 < Keys.Num())
        {
            // The slope runs from the previous key to the next, past this key's own value: for (0,
            // 0), (1, 5), (2, 4) the middle tangent is (4 - 0) / 2 = 2. End keys stay flat at 0.
            Tangent = SegmentSlope(Keys[Index - 1], Keys[Index + 1]);
        }
        Key.ArriveTangent = Tangent;
        Key.LeaveTangent = Tangent;
    }
}

void FRichCurve::GetTimeRange(float& MinTime, float& MaxTime) const
{
    MinTime = Keys.IsEmpty() ? 0.0f : Keys[0].Time;
    MaxTime = Keys.IsEmpty() ? 0.0f : Keys.Last().Time;
}

void FRichCurve::GetValueRange(float& MinValue, float& MaxValue) const
{
    if (Keys.IsEmpty())
    {
        MinValue = 0.0f;
        MaxValue = 0.0f;
        return;
    }
    // Covers the key values only; a cubic segment can rise above or dip below them.
    MinValue = Keys[0].Value;
    MaxValue = Keys[0].Value;
    for (const FRichCurveKey& Key : Keys)
    {
        MinValue = std::min(MinValue, Key.Value);
        MaxValue = std::max(MaxValue, Key.Value);
    }
}
