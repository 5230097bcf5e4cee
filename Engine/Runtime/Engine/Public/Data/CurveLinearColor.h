// UCurveLinearColor: a colour curve asset, one FRichCurve per channel (R, G, B, A). Content loads
// it from JSON ({"Class": "/Script/Engine.CurveLinearColor", "Properties": {"FloatCurves":
// [{"Keys": [...]}, ...]}}); the keys of each channel are sorted by time after loading. Each
// channel evaluates as a UCurveFloat does; a channel without keys reads 0.
#pragma once

#include "CoreMinimal.h"
#include "Data/CurveFloat.h"
#include "Data/RichCurve.h"

class ENGINE_API UCurveLinearColor : public UCurveBase
{
    DECLARE_CLASS(UCurveLinearColor, UCurveBase)
public:
    FLinearColor GetLinearColorValue(float InTime) const;

    void PostLoad() override;

    // R, G, B and A, in that order.
    TArray<FRichCurve> FloatCurves{FRichCurve(), FRichCurve(), FRichCurve(), FRichCurve()};
};
