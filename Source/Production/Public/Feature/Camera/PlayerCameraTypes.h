// The records the player's camera is tuned and driven with: one full parameter record per camera
// mode, the aim, auto-target and include-target tuning, the requests of the attach-bone,
// rotate-behind and rotate-toward moves, the camera's runtime state and the camera data row.
//
// Rules a caller must know:
// - Lengths are in centimetres, angles in degrees, times in seconds. An "interp speed" is the
//   speed of the camera's critically damped spring (FGameCoreLibrary::FloatSpringInterpCD, no
//   velocity limit): larger is faster.
// - Every record is copied by value; a sub-record constructed alone has the defaults it has inside
//   PlayerCameraParams.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Math/Vector4.h"
#include "UObject/ObjectMacros.h"

class UCurveFloat;

// The camera's mode, chosen every frame: lock-on beats aiming, aiming beats gameplay.
enum class EPlayerCameraMode : uint8
{
    None = 0,
    Gameplay = 1,
    LockTarget = 2,
    Aim = 3,
};
DECLARE_ENUM(EPlayerCameraMode)

// What the aim ray rests on.
enum class EAimTargetType : uint8
{
    None = 0,
    Character = 1,
    QuickShotInteractable = 2,
    Obstacle = 3,
    World = 4,
};
DECLARE_ENUM(EAimTargetType)

// ---- PlayerCameraParams and its sub-records ---------------------------------------------------------

struct PRODUCTION_API PlayerCameraParamsSpringArmLength
{
    DECLARE_STRUCT(PlayerCameraParamsSpringArmLength)
    float Length = 300.0f;
    // Added per centimetre of distance to a framed target.
    float LengthDistanceMultiplier = 0.0f;
    // Added to a framed length while the player jumps (not while the framing is frozen).
    float LengthJumpingOffset = 0.0f;
    float LengthInterpSpeed = 10.0f;
    float LengthMin = 100.0f;
    float LengthMax = 1000.0f;
};

// The spring arm's lag, applied to the arm every frame.
struct PRODUCTION_API PlayerCameraParamsSpringArmCameraLag
{
    DECLARE_STRUCT(PlayerCameraParamsSpringArmCameraLag)
    float CameraLagSpeed = 10.0f;
    float CameraLagSpeedInterpSpeed = 10.0f;
    // 0 or below is set at once, without easing.
    float CameraLagMaxDistance = 500.0f;
    float CameraLagMaxDistanceInterpSpeed = 10.0f;
    bool bEnableCameraRotationLag = true;
    float CameraRotationLagSpeed = 10.0f;
    float CameraRotationLagSpeedInterpSpeed = 10.0f;
    // 0..1: the share of the location lag's aim error the player spring arm turns away.
    float LagAimCompensation = 0.0f;
    float LagAimCompensationInterpSpeed = 10.0f;
};

// The vertical offset of the arm's pivot (the arm's target offset along world up).
struct PRODUCTION_API PlayerCameraParamsHeightOffset
{
    DECLARE_STRUCT(PlayerCameraParamsHeightOffset)
    float Offset = 0.0f;
    float OffsetDistanceMultiplier = 0.0f;
    float OffsetInterpSpeed = 10.0f;
    float OffsetMin = 0.0f;
    float OffsetMax = 500.0f;
};

// The sideways offset of the camera (the arm's socket offset along its right axis, positive right).
struct PRODUCTION_API PlayerCameraParamsLeftRightOffset
{
    DECLARE_STRUCT(PlayerCameraParamsLeftRightOffset)
    float Offset = 0.0f;
    float OffsetDistanceMultiplier = 0.0f;
    // A framed offset follows the side on which the target stands.
    bool bIsDynamic = false;
    float OffsetInterpSpeed = 10.0f;
    float OffsetMin = -500.0f;
    float OffsetMax = 500.0f;
};

