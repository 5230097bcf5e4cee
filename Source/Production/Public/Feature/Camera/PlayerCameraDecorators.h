// The camera decorator kinds content edits inline: each overrides chosen fields of the camera's
// working record while its entry applies.
//
// Rules a caller must know:
// - A value is written only when its bOverride flag is set (the target height offset, the target
//   tracking flags and the aim set-up have no flags).
// - While the entry's delayed removal runs, a kind writes only its delay-remove speeds (again only
//   the flagged ones), so the values underneath come back at those speeds; the soft limit and the
//   target height offset write nothing then, the target tracking and the aim write as always.
// - The target tracking flags are OR-ed in: any entry that sets one keeps it set.
// - The aim kind writes only while the player camera that owns it (its nearest outer of that class)
//   aims; anywhere else it writes nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"

class UCurveFloat;

class PRODUCTION_API UPlayerCameraDecoratorFieldOfView : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorFieldOfView, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideFieldOfView = false;
    float FieldOfView = 90.0f;
    bool bOverrideFieldOfViewInterpSpeed = false;
    float FieldOfViewInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveFieldOfViewInterpSpeed = false;
    float DelayRemoveFieldOfViewInterpSpeed = 10.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
    bool AppliesToFixedAngleCamera() const override { return true; }
};

class PRODUCTION_API UPlayerCameraDecoratorHeightOffset : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorHeightOffset, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideOffset = false;
    float Offset = 0.0f;
    bool bOverrideOffsetDistanceMultiplier = false;
    float OffsetDistanceMultiplier = 0.0f;
    bool bOverrideOffsetInterpSpeed = false;
    float OffsetInterpSpeed = 10.0f;
    bool bOverrideOffsetMin = false;
    float OffsetMin = -500.0f;
    bool bOverrideOffsetMax = false;
    float OffsetMax = 500.0f;
    bool bOverrideDelayRemoveOffsetInterpSpeed = false;
    float DelayRemoveOffsetInterpSpeed = 10.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

class PRODUCTION_API UPlayerCameraDecoratorLeftRightOffset : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorLeftRightOffset, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideOffset = false;
    float Offset = 0.0f;
    bool bOverrideOffsetDistanceMultiplier = false;
    float OffsetDistanceMultiplier = 0.0f;
    bool bOverrideIsDynamic = false;
    bool bIsDynamic = false;
    bool bOverrideOffsetInterpSpeed = false;
    float OffsetInterpSpeed = 10.0f;
    bool bOverrideOffsetMin = false;
    float OffsetMin = 0.0f;
    bool bOverrideOffsetMax = false;
    float OffsetMax = 500.0f;
    bool bOverrideDelayRemoveOffsetInterpSpeed = false;
    float DelayRemoveOffsetInterpSpeed = 10.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

class PRODUCTION_API UPlayerCameraDecoratorSpringArmLength : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorSpringArmLength, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideLength = false;
    float Length = 300.0f;
    bool bOverrideLengthDistanceMultiplier = false;
    float LengthDistanceMultiplier = 0.0f;
    bool bOverrideLengthJumpingOffset = false;
    float LengthJumpingOffset = 0.0f;
    bool bOverrideLengthInterpSpeed = false;
    float LengthInterpSpeed = 10.0f;
    bool bOverrideLengthMin = false;
    float LengthMin = 100.0f;
    bool bOverrideLengthMax = false;
    float LengthMax = 1000.0f;
    bool bOverrideDelayRemoveLengthInterpSpeed = false;
    float DelayRemoveLengthInterpSpeed = 10.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

class PRODUCTION_API UPlayerCameraDecoratorSpringArmCameraLag : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorSpringArmCameraLag, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideCameraLagSpeed = false;
    float CameraLagSpeed = 10.0f;
    bool bOverrideCameraLagSpeedInterpSpeed = false;
    float CameraLagSpeedInterpSpeed = 10.0f;
    bool bOverrideCameraLagMaxDistance = false;
    float CameraLagMaxDistance = 500.0f;
    bool bOverrideCameraLagMaxDistanceInterpSpeed = false;
    float CameraLagMaxDistanceInterpSpeed = 10.0f;
    bool bOverrideEnableCameraRotationLag = false;
    bool bEnableCameraRotationLag = true;
    bool bOverrideCameraRotationLagSpeed = false;
    float CameraRotationLagSpeed = 10.0f;
    bool bOverrideCameraRotationLagSpeedInterpSpeed = false;
    float CameraRotationLagSpeedInterpSpeed = 10.0f;
    bool bOverrideLagAimCompensation = false;
    float LagAimCompensation = 1.0f;
    bool bOverrideLagAimCompensationInterpSpeed = false;
    float LagAimCompensationInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveCameraLagSpeedInterpSpeed = false;
    float DelayRemoveCameraLagSpeedInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveCameraLagMaxDistanceInterpSpeed = false;
    float DelayRemoveCameraLagMaxDistanceInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveCameraRotationLagSpeedInterpSpeed = false;
    float DelayRemoveCameraRotationLagSpeedInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveLagAimCompensationInterpSpeed = false;
    float DelayRemoveLagAimCompensationInterpSpeed = 10.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
    bool AppliesToFixedAngleCamera() const override { return true; }
};

