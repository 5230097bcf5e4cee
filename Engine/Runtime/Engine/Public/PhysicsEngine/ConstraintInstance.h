// FConstraintInstance: the settings of one physics constraint (a joint between two bodies, or a
// body and the world): how each of the six degrees of freedom moves, the linear position drives,
// collision between the two bodies, projection and the break thresholds; and whether it broke.
//
// Rules a caller must know:
// - The default instance locks the three linear axes and leaves the three angular ones free.
// - One linear limit size serves the three axes: each SetLinear?Limit sets its axis's motion and
//   that one size, so the last call's size is the one in force.
// - Angular axes of the joint frame: twist about X, swing 2 about Y, swing 1 about Z (degrees).
// - Drives pull the joint's linear offset back to zero like a spring (stiffness, damping; the
//   force limit is recorded). The angular drive mode and projection are recorded only.
// - Thresholds are a force (linear) and a torque (angular) in engine units; a breakable joint breaks
//   when what it takes in one physics substep exceeds them. A broken instance stays broken.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

namespace ELinearConstraintMotion
{
enum Type : uint8
{
    LCM_Free,
    LCM_Limited,
    LCM_Locked,
};
}
using ELinearConstraintMotionType = ELinearConstraintMotion::Type;
DECLARE_ENUM(ELinearConstraintMotionType)

namespace EAngularConstraintMotion
{
enum Type : uint8
{
    ACM_Free,
    ACM_Limited,
    ACM_Locked,
};
}
using EAngularConstraintMotionType = EAngularConstraintMotion::Type;
DECLARE_ENUM(EAngularConstraintMotionType)

namespace EAngularDriveMode
{
enum Type : uint8
{
    SLERP,
    TwistAndSwing,
};
}
using EAngularDriveModeType = EAngularDriveMode::Type;
DECLARE_ENUM(EAngularDriveModeType)

struct ENGINE_API FConstraintInstance
{
    DECLARE_STRUCT(FConstraintInstance)

    // ---- Bodies -------------------------------------------------------------------------------
    FName ConstraintBone1;
    FName ConstraintBone2;

    // ---- Linear -------------------------------------------------------------------------------
    void SetLinearXLimit(ELinearConstraintMotion::Type Motion, float InLinearLimitSize);
    void SetLinearYLimit(ELinearConstraintMotion::Type Motion, float InLinearLimitSize);
    void SetLinearZLimit(ELinearConstraintMotion::Type Motion, float InLinearLimitSize);
    void SetLinearLimitSize(float NewLimitSize) { LinearLimitSize = NewLimitSize; }
    ELinearConstraintMotion::Type GetLinearXMotion() const { return LinearXMotion; }
    ELinearConstraintMotion::Type GetLinearYMotion() const { return LinearYMotion; }
    ELinearConstraintMotion::Type GetLinearZMotion() const { return LinearZMotion; }
    float GetLinearLimit() const { return LinearLimitSize; }

    ELinearConstraintMotion::Type LinearXMotion = ELinearConstraintMotion::LCM_Locked;
    ELinearConstraintMotion::Type LinearYMotion = ELinearConstraintMotion::LCM_Locked;
    ELinearConstraintMotion::Type LinearZMotion = ELinearConstraintMotion::LCM_Locked;
    float LinearLimitSize = 0.0f;
    // The linear limit scales with the smallest absolute axis of the constraint component's scale.
    bool bScaleLinearLimits = true;

    // ---- Angular ------------------------------------------------------------------------------
    void SetAngularSwing1Limit(EAngularConstraintMotion::Type Motion, float InSwing1LimitAngle);
    void SetAngularSwing2Limit(EAngularConstraintMotion::Type Motion, float InSwing2LimitAngle);
    void SetAngularTwistLimit(EAngularConstraintMotion::Type Motion, float InTwistLimitAngle);
    EAngularConstraintMotion::Type GetAngularSwing1Motion() const { return Swing1Motion; }
    EAngularConstraintMotion::Type GetAngularSwing2Motion() const { return Swing2Motion; }
    EAngularConstraintMotion::Type GetAngularTwistMotion() const { return TwistMotion; }
    float GetAngularSwing1Limit() const { return Swing1LimitDegrees; }
    float GetAngularSwing2Limit() const { return Swing2LimitDegrees; }
    float GetAngularTwistLimit() const { return TwistLimitDegrees; }

    EAngularConstraintMotion::Type Swing1Motion = EAngularConstraintMotion::ACM_Free;
    EAngularConstraintMotion::Type Swing2Motion = EAngularConstraintMotion::ACM_Free;
    EAngularConstraintMotion::Type TwistMotion = EAngularConstraintMotion::ACM_Free;
    float Swing1LimitDegrees = 45.0f;
    float Swing2LimitDegrees = 45.0f;
    float TwistLimitDegrees = 45.0f;

    // ---- Drives -------------------------------------------------------------------------------
    void SetLinearPositionDrive(bool bEnableDriveX, bool bEnableDriveY, bool bEnableDriveZ);
    void SetLinearDriveParams(float InPositionStrength, float InVelocityStrength, float InForceLimit);
    void SetAngularDriveMode(EAngularDriveMode::Type DriveMode) { AngularDriveMode = DriveMode; }
    EAngularDriveMode::Type GetAngularDriveMode() const { return AngularDriveMode; }
    bool HasLinearPositionDrive() const
    {
        return bLinearPositionDriveX || bLinearPositionDriveY || bLinearPositionDriveZ;
    }

    bool bLinearPositionDriveX = false;
    bool bLinearPositionDriveY = false;
    bool bLinearPositionDriveZ = false;
    float LinearDriveStiffness = 50.0f;
    float LinearDriveDamping = 1.0f;
    float LinearDriveMaxForce = 0.0f;
    EAngularDriveMode::Type AngularDriveMode = EAngularDriveMode::SLERP;

    // ---- Collision and projection -------------------------------------------------------------
    void SetDisableCollision(bool bInDisableCollision) { bDisableCollision = bInDisableCollision; }
    bool IsCollisionDisabled() const { return bDisableCollision; }
    void EnableProjection() { bEnableProjection = true; }
    void DisableProjection() { bEnableProjection = false; }
    bool IsProjectionEnabled() const { return bEnableProjection; }

    bool bDisableCollision = false;
    bool bEnableProjection = true;
    float ProjectionLinearTolerance = 5.0f;
    float ProjectionAngularTolerance = 180.0f;

    // ---- Breaking -----------------------------------------------------------------------------
    void SetLinearBreakable(bool bInLinearBreakable, float InLinearBreakThreshold);
    void SetAngularBreakable(bool bInAngularBreakable, float InAngularBreakThreshold);
    bool IsBreakable() const { return bLinearBreakable || bAngularBreakable; }
    bool IsBroken() const { return bBroken; }

    bool bLinearBreakable = false;
    float LinearBreakThreshold = 300.0f;
    bool bAngularBreakable = false;
    float AngularBreakThreshold = 500.0f;
    // Runtime state: set when the joint breaks (under load or by request), never saved.
    bool bBroken = false;
};
