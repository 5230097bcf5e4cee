/*
 * Implements integer logarithms, frame-by-frame interpolation, range mapping, and point, line and
 * segment geometry for FMath. No function keeps state between calls, so an interpolation advances
 * only when the caller passes the last result back in as Current. The plain interpolations cover a
 * fraction of the remaining gap and slow down near the target, while the constant ones move by a
 * bounded step. 3D and 2D vectors share templates; rotators and quaternions have their own
 * versions because angles wrap round.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/Color.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include <bit>

uint32 FMath::FloorLog2(uint32 Value)
{
    // A value of 10 is four bits wide, giving 3. Zero has width 0, and subtracting 1 would wrap
    // round to a huge number.
    return Value == 0 ? 0 : uint32(std::bit_width(Value)) - 1;
}

uint32 FMath::CeilLogTwo(uint32 Value)
{
    // Subtracting 1 first keeps exact powers in place: 8 gives 3, while 9 gives 4. Zero must be
    // caught beforehand, as 0 - 1 wraps to all ones.
    return Value <= 1 ? 0 : uint32(std::bit_width(Value - 1));
}

uint32 FMath::RoundUpToPowerOfTwo(uint32 Value)
{
    // Values above 2^31 have no 32-bit power of two above them; they give 0.
    const uint32 Log = CeilLogTwo(Value);
    // Shifting a 32-bit value by 32 is undefined, hence the test. An input of 0 gives 1.
    return Log >= 32 ? 0 : (1u << Log);
}

namespace
{
// The interp-to rules shared by FVector and FVector2D: ease by the fraction DeltaTime *
// InterpSpeed of the remaining gap, or step at most that far; both snap to a target that is near.
template <typename VectorType>
VectorType InterpTo(const VectorType& Current, const VectorType& Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.f)
    {
        return Target;
    }
    const VectorType Dist = Target - Current;
    if (Dist.SizeSquared() < UE_DOUBLE_KINDA_SMALL_NUMBER)
    {
        return Target;
    }
    // From 0 toward 10 with DeltaTime 0.1 and InterpSpeed 2, the fraction is 0.2: the first call
    // gives 2, the next 3.6. The clamp keeps a long frame from overshooting.
    return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

template <typename VectorType>
VectorType InterpConstantTo(const VectorType& Current, const VectorType& Target, float DeltaTime,
                            float InterpSpeed)
{
    const VectorType Delta = Target - Current;
    const double DeltaM = Delta.Size();
    const float MaxStep = InterpSpeed * DeltaTime;
    // Together with the MaxStep test below, this guarantees DeltaM > MaxStep > 0 at the division.
    // Unlike InterpTo, a speed of zero or less stays at Current unless the target is already
    // reached.
    if (DeltaM <= MaxStep)
    {
        return Target;
    }
    if (MaxStep <= 0.f)
    {
        return Current;
    }
    return Current + (Delta / DeltaM) * MaxStep;
}

// The point of the segment StartPoint-EndPoint nearest to Point, for FVector and FVector2D.
template <typename VectorType>
VectorType ClosestPointOnSegmentOf(const VectorType& Point, const VectorType& StartPoint,
                                   const VectorType& EndPoint)
{
    const VectorType Segment = EndPoint - StartPoint;
    const double Dot1 = (Point - StartPoint) | Segment;
    // Dot1 is the position along the segment times its squared length. A segment of zero length
    // gives 0 and leaves here, so Dot2 is not zero at the division.
    if (Dot1 <= 0.0)
    {
        return StartPoint;
    }
    const double Dot2 = Segment | Segment;
    if (Dot2 <= Dot1)
    {
        return EndPoint;
    }
    // For a segment from (0, 0, 0) to (4, 0, 0) and the point (1, 3, 0), Dot1 is 4 and Dot2 is 16,
    // so the result lies a quarter of the way along, at (1, 0, 0).
    return StartPoint + Segment * (Dot1 / Dot2);
}
} // namespace

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
    return InterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime,
                                 float InterpSpeed)
{
    return InterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
                                  float InterpSpeed)
{
    return InterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
                                          float InterpSpeed)
{
    return InterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
    // A zero delta means this frame's value has already been computed.
    if (DeltaTime == 0.f || Current == Target)
    {
        return Current;
    }
    // Tested after the zero delta time, so a paused frame holds Current even when the speed asks
    // for a jump.
    if (InterpSpeed <= 0.f)
    {
        return Target;
    }
    // Normalising the difference picks the short way round: from yaw 170 to -170 the raw
    // difference is -340, which becomes 20.
    const FRotator Delta = (Target - Current).GetNormalized();
    if (Delta.IsNearlyZero())
    {
        return Target;
    }
    const FRotator DeltaMove = Delta * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
    return (Current + DeltaMove).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
                                  float InterpSpeed)
{
    if (DeltaTime == 0.f || Current == Target)
    {
        return Current;
    }
    if (InterpSpeed <= 0.f)
    {
        return Target;
    }
    const double MaxStep = InterpSpeed * DeltaTime;
    const FRotator Delta = (Target - Current).GetNormalized();
    FRotator Result = Current;
    // Each axis is limited on its own, so axes may arrive at different times. With a MaxStep of 5
    // and gaps of 3 in pitch and 20 in yaw, pitch arrives and yaw moves by 5.
    Result.Pitch += Clamp(Delta.Pitch, -MaxStep, MaxStep);
    Result.Yaw += Clamp(Delta.Yaw, -MaxStep, MaxStep);
    Result.Roll += Clamp(Delta.Roll, -MaxStep, MaxStep);
    return Result.GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.f || Current.Equals(Target))
    {
        return Target;
    }
    return FQuat::Slerp(Current, Target, Clamp(InterpSpeed * DeltaTime, 0.f, 1.f));
}

FQuat FMath::QInterpConstantTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
    if (InterpSpeed <= 0.f || Current.Equals(Target))
    {
        return Target;
    }
    // The step is an angle in radians; turn it into the slerp fraction of the remaining angle.
    const float MaxStep = Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
    // The floor avoids dividing by zero. A step of 0.2 radians with 0.8 remaining gives a fraction
    // of 0.25; a step larger than the remaining angle is clamped to 1 and lands on the target.
    // MaxStep itself is capped, so one call turns by at most one radian.
    const double Remaining = Max(UE_DOUBLE_SMALL_NUMBER, Target.AngularDistance(Current));
    return FQuat::Slerp(Current, Target, Clamp(MaxStep / Remaining, 0.0, 1.0));
}

FLinearColor FMath::CInterpTo(const FLinearColor& Current, const FLinearColor& Target, float DeltaTime,
                              float InterpSpeed)
{
    if (InterpSpeed <= 0.f)
    {
        return Target;
    }
    const float Dist = FLinearColor::Dist(Target, Current);
    // Dist is a plain distance, so it is squared to compare squared lengths as InterpTo does.
    if (Dist * Dist < UE_SMALL_NUMBER)
    {
        return Target;
    }
    return Current + (Target - Current) * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

double FMath::GetRangePct(const FVector2D& Range, double Value)
{
    return GetRangePct(Range.X, Range.Y, Value);
}

double FMath::GetRangeValue(const FVector2D& Range, double Pct)
{
    return Lerp(Range.X, Range.Y, Pct);
}

double FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                         double Value)
{
    // Mapping 0..10 onto 100..200 sends 2.5 to 125 and 15 to 200. Clamping the fraction rather
    // than the output also works when the output range runs downward.
    return GetRangeValue(OutputRange, Clamp(GetRangePct(InputRange, Value), 0.0, 1.0));
}

double FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                           double Value)
{
    // The fraction may leave 0..1, so with the same ranges 15 extrapolates to 250.
    return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

// Turns a heading in degrees toward InDesired by at most |InDeltaRate|, taking the shorter way,
// and returns it wrapped by ClampAxis. The sign of the rate does not choose the direction.
float FMath::FixedTurn(float InCurrent, float InDesired, float InDeltaRate)
{
    if (InDeltaRate == 0.f)
    {
        return MathDetail::ClampAxis(InCurrent);
    }
    if (InDeltaRate >= 360.f)
    {
        return MathDetail::ClampAxis(InDesired);
    }

    const float Current = MathDetail::ClampAxis(InCurrent);
    const float Desired = MathDetail::ClampAxis(InDesired);
    const float Rate = Abs(InDeltaRate);
    float Result = Current;
    if (Current > Desired)
    {
        // A gap of 180 or more is shorter across the 0/360 seam. From 350 to 10 the gap is 340, so
        // the heading rises by up to 10 + 360 - 350 = 20; a rate of 5 gives 355. A gap of exactly
        // 180 also goes across the seam.
        Result += (Current - Desired < 180.f) ? -Min(Current - Desired, Rate)
                                              : Min(Desired + 360.f - Current, Rate);
    }
    else
    {
        Result += (Desired - Current < 180.f) ? Min(Desired - Current, Rate)
                                              : -Min(Current + 360.f - Desired, Rate);
    }
    return MathDetail::ClampAxis(Result);
}

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin,
                                     const FVector& PlaneNormal)
{
    const FVector Direction = Point2 - Point1;
    // PlaneNormal need not be unit length, since its length cancels in the quotient, but the line
    // must not run parallel to the plane. The result may lie outside Point1..Point2.
    return Point1 + Direction * (((PlaneOrigin - Point1) | PlaneNormal) / (Direction | PlaneNormal));
}

double FMath::PointDistToLine(const FVector& Point, const FVector& Direction, const FVector& Origin,
                              FVector& OutClosestPoint)
{
    // Direction may have any length. A zero one stays zero, which makes Origin the closest point.
    const FVector SafeDir = Direction.GetSafeNormal();
    OutClosestPoint = Origin + SafeDir * ((Point - Origin) | SafeDir);
    return (OutClosestPoint - Point).Size();
}

double FMath::PointDistToLine(const FVector& Point, const FVector& Direction, const FVector& Origin)
{
    FVector ClosestPoint;
    return PointDistToLine(Point, Direction, Origin, ClosestPoint);
}

FVector FMath::ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
    return ClosestPointOnSegmentOf(Point, StartPoint, EndPoint);
}

FVector2D FMath::ClosestPointOnSegment2D(const FVector2D& Point, const FVector2D& StartPoint,
                                         const FVector2D& EndPoint)
{
    return ClosestPointOnSegmentOf(Point, StartPoint, EndPoint);
}

FVector FMath::ClosestPointOnInfiniteLine(const FVector& LineStart, const FVector& LineEnd,
                                          const FVector& Point)
{
    const FVector Line = LineEnd - LineStart;
    const double LengthSquared = Line.SizeSquared();
    if (LengthSquared < UE_DOUBLE_SMALL_NUMBER)
    {
        return LineStart;
    }
    // Dividing by the squared length stands in for normalising Line. The factor is not clamped, so
    // the result can lie beyond either end.
    return LineStart + Line * (((Point - LineStart) | Line) / LengthSquared);
}

FVector FMath::ClosestPointOnLine(const FVector& LineStart, const FVector& LineEnd, const FVector& Point)
{
    return ClosestPointOnInfiniteLine(LineStart, LineEnd, Point);
}

double FMath::PointDistToSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
    return (Point - ClosestPointOnSegment(Point, StartPoint, EndPoint)).Size();
}

double FMath::PointDistToSegmentSquared(const FVector& Point, const FVector& StartPoint,
                                        const FVector& EndPoint)
{
    // Skips the square root, which suits comparisons against a squared radius.
    return (Point - ClosestPointOnSegment(Point, StartPoint, EndPoint)).SizeSquared();
}

// Returns no distance: the caller gets the nearest point on each segment and measures between
// them.
void FMath::SegmentDistToSegment(const FVector& A1, const FVector& B1, const FVector& A2, const FVector& B2,
                                 FVector& OutP1, FVector& OutP2)
{
    SegmentDistToSegmentSafe(A1, B1, A2, B2, OutP1, OutP2);
}

void FMath::SegmentDistToSegmentSafe(const FVector& A1, const FVector& B1, const FVector& A2,
                                     const FVector& B2, FVector& OutP1, FVector& OutP2)
{
    // Minimise |(A1 + S * D1) - (A2 + T * D2)| over S, T in [0, 1], clamping one parameter at a time.
    const FVector D1 = B1 - A1;
    const FVector D2 = B2 - A2;
    const FVector R = A1 - A2;
    const double LengthSq1 = D1 | D1;
    const double LengthSq2 = D2 | D2;
    const double F = D2 | R;
    const double Epsilon = UE_DOUBLE_SMALL_NUMBER;

    double S = 0.0;
    double T = 0.0;
    if (LengthSq1 <= Epsilon && LengthSq2 <= Epsilon)
    {
        // Both segments are points.
    }
    else if (LengthSq1 <= Epsilon)
    {
        T = Clamp(F / LengthSq2, 0.0, 1.0);
    }
    else
    {
        const double C = D1 | R;
        if (LengthSq2 <= Epsilon)
        {
            S = Clamp(-C / LengthSq1, 0.0, 1.0);
        }
        else
        {
            const double B = D1 | D2;
            // Equals both squared lengths times the squared sine of the angle between the
            // segments. Scaling the tolerance by the same lengths makes the parallel test depend
            // on the angle alone.
            const double Denom = LengthSq1 * LengthSq2 - B * B;
            // Parallel segments: any S works, start from 0.
            S = Denom > Epsilon * LengthSq1 * LengthSq2 ? Clamp((B * F - C * LengthSq2) / Denom, 0.0, 1.0)
                                                        : 0.0;
            T = (B * S + F) / LengthSq2;
            // Once T is clamped, S is no longer the best match and must be solved again. For
            // (0,0,0)-(4,0,0) and (1,1,0)-(2,2,0), S starts at 0 and T at -1; with T set to 0, S
            // becomes 0.25, which moves OutP1 to (1, 0, 0).
            if (T < 0.0)
            {
                T = 0.0;
                S = Clamp(-C / LengthSq1, 0.0, 1.0);
            }
            else if (T > 1.0)
            {
                T = 1.0;
                S = Clamp((B - C) / LengthSq1, 0.0, 1.0);
            }
        }
    }
    OutP1 = A1 + D1 * S;
    OutP2 = A2 + D2 * T;
}

FVector FMath::GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal)
{
    const FVector SafeNormal = SurfaceNormal.GetSafeNormal();
    // Direction (1, -1, 0) against a normal of (0, 5, 0) gives (1, 1, 0). The length of Direction
    // is kept, and a zero normal returns it unchanged.
    return Direction - SafeNormal * (2.0 * (Direction | SafeNormal));
}
