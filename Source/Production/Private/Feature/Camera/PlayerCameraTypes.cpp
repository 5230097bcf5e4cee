/*
 * Registers the data types of the player camera with reflection and resets the velocities of its
 * running state. PlayerCameraParams gathers one struct for each group of settings, and the
 * decorators overwrite fields in those groups. The aim, auto target, attach and rotate structs
 * hold settings for particular camera actions, while PlayerCameraState holds values that change as
 * the camera runs. Settings are registered as editable and state as transient, and that split
 * decides what can be authored and saved.
 */
#include "Feature/Camera/PlayerCameraTypes.h"

#include "Data/CurveFloat.h"
#include "UObject/Reflection.h"

namespace
{
// For authored settings, which can be edited in property panels and reached from Blueprint.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// For live values: Blueprint can see them, but they cannot be edited in property panels and are
// not saved.
constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
} // namespace

// These are the modes that a decorator's AllowedCameraModes is matched against. In None mode no
// mode switch can match unless auto targeting is on, and then only the lock target one.
IMPLEMENT_ENUM(EPlayerCameraMode, "/Script/Production")
{
    Enum.Value(EPlayerCameraMode::None, "None");
    Enum.Value(EPlayerCameraMode::Gameplay, "Gameplay");
    Enum.Value(EPlayerCameraMode::LockTarget, "LockTarget");
    Enum.Value(EPlayerCameraMode::Aim, "Aim");
}

// None is a value of its own beside World, so having no target can be told apart from aiming at
// the world.
IMPLEMENT_ENUM(EAimTargetType, "/Script/Production")
{
    Enum.Value(EAimTargetType::None, "None");
    Enum.Value(EAimTargetType::Character, "Character");
    Enum.Value(EAimTargetType::QuickShotInteractable, "QuickShotInteractable");
    Enum.Value(EAimTargetType::Obstacle, "Obstacle");
    Enum.Value(EAimTargetType::World, "World");
}

// LengthInterpSpeed is the field a leaving spring arm decorator may replace; the length,
// multiplier, offset and limits then stay as they are.
IMPLEMENT_STRUCT(PlayerCameraParamsSpringArmLength, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Length, Edit);
    REFLECT_PROPERTY(Struct, LengthDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Struct, LengthJumpingOffset, Edit);
    REFLECT_PROPERTY(Struct, LengthInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, LengthMin, Edit);
    REFLECT_PROPERTY(Struct, LengthMax, Edit);
}

// Each smoothed lag value is followed by its own speed. The maximum distance can therefore settle
// at another rate than the lag speed, while bEnableCameraRotationLag is a plain switch.
IMPLEMENT_STRUCT(PlayerCameraParamsSpringArmCameraLag, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CameraLagSpeed, Edit);
    REFLECT_PROPERTY(Struct, CameraLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, CameraLagMaxDistance, Edit);
    REFLECT_PROPERTY(Struct, CameraLagMaxDistanceInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, bEnableCameraRotationLag, Edit);
    REFLECT_PROPERTY(Struct, CameraRotationLagSpeed, Edit);
    REFLECT_PROPERTY(Struct, CameraRotationLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, LagAimCompensation, Edit);
    REFLECT_PROPERTY(Struct, LagAimCompensationInterpSpeed, Edit);
}

// Differs from the sideways offset struct only in having no bIsDynamic. They are separate types,
// so a field needed by both must be added to each.
IMPLEMENT_STRUCT(PlayerCameraParamsHeightOffset, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Offset, Edit);
    REFLECT_PROPERTY(Struct, OffsetDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Struct, OffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, OffsetMin, Edit);
    REFLECT_PROPERTY(Struct, OffsetMax, Edit);
}

// The aim decorator sets Offset and OffsetInterpSpeed here and leaves the rest, so the multiplier,
// bIsDynamic and limits in force before aiming also hold during it.
IMPLEMENT_STRUCT(PlayerCameraParamsLeftRightOffset, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Offset, Edit);
    REFLECT_PROPERTY(Struct, OffsetDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Struct, bIsDynamic, Edit);
    REFLECT_PROPERTY(Struct, OffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, OffsetMin, Edit);
    REFLECT_PROPERTY(Struct, OffsetMax, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraParamsFieldOfView, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FieldOfView, Edit);
    REFLECT_PROPERTY(Struct, FieldOfViewInterpSpeed, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraParamsCameraInterpolation, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LocationInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, RotationInterpSpeed, Edit);
}

