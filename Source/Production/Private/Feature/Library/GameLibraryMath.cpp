/*
 * Gathers the maths that Blueprint graphs and native code share: remapping, angles, input axes,
 * springs and dampers, Bezier curves and random picks. The functions are static and keep no state
 * of their own; the springs take their velocity by reference, so the caller owns it and passes it
 * in again each frame. Some functions forward to FGameCoreLibrary, the others are computed here.
 * Degenerate input such as equal range ends or a null curve gives a fixed result instead of a
 * division by zero or a crash.
 */
#include "Feature/Library/GameLibraryMath.h"

#include "Data/CurveFloat.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <limits>

IMPLEMENT_CLASS(UGameLibraryMath, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // Used for functions that write through reference parameters or draw random numbers. A pure
    // node is evaluated again for each node that reads it, which would repeat those effects.
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_STATIC_FUNCTION(Class, Clamp01, {"Value"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, InverseClamp, {"Value"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, InverseLerp, {"A", "B", "T"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, RemapFloat, {"value", "fromMin", "fromMax", "ToMin", "ToMax"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, Lerp, {"Start", "End", "alpha"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, VectorMagnitude, {"A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, fast_negexp, {"x"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, Quadratic, {"a", "b", "c", "root1", "root2"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, DegreeToDotProduct, {"Degree"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, DegreeToDotProductByCos, {"Degree"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetAngle, {"A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetAngle2D, {"A", "B"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, DotProductFromLocation2D, {"FromLocation", "ToLocation", "Forward"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, FindLookAtRotationYaw, {"Start", "Target"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateInputAxisFromCircleToSquare, {"Direction", "Weight"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateInputAxisToDirectionWeight,
                            {"Forward", "Right", "Direction", "Weight"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, CalculateProjectileVelocity,
                            {"ForwardSpeed", "Gravity", "Height", "Distance", "Direction"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, InterceptionDirection, {"a", "b", "vA", "sB", "Result"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, FloatSpringInterpCD,
                            {"Current", "Target", "Velocity", "DeltaTime", "InterpSpeed", "MaxVelocity"},
                            Callable);
    REFLECT_STATIC_FUNCTION(Class, VectorSpringInterpCD,
                            {"Current", "Target", "Velocity", "DeltaTime", "InterpSpeed", "MaxVelocity"},
                            Callable);
    REFLECT_STATIC_FUNCTION(Class, QuatSpringInterpCD,
                            {"Current", "Target", "Velocity", "DeltaTime", "InterpSpeed", "MaxVelocity"},
                            Callable);
    REFLECT_STATIC_FUNCTION(Class, RotatorSpringInterpCD,
                            {"Current", "Target", "Velocity", "DeltaTime", "InterpSpeed", "MaxVelocity"},
                            Callable);
    REFLECT_STATIC_FUNCTION(Class, DamperImplicit, {"Start", "End", "HalfLife", "DeltaTime"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, DamperImplicit_fast_negexp,
                            {"Start", "End", "HalfLife", "DeltaTime", "eps"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, InterpQuaternion,
                            {"PreviousRotation", "TargetRotation", "InterpSpeed", "MaxTimeStep", "DeltaTime"},
                            Callable);
    REFLECT_STATIC_FUNCTION(Class, GetPointOnBezierCurve, {"p0", "p1", "p2", "p3", "t"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCubicDerivative, {"p0", "p1", "p2", "p3", "t"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateCurveArea, {"CurveFloat", "StartTime", "EndTime", "NumSteps"},
                            Pure);
    REFLECT_STATIC_FUNCTION(Class, GetRandomDeviation, {"Random", "Deviation"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetRandomIntegerWithWeight, {"SampleWeights"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetRandomSelectorArray, {"NumSelect", "NumTotal"}, Callable);
}

namespace
{
// Remainder by 360 toward zero, then into (-180, 180].
double NormalizeDeltaDegrees(double Angle)
{
    // fmod keeps the sign of its input, hence the two corrections: 190 becomes -170, -190 becomes
    // 170, and both 180 and -180 give 180. The result is the short way round between two angles.
    Angle = std::fmod(Angle, 360.0);
    if (Angle < 0.0)
    {
        Angle += 360.0;
    }
    if (Angle > 180.0)
    {
        Angle -= 360.0;
    }
    return Angle;
}

FQuat InterpolateTo(const FQuat& From, const FQuat& To, float DeltaTime, float InterpSpeed)
{
    return FMath::QInterpTo(From, To, DeltaTime, InterpSpeed);
}
} // namespace

float UGameLibraryMath::Clamp01(float Value)
{
    // Written so that NaN falls to 0.
    if (Value > 1.f)
    {
        return 1.f;
    }
    return Value > 0.f ? Value : 0.f;
}

float UGameLibraryMath::InverseClamp(float Value)
{
    // NaN gives 1 here, because Clamp01 turns it into 0.
    return 1.f - Clamp01(Value);
}

float UGameLibraryMath::InverseLerp(float A, float B, float T)
{
    // Equal ends would divide by zero, so the answer is fixed at 0.
    if (A == B)
    {
        return 0.f;
    }
    // Not clamped: with A 10 and B 20, a T of 25 gives 1.5.
    return (T - A) / (B - A);
}

float UGameLibraryMath::RemapFloat(float value, float fromMin, float fromMax, float ToMin, float ToMax)
{
    // A source range without width maps each value to ToMin.
    if (fromMax == fromMin)
    {
        return ToMin;
    }
    // Values outside the source range extrapolate: 15 mapped from 0..10 to 0..100 gives 150.
    return ToMin + (value - fromMin) / (fromMax - fromMin) * (ToMax - ToMin);
}

FVector UGameLibraryMath::Lerp(const FVector& Start, const FVector& End, float alpha)
{
    const double Alpha = alpha;
    // A weighted sum returns End exactly at alpha 1, which Start + (End - Start) * Alpha can miss
    // through rounding. Alpha is not clamped.
    return Start * (1.0 - Alpha) + End * Alpha;
}

float UGameLibraryMath::VectorMagnitude(const FVector& A, const FVector& B)
{
    // Measures the distance between two points, not the length of one vector: (1, 0, 0) and (4, 4,
    // 0) give 5.
    return float((B - A).Size());
}

float UGameLibraryMath::fast_negexp(float x)
{
    // Approximates exp(-x) for x of zero or more without calling exp: x = 1 gives 1 / 2.715, about
    // 0.3683 against the exact 0.3679. Do not pass negative x, where the cubic reaches zero.
    return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// Returns the number of real roots and writes both outputs on every path; without a root they
// become plus and minus infinity. For x^2 - 3x + 2 the discriminant is 1, giving root1 = 2 and
// root2 = 1. With a negative a, root1 is the smaller one.
int32 UGameLibraryMath::Quadratic(float a, float b, float c, float& root1, float& root2)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    if (a == 0.f)
    {
        // Not a quadratic: b x + c = 0 has one root, or none when b is 0 as well.
        if (b == 0.f)
        {
            root1 = Infinity;
            root2 = -Infinity;
            return 0;
        }
        root1 = root2 = -c / b;
        return 1;
    }
    const float Discriminant = b * b - 4.f * a * c;
    // The negated test also catches a NaN discriminant, which a plain "less than zero" would let
    // through.
    if (!(Discriminant >= 0.f))
    {
        root1 = Infinity;
        root2 = -Infinity;
        return 0;
    }
    const float Root = std::sqrt(Discriminant);
    root1 = (Root - b) / (2.f * a);
    root2 = (-b - Root) / (2.f * a);
    return Discriminant > 0.f ? 2 : 1;
}

float UGameLibraryMath::DegreeToDotProduct(float Degree)
{
    return FGameCoreLibrary::DegreeToDotProduct(Degree);
}

float UGameLibraryMath::DegreeToDotProductByCos(float Degree)
{
    return FGameCoreLibrary::DegreeToDotProductByCos(Degree);
}

float UGameLibraryMath::GetAngle(const FVector& A, const FVector& B)
{
    const double Dot = A.GetSafeNormal() | B.GetSafeNormal();
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp. The angle is in radians from 0 to pi; a zero vector gives dot 0 and so pi /
    // 2.
    return float(std::acos(FMath::Clamp(Dot, -1.0, 1.0)));
}

float UGameLibraryMath::GetAngle2D(const FVector2D& A, const FVector2D& B)
{
    const double Dot = A.GetSafeNormal() | B.GetSafeNormal();
    // Radians as well, and unsigned: (1, 0) against (0, 1) or (0, -1) gives about 1.5708 both
    // times, so left and right cannot be told apart.
    return float(std::acos(FMath::Clamp(Dot, -1.0, 1.0)));
}

float UGameLibraryMath::DotProductFromLocation2D(const FVector& FromLocation, const FVector& ToLocation,
                                                 const FVector& Forward)
{
    const FVector Direction = (ToLocation - FromLocation).GetSafeNormal2D();
    // Points that coincide in X and Y have no direction. The answer 1 treats the target as
    // straight ahead.
    if (Direction.IsZero())
    {
        return 1.f;
    }
    // Forward is flattened and normalised again, so looking up or down does not lower the result.
    const FVector Facing = Forward.GetSafeNormal2D();
    return float(Direction.X * Facing.X + Direction.Y * Facing.Y);
}

FRotator UGameLibraryMath::FindLookAtRotationYaw(const FVector& Start, const FVector& Target)
{
    // Only the yaw is kept, so a target above or below does not tilt the result.
    return FRotator(0.0, (Target - Start).Rotation().Yaw, 0.0);
}

FVector2D UGameLibraryMath::CalculateInputAxisFromCircleToSquare(const FVector2D& Direction, float Weight)
{
    // The factor of square root two lets a full diagonal reach the corner: (0.7071, 0.7071) at
    // weight 1 gives (1, 1). The clamp holds straight input such as (1, 0) at 1 instead of 1.414.
    const auto Axis = [Weight](double Value)
    { return FMath::Clamp(float(Value) * Weight * Sqrt2, -1.f, 1.f); };
    return FVector2D(Axis(Direction.X), Axis(Direction.Y));
}

void UGameLibraryMath::CalculateInputAxisToDirectionWeight(float Forward, float Right, FVector2D& Direction,
                                                           float& Weight)
{
    const float LengthSquared = Forward * Forward + Right * Right;
    const float Length = std::sqrt(LengthSquared);
    // Input (1, 1) has length 1.414 and is capped here. The direction below divides by the
    // uncapped length, so it keeps unit length: (0.3, 0.4) gives weight 0.5 and direction (0.6,
    // 0.8).
    Weight = FMath::Clamp(Length, 0.f, 1.f);
    // Very small input gets a zero direction, which also avoids dividing by zero.
    Direction =
        LengthSquared > UE_SMALL_NUMBER ? FVector2D(Forward / Length, Right / Length) : FVector2D(0.0, 0.0);
}

FVector UGameLibraryMath::CalculateProjectileVelocity(float ForwardSpeed, float Gravity, float Height,
                                                      float Distance, const FVector& Direction)
{
    return FGameCoreLibrary::CalculateProjectileVelocity(ForwardSpeed, Gravity, Height, Distance, Direction);
}

bool UGameLibraryMath::InterceptionDirection(const FVector& a, const FVector& b, const FVector& vA, float sB,
                                             FVector& Result)
{
    return FGameCoreLibrary::InterceptionDirection(a, b, vA, sB, Result);
}

float UGameLibraryMath::FloatSpringInterpCD(float Current, float Target, float& Velocity, float DeltaTime,
                                            float InterpSpeed, float MaxVelocity)
{
    // Velocity goes in by reference so that the spring can carry its speed from call to call; keep
    // one variable for each animated value.
    return FGameCoreLibrary::FloatSpringInterpCD(Current, Target, Velocity, DeltaTime, InterpSpeed, MaxVelocity);
}

FVector UGameLibraryMath::VectorSpringInterpCD(const FVector& Current, const FVector& Target,
                                               FVector& Velocity, float DeltaTime, float InterpSpeed,
                                               float MaxVelocity)
{
    return FGameCoreLibrary::VectorSpringInterpCD(Current, Target, Velocity, DeltaTime, InterpSpeed, MaxVelocity);
}

FQuat UGameLibraryMath::QuatSpringInterpCD(const FQuat& Current, const FQuat& Target, FVector4& Velocity,
                                           float DeltaTime, float InterpSpeed, float MaxVelocity)
{
    return FGameCoreLibrary::QuatSpringInterpCD(Current, Target, Velocity, DeltaTime, InterpSpeed, MaxVelocity);
}

FRotator UGameLibraryMath::RotatorSpringInterpCD(const FRotator& Current, const FRotator& Target,
                                                 FVector4& Velocity, float DeltaTime, float InterpSpeed,
                                                 float MaxVelocity)
{
    return FGameCoreLibrary::RotatorSpringInterpCD(Current, Target, Velocity, DeltaTime, InterpSpeed, MaxVelocity);
}

FVector UGameLibraryMath::DamperImplicit(const FVector& Start, const FVector& End, float HalfLife,
                                         float DeltaTime)
{
    // The remaining gap halves once per HalfLife, so the result does not depend on how the time is
    // split into frames. HalfLife 0.5 and DeltaTime 1 give 2^-2 = 0.25: a quarter of Start plus
    // three quarters of End. HalfLife must be above zero.
    const double Factor = std::exp2(-double(DeltaTime) / double(HalfLife));
    return Start * Factor + End * (1.0 - Factor);
}

FVector UGameLibraryMath::DamperImplicit_fast_negexp(const FVector& Start, const FVector& End, float HalfLife,
                                                     float DeltaTime, float eps)
{
    // 0.69314718 is ln 2, which converts a half-life into an exponential rate, and eps keeps the
    // divisor above zero when HalfLife is 0. Results differ slightly from DamperImplicit: after
    // one half-life the factor is about 0.4995, not 0.5.
    const double Factor = fast_negexp(0.69314718f * DeltaTime / (HalfLife + eps));
    return Start * Factor + End * (1.0 - Factor);
}

FRotator UGameLibraryMath::InterpQuaternion(FRotator& PreviousRotation, const FRotator& TargetRotation,
                                            float InterpSpeed, float MaxTimeStep, float DeltaTime)
{
    if (InterpSpeed <= 0.f)
    {
        return FRotator::ZeroRotator;
    }
    // Zero or less selects the default. A step of 0 would make the share below 0, and the rotation
    // would not move in long frames.
    if (MaxTimeStep <= 0.f)
    {
        MaxTimeStep = DefaultMaxTimeStep;
    }
    if (DeltaTime <= MaxTimeStep)
    {
        return InterpolateTo(PreviousRotation.Quaternion(), TargetRotation.Quaternion(), DeltaTime,
                             InterpSpeed)
            .Rotator();
    }
    // DeltaTime already exceeds MaxTimeStep here, so this is reached only when MaxTimeStep is
    // smaller still.
    if (DeltaTime <= UE_KINDA_SMALL_NUMBER)
    {
        PreviousRotation = TargetRotation;
        return PreviousRotation;
    }
    // A long frame takes one step of MaxTimeStep toward the matching share of the gap.
    const double Share = double(MaxTimeStep) / double(DeltaTime);
    // Each axis moves along the short way round. With MaxTimeStep 0.02 and DeltaTime 0.1 the share
    // is 0.2; from yaw 170 to -170 the difference of -340 normalises to 20, so the step's yaw is
    // 174.
    const FRotator Step(
        PreviousRotation.Pitch + NormalizeDeltaDegrees(TargetRotation.Pitch - PreviousRotation.Pitch) * Share,
        PreviousRotation.Yaw + NormalizeDeltaDegrees(TargetRotation.Yaw - PreviousRotation.Yaw) * Share,
        PreviousRotation.Roll + NormalizeDeltaDegrees(TargetRotation.Roll - PreviousRotation.Roll) * Share);
    // Uses the capped time and the nearer goal, so a frame hitch does not turn into a large jump.
    PreviousRotation =
        InterpolateTo(PreviousRotation.Quaternion(), Step.Quaternion(), MaxTimeStep, InterpSpeed).Rotator();
    return PreviousRotation;
}

FVector UGameLibraryMath::GetPointOnBezierCurve(const FVector& p0, const FVector& p1, const FVector& p2,
                                                const FVector& p3, float t)
{
    const double T = t;
    const double U = 1.0 - T;
    // The four weights sum to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points
    // 1/8, 3/8, 3/8 and 1/8.
    return p0 * (U * U * U) + p1 * (3.0 * U * U * T) + p2 * (3.0 * U * T * T) + p3 * (T * T * T);
}

FVector UGameLibraryMath::GetCubicDerivative(const FVector& p0, const FVector& p1, const FVector& p2,
                                             const FVector& p3, float t)
{
    const double T = t;
    const double U = 1.0 - T;
    const auto ToFloat = [](const FVector& V) { return FVector(float(V.X), float(V.Y), float(V.Z)); };
    // Derivative of GetPointOnBezierCurve with respect to t. It is not normalised: at t = 0 it
    // equals 3 * (p1 - p0). Each term is rounded to float precision before the sum.
    return ToFloat((p1 - p0) * (3.0 * U * U)) + ToFloat((p2 - p1) * (6.0 * U * T)) +
           ToFloat((p3 - p2) * (3.0 * T * T));
}

float UGameLibraryMath::CalculateCurveArea(const UCurveFloat* CurveFloat, float StartTime, float EndTime,
                                           int32 NumSteps)
{
    if (!CurveFloat || EndTime <= StartTime || NumSteps <= 0)
    {
        return 0.f;
    }
    const float Step = (EndTime - StartTime) / float(NumSteps);
    float Area = 0.f;
    for (int32 Index = 0; Index < NumSteps; ++Index)
    {
        // Times come from the index and not from adding Step repeatedly, so rounding errors do not
        // build up along the curve.
        const float Left = CurveFloat->GetFloatValue(StartTime + float(Index) * Step);
        const float Right = CurveFloat->GetFloatValue(StartTime + float(Index + 1) * Step);
        // Trapezoid rule: a curve whose value equals its time, taken from 0 to 2 in two steps,
        // adds 0.5 and 1.5 for an area of 2. Stretches below zero subtract.
        Area += (Left * 0.5f + Right * 0.5f) * Step;
    }
    return Area;
}

float UGameLibraryMath::GetRandomDeviation(const float& Random, const float& Deviation)
{
    // Random is the centre of the range: 10 with deviation 2 and a draw of 0.25 gives 8 + 1 = 9.
    return (Random - Deviation) + FMath::FRand() * 2.f * Deviation;
}

int32 UGameLibraryMath::GetRandomIntegerWithWeight(const TArray<float>& SampleWeights)
{
    // -1 marks an empty list, so test the result before using it as an array index.
    return SampleWeights.IsEmpty() ? -1 : FGameCoreLibrary::PickWeightedIndex(SampleWeights, FMath::FRand());
}

TArray<bool> UGameLibraryMath::GetRandomSelectorArray(int32 NumSelect, int32 NumTotal)
{
    return FGameCoreLibrary::GetRandomSelectorArray(NumSelect, NumTotal);
}
