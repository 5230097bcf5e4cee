/*
 * Checks float curves from single evaluation up to loaded assets. Hand-built curves with easily
 * computed values cover the interpolation modes, behaviour outside the keys, key order, tangents
 * and damaged data. The same two-key helper then feeds a curve asset, which a runtime curve refers
 * to in turn, and the last test reads a curve from JSON in an in-memory file system. That last
 * test changes the global content root and asset registry and puts both back at its end.
 */
#include "Data/CurveFloat.h"

#include "Data/RuntimeFloatCurve.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Keys (0, 0) and (2, 10), both of the given mode; auto tangents are flat at the ends.
FRichCurve TwoKeys(ERichCurveInterpMode Mode)
{
    FRichCurve Curve;
    Curve.AddKey(0.0f, 0.0f, Mode);
    Curve.AddKey(2.0f, 10.0f, Mode);
    return Curve;
}

TEST(RichCurve, EvaluatesEachInterpModeAndClampsOutsideTheKeys)
{
    FRichCurve Cubic = TwoKeys(RCIM_Cubic);
    FRichCurve UserTangents;
    // Assigns the keys directly to give exact tangents. The inner ones equal the slope 10 / 2 = 5,
    // so the cubic becomes the straight line and yields 2.5 at time 0.5.
    UserTangents.Keys = {FRichCurveKey(0.0f, 0.0f, 0.0f, 5.0f, RCIM_Cubic),
                         FRichCurveKey(2.0f, 10.0f, 5.0f, 0.0f, RCIM_Cubic)};
    FRichCurve Steps = TwoKeys(RCIM_Constant);
    Steps.AddKey(4.0f, -2.0f, RCIM_Constant);
    FRichCurve Linear = TwoKeys(RCIM_Linear);
    FRichCurve Extrapolated = TwoKeys(RCIM_Linear);
    // Replaces the clamping that the other curves show outside their keys.
    Extrapolated.PreInfinityExtrap = RCCE_Linear;
    Extrapolated.PostInfinityExtrap = RCCE_Linear;

    struct FCase
    {
        const char* Label;
        const FRichCurve* Curve;
        float Time;
        float Expected;
    };
    // The cubic at 0.5 is a quarter of the way: 3 * 0.25² - 2 * 0.25³ = 0.15625, times 10 gives
    // 1.5625. Extrapolation continues the slope 5, so -1 gives -5 and 3 gives 15. A constant
    // segment keeps its left key's value and changes exactly at the next key's time.
    const FCase Cases[] = {
        {"linear at the first key", &Linear, 0.0f, 0.0f},
        {"linear between keys", &Linear, 0.5f, 2.5f},
        {"linear at the last key", &Linear, 2.0f, 10.0f},
        {"linear clamps before", &Linear, -3.0f, 0.0f},
        {"linear clamps after", &Linear, 99.0f, 10.0f},
        {"constant holds the first key", &Steps, 1.999f, 0.0f},
        {"constant switches at the key", &Steps, 2.0f, 10.0f},
        {"constant in the last segment", &Steps, 3.0f, 10.0f},
        {"constant clamps after", &Steps, 5.0f, -2.0f},
        {"cubic flat ends: smoothstep at a quarter", &Cubic, 0.5f, 1.5625f},
        {"cubic middle", &Cubic, 1.0f, 5.0f},
        {"cubic clamps after", &Cubic, 3.0f, 10.0f},
        {"cubic with a straight line's tangents", &UserTangents, 0.5f, 2.5f},
        {"linear extrapolation before", &Extrapolated, -1.0f, -5.0f},
        {"linear extrapolation after", &Extrapolated, 3.0f, 15.0f},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(Case.Curve->Eval(Case.Time), Case.Expected, 1e-4f) << Case.Label;
    }
}

TEST(RichCurve, AnEmptyCurveAnswersItsDefaultValueOrTheCallers)
{
    FRichCurve Curve;
    EXPECT_EQ(Curve.Eval(1.0f, 7.0f), 7.0f);
    // Once set, the curve's own default wins over the one passed by the caller.
    Curve.DefaultValue = 3.0f;
    EXPECT_EQ(Curve.Eval(1.0f, 7.0f), 3.0f);
    Curve.AddKey(0.0f, 4.0f);
    EXPECT_EQ(Curve.Eval(-1.0f), 4.0f);
    EXPECT_EQ(Curve.Eval(1.0f), 4.0f);
}