// Sets the view-pitch override (its flag and pitch) when bOverridePitch is set.
class PRODUCTION_API UPlayerCameraDecoratorViewPitch : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorViewPitch, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverridePitch = false;
    float Pitch = -30.0f;
    bool bOverridePitchInterpSpeed = false;
    float PitchInterpSpeed = 5.0f;
    bool bOverrideDelayRemovePitchInterpSpeed = false;
    float DelayRemovePitchInterpSpeed = 5.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

class PRODUCTION_API UPlayerCameraDecoratorAngleHardLimit : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorAngleHardLimit, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideAnglePitchMin = false;
    float AnglePitchMin = -90.0f;
    bool bOverrideAnglePitchMax = false;
    float AnglePitchMax = 90.0f;
    bool bOverrideAnglePitchInterpSpeed = false;
    float AnglePitchInterpSpeed = 90.0f;
    bool bOverrideDelayRemoveAnglePitchInterpSpeed = false;
    float DelayRemoveAnglePitchInterpSpeed = 90.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

class PRODUCTION_API UPlayerCameraDecoratorCameraInterpolation : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorCameraInterpolation, UPlayerCameraDecoratorCommonBase)
public:
    bool bOverrideLocationInterpSpeed = false;
    float LocationInterpSpeed = 10.0f;
    bool bOverrideRotationInterpSpeed = false;
    float RotationInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveLocationInterpSpeed = false;
    float DelayRemoveLocationInterpSpeed = 10.0f;
    bool bOverrideDelayRemoveRotationInterpSpeed = false;
    float DelayRemoveRotationInterpSpeed = 10.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

// The yaw cone and pitch band of the lock-on framing; by default it applies in the lock-on mode
// only, and writes nothing while it leaves.
class PRODUCTION_API UPlayerCameraDecoratorAngleSoftLimit : public UPlayerCameraDecoratorLockTargetBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorAngleSoftLimit, UPlayerCameraDecoratorLockTargetBase)
public:
    UPlayerCameraDecoratorAngleSoftLimit();

    bool bOverrideAngleYaw = false;
    float AngleYaw = 0.0f;
    bool bOverrideAnglePitchMin = false;
    float AnglePitchMin = 0.0f;
    bool bOverrideAnglePitchMax = false;
    float AnglePitchMax = 0.0f;
    bool bOverrideAngleInterpSpeed = false;
    float AngleInterpSpeed = 10.0f;
    bool bOverrideAngleInterpSpeedCurve = false;
    UCurveFloat* AngleInterpSpeedCurve = nullptr;
    bool bOverrideInputPauseThresholdGamepad = false;
    float InputPauseThresholdGamepad = 0.0f;
    bool bOverrideInputPauseThresholdMouse = false;
    float InputPauseThresholdMouse = 0.0f;
    bool bOverrideInputPauseDuration = false;
    float InputPauseDuration = 1.0f;
    bool bOverrideIgnoreLookInput = false;
    bool bIgnoreLookInput = false;
    bool bOverrideAllowCameraMove = false;
    bool bAllowCameraMove = false;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

// Lifts the framing point; always written, nothing while it leaves.
class PRODUCTION_API UPlayerCameraDecoratorTargetHeightOffset : public UPlayerCameraDecoratorLockTargetBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorTargetHeightOffset, UPlayerCameraDecoratorLockTargetBase)
public:
    float Offset = 0.0f;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

// OR-s its flags into the target tracking, also while it leaves.
class PRODUCTION_API UPlayerCameraDecoratorTargetTracking : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorTargetTracking, UPlayerCameraDecoratorCommonBase)
public:
    bool bDisableRotation = true;
    bool bFreezeFraming = false;

    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};

// The aim state's decorator: the owning camera's aim set-up while it aims (it allows the aim mode
// alone).
class PRODUCTION_API UPlayerCameraDecoratorAim : public UPlayerCameraDecoratorCommonBase
{
    DECLARE_CLASS(UPlayerCameraDecoratorAim, UPlayerCameraDecoratorCommonBase)
public:
    UPlayerCameraDecoratorAim();
    void ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving) override;
};
