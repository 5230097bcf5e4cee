// FInterpCurve<T>: a curve of keyed points (input value, output value, arrive and leave tangents,
// interpolation mode) evaluated between keys by the mode of the key on the left: linear, cubic
// Hermite (the tangents scaled by the keys' input distance), or constant. Splines, reparameterisation
// tables and curve assets use it with floats, vectors and quaternions (quaternions interpolate
// spherically: Slerp for linear keys, Squad for curved ones).
//
// Rules a caller must know:
// - Points stay sorted by InVal; AddPoint inserts in order (after equal keys).
// - Below the first key the curve answers the first point, above the last the last point. A looped
//   curve has one more segment, from the last key to the first, that ends LoopKeyOffset after the
//   last key (SetLoopKey); at or past its end the curve answers the first point again.
// - AutoSetTangents sets the tangents of the auto keys (CIM_CurveAuto, CIM_CurveAutoClamped) from
//   their neighbours, (next - previous) / (next time - previous time); linear keys get the chord to
//   the next key, constant keys zero; with bStationaryEndpoints the first (and, not looped, the
//   last) auto key gets zero tangents. User and break keys keep theirs.
// - InaccurateFindNearest answers the input value of the point of the curve nearest to a point in
//   space: per segment exact for linear and constant keys, three short Newton searches otherwise.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

enum EInterpCurveMode : uint8
{
    CIM_Linear,
    CIM_CurveAuto,
    CIM_Constant,
    CIM_CurveUser,
    CIM_CurveBreak,
    CIM_CurveAutoClamped,
    CIM_Unknown,
};

template <class T> struct FInterpCurvePoint
{
    float InVal = 0.0f;
    T OutVal = T();
    T ArriveTangent = T();
    T LeaveTangent = T();
    EInterpCurveMode InterpMode = CIM_Linear;

    FInterpCurvePoint() = default;
    FInterpCurvePoint(float In, const T& Out)
        : InVal(In), OutVal(Out), ArriveTangent(Zero()), LeaveTangent(Zero())
    {
    }
    FInterpCurvePoint(float In, const T& Out, const T& InArriveTangent, const T& InLeaveTangent,
                      EInterpCurveMode InInterpMode)
        : InVal(In), OutVal(Out), ArriveTangent(InArriveTangent), LeaveTangent(InLeaveTangent),
          InterpMode(InInterpMode)
    {
    }

    bool IsCurveKey() const
    {
        return InterpMode == CIM_CurveAuto || InterpMode == CIM_CurveAutoClamped ||
               InterpMode == CIM_CurveUser || InterpMode == CIM_CurveBreak;
    }

    bool operator==(const FInterpCurvePoint&) const = default;

    // The zero of the value type (a quaternion's zero is all zeros, not the identity).
    static T Zero()
    {
        if constexpr (std::is_same_v<T, FQuat>)
        {
            return FQuat(ForceInitToZero);
        }
        else
        {
            return T(0);
        }
    }
};

namespace UE::Math::InterpCurve
{
template <class T> T Lerp(const T& A, const T& B, float Alpha)
{
    if constexpr (std::is_same_v<T, FQuat>)
    {
        return FQuat::Slerp(A, B, Alpha);
    }
    else
    {
        return T(A + (B - A) * Alpha);
    }
}

template <class T> T Cubic(const T& P0, const T& T0, const T& P1, const T& T1, float Alpha)
{
    if constexpr (std::is_same_v<T, FQuat>)
    {
        return FQuat::Squad(P0, T0, P1, T1, Alpha);
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return FMath::CubicInterp(P0, T0, P1, T1, Alpha);
    }
    else
    {
        return FMath::CubicInterp(P0, T0, P1, T1, double(Alpha));
    }
}

template <class T> T CubicDerivative(const T& P0, const T& T0, const T& P1, const T& T1, float Alpha)
{
    if constexpr (std::is_same_v<T, float>)
    {
        return FMath::CubicInterpDerivative(P0, T0, P1, T1, Alpha);
    }
    else
    {
        return FMath::CubicInterpDerivative(P0, T0, P1, T1, double(Alpha));
    }
}

inline double SizeSquared(float Value)
{
    return double(Value) * double(Value);
}
inline double SizeSquared(const FVector& Value)
{
    return Value.SizeSquared();
}
inline double Dot(float A, float B)
{
    return double(A) * double(B);
}
inline double Dot(const FVector& A, const FVector& B)
{
    return A | B;
}
} // namespace UE::Math::InterpCurve

