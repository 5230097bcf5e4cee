/*
 * Supplies the zero default ranges of the curve base, sorts a float curve's keys after loading,
 * and lets a runtime curve choose between an external asset and its inline data.
 */
#include "Data/CurveFloat.h"

#include "Data/RuntimeFloatCurve.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCurveBase, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(UCurveFloat, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, FloatCurve);
    REFLECT_PROPERTY(Class, bIsEventCurve);
}

IMPLEMENT_STRUCT(FRuntimeFloatCurve, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, EditorCurveData);
    REFLECT_PROPERTY(Struct, ExternalCurve);
}

void UCurveBase::GetTimeRange(float& MinTime, float& MaxTime) const
{
    MinTime = 0.0f;
    MaxTime = 0.0f;
}

void UCurveBase::GetValueRange(float& MinValue, float& MaxValue) const
{
    MinValue = 0.0f;
    MaxValue = 0.0f;
}

void UCurveFloat::PostLoad()
{
    Super::PostLoad();
    FloatCurve.SortKeys();
}

const FRichCurve* FRuntimeFloatCurve::GetRichCurveConst() const
{
    return ExternalCurve ? &ExternalCurve->FloatCurve : &EditorCurveData;
}

FRichCurve* FRuntimeFloatCurve::GetRichCurve()
{
    // The external curve wins whenever it is set, so edits through this pointer change that asset
    // for all its users.
    return ExternalCurve ? &ExternalCurve->FloatCurve : &EditorCurveData;
}
