/*
 * Evaluates three curves into a vector and merges their time and value ranges. Loading forces the
 * count to three and sorts each curve's keys.
 */
#include "Data/CurveVector.h"

#include "UObject/Reflection.h"

#include <algorithm>

IMPLEMENT_CLASS(UCurveVector, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, FloatCurves);
}

FVector UCurveVector::GetVectorValue(float InTime) const
{
    const auto Channel = [this, InTime](int32 Index)
    { return FloatCurves.IsValidIndex(Index) ? FloatCurves[Index].Eval(InTime) : 0.0f; };
    return FVector(Channel(0), Channel(1), Channel(2));
}

void UCurveVector::GetTimeRange(float& MinTime, float& MaxTime) const
{
    bool bAny = false;
    MinTime = 0.0f;
    MaxTime = 0.0f;
    for (const FRichCurve& Curve : FloatCurves)
    {
        // A curve without keys has no range of its own and must not pull the result towards 0.
        if (Curve.Keys.IsEmpty())
        {
            continue;
        }
        float CurveMin = 0.0f;
        float CurveMax = 0.0f;
        Curve.GetTimeRange(CurveMin, CurveMax);
        // The first curve with keys replaces the initial 0 instead of being compared with it:
        // ranges 2 to 5 and 3 to 9 give 2 to 9, not 0 to 9.
        MinTime = bAny ? std::min(MinTime, CurveMin) : CurveMin;
        MaxTime = bAny ? std::max(MaxTime, CurveMax) : CurveMax;
        bAny = true;
    }
}

void UCurveVector::GetValueRange(float& MinValue, float& MaxValue) const
{
    bool bAny = false;
    MinValue = 0.0f;
    MaxValue = 0.0f;
    for (const FRichCurve& Curve : FloatCurves)
    {
        if (Curve.Keys.IsEmpty())
        {
            continue;
        }
        float CurveMin = 0.0f;
        float CurveMax = 0.0f;
        Curve.GetValueRange(CurveMin, CurveMax);
        // Seeded the same way, so values that are all negative do not report a maximum of 0.
        MinValue = bAny ? std::min(MinValue, CurveMin) : CurveMin;
        MaxValue = bAny ? std::max(MaxValue, CurveMax) : CurveMax;
        bAny = true;
    }
}

void UCurveVector::PostLoad()
{
    Super::PostLoad();
    FloatCurves.SetNum(3);
    for (FRichCurve& Curve : FloatCurves)
    {
        Curve.SortKeys();
    }
}
