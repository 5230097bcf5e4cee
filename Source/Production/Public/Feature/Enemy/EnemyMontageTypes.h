// Value types of the enemies' reaction-montage data: a montage entry with its push-back.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UCurveFloat;

// How far, and along which curve, a reaction pushes its character back.
struct PushBackVelocity
{
    DECLARE_STRUCT(PushBackVelocity)
    float PushBackDistance = 0.0f;
    UCurveFloat* PushBackDistanceCurve = nullptr;
};

// One reaction animation, optionally with a push-back of its own that replaces its list's.
struct AnimMontageWithPushBackVelocity
{
    DECLARE_STRUCT(AnimMontageWithPushBackVelocity)
    virtual ~AnimMontageWithPushBackVelocity() = default;

    UAnimMontage* AnimationMontage = nullptr;
    bool bIsOverridePushBackDistance = false;
    ::PushBackVelocity PushBackVelocity;

    virtual bool IsValid() const { return AnimationMontage != nullptr; }
};
