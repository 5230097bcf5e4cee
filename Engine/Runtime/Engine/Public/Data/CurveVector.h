// UCurveVector: a vector curve asset, one FRichCurve per component (X, Y, Z). Content loads it from
// JSON ({"Class": "/Script/Engine.CurveVector", "Properties": {"FloatCurves": [{"Keys": [...]}, ...]}});
// the keys of each channel are sorted by time after loading. Each channel evaluates as a
// UCurveFloat does; a channel without keys reads 0.
#pragma once

#include "CoreMinimal.h"
#include "Data/CurveFloat.h"
#include "Data/RichCurve.h"

class ENGINE_API UCurveVector : public UCurveBase
{
    DECLARE_CLASS(UCurveVector, UCurveBase)
public:
    FVector GetVectorValue(float InTime) const;

    void GetTimeRange(float& MinTime, float& MaxTime) const override;
    void GetValueRange(float& MinValue, float& MaxValue) const override;

    void PostLoad() override;

    // X, Y and Z, in that order.
    TArray<FRichCurve> FloatCurves{FRichCurve(), FRichCurve(), FRichCurve()};
};
