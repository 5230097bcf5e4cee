// Value types of the characters' reaction-montage data: a montage entry with its push-back, and
// entries picked by name.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UCurveFloat;

// How far, and along which curve, a reaction pushes its character back.
struct PRODUCTION_API PushBackVelocity
{
    DECLARE_STRUCT(PushBackVelocity)
    float PushBackDistance = 0.0f;
    UCurveFloat* PushBackDistanceCurve = nullptr;
};

// One reaction animation, optionally with a push-back of its own that replaces its list's.
struct PRODUCTION_API AnimMontageWithPushBackVelocity
{
    DECLARE_STRUCT(AnimMontageWithPushBackVelocity)
    virtual ~AnimMontageWithPushBackVelocity() = default;

    UAnimMontage* AnimationMontage = nullptr;
    bool bIsOverridePushBackDistance = false;
    ::PushBackVelocity PushBackVelocity;

    virtual bool IsValid() const { return AnimationMontage != nullptr; }
};

// A reaction animation picked by name; valid when it has a name and a montage.
struct PRODUCTION_API AnimMontageName
{
    DECLARE_STRUCT(AnimMontageName)
    virtual ~AnimMontageName() = default;

    FName Name;
    AnimMontageWithPushBackVelocity MontageWithPushBackVelocity;

    virtual bool IsValid() const { return !Name.IsNone() && MontageWithPushBackVelocity.IsValid(); }
};

// A named reaction with its own animation for hits by projectiles.
struct PRODUCTION_API AnimMontageNameWithProjectileReacting : public AnimMontageName
{
    DECLARE_STRUCT(AnimMontageNameWithProjectileReacting, AnimMontageName)
    AnimMontageWithPushBackVelocity ProjectileMontageWithPushBackVelocity;
};
