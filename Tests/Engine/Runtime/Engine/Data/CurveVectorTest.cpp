/*
 * Evaluates a vector curve whose channels have two keys, one key and none, then drops channels
 * altogether.
 */
#include "Data/CurveVector.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(CurveVector, EachChannelEvaluatesOnItsOwnAndAnEmptyChannelReadsZero)
{
    UCurveVector* Curve = NewObject<UCurveVector>();
    Curve->FloatCurves[0].AddKey(0.0f, 0.0f);
    Curve->FloatCurves[0].AddKey(2.0f, 10.0f);
    Curve->FloatCurves[1].AddKey(1.0f, -3.0f);
    // X is halfway from 0 to 10, Y holds its single key, Z has no keys.
    EXPECT_EQ(Curve->GetVectorValue(1.0f), FVector(5.0, -3.0, 0.0));
    EXPECT_EQ(Curve->GetVectorValue(5.0f), FVector(10.0, -3.0, 0.0)) << "clamped past the last key";
    float MinTime = 0.0f;
    float MaxTime = 0.0f;
    Curve->GetTimeRange(MinTime, MaxTime);
    EXPECT_FLOAT_EQ(MinTime, 0.0f);
    EXPECT_FLOAT_EQ(MaxTime, 2.0f);
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    Curve->GetValueRange(MinValue, MaxValue);
    // The ranges span the channels: the minimum comes from Y, the maximum from X.
    EXPECT_FLOAT_EQ(MinValue, -3.0f);
    EXPECT_FLOAT_EQ(MaxValue, 10.0f);
    Curve->FloatCurves.SetNum(1);
    EXPECT_EQ(Curve->GetVectorValue(1.0f), FVector(5.0, 0.0, 0.0)) << "missing channels read zero";
    Curve->MarkAsGarbage();
}
