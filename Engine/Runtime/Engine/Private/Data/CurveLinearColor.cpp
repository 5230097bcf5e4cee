/*
 * Evaluates four separate curves into one colour, with indices 0 to 3 filling the constructor's
 * arguments in order; a missing curve reads as 0.
 */
#include "Data/CurveLinearColor.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCurveLinearColor, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, FloatCurves);
}

FLinearColor UCurveLinearColor::GetLinearColorValue(float InTime) const
{
    const auto Channel = [this, InTime](int32 Index)
    { return FloatCurves.IsValidIndex(Index) ? FloatCurves[Index].Eval(InTime) : 0.0f; };
    return FLinearColor(Channel(0), Channel(1), Channel(2), Channel(3));
}

void UCurveLinearColor::PostLoad()
{
    Super::PostLoad();
    // Loaded data may hold another count; this pads or cuts it to four.
    FloatCurves.SetNum(4);
    for (FRichCurve& Curve : FloatCurves)
    {
        Curve.SortKeys();
    }
}