// The hard limit covers pitch only; yaw appears in the soft limit struct.
IMPLEMENT_STRUCT(PlayerCameraParamsAngleHardLimit, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnglePitchMin, Edit);
    REFLECT_PROPERTY(Struct, AnglePitchMax, Edit);
    REFLECT_PROPERTY(Struct, AnglePitchInterpSpeed, Edit);
}

// AngleYaw is one value while pitch has a minimum and a maximum. The aim decorator fills AngleYaw
// with half of AimYawLimit, so 60 there becomes 30 here.
IMPLEMENT_STRUCT(PlayerCameraParamsAngleSoftLimit, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AngleYaw, Edit);
    REFLECT_PROPERTY(Struct, AnglePitchMin, Edit);
    REFLECT_PROPERTY(Struct, AnglePitchMax, Edit);
    REFLECT_PROPERTY(Struct, AngleInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, AngleInterpSpeedCurve, Edit);
    REFLECT_PROPERTY(Struct, InputPauseThresholdGamepad, Edit);
    REFLECT_PROPERTY(Struct, InputPauseThresholdMouse, Edit);
    REFLECT_PROPERTY(Struct, InputPauseDuration, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreLookInput, Edit);
    REFLECT_PROPERTY(Struct, bAllowCameraMove, Edit);
}

IMPLEMENT_STRUCT(PlayerCameraParamsTargetHeightOffset, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Offset, Edit);
}

// Both flags are gathered with OR from the applied decorators, so they must start out false for a
// frame in which nobody asks for them.
IMPLEMENT_STRUCT(PlayerCameraParamsTargetTracking, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bDisableRotation, Edit);
    REFLECT_PROPERTY(Struct, bFreezeFraming, Edit);
}

// bOverridePitch tells whether Pitch counts. A separate flag is needed because 0 is a usable pitch
// and cannot also mean that there is no override. PitchInterpSpeed can be changed without setting
// the flag.
IMPLEMENT_STRUCT(PlayerCameraParamsViewPitch, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bOverridePitch, Edit);
    REFLECT_PROPERTY(Struct, Pitch, Edit);
    REFLECT_PROPERTY(Struct, PitchInterpSpeed, Edit);
}

// Each group here has a decorator class that writes it, and the aim decorator writes to five of
// them. A new group needs its own struct registration, a property line here and a decorator if it
// is to be overridden.
IMPLEMENT_STRUCT(PlayerCameraParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SpringArmLength, Edit);
    REFLECT_PROPERTY(Struct, SpringArmCameraLag, Edit);
    REFLECT_PROPERTY(Struct, HeightOffset, Edit);
    REFLECT_PROPERTY(Struct, LeftRightOffset, Edit);
    REFLECT_PROPERTY(Struct, FieldOfView, Edit);
    REFLECT_PROPERTY(Struct, CameraInterpolation, Edit);
    REFLECT_PROPERTY(Struct, AngleHardLimit, Edit);
    REFLECT_PROPERTY(Struct, AngleSoftLimit, Edit);
    REFLECT_PROPERTY(Struct, TargetHeightOffset, Edit);
    REFLECT_PROPERTY(Struct, TargetTracking, Edit);
    REFLECT_PROPERTY(Struct, ViewPitch, Edit);
}

// Ten of these fields are copied into PlayerCameraParams by UPlayerCameraDecoratorAim.
// AimTraceLength and the two look sensitivities are not, so they have to be read straight from
// this struct.
IMPLEMENT_STRUCT(PlayerCameraAimParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ShoulderOffset, Edit);
    REFLECT_PROPERTY(Struct, AimSpringArmLength, Edit);
    REFLECT_PROPERTY(Struct, AimTraceLength, Edit);
    REFLECT_PROPERTY(Struct, AimPitchMin, Edit);
    REFLECT_PROPERTY(Struct, AimPitchMax, Edit);
    REFLECT_PROPERTY(Struct, AimYawLimit, Edit);
    REFLECT_PROPERTY(Struct, LookInputSensitivity, Edit);
    REFLECT_PROPERTY(Struct, AlreadyAimLookInputSensitivity, Edit);
    REFLECT_PROPERTY(Struct, AimFieldOfView, Edit);
    REFLECT_PROPERTY(Struct, AimSpringArmLengthInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, AimFieldOfViewInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, AimLeftRightOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, AimAnglePitchInterpSpeed, Edit);
}