template <class T> struct FInterpCurve
{
    using FPoint = FInterpCurvePoint<T>;

    TArray<FPoint> Points;
    bool bIsLooped = false;
    float LoopKeyOffset = 0.0f;

    // Inserts a point in key order; returns its index.
    int32 AddPoint(float InVal, const T& OutVal)
    {
        int32 Index = 0;
        while (Index < Points.Num() && Points[Index].InVal <= InVal)
        {
            ++Index;
        }
        Points.Insert(FPoint(InVal, OutVal), Index);
        return Index;
    }
    void Reset() { Points.Reset(); }

    // Closes the curve with a segment from the last key to the first, ending at InLoopKey; a key at
    // or below the last key opens it.
    void SetLoopKey(float InLoopKey)
    {
        if (Points.Num() == 0)
        {
            bIsLooped = false;
            return;
        }
        const float LastInKey = Points.Last().InVal;
        if (InLoopKey > LastInKey)
        {
            bIsLooped = true;
            LoopKeyOffset = InLoopKey - LastInKey;
            return;
        }
        bIsLooped = false;
    }
    void ClearLoopKey()
    {
        bIsLooped = false;
        LoopKeyOffset = 0.0f;
    }

    // The index of the key at or below InVal: -1 below the first key.
    int32 GetPointIndexForInputValue(float InVal) const
    {
        const int32 NumPoints = Points.Num();
        const int32 LastPoint = NumPoints - 1;
        if (NumPoints == 0 || InVal < Points[0].InVal)
        {
            return INDEX_NONE;
        }
        if (InVal >= Points[LastPoint].InVal)
        {
            return LastPoint;
        }
        int32 MinIndex = 0;
        int32 MaxIndex = NumPoints;
        while (MaxIndex - MinIndex > 1)
        {
            const int32 MidIndex = (MinIndex + MaxIndex) / 2;
            if (Points[MidIndex].InVal <= InVal)
            {
                MinIndex = MidIndex;
            }
            else
            {
                MaxIndex = MidIndex;
            }
        }
        return MinIndex;
    }

    T Eval(float InVal, const T& Default = FPoint::Zero()) const
    {
        const FSegmentAt At = FindSegment(InVal);
        switch (At.Where)
        {
        case ESegmentAt::NoPoints:
            return Default;
        case ESegmentAt::BeforeFirst:
        case ESegmentAt::PastLoopEnd: // the loop's last key is its first
            return Points[0].OutVal;
        case ESegmentAt::PastLast:
            return Points.Last().OutVal;
        case ESegmentAt::Inside:
        default:
            break;
        }
        const FPoint& Prev = *At.Prev;
        if (At.Diff <= 0.0f || Prev.InterpMode == CIM_Constant)
        {
            return Prev.OutVal;
        }
        const float Alpha = (InVal - Prev.InVal) / At.Diff;
        if (Prev.InterpMode == CIM_Linear)
        {
            return UE::Math::InterpCurve::Lerp(Prev.OutVal, At.Next->OutVal, Alpha);
        }
        return UE::Math::InterpCurve::Cubic(Prev.OutVal, Prev.LeaveTangent * At.Diff, At.Next->OutVal,
                                            At.Next->ArriveTangent * At.Diff, Alpha);
    }

    // The derivative with respect to the input value (not for quaternion curves).
    T EvalDerivative(float InVal, const T& Default = FPoint::Zero()) const
    {
        const FSegmentAt At = FindSegment(InVal);
        switch (At.Where)
        {
        case ESegmentAt::NoPoints:
            return Default;
        case ESegmentAt::BeforeFirst:
            return Points[0].LeaveTangent;
        case ESegmentAt::PastLoopEnd:
            return Points[0].ArriveTangent;
        case ESegmentAt::PastLast:
            return Points.Last().ArriveTangent;
        case ESegmentAt::Inside:
        default:
            break;
        }
        const FPoint& Prev = *At.Prev;
        const FPoint& Next = *At.Next;
        if (At.Diff <= 0.0f || Prev.InterpMode == CIM_Constant)
        {
            return FPoint::Zero();
        }
        if (Prev.InterpMode == CIM_Linear)
        {
            return T((Next.OutVal - Prev.OutVal) / At.Diff);
        }
        const float Alpha = (InVal - Prev.InVal) / At.Diff;
        return T(UE::Math::InterpCurve::CubicDerivative(Prev.OutVal, Prev.LeaveTangent * At.Diff, Next.OutVal,
                                                        Next.ArriveTangent * At.Diff, Alpha) /
                 At.Diff);
    }

    void AutoSetTangents(float Tension = 0.0f, bool bStationaryEndpoints = true)
    {
        const int32 NumPoints = Points.Num();
        const int32 LastPoint = NumPoints - 1;
        for (int32 PointIndex = 0; PointIndex < NumPoints; ++PointIndex)
        {
            const int32 PrevIndex = PointIndex == 0 ? (bIsLooped ? LastPoint : 0) : PointIndex - 1;
            const int32 NextIndex = PointIndex == LastPoint ? (bIsLooped ? 0 : LastPoint) : PointIndex + 1;
            FPoint& This = Points[PointIndex];
            const FPoint& Prev = Points[PrevIndex];
            const FPoint& Next = Points[NextIndex];
            if (This.InterpMode == CIM_CurveAuto || This.InterpMode == CIM_CurveAutoClamped)
            {
                if (bStationaryEndpoints && (PointIndex == 0 || (PointIndex == LastPoint && !bIsLooped)))
                {
                    This.ArriveTangent = FPoint::Zero();
                    This.LeaveTangent = FPoint::Zero();
                }
                else if (Prev.IsCurveKey())
                {
                    const float PrevTime =
                        bIsLooped && PointIndex == 0 ? This.InVal - LoopKeyOffset : Prev.InVal;
                    const float NextTime =
                        bIsLooped && PointIndex == LastPoint ? This.InVal + LoopKeyOffset : Next.InVal;
                    const T Tangent = CurveTangent(PrevTime, Prev.OutVal, This.OutVal, NextTime, Next.OutVal,
                                                   Tension, This.InterpMode == CIM_CurveAutoClamped);
                    This.ArriveTangent = Tangent;
                    This.LeaveTangent = Tangent;
                }
                else
                {
                    // After a linear or constant key: its tangents, so the curve has no kink.
                    This.ArriveTangent = Prev.ArriveTangent;
                    This.LeaveTangent = Prev.LeaveTangent;
                }
            }
            else if (This.InterpMode == CIM_Linear)
            {
                const T Tangent = T(Next.OutVal - This.OutVal);
                This.ArriveTangent = Tangent;
                This.LeaveTangent = Tangent;
            }
            else if (This.InterpMode == CIM_Constant)
            {
                This.ArriveTangent = FPoint::Zero();
                This.LeaveTangent = FPoint::Zero();
            }
        }
    }

    // The input value of the curve's point nearest to PointInSpace (not for quaternion curves).
    float InaccurateFindNearest(const T& PointInSpace, float& OutDistanceSq) const
    {
        const int32 NumPoints = Points.Num();
        const int32 NumSegments = bIsLooped ? NumPoints : NumPoints - 1;
        if (NumPoints > 1)
        {
            float BestDistanceSq = 0.0f;
            float BestResult = InaccurateFindNearestOnSegment(PointInSpace, 0, BestDistanceSq);
            for (int32 Segment = 1; Segment < NumSegments; ++Segment)
            {
                float LocalDistanceSq = 0.0f;
                const float LocalResult =
                    InaccurateFindNearestOnSegment(PointInSpace, Segment, LocalDistanceSq);
                if (LocalDistanceSq < BestDistanceSq)
                {
                    BestDistanceSq = LocalDistanceSq;
                    BestResult = LocalResult;
                }
            }
            OutDistanceSq = BestDistanceSq;
            return BestResult;
        }
        if (NumPoints == 1)
        {
            OutDistanceSq = float(UE::Math::InterpCurve::SizeSquared(PointInSpace - Points[0].OutVal));
            return Points[0].InVal;
        }
        OutDistanceSq = 0.0f;
        return 0.0f;
    }

    float InaccurateFindNearestOnSegment(const T& PointInSpace, int32 PtIdx, float& OutSquaredDistance) const
    {
        using namespace UE::Math::InterpCurve;
        const int32 LastPoint = Points.Num() - 1;
        const int32 NextPtIdx = bIsLooped && PtIdx == LastPoint ? 0 : PtIdx + 1;
        const FPoint& Start = Points[PtIdx];
        const FPoint& End = Points[NextPtIdx];
        const float NextInVal =
            bIsLooped && PtIdx == LastPoint ? Points[LastPoint].InVal + LoopKeyOffset : End.InVal;
        if (Start.InterpMode == CIM_Constant)
        {
            const double Distance1 = SizeSquared(Start.OutVal - PointInSpace);
            const double Distance2 = SizeSquared(End.OutVal - PointInSpace);
            if (Distance1 < Distance2)
            {
                OutSquaredDistance = float(Distance1);
                return Start.InVal;
            }
            OutSquaredDistance = float(Distance2);
            return NextInVal;
        }
        const float Diff = NextInVal - Start.InVal;
        if (Start.InterpMode == CIM_Linear)
        {
            const double A = Dot(T(Start.OutVal - PointInSpace), T(End.OutVal - Start.OutVal));
            const double B = SizeSquared(End.OutVal - Start.OutVal);
            const double V = B > 0.0 ? FMath::Clamp(-A / B, 0.0, 1.0) : 0.0;
            OutSquaredDistance =
                float(SizeSquared(T(Start.OutVal + (End.OutVal - Start.OutVal) * V - PointInSpace)));
            return float(V) * Diff + Start.InVal;
        }
        // Newton's method three times, from the start, the middle and the end of the segment.
        constexpr int32 PointsChecked = 3;
        constexpr int32 IterationNum = 3;
        constexpr float Scale = 0.75f;
        const T T0 = Start.LeaveTangent * Diff;
        const T T1 = End.ArriveTangent * Diff;
        float ValuesT[PointsChecked] = {0.0f, 0.5f, 1.0f};
        const T InitialPoints[PointsChecked] = {Start.OutVal, Cubic(Start.OutVal, T0, End.OutVal, T1, 0.5f),
                                                End.OutVal};
        double DistancesSq[PointsChecked] = {};
        for (int32 Point = 0; Point < PointsChecked; ++Point)
        {
            T FoundPoint = InitialPoints[Point];
            float LastMove = 1.0f;
            for (int32 Iteration = 0; Iteration < IterationNum; ++Iteration)
            {
                const T Tangent = CubicDerivative(Start.OutVal, T0, End.OutVal, T1, ValuesT[Point]);
                const T Delta = T(PointInSpace - FoundPoint);
                const double TangentSizeSq = SizeSquared(Tangent);
                float Move = TangentSizeSq > 0.0 ? float(Dot(Tangent, Delta) / TangentSizeSq) : 0.0f;
                Move = FMath::Clamp(Move, -LastMove * Scale, LastMove * Scale);
                ValuesT[Point] = FMath::Clamp(ValuesT[Point] + Move, 0.0f, 1.0f);
                LastMove = FMath::Abs(Move);
                FoundPoint = Cubic(Start.OutVal, T0, End.OutVal, T1, ValuesT[Point]);
            }
            DistancesSq[Point] = SizeSquared(FoundPoint - PointInSpace);
            ValuesT[Point] = ValuesT[Point] * Diff + Start.InVal;
        }
        if (DistancesSq[0] <= DistancesSq[1] && DistancesSq[0] <= DistancesSq[2])
        {
            OutSquaredDistance = float(DistancesSq[0]);
            return ValuesT[0];
        }
        if (DistancesSq[1] <= DistancesSq[2])
        {
            OutSquaredDistance = float(DistancesSq[1]);
            return ValuesT[1];
        }
        OutSquaredDistance = float(DistancesSq[2]);
        return ValuesT[2];
    }

    bool operator==(const FInterpCurve&) const = default;

private:
    enum class ESegmentAt : uint8
    {
        NoPoints,
        BeforeFirst,
        PastLast,
        PastLoopEnd,
        Inside,
    };
    // Where an input value falls; inside a segment, its two keys and their input distance.
    struct FSegmentAt
    {
        ESegmentAt Where = ESegmentAt::NoPoints;
        const FPoint* Prev = nullptr;
        const FPoint* Next = nullptr;
        float Diff = 0.0f;
    };
    FSegmentAt FindSegment(float InVal) const
    {
        FSegmentAt At;
        const int32 LastPoint = Points.Num() - 1;
        if (Points.IsEmpty())
        {
            return At;
        }
        const int32 Index = GetPointIndexForInputValue(InVal);
        if (Index == INDEX_NONE)
        {
            At.Where = ESegmentAt::BeforeFirst;
            return At;
        }
        if (Index == LastPoint && !bIsLooped)
        {
            At.Where = ESegmentAt::PastLast;
            return At;
        }
        if (Index == LastPoint && InVal >= Points[LastPoint].InVal + LoopKeyOffset)
        {
            At.Where = ESegmentAt::PastLoopEnd;
            return At;
        }
        const bool bLoopSegment = Index == LastPoint;
        At.Where = ESegmentAt::Inside;
        At.Prev = &Points[Index];
        At.Next = &Points[bLoopSegment ? 0 : Index + 1];
        At.Diff = bLoopSegment ? LoopKeyOffset : At.Next->InVal - At.Prev->InVal;
        return At;
    }

    static T CurveTangent(float PrevTime, const T& PrevPoint, const T& CurPoint, float NextTime,
                          const T& NextPoint, float Tension, bool bWantClamping)
    {
        (void)bWantClamping;
        if constexpr (std::is_same_v<T, FQuat>)
        {
            (void)PrevTime;
            (void)NextTime;
            FQuat Tangent;
            FQuat::CalcTangents(PrevPoint, CurPoint, NextPoint, Tension, Tangent);
            return Tangent;
        }
        else
        {
            (void)CurPoint;
            const T Tangent = T((NextPoint - PrevPoint) * (1.0f - Tension));
            const float PrevToNextTimeDiff = FMath::Max(UE_KINDA_SMALL_NUMBER, NextTime - PrevTime);
            return T(Tangent / PrevToNextTimeDiff);
        }
    }
};

using FInterpCurvePointFloat = FInterpCurvePoint<float>;
using FInterpCurvePointVector = FInterpCurvePoint<FVector>;
using FInterpCurvePointQuat = FInterpCurvePoint<FQuat>;
using FInterpCurveFloat = FInterpCurve<float>;
using FInterpCurveVector = FInterpCurve<FVector>;
using FInterpCurveQuat = FInterpCurve<FQuat>;