TEST(RichCurve, KeysStaySortedAndAutoTangentsFollowTheNeighbours)
{
    FRichCurve Curve;
    // AddKey returns the index where the key ended up: time 0 goes in front of time 2, and time 1
    // then lands between them.
    EXPECT_EQ(Curve.AddKey(2.0f, 4.0f, RCIM_Cubic), 0);
    EXPECT_EQ(Curve.AddKey(0.0f, 0.0f, RCIM_Cubic), 0);
    EXPECT_EQ(Curve.AddKey(1.0f, 1.0f, RCIM_Cubic), 1);
    // A key already exists at this time, so its value changes and the count stays at three.
    EXPECT_EQ(Curve.UpdateOrAddKey(1.0f, 2.0f), 1);
    ASSERT_EQ(Curve.GetNumKeys(), 3);

    const TArray<FRichCurveKey>& Keys = Curve.GetConstRefOfKeys();
    EXPECT_EQ(Keys[0].Time, 0.0f);
    EXPECT_EQ(Keys[2].Time, 2.0f);
    EXPECT_FLOAT_EQ(Keys[1].ArriveTangent, 2.0f) << "(4 - 0) / (2 - 0)";
    EXPECT_FLOAT_EQ(Keys[1].LeaveTangent, 2.0f);
    // End keys have a neighbour on one side only and stay flat.
    EXPECT_EQ(Keys[0].LeaveTangent, 0.0f);

    float MinTime = 0.0f;
    float MaxTime = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    Curve.GetTimeRange(MinTime, MaxTime);
    Curve.GetValueRange(MinValue, MaxValue);
    EXPECT_EQ(MinTime, 0.0f);
    EXPECT_EQ(MaxTime, 2.0f);
    EXPECT_EQ(MinValue, 0.0f);
    EXPECT_EQ(MaxValue, 4.0f);
}

TEST(RichCurve, DamagedKeysNeverReadOutsideTheCurve)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    FRichCurve Curve;
    // Writing Keys directly bypasses the sorting AddKey does, so a search by time can't rely on
    // order here.
    Curve.Keys = {FRichCurveKey(0.0f, 1.0f), FRichCurveKey(NaN, 2.0f), FRichCurveKey(5.0f, 3.0f),
                  FRichCurveKey(1.0f, 4.0f)};
    for (const float Time : {-1.0f, 0.5f, 2.0f, 4.0f, 6.0f, NaN})
    {
        const float Value = Curve.Eval(Time);
        // Unsorted or NaN keys give meaningless values, but never one from outside the keys' memory.
        EXPECT_TRUE(std::isnan(Value) || (Value >= 1.0f && Value <= 4.0f)) << Time << " gave " << Value;
    }
}

TEST(CurveFloat, AssetAndRuntimeCurveAnswerTheirCurve)
{
    UCurveFloat* Asset = NewObject<UCurveFloat>();
    Asset->FloatCurve = TwoKeys(RCIM_Linear);
    EXPECT_FLOAT_EQ(Asset->GetFloatValue(1.0f), 5.0f);
    // Starts at a value the curve doesn't contain, to show that the call writes its result.
    float MinTime = -1.0f;
    float MaxTime = -1.0f;
    Asset->GetTimeRange(MinTime, MaxTime);
    EXPECT_EQ(MaxTime, 2.0f);

    FRuntimeFloatCurve Runtime;
    Runtime.EditorCurveData.AddKey(0.0f, 1.0f);
    // Compares addresses: the embedded curve is handed out itself, not a copy.
    EXPECT_EQ(Runtime.GetRichCurveConst(), &Runtime.EditorCurveData);
    EXPECT_FLOAT_EQ(Runtime.Eval(3.0f), 1.0f);
    // An external asset takes precedence over the embedded curve, which still has its key.
    Runtime.ExternalCurve = Asset;
    EXPECT_EQ(Runtime.GetRichCurveConst(), &Asset->FloatCurve);
    EXPECT_FLOAT_EQ(Runtime.Eval(1.0f), 5.0f);
}

TEST(CurveFloat, ContentCurvesLoadWithTheirKeysInTimeOrder)
{
    FMemoryFileSystem FileSystem;
    // Declared after the file system it refers to, so it is destroyed first.
    FScopedFileSystem Scope(FileSystem);
    FPaths::SetRoot(TEXT("/Project/"));
    // The file lists the later key first; loading has to sort them.
    ASSERT_TRUE(FileSystem.SaveStringToFile(TEXT(R"json({"Class": "/Script/Engine.CurveFloat", "Properties": {
        "FloatCurve": {"Keys": [{"Time": 1.0, "Value": 10.0}, {"Time": 0.0, "Value": 0.0, "InterpMode": "RCIM_Constant"}],
                       "PostInfinityExtrap": "RCCE_Linear"}}})json"),
                                            TEXT("/Project/Content/Curves/C_Speed.json")));

    const UCurveFloat* Curve = LoadObject<UCurveFloat>(nullptr, TEXT("/Game/Curves/C_Speed.C_Speed"));

    ASSERT_NE(Curve, nullptr);
    ASSERT_EQ(Curve->FloatCurve.GetNumKeys(), 2);
    EXPECT_EQ(Curve->FloatCurve.Keys[0].Time, 0.0f);
    // Linear interpolation would give 5 here.
    EXPECT_EQ(Curve->GetFloatValue(0.5f), 0.0f) << "the first key is constant";
    EXPECT_EQ(Curve->GetFloatValue(1.0f), 10.0f);
    // The registry and root outlive this test, so both are cleared for the tests that follow.
    FAssetRegistry::Get().Reset();
    FPaths::SetRoot(FString());
}
} // namespace