// Carries interpolation speeds of its own, so auto targeting can be tuned apart from the speeds in
// PlayerCameraParams.
IMPLEMENT_STRUCT(PlayerCameraAutoTargetParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SoftLimitAngleInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, SpringArmLengthInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, LeftRightOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, MaxTargetRange, Edit);
    REFLECT_PROPERTY(Struct, OutOfViewDelay, Edit);
    REFLECT_PROPERTY(Struct, InterpOutDuration, Edit);
}

// The top and bottom margins are separate, while one horizontal margin is shared by left and
// right.
IMPLEMENT_STRUCT(PlayerCameraIncludeTargetParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, MaxSpringArmAddition, Edit);
    REFLECT_PROPERTY(Struct, SpringArmAdditionInterpSpeed, Edit);
    REFLECT_PROPERTY(Struct, ActivationRange, Edit);
    REFLECT_PROPERTY(Struct, ViewportMarginTop, Edit);
    REFLECT_PROPERTY(Struct, ViewportMarginBottom, Edit);
    REFLECT_PROPERTY(Struct, ViewportMarginHorizontal, Edit);
}

// The yaw and pitch switches are separate, so turning back can be limited to one axis.
// RotateBackSpeed comes with an override flag, which lets a speed of 0 be told apart from one that
// was not set.
IMPLEMENT_STRUCT(PlayerCameraAttachBoneParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AttachBoneName, Edit);
    REFLECT_PROPERTY(Struct, AttachLocationOffset, Edit);
    REFLECT_PROPERTY(Struct, AttachRotationOffset, Edit);
    REFLECT_PROPERTY(Struct, bRotateBackAfterDetach, Edit);
    REFLECT_PROPERTY(Struct, bRotateBackYaw, Edit);
    REFLECT_PROPERTY(Struct, bRotateBackPitch, Edit);
    REFLECT_PROPERTY(Struct, bOverrideRotateBackSpeed, Edit);
    REFLECT_PROPERTY(Struct, RotateBackSpeed, Edit);
}

// The rotation speed and the input threshold each have their own override flag, so either can be
// given without the other.
IMPLEMENT_STRUCT(PlayerCameraRotateBehindParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bOverrideRotateSpeed, Edit);
    REFLECT_PROPERTY(Struct, RotateSpeed, Edit);
    REFLECT_PROPERTY(Struct, bRotatePitch, Edit);
    REFLECT_PROPERTY(Struct, bDisableMovementInput, Edit);
    REFLECT_PROPERTY(Struct, bOverrideInputInterruptMagnitude, Edit);
    REFLECT_PROPERTY(Struct, InputInterruptMagnitudeThreshold, Edit);
    REFLECT_PROPERTY(Struct, RotatePercentage, Edit);
}

// The target rotation has no flag because it is the point of the request; only the speed is
// optional.
IMPLEMENT_STRUCT(PlayerCameraRotateTowardParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TargetControlRotation, Edit);
    REFLECT_PROPERTY(Struct, bOverrideRotateSpeed, Edit);
    REFLECT_PROPERTY(Struct, RotateSpeed, Edit);
}