struct PRODUCTION_API PlayerCameraParamsFieldOfView
{
    DECLARE_STRUCT(PlayerCameraParamsFieldOfView)
    // Horizontal degrees.
    float FieldOfView = 90.0f;
    float FieldOfViewInterpSpeed = 10.0f;
};

// The springs of the camera's relative location and rotation (they matter while it rides a bone).
struct PRODUCTION_API PlayerCameraParamsCameraInterpolation
{
    DECLARE_STRUCT(PlayerCameraParamsCameraInterpolation)
    float LocationInterpSpeed = 10.0f;
    float RotationInterpSpeed = 10.0f;
};

// The view pitch limits of the player camera manager.
struct PRODUCTION_API PlayerCameraParamsAngleHardLimit
{
    DECLARE_STRUCT(PlayerCameraParamsAngleHardLimit)
    float AnglePitchMin = -90.0f;
    float AnglePitchMax = 90.0f;
    float AnglePitchInterpSpeed = 90.0f;
};

// The yaw cone and pitch band around a target inside which the target controllers leave the view.
struct PRODUCTION_API PlayerCameraParamsAngleSoftLimit
{
    DECLARE_STRUCT(PlayerCameraParamsAngleSoftLimit)
    float AngleYaw = 0.0f;
    float AnglePitchMin = 0.0f;
    float AnglePitchMax = 0.0f;
    float AngleInterpSpeed = 10.0f;
    // When set, the speed is scaled by its value at the angular distance still to turn.
    UCurveFloat* AngleInterpSpeedCurve = nullptr;
    float InputPauseThresholdGamepad = 0.0f;
    float InputPauseThresholdMouse = 0.0f;
    float InputPauseDuration = 1.0f;
    bool bIgnoreLookInput = false;
    // In lock-on the player may still move the camera.
    bool bAllowCameraMove = false;
};

// Lifts the framing point above the target.
struct PRODUCTION_API PlayerCameraParamsTargetHeightOffset
{
    DECLARE_STRUCT(PlayerCameraParamsTargetHeightOffset)
    float Offset = 0.0f;
};

struct PRODUCTION_API PlayerCameraParamsTargetTracking
{
    DECLARE_STRUCT(PlayerCameraParamsTargetTracking)
    bool bDisableRotation = false;
    bool bFreezeFraming = false;
};

// The view pitch the view blends to while bOverridePitch is set.
struct PRODUCTION_API PlayerCameraParamsViewPitch
{
    DECLARE_STRUCT(PlayerCameraParamsViewPitch)
    bool bOverridePitch = false;
    float Pitch = 0.0f;
    // The spring speed of the pitch and of the override's weight.
    float PitchInterpSpeed = 5.0f;
};

// The full parameter set of one camera mode: the camera copies its mode's record every frame and
// lets decorators and controllers work on the copy.
struct PRODUCTION_API PlayerCameraParams
{
    DECLARE_STRUCT(PlayerCameraParams)
    PlayerCameraParamsSpringArmLength SpringArmLength;
    PlayerCameraParamsSpringArmCameraLag SpringArmCameraLag;
    PlayerCameraParamsHeightOffset HeightOffset;
    PlayerCameraParamsLeftRightOffset LeftRightOffset;
    PlayerCameraParamsFieldOfView FieldOfView;
    PlayerCameraParamsCameraInterpolation CameraInterpolation;
    PlayerCameraParamsAngleHardLimit AngleHardLimit;
    PlayerCameraParamsAngleSoftLimit AngleSoftLimit;
    PlayerCameraParamsTargetHeightOffset TargetHeightOffset;
    PlayerCameraParamsTargetTracking TargetTracking;
    PlayerCameraParamsViewPitch ViewPitch;
};

// ---- Tuning records ---------------------------------------------------------------------------------

