// RootMotionSource_JumpToTarget: the root-motion source of a leap at a target: it carries the
// character from StartLocation to TargetLocation over its duration along an arc that rises
// ArcHeight above the straight line at half time. Its way along the line and its rise follow the
// progress and height blends (linear by default); a reversed blend mirrors the curve in time.
//
// Rules a caller must know:
// - Each movement step overrides the velocity with what reaches the arc's point at the end of the
//   step; it never rotates the character.
// - Two sources match (the movement's same-source test) when the engine's base match holds and
//   every location component and the arc height lie within MatchTolerance of each other.
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/RootMotionSource.h"

class UCurveFloat;

// One blend of the arc: an engine blend option, its curve for Custom, and whether it runs reversed.
struct PRODUCTION_API JumpArcBlend
{
    EAlphaBlendOption Blend = EAlphaBlendOption::Linear;
    const UCurveFloat* Curve = nullptr;
    bool bReverse = false;

    // The blended alpha of Time (clamped to 0..1): 1 - alpha(1 - t) when reversed.
    float Evaluate(float Time) const;
};

struct PRODUCTION_API RootMotionSource_JumpToTarget : public FRootMotionSource
{
    // How far locations and heights may differ for two sources to match.
    static constexpr double MatchTolerance = 1.0;

    FVector StartLocation = FVector::ZeroVector;
    FVector TargetLocation = FVector::ZeroVector;
    float ArcHeight = 0.0f;
    JumpArcBlend Progress;
    JumpArcBlend Height;

    // The arc's point at a fraction (0..1) of the duration.
    FVector GetLocationAtFraction(float Fraction) const;

    void PrepareRootMotion(float SimulationTime, float MovementTickTime, const ACharacter& Character,
                           const UCharacterMovementComponent& MoveComponent) override;
    bool Matches(const FRootMotionSource* Other) const override;
    const TCHAR* GetTypeName() const override { return TEXT("FRootMotionSource_JumpToTarget"); }
};
