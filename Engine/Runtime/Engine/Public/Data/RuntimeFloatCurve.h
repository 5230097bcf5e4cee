// FRuntimeFloatCurve: a float curve edited inline in a property, or taken from a curve asset:
// when ExternalCurve is set its curve is used, else EditorCurveData.
#pragma once

#include "CoreMinimal.h"
#include "Data/RichCurve.h"

class UCurveFloat;

struct ENGINE_API FRuntimeFloatCurve
{
    DECLARE_STRUCT(FRuntimeFloatCurve)

    FRuntimeFloatCurve() = default;

    // The curve in use.
    const FRichCurve* GetRichCurveConst() const;
    FRichCurve* GetRichCurve();
    float Eval(float InTime, float InDefaultValue = 0.0f) const
    {
        return GetRichCurveConst()->Eval(InTime, InDefaultValue);
    }

    bool operator==(const FRuntimeFloatCurve& Other) const
    {
        return EditorCurveData == Other.EditorCurveData && ExternalCurve == Other.ExternalCurve;
    }

    FRichCurve EditorCurveData;
    UCurveFloat* ExternalCurve = nullptr;
};