// The aim camera's set-up: the shoulder offset, arm length, field of view and pitch range while
// aiming, the look sensitivity and how fast the camera blends into them.
struct PRODUCTION_API PlayerCameraAimParams
{
    DECLARE_STRUCT(PlayerCameraAimParams)
    float ShoulderOffset = 80.0f;
    float AimSpringArmLength = 300.0f;
    // The aim trace distance the aim controller gets at begin play.
    float AimTraceLength = 2000.0f;
    float AimPitchMin = -45.0f;
    float AimPitchMax = 45.0f;
    // The largest yaw swing from the yaw at aim start; 0 or below: unlimited.
    float AimYawLimit = 0.0f;
    float LookInputSensitivity = 1.0f;
    // The look multiplier while the aim rests on a character or quick-shot interactable.
    float AlreadyAimLookInputSensitivity = 0.5f;
    float AimFieldOfView = 90.0f;
    float AimSpringArmLengthInterpSpeed = 10.0f;
    float AimFieldOfViewInterpSpeed = 10.0f;
    float AimLeftRightOffsetInterpSpeed = 10.0f;
    float AimAnglePitchInterpSpeed = 90.0f;
};

// The speeds used while auto-targeting and during its blend-out, and its range.
struct PRODUCTION_API PlayerCameraAutoTargetParams
{
    DECLARE_STRUCT(PlayerCameraAutoTargetParams)
    float SoftLimitAngleInterpSpeed = 10.0f;
    float SpringArmLengthInterpSpeed = 10.0f;
    float LeftRightOffsetInterpSpeed = 10.0f;
    // The largest player-to-target distance that auto-targets (inclusive).
    float MaxTargetRange = 1000.0f;
    // Carried for content; the camera does not read it.
    float OutOfViewDelay = 0.5f;
    // The blend-out after auto-targeting ends; 0 or below: none.
    float InterpOutDuration = 0.5f;
};

// How far the arm may lengthen to keep marked enemies on screen.
struct PRODUCTION_API PlayerCameraIncludeTargetParams
{
    DECLARE_STRUCT(PlayerCameraIncludeTargetParams)
    float MaxSpringArmAddition = 300.0f;
    float SpringArmAdditionInterpSpeed = 5.0f;
    // Targets farther from the player are ignored; 0 or below: no range test.
    float ActivationRange = 700.0f;
    // Screen fractions that must stay free, each taken within 0..0.5.
    float ViewportMarginTop = 0.1f;
    float ViewportMarginBottom = 0.1f;
    float ViewportMarginHorizontal = 0.1f;
};

// An attach-bone request: the bone the camera rides and what happens after it lets go.
struct PRODUCTION_API PlayerCameraAttachBoneParams
{
    DECLARE_STRUCT(PlayerCameraAttachBoneParams)
    FName AttachBoneName = FName(TEXT("Camera_Jnt"));
    // Applied in the bone's frame.
    FVector AttachLocationOffset = FVector::ZeroVector;
    FRotator AttachRotationOffset = FRotator::ZeroRotator;
    bool bRotateBackAfterDetach = true;
    bool bRotateBackYaw = false;
    bool bRotateBackPitch = true;
    bool bOverrideRotateBackSpeed = false;
    // Blend rate per second of the rotate-back.
    float RotateBackSpeed = 1.0f;
};

// A request to turn the camera behind the player.
struct PRODUCTION_API PlayerCameraRotateBehindParams
{
    DECLARE_STRUCT(PlayerCameraRotateBehindParams)
    bool bOverrideRotateSpeed = false;
    float RotateSpeed = 0.0f;
    bool bRotatePitch = false;
    bool bDisableMovementInput = false;
    bool bOverrideInputInterruptMagnitude = false;
    float InputInterruptMagnitudeThreshold = 10.0f;
    float RotatePercentage = 0.0f;
};

// A request to blend the control rotation to a given rotation.
struct PRODUCTION_API PlayerCameraRotateTowardParams
{
    DECLARE_STRUCT(PlayerCameraRotateTowardParams)
    FRotator TargetControlRotation = FRotator::ZeroRotator;
    bool bOverrideRotateSpeed = false;
    float RotateSpeed = 1.0f;
};