// Desired and Current are kept apart for the arm length and its addition, so the wanted value and
// the one reached so far can both be inspected. The velocities reset by ZeroVelocities are not
// registered, so reflection and Blueprint do not see them.
IMPLEMENT_STRUCT(PlayerCameraState, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bWantIgnoreLookInput, Runtime);
    REFLECT_PROPERTY(Struct, DesiredArmLength, Runtime);
    REFLECT_PROPERTY(Struct, DesiredArmAddition, Runtime);
    REFLECT_PROPERTY(Struct, bIgnoreLookInputApplied, Runtime);
    REFLECT_PROPERTY(Struct, CurrentArmLength, Runtime);
    REFLECT_PROPERTY(Struct, CurrentArmAddition, Runtime);
    REFLECT_PROPERTY(Struct, DesiredLeftRightOffset, Runtime);
    REFLECT_PROPERTY(Struct, DesiredHeightOffset, Runtime);
    REFLECT_PROPERTY(Struct, bHasLookDirection, Runtime);
    REFLECT_PROPERTY(Struct, LookDirection, Runtime);
    REFLECT_PROPERTY(Struct, bFramingFrozen, Runtime);
    REFLECT_PROPERTY(Struct, TargetDistance, Runtime);
    REFLECT_PROPERTY(Struct, TargetSideSign, Runtime);
    REFLECT_PROPERTY(Struct, bAutoTargetInterpOut, Runtime);
    REFLECT_PROPERTY(Struct, AutoTargetInterpOutTimeLeft, Runtime);
    REFLECT_PROPERTY(Struct, CameraRelativeLocationTarget, Runtime);
    REFLECT_PROPERTY(Struct, CameraRelativeRotationTarget, Runtime);
    REFLECT_PROPERTY(Struct, OverridePitch, Runtime);
    REFLECT_PROPERTY(Struct, OverridePitchAlpha, Runtime);
    REFLECT_PROPERTY(Struct, bResetPending, Runtime);
}

// Clears the stored rates of change but leaves the desired and current values alone, so movement
// built up earlier does not carry on after the call. A velocity added to PlayerCameraState must be
// cleared here too, or it would survive the reset.
void PlayerCameraState::ZeroVelocities()
{
    ArmLengthVelocity = 0.0f;
    ArmAdditionVelocity = 0.0f;
    CameraLagSpeedVelocity = 0.0f;
    CameraLagMaxDistanceVelocity = 0.0f;
    CameraRotationLagSpeedVelocity = 0.0f;
    HeightOffsetVelocity = 0.0f;
    LeftRightOffsetVelocity = 0.0f;
    FieldOfViewVelocity = 0.0f;
    ViewPitchMinVelocity = 0.0f;
    ViewPitchMaxVelocity = 0.0f;
    OverridePitchVelocity = 0.0f;
    OverridePitchAlphaVelocity = 0.0f;
    LagAimCompensationVelocity = 0.0f;
    RelativeLocationVelocity = FVector::ZeroVector;
    // All four components are given, so the fourth is zero as well.
    RelativeRotationVelocity = FVector4(0.0, 0.0, 0.0, 0.0);
}

// A flat record with one field per setting, separate from the grouped PlayerCameraParams. Nothing
// here converts between them, so a change to a setting in one does not reach the other by itself.
IMPLEMENT_STRUCT(CameraDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CameraOffset, Edit);
    REFLECT_PROPERTY(Struct, CameraSpringArmLength, Edit);
    REFLECT_PROPERTY(Struct, CameraRotationOffset, Edit);
    REFLECT_PROPERTY(Struct, FieldOfView, Edit);
    REFLECT_PROPERTY(Struct, RotateCameraToBehindSpeed, Edit);
    REFLECT_PROPERTY(Struct, PositionInterpolateSpeed, Edit);
    REFLECT_PROPERTY(Struct, SpringArmLengthInterpolateSpeed, Edit);
    REFLECT_PROPERTY(Struct, FieldOfViewInterpolateSpeed, Edit);
    REFLECT_PROPERTY(Struct, CameraOffsetInterpolateSpeed, Edit);
    REFLECT_PROPERTY(Struct, CameraAttachingBoneInterpolateSpeed, Edit);
    REFLECT_PROPERTY(Struct, ChooseTargetDistance, Edit);
    REFLECT_PROPERTY(Struct, ChooseTargetCameraOffset, Edit);
    REFLECT_PROPERTY(Struct, ChooseTargetSpringArmLength, Edit);
    REFLECT_PROPERTY(Struct, WidgetEnemyInformationVisibilityDistance, Edit);
    REFLECT_PROPERTY(Struct, RotatePitchMax, Edit);
    REFLECT_PROPERTY(Struct, RotatePitchMin, Edit);
}
