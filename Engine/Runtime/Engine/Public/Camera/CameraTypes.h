// What a camera sees: a point of view (location, rotation, field of view).
#pragma once

#include "CoreMinimal.h"

struct ENGINE_API FMinimalViewInfo
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    // Horizontal field of view in degrees.
    float FOV = 90.0f;
    float AspectRatio = 1.777778f;
    bool bConstrainAspectRatio = false;

    bool Equals(const FMinimalViewInfo& Other) const
    {
        return Location.Equals(Other.Location) && Rotation.Equals(Other.Rotation) && FOV == Other.FOV;
    }
};

enum EViewTargetBlendFunction : uint8
{
    VTBlend_Linear,
    VTBlend_Cubic,
    VTBlend_EaseIn,
    VTBlend_EaseOut,
    VTBlend_EaseInOut,
    VTBlend_PreBlended,
    VTBlend_MAX,
};

struct ENGINE_API FViewTargetTransitionParams
{
    float BlendTime = 0.0f;
    EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
    float BlendExp = 2.0f;
    bool bLockOutgoing = false;
};