// ---- Runtime state ------------------------------------------------------------------------------

// What the controllers ask of the camera this frame, what the apply step eased so far, and the
// velocity of every spring. Runtime only; ResetVelocity zeroes the velocities and asks for a snap.
struct PRODUCTION_API PlayerCameraState
{
    DECLARE_STRUCT(PlayerCameraState)
    bool bWantIgnoreLookInput = false;
    float DesiredArmLength = 0.0f;
    float DesiredArmAddition = 0.0f;
    // The player controller's ignore-look-input switch is on because of this camera.
    bool bIgnoreLookInputApplied = false;
    float CurrentArmLength = 0.0f;
    float CurrentArmAddition = 0.0f;
    float DesiredLeftRightOffset = 0.0f;
    float DesiredHeightOffset = 0.0f;
    bool bHasLookDirection = false;
    FVector LookDirection = FVector::ZeroVector;
    bool bFramingFrozen = false;
    float TargetDistance = 0.0f;
    // +1 or -1: the side of the player on which the target stands.
    float TargetSideSign = 1.0f;
    bool bAutoTargetInterpOut = false;
    float AutoTargetInterpOutTimeLeft = 0.0f;
    FVector CameraRelativeLocationTarget = FVector::ZeroVector;
    FRotator CameraRelativeRotationTarget = FRotator::ZeroRotator;
    float OverridePitch = 0.0f;
    // 0..1: the weight of the view-pitch override.
    float OverridePitchAlpha = 0.0f;
    bool bResetPending = false;

    // The spring velocities.
    float ArmLengthVelocity = 0.0f;
    float ArmAdditionVelocity = 0.0f;
    float CameraLagSpeedVelocity = 0.0f;
    float CameraLagMaxDistanceVelocity = 0.0f;
    float CameraRotationLagSpeedVelocity = 0.0f;
    float HeightOffsetVelocity = 0.0f;
    float LeftRightOffsetVelocity = 0.0f;
    float FieldOfViewVelocity = 0.0f;
    float ViewPitchMinVelocity = 0.0f;
    float ViewPitchMaxVelocity = 0.0f;
    float OverridePitchVelocity = 0.0f;
    float OverridePitchAlphaVelocity = 0.0f;
    float LagAimCompensationVelocity = 0.0f;
    FVector RelativeLocationVelocity = FVector::ZeroVector;
    // The rotation spring's velocity, a quaternion's four components.
    FVector4 RelativeRotationVelocity = FVector4(0.0, 0.0, 0.0, 0.0);

    // Zeroes every spring velocity above.
    void ZeroVelocities();
};

// ---- The camera data row ------------------------------------------------------------------------

// A camera row of the character data tables (EDataTableConfigType::Camera). Carried for content:
// the character data asset holds no camera table and the camera reads none of these fields.
struct PRODUCTION_API CameraDataTable : public FTableRowBase
{
    DECLARE_STRUCT(CameraDataTable, FTableRowBase)
    FVector CameraOffset = FVector::ZeroVector;
    float CameraSpringArmLength = 350.0f;
    FRotator CameraRotationOffset = FRotator::ZeroRotator;
    float FieldOfView = 90.0f;
    float RotateCameraToBehindSpeed = 2.0f;
    float PositionInterpolateSpeed = 10.0f;
    float SpringArmLengthInterpolateSpeed = 10.0f;
    float FieldOfViewInterpolateSpeed = 10.0f;
    float CameraOffsetInterpolateSpeed = 10.0f;
    float CameraAttachingBoneInterpolateSpeed = 10.0f;
    float ChooseTargetDistance = 100.0f;
    FVector ChooseTargetCameraOffset = FVector(0.0, 0.0, 75.0);
    float ChooseTargetSpringArmLength = 450.0f;
    float WidgetEnemyInformationVisibilityDistance = 500.0f;
    float RotatePitchMax = 20.0f;
    float RotatePitchMin = -40.0f;
};
