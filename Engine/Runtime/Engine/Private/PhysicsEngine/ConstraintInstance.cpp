/*
 * Registers the constraint settings and their enums for reflection and implements the setters that
 * fill those settings. The setters only store values: they check no ranges and do not touch a
 * physics joint. UPhysicsConstraintComponent wraps them and passes changes on to the scene where
 * needed. A caller that changes an instance directly therefore has to update the joint itself.
 */
#include "PhysicsEngine/ConstraintInstance.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ELinearConstraintMotionType, "/Script/Engine")
{
    Enum.Value(ELinearConstraintMotion::LCM_Free, "LCM_Free", "Free");
    Enum.Value(ELinearConstraintMotion::LCM_Limited, "LCM_Limited", "Limited");
    Enum.Value(ELinearConstraintMotion::LCM_Locked, "LCM_Locked", "Locked");
}

IMPLEMENT_ENUM(EAngularConstraintMotionType, "/Script/Engine")
{
    Enum.Value(EAngularConstraintMotion::ACM_Free, "ACM_Free", "Free");
    Enum.Value(EAngularConstraintMotion::ACM_Limited, "ACM_Limited", "Limited");
    Enum.Value(EAngularConstraintMotion::ACM_Locked, "ACM_Locked", "Locked");
}

IMPLEMENT_ENUM(EAngularDriveModeType, "/Script/Engine")
{
    Enum.Value(EAngularDriveMode::SLERP, "SLERP");
    Enum.Value(EAngularDriveMode::TwistAndSwing, "TwistAndSwing", "Twist and Swing");
}

IMPLEMENT_STRUCT(FConstraintInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, ConstraintBone1);
    REFLECT_PROPERTY(Struct, ConstraintBone2);
    REFLECT_PROPERTY(Struct, LinearXMotion);
    REFLECT_PROPERTY(Struct, LinearYMotion);
    REFLECT_PROPERTY(Struct, LinearZMotion);
    // One limit size serves all three linear axes, whereas each angular axis below has a limit of
    // its own.
    REFLECT_PROPERTY(Struct, LinearLimitSize);
    REFLECT_PROPERTY(Struct, bScaleLinearLimits);
    REFLECT_PROPERTY(Struct, Swing1Motion);
    REFLECT_PROPERTY(Struct, Swing2Motion);
    REFLECT_PROPERTY(Struct, TwistMotion);
    REFLECT_PROPERTY(Struct, Swing1LimitDegrees);
    REFLECT_PROPERTY(Struct, Swing2LimitDegrees);
    REFLECT_PROPERTY(Struct, TwistLimitDegrees);
    REFLECT_PROPERTY(Struct, bLinearPositionDriveX);
    REFLECT_PROPERTY(Struct, bLinearPositionDriveY);
    REFLECT_PROPERTY(Struct, bLinearPositionDriveZ);
    REFLECT_PROPERTY(Struct, LinearDriveStiffness);
    REFLECT_PROPERTY(Struct, LinearDriveDamping);
    REFLECT_PROPERTY(Struct, LinearDriveMaxForce);
    REFLECT_PROPERTY(Struct, AngularDriveMode);
    REFLECT_PROPERTY(Struct, bDisableCollision);
    REFLECT_PROPERTY(Struct, bEnableProjection);
    REFLECT_PROPERTY(Struct, ProjectionLinearTolerance);
    REFLECT_PROPERTY(Struct, ProjectionAngularTolerance);
    REFLECT_PROPERTY(Struct, bLinearBreakable);
    REFLECT_PROPERTY(Struct, LinearBreakThreshold);
    REFLECT_PROPERTY(Struct, bAngularBreakable);
    REFLECT_PROPERTY(Struct, AngularBreakThreshold);
    // Transient because being broken is a state of the running simulation, not a setting to be
    // saved with the constraint.
    REFLECT_PROPERTY(Struct, bBroken, CPF_Transient);
}

void FConstraintInstance::SetLinearXLimit(ELinearConstraintMotion::Type Motion, float InLinearLimitSize)
{
    LinearXMotion = Motion;
    // This replaces the size for Y and Z as well, because the axes share it. After SetLinearXLimit
    // with 10 and SetLinearYLimit with 5, X is limited to 5 too, so the last call decides.
    LinearLimitSize = InLinearLimitSize;
}

void FConstraintInstance::SetLinearYLimit(ELinearConstraintMotion::Type Motion, float InLinearLimitSize)
{
    LinearYMotion = Motion;
    // Overwrites the shared size even when Motion is free or locked, so a call meant only to lock
    // Y must still pass the size that the other axes need.
    LinearLimitSize = InLinearLimitSize;
}

void FConstraintInstance::SetLinearZLimit(ELinearConstraintMotion::Type Motion, float InLinearLimitSize)
{
    LinearZMotion = Motion;
    LinearLimitSize = InLinearLimitSize;
}

void FConstraintInstance::SetAngularSwing1Limit(EAngularConstraintMotion::Type Motion,
                                                float InSwing1LimitAngle)
{
    // Only the Swing1 pair changes, so the angular setters can be called in any order without
    // affecting one another. The angle is stored in degrees as passed.
    Swing1Motion = Motion;
    Swing1LimitDegrees = InSwing1LimitAngle;
}

void FConstraintInstance::SetAngularSwing2Limit(EAngularConstraintMotion::Type Motion,
                                                float InSwing2LimitAngle)
{
    Swing2Motion = Motion;
    Swing2LimitDegrees = InSwing2LimitAngle;
}

void FConstraintInstance::SetAngularTwistLimit(EAngularConstraintMotion::Type Motion, float InTwistLimitAngle)
{
    TwistMotion = Motion;
    TwistLimitDegrees = InTwistLimitAngle;
}

void FConstraintInstance::SetLinearPositionDrive(bool bEnableDriveX, bool bEnableDriveY, bool bEnableDriveZ)
{
    // All three flags are replaced together. To switch on one axis and keep the others, pass their
    // current values along.
    bLinearPositionDriveX = bEnableDriveX;
    bLinearPositionDriveY = bEnableDriveY;
    bLinearPositionDriveZ = bEnableDriveZ;
}

void FConstraintInstance::SetLinearDriveParams(float InPositionStrength, float InVelocityStrength,
                                               float InForceLimit)
{
    // The strengths change name here: position strength is kept as the stiffness and velocity
    // strength as the damping. These values are shared by the X, Y and Z drives, which are
    // switched on separately in SetLinearPositionDrive.
    LinearDriveStiffness = InPositionStrength;
    LinearDriveDamping = InVelocityStrength;
    LinearDriveMaxForce = InForceLimit;
}

void FConstraintInstance::SetLinearBreakable(bool bInLinearBreakable, float InLinearBreakThreshold)
{
    // The threshold is stored even when breaking is turned off. Neither this nor
    // SetAngularBreakable changes bBroken, so a constraint already broken stays broken.
    bLinearBreakable = bInLinearBreakable;
    LinearBreakThreshold = InLinearBreakThreshold;
}

void FConstraintInstance::SetAngularBreakable(bool bInAngularBreakable, float InAngularBreakThreshold)
{
    bAngularBreakable = bInAngularBreakable;
    AngularBreakThreshold = InAngularBreakThreshold;
}
