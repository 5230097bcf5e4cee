// UCurveFloat: a float curve asset (one FRichCurve). Content loads it from JSON
// ({"Class": "/Script/Engine.CurveFloat", "Properties": {"FloatCurve": {"Keys": [...]}}}); its keys
// are sorted by time after loading. Evaluation clamps outside the key range unless the curve's
// extrapolation says otherwise (see Data/RichCurve.h).
#pragma once

#include "CoreMinimal.h"
#include "Data/CurveBase.h"
#include "Data/RichCurve.h"

class ENGINE_API UCurveFloat : public UCurveBase
{
    DECLARE_CLASS(UCurveFloat, UCurveBase)
public:
    float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }

    void GetTimeRange(float& MinTime, float& MaxTime) const override
    {
        FloatCurve.GetTimeRange(MinTime, MaxTime);
    }
    void GetValueRange(float& MinValue, float& MaxValue) const override
    {
        FloatCurve.GetValueRange(MinValue, MaxValue);
    }

    void PostLoad() override;

    FRichCurve FloatCurve;
    // Marks curves that drive events rather than values (kept for content).
    bool bIsEventCurve = false;
};
