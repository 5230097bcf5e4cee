// UGameLibraryMath: the game's stateless numeric helpers (springs, dampers, angles, stick mapping,
// launch and interception solving, Bezier curves, curve areas and weighted random picks). Springs
// write their velocity back, InterpQuaternion may write PreviousRotation back and the random
// helpers draw from the process-wide generator (FMath::FRand); nothing else has a side effect.
// Scalar results are floats; vector arithmetic is done in doubles.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"

class UCurveFloat;

class PRODUCTION_API UGameLibraryMath : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibraryMath, UBlueprintFunctionLibrary)
public:
    // Written constants of the library (they are not the nearest floats of the exact values).
    static constexpr float Sqrt2 = 1.414213f;
    static constexpr float InvHalfCircleDegrees = 0.0055555557f;
    static constexpr float RadiansToDegrees = 57.295776f;
    static constexpr float DefaultMaxTimeStep = 0.016666668f;

    // Scalars and ranges.
    static float Clamp01(float Value);
    static float InverseClamp(float Value);
    // (T - A) / (B - A); 0 when A equals B (the range start, as RemapFloat answers).
    static float InverseLerp(float A, float B, float T);
    static float RemapFloat(float value, float fromMin, float fromMax, float ToMin, float ToMax);
    static FVector Lerp(const FVector& Start, const FVector& End, float alpha);
    static float VectorMagnitude(const FVector& A, const FVector& B);
    static float fast_negexp(float x);
    // Real roots of a x^2 + b x + c; the count is returned. A zero a solves the linear equation.
    static int32 Quadratic(float a, float b, float c, float& root1, float& root2);

    // Angles and directions.
    static float DegreeToDotProduct(float Degree);
    static float DegreeToDotProductByCos(float Degree);
    static float GetAngle(const FVector& A, const FVector& B);
    static float GetAngle2D(const FVector2D& A, const FVector2D& B);
    static float DotProductFromLocation2D(const FVector& FromLocation, const FVector& ToLocation,
                                          const FVector& Forward);
    static FRotator FindLookAtRotationYaw(const FVector& Start, const FVector& Target);
    static FVector2D CalculateInputAxisFromCircleToSquare(const FVector2D& Direction, float Weight);
    static void CalculateInputAxisToDirectionWeight(float Forward, float Right, FVector2D& Direction,
                                                    float& Weight);
    static FVector CalculateProjectileVelocity(float ForwardSpeed, float Gravity, float Height,
                                               float Distance, const FVector& Direction);
    // Direction for a pursuer at b with speed sB to meet a target leaving a with velocity vA.
    // False (Result zero) when no meeting ahead exists or the pursuer cannot move.
    static bool InterceptionDirection(const FVector& a, const FVector& b, const FVector& vA, float sB,
                                      FVector& Result);

    // Springs, dampers and smoothing.
    static float FloatSpringInterpCD(float Current, float Target, float& Velocity, float DeltaTime,
                                     float InterpSpeed, float MaxVelocity);
    static FVector VectorSpringInterpCD(const FVector& Current, const FVector& Target, FVector& Velocity,
                                        float DeltaTime, float InterpSpeed, float MaxVelocity);
    static FQuat QuatSpringInterpCD(const FQuat& Current, const FQuat& Target, FVector4& Velocity,
                                    float DeltaTime, float InterpSpeed, float MaxVelocity);
    static FRotator RotatorSpringInterpCD(const FRotator& Current, const FRotator& Target, FVector4& Velocity,
                                          float DeltaTime, float InterpSpeed, float MaxVelocity);
    static FVector DamperImplicit(const FVector& Start, const FVector& End, float HalfLife, float DeltaTime);
    static FVector DamperImplicit_fast_negexp(const FVector& Start, const FVector& End, float HalfLife,
                                              float DeltaTime, float eps);
    static FRotator InterpQuaternion(FRotator& PreviousRotation, const FRotator& TargetRotation,
                                     float InterpSpeed, float MaxTimeStep, float DeltaTime);

    // Curves.
    static FVector GetPointOnBezierCurve(const FVector& p0, const FVector& p1, const FVector& p2,
                                         const FVector& p3, float t);
    static FVector GetCubicDerivative(const FVector& p0, const FVector& p1, const FVector& p2,
                                      const FVector& p3, float t);
    static float CalculateCurveArea(const UCurveFloat* CurveFloat, float StartTime, float EndTime,
                                    int32 NumSteps);

    // Random (process-wide generator).
    static float GetRandomDeviation(const float& Random, const float& Deviation);
    static int32 GetRandomIntegerWithWeight(const TArray<float>& SampleWeights);
    static TArray<bool> GetRandomSelectorArray(int32 NumSelect, int32 NumTotal);
};
