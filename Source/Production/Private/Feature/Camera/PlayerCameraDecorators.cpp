/*
 * Holds the camera decorators, each of which writes its settings into the PlayerCameraParams it is
 * handed. Most share one pattern: a normal call writes the fields whose override flag is set,
 * while a call during delayed removal writes at most interpolation speeds and returns early. The
 * target values then stay as Params already has them, and only the speed comes from the leaving
 * decorator. Most fields are plain overwrites, so the order of application decides which decorator
 * wins, but the tracking flags are combined. UPlayerCameraDecoratorAim instead reads its values
 * from the camera component it lives under.
 */
#include "Feature/Camera/PlayerCameraDecorators.h"

#include "Data/CurveFloat.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// Writes Value into Field when its override flag is set.
template <typename T> void Override(bool bOverride, const T& Value, T& Field)
{
    // A cleared flag keeps what Params or an earlier decorator put there. With Field at 90 and
    // Value at 60, the result is 60 when the flag is set and 90 when it is not; of two decorators
    // that set the same field, the later call wins.
    if (bOverride)
    {
        Field = Value;
    }
}
} // namespace

// Each value is paired with its own override flag, and a value whose flag is off is ignored
// however it is edited. The DelayRemove speed is a separate pair because it is used only while the
// decorator is on its way out.
IMPLEMENT_CLASS(UPlayerCameraDecoratorFieldOfView, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideFieldOfView, Edit);
    REFLECT_PROPERTY(Class, FieldOfView, Edit);
    REFLECT_PROPERTY(Class, bOverrideFieldOfViewInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, FieldOfViewInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveFieldOfViewInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveFieldOfViewInterpSpeed, Edit);
}

// The single DelayRemove pair covers the offset speed. The offset, multiplier and limits have no
// removal version, since a leaving decorator stops writing them.
IMPLEMENT_CLASS(UPlayerCameraDecoratorHeightOffset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideOffset, Edit);
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Class, OffsetDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, OffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetMin, Edit);
    REFLECT_PROPERTY(Class, OffsetMin, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetMax, Edit);
    REFLECT_PROPERTY(Class, OffsetMax, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveOffsetInterpSpeed, Edit);
}

// Has the same pairs as the height offset plus bIsDynamic. That boolean has a separate override
// flag so that a decorator can force it to false as well as to true.
IMPLEMENT_CLASS(UPlayerCameraDecoratorLeftRightOffset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideOffset, Edit);
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Class, OffsetDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Class, bOverrideIsDynamic, Edit);
    REFLECT_PROPERTY(Class, bIsDynamic, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, OffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetMin, Edit);
    REFLECT_PROPERTY(Class, OffsetMin, Edit);
    REFLECT_PROPERTY(Class, bOverrideOffsetMax, Edit);
    REFLECT_PROPERTY(Class, OffsetMax, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveOffsetInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveOffsetInterpSpeed, Edit);
}

// LengthJumpingOffset is a value of its own beside Length, so a decorator can change one of them
// and leave the other to whatever was applied before.
IMPLEMENT_CLASS(UPlayerCameraDecoratorSpringArmLength, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideLength, Edit);
    REFLECT_PROPERTY(Class, Length, Edit);
    REFLECT_PROPERTY(Class, bOverrideLengthDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Class, LengthDistanceMultiplier, Edit);
    REFLECT_PROPERTY(Class, bOverrideLengthJumpingOffset, Edit);
    REFLECT_PROPERTY(Class, LengthJumpingOffset, Edit);
    REFLECT_PROPERTY(Class, bOverrideLengthInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, LengthInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideLengthMin, Edit);
    REFLECT_PROPERTY(Class, LengthMin, Edit);
    REFLECT_PROPERTY(Class, bOverrideLengthMax, Edit);
    REFLECT_PROPERTY(Class, LengthMax, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveLengthInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveLengthInterpSpeed, Edit);
}

// Four of the lag values have a speed of their own, and each of those speeds has a DelayRemove
// version. The rotation lag switch is a boolean and has no speed to go with it.
IMPLEMENT_CLASS(UPlayerCameraDecoratorSpringArmCameraLag, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideCameraLagSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraLagSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideCameraLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideCameraLagMaxDistance, Edit);
    REFLECT_PROPERTY(Class, CameraLagMaxDistance, Edit);
    REFLECT_PROPERTY(Class, bOverrideCameraLagMaxDistanceInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraLagMaxDistanceInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideEnableCameraRotationLag, Edit);
    REFLECT_PROPERTY(Class, bEnableCameraRotationLag, Edit);
    REFLECT_PROPERTY(Class, bOverrideCameraRotationLagSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraRotationLagSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideCameraRotationLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraRotationLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideLagAimCompensation, Edit);
    REFLECT_PROPERTY(Class, LagAimCompensation, Edit);
    REFLECT_PROPERTY(Class, bOverrideLagAimCompensationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, LagAimCompensationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveCameraLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveCameraLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveCameraLagMaxDistanceInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveCameraLagMaxDistanceInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveCameraRotationLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveCameraRotationLagSpeedInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveLagAimCompensationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveLagAimCompensationInterpSpeed, Edit);
}

// The override flag for Pitch does more than guard a write: ApplyDecorator also passes it on to
// the parameters.
IMPLEMENT_CLASS(UPlayerCameraDecoratorViewPitch, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverridePitch, Edit);
    REFLECT_PROPERTY(Class, Pitch, Edit);
    REFLECT_PROPERTY(Class, bOverridePitchInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, PitchInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemovePitchInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemovePitchInterpSpeed, Edit);
}

// Minimum and maximum pitch can be overridden separately, but they share one interpolation speed,
// both in normal use and during removal.
IMPLEMENT_CLASS(UPlayerCameraDecoratorAngleHardLimit, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideAnglePitchMin, Edit);
    REFLECT_PROPERTY(Class, AnglePitchMin, Edit);
    REFLECT_PROPERTY(Class, bOverrideAnglePitchMax, Edit);
    REFLECT_PROPERTY(Class, AnglePitchMax, Edit);
    REFLECT_PROPERTY(Class, bOverrideAnglePitchInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, AnglePitchInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveAnglePitchInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveAnglePitchInterpSpeed, Edit);
}

// This decorator holds speeds only, with no target values, so its DelayRemove pairs replace the
// same two fields that the normal pairs do.
IMPLEMENT_CLASS(UPlayerCameraDecoratorCameraInterpolation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideLocationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, LocationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideRotationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, RotationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveLocationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveLocationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideDelayRemoveRotationInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayRemoveRotationInterpSpeed, Edit);
}

// No DelayRemove pair is registered here, which matches ApplyDecorator: this decorator writes
// nothing once its removal has begun.
IMPLEMENT_CLASS(UPlayerCameraDecoratorAngleSoftLimit, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideAngleYaw, Edit);
    REFLECT_PROPERTY(Class, AngleYaw, Edit);
    REFLECT_PROPERTY(Class, bOverrideAnglePitchMin, Edit);
    REFLECT_PROPERTY(Class, AnglePitchMin, Edit);
    REFLECT_PROPERTY(Class, bOverrideAnglePitchMax, Edit);
    REFLECT_PROPERTY(Class, AnglePitchMax, Edit);
    REFLECT_PROPERTY(Class, bOverrideAngleInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, AngleInterpSpeed, Edit);
    REFLECT_PROPERTY(Class, bOverrideAngleInterpSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, AngleInterpSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, bOverrideInputPauseThresholdGamepad, Edit);
    REFLECT_PROPERTY(Class, InputPauseThresholdGamepad, Edit);
    REFLECT_PROPERTY(Class, bOverrideInputPauseThresholdMouse, Edit);
    REFLECT_PROPERTY(Class, InputPauseThresholdMouse, Edit);
    REFLECT_PROPERTY(Class, bOverrideInputPauseDuration, Edit);
    REFLECT_PROPERTY(Class, InputPauseDuration, Edit);
    REFLECT_PROPERTY(Class, bOverrideIgnoreLookInput, Edit);
    REFLECT_PROPERTY(Class, bIgnoreLookInput, Edit);
    REFLECT_PROPERTY(Class, bOverrideAllowCameraMove, Edit);
    REFLECT_PROPERTY(Class, bAllowCameraMove, Edit);
}

// Offset has no override flag, so adding this decorator is itself the decision to set it.
IMPLEMENT_CLASS(UPlayerCameraDecoratorTargetHeightOffset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Offset, Edit);
}

// These are requests rather than value and flag pairs. False means that this decorator asks for
// nothing, not that it turns the behaviour off.
IMPLEMENT_CLASS(UPlayerCameraDecoratorTargetTracking, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bDisableRotation, Edit);
    REFLECT_PROPERTY(Class, bFreezeFraming, Edit);
}

// Registers no properties because the aim settings live in AimCameraParams on the camera
// component.
IMPLEMENT_CLASS(UPlayerCameraDecoratorAim, "/Script/Production") {}

// Writes the field of view group. For example, with a speed of 5 and a DelayRemove speed of 2,
// both flagged, the group gets 5 while the decorator is active and 2 while it is leaving.
void UPlayerCameraDecoratorFieldOfView::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                       bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsFieldOfView& Field = Params.FieldOfView;
    // The early return is what lets the view go back: FieldOfView keeps the value already in
    // Params while the removal speed governs the change.
    if (bDelayRemoving)
    {
        Override(bOverrideDelayRemoveFieldOfViewInterpSpeed, DelayRemoveFieldOfViewInterpSpeed,
                 Field.FieldOfViewInterpSpeed);
        return;
    }
    Override(bOverrideFieldOfView, FieldOfView, Field.FieldOfView);
    Override(bOverrideFieldOfViewInterpSpeed, FieldOfViewInterpSpeed, Field.FieldOfViewInterpSpeed);
}

// Writes the height offset group only; the sideways offset has a group and a decorator of its own.
void UPlayerCameraDecoratorHeightOffset::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                        bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsHeightOffset& Field = Params.HeightOffset;
    if (bDelayRemoving)
    {
        // If this flag is off, removal uses the speed already in Params, not this decorator's
        // normal OffsetInterpSpeed.
        Override(bOverrideDelayRemoveOffsetInterpSpeed, DelayRemoveOffsetInterpSpeed, Field.OffsetInterpSpeed);
        return;
    }
    Override(bOverrideOffset, Offset, Field.Offset);
    Override(bOverrideOffsetDistanceMultiplier, OffsetDistanceMultiplier, Field.OffsetDistanceMultiplier);
    Override(bOverrideOffsetInterpSpeed, OffsetInterpSpeed, Field.OffsetInterpSpeed);
    // The limits are only stored here. The offset is not clamped against them in this method, so a
    // flagged Offset of 50 is written as 50 even when OffsetMax is 30.
    Override(bOverrideOffsetMin, OffsetMin, Field.OffsetMin);
    Override(bOverrideOffsetMax, OffsetMax, Field.OffsetMax);
}

// Writes the sideways offset group. During removal the offset and bIsDynamic both fall back to
// what Params already holds, so the dynamic setting changes at once when removal starts.
void UPlayerCameraDecoratorLeftRightOffset::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                           bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsLeftRightOffset& Field = Params.LeftRightOffset;
    if (bDelayRemoving)
    {
        Override(bOverrideDelayRemoveOffsetInterpSpeed, DelayRemoveOffsetInterpSpeed, Field.OffsetInterpSpeed);
        return;
    }
    Override(bOverrideOffset, Offset, Field.Offset);
    Override(bOverrideOffsetDistanceMultiplier, OffsetDistanceMultiplier, Field.OffsetDistanceMultiplier);
    Override(bOverrideIsDynamic, bIsDynamic, Field.bIsDynamic);
    Override(bOverrideOffsetInterpSpeed, OffsetInterpSpeed, Field.OffsetInterpSpeed);
    Override(bOverrideOffsetMin, OffsetMin, Field.OffsetMin);
    Override(bOverrideOffsetMax, OffsetMax, Field.OffsetMax);
}

// Writes the spring arm length group. The length, its distance multiplier, the jumping offset and
// the limits are passed on separately; nothing is combined or clamped here.
void UPlayerCameraDecoratorSpringArmLength::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                           bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsSpringArmLength& Field = Params.SpringArmLength;
    if (bDelayRemoving)
    {
        // One speed serves the whole group, so a single removal override is enough.
        Override(bOverrideDelayRemoveLengthInterpSpeed, DelayRemoveLengthInterpSpeed, Field.LengthInterpSpeed);
        return;
    }
    Override(bOverrideLength, Length, Field.Length);
    Override(bOverrideLengthDistanceMultiplier, LengthDistanceMultiplier, Field.LengthDistanceMultiplier);
    Override(bOverrideLengthJumpingOffset, LengthJumpingOffset, Field.LengthJumpingOffset);
    Override(bOverrideLengthInterpSpeed, LengthInterpSpeed, Field.LengthInterpSpeed);
    Override(bOverrideLengthMin, LengthMin, Field.LengthMin);
    Override(bOverrideLengthMax, LengthMax, Field.LengthMax);
}

// Writes the camera lag group. Its values are smoothed separately, which is why removal has four
// speeds to replace instead of one.
void UPlayerCameraDecoratorSpringArmCameraLag::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                              bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsSpringArmCameraLag& Field = Params.SpringArmCameraLag;
    if (bDelayRemoving)
    {
        // The four overrides are independent. A decorator that flags only the lag speed one leaves
        // the other three speeds as Params has them.
        Override(bOverrideDelayRemoveCameraLagSpeedInterpSpeed, DelayRemoveCameraLagSpeedInterpSpeed,
                 Field.CameraLagSpeedInterpSpeed);
        Override(bOverrideDelayRemoveCameraLagMaxDistanceInterpSpeed, DelayRemoveCameraLagMaxDistanceInterpSpeed,
                 Field.CameraLagMaxDistanceInterpSpeed);
        Override(bOverrideDelayRemoveCameraRotationLagSpeedInterpSpeed, DelayRemoveCameraRotationLagSpeedInterpSpeed,
                 Field.CameraRotationLagSpeedInterpSpeed);
        Override(bOverrideDelayRemoveLagAimCompensationInterpSpeed, DelayRemoveLagAimCompensationInterpSpeed,
                 Field.LagAimCompensationInterpSpeed);
        return;
    }
    Override(bOverrideCameraLagSpeed, CameraLagSpeed, Field.CameraLagSpeed);
    Override(bOverrideCameraLagSpeedInterpSpeed, CameraLagSpeedInterpSpeed, Field.CameraLagSpeedInterpSpeed);
    Override(bOverrideCameraLagMaxDistance, CameraLagMaxDistance, Field.CameraLagMaxDistance);
    Override(bOverrideCameraLagMaxDistanceInterpSpeed, CameraLagMaxDistanceInterpSpeed,
             Field.CameraLagMaxDistanceInterpSpeed);
    Override(bOverrideEnableCameraRotationLag, bEnableCameraRotationLag, Field.bEnableCameraRotationLag);
    Override(bOverrideCameraRotationLagSpeed, CameraRotationLagSpeed, Field.CameraRotationLagSpeed);
    Override(bOverrideCameraRotationLagSpeedInterpSpeed, CameraRotationLagSpeedInterpSpeed,
             Field.CameraRotationLagSpeedInterpSpeed);
    Override(bOverrideLagAimCompensation, LagAimCompensation, Field.LagAimCompensation);
    Override(bOverrideLagAimCompensationInterpSpeed, LagAimCompensationInterpSpeed,
             Field.LagAimCompensationInterpSpeed);
}

// Writes the view pitch group, the one group here whose parameters carry an override flag of their
// own.
void UPlayerCameraDecoratorViewPitch::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                     bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsViewPitch& Field = Params.ViewPitch;
    if (bDelayRemoving)
    {
        Override(bOverrideDelayRemovePitchInterpSpeed, DelayRemovePitchInterpSpeed, Field.PitchInterpSpeed);
        return;
    }
    // The flag and the value must go together, because the flag in Params is what marks Pitch as
    // being in force. A decorator with bOverridePitch off leaves both alone, so it cannot cancel a
    // pitch that an earlier decorator set.
    if (bOverridePitch)
    {
        Field.bOverridePitch = true;
        Field.Pitch = Pitch;
    }
    Override(bOverridePitchInterpSpeed, PitchInterpSpeed, Field.PitchInterpSpeed);
}

// Writes the pitch limits. Either side can be changed alone: flagging just AnglePitchMax with 30
// keeps the minimum from Params. The two are not compared, so whoever sets the values must keep
// the minimum below the maximum.
void UPlayerCameraDecoratorAngleHardLimit::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                          bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsAngleHardLimit& Field = Params.AngleHardLimit;
    if (bDelayRemoving)
    {
        Override(bOverrideDelayRemoveAnglePitchInterpSpeed, DelayRemoveAnglePitchInterpSpeed,
                 Field.AnglePitchInterpSpeed);
        return;
    }
    Override(bOverrideAnglePitchMin, AnglePitchMin, Field.AnglePitchMin);
    Override(bOverrideAnglePitchMax, AnglePitchMax, Field.AnglePitchMax);
    Override(bOverrideAnglePitchInterpSpeed, AnglePitchInterpSpeed, Field.AnglePitchInterpSpeed);
}

// Writes the location and rotation speeds of the camera interpolation group.
void UPlayerCameraDecoratorCameraInterpolation::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                               bool bDelayRemoving)
{
    (void)DeltaTime;
    PlayerCameraParamsCameraInterpolation& Field = Params.CameraInterpolation;
    if (bDelayRemoving)
    {
        // The normal and the removal pair target the same fields, so without the early return
        // below, the normal speeds would overwrite these.
        Override(bOverrideDelayRemoveLocationInterpSpeed, DelayRemoveLocationInterpSpeed, Field.LocationInterpSpeed);
        Override(bOverrideDelayRemoveRotationInterpSpeed, DelayRemoveRotationInterpSpeed, Field.RotationInterpSpeed);
        return;
    }
    Override(bOverrideLocationInterpSpeed, LocationInterpSpeed, Field.LocationInterpSpeed);
    Override(bOverrideRotationInterpSpeed, RotationInterpSpeed, Field.RotationInterpSpeed);
}

UPlayerCameraDecoratorAngleSoftLimit::UPlayerCameraDecoratorAngleSoftLimit()
{
    // The default limits this decorator to lock target mode, because IsDecoratorApplicable tests
    // this list. The property is editable, so an instance can allow other modes.
    AllowedCameraModes = {EPlayerCameraMode::LockTarget};
}

// Writes the soft limit group, covering the angles, their speed and curve, and the look input
// settings.
void UPlayerCameraDecoratorAngleSoftLimit::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                          bool bDelayRemoving)
{
    (void)DeltaTime;
    // The soft limit ends as soon as removal starts. Even with a removal delay of 2 seconds, the
    // group holds the values from Params for those 2 seconds.
    if (bDelayRemoving)
    {
        return;
    }
    PlayerCameraParamsAngleSoftLimit& Field = Params.AngleSoftLimit;
    Override(bOverrideAngleYaw, AngleYaw, Field.AngleYaw);
    Override(bOverrideAnglePitchMin, AnglePitchMin, Field.AnglePitchMin);
    Override(bOverrideAnglePitchMax, AnglePitchMax, Field.AnglePitchMax);
    Override(bOverrideAngleInterpSpeed, AngleInterpSpeed, Field.AngleInterpSpeed);
    Override(bOverrideAngleInterpSpeedCurve, AngleInterpSpeedCurve, Field.AngleInterpSpeedCurve);
    Override(bOverrideInputPauseThresholdGamepad, InputPauseThresholdGamepad, Field.InputPauseThresholdGamepad);
    Override(bOverrideInputPauseThresholdMouse, InputPauseThresholdMouse, Field.InputPauseThresholdMouse);
    Override(bOverrideInputPauseDuration, InputPauseDuration, Field.InputPauseDuration);
    // This and the next boolean are copied, not combined, so a later decorator can set either back
    // to false.
    Override(bOverrideIgnoreLookInput, bIgnoreLookInput, Field.bIgnoreLookInput);
    Override(bOverrideAllowCameraMove, bAllowCameraMove, Field.bAllowCameraMove);
}

// Writes Offset without a flag check, so zero is a real value here and replaces any offset applied
// earlier. Removal stops the write at once.
void UPlayerCameraDecoratorTargetHeightOffset::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                              bool bDelayRemoving)
{
    (void)DeltaTime;
    if (!bDelayRemoving)
    {
        Params.TargetHeightOffset.Offset = Offset;
    }
}

// Adds this decorator's requests to those already in Params. They also hold during delayed
// removal, so a removal delay keeps rotation disabled or framing frozen for that much longer.
void UPlayerCameraDecoratorTargetTracking::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime,
                                                          bool bDelayRemoving)
{
    (void)DeltaTime;
    (void)bDelayRemoving;
    // The OR lets any applied decorator switch this on and none switch it off, which makes the
    // result independent of order. True from one and false from the next gives true; a plain copy
    // would give false.
    Params.TargetTracking.bDisableRotation = Params.TargetTracking.bDisableRotation || bDisableRotation;
    Params.TargetTracking.bFreezeFraming = Params.TargetTracking.bFreezeFraming || bFreezeFraming;
}

UPlayerCameraDecoratorAim::UPlayerCameraDecoratorAim()
{
    // The aim state's set-up is for the aim mode the camera is in while it aims.
    AllowedCameraModes = {EPlayerCameraMode::Aim};
}

// Copies the component's aim settings into five parameter groups. There are no override flags, so
// it replaces what earlier decorators wrote to those fields, and a decorator applied later can
// still change them.
void UPlayerCameraDecoratorAim::ApplyDecorator(PlayerCameraParams& Params, float DeltaTime, bool bDelayRemoving)
{
    (void)DeltaTime;
    (void)bDelayRemoving;
    // The decorator finds its camera by walking up its outer chain, so it works only on an
    // instance created somewhere under a UPlayerCameraComponent.
    const UPlayerCameraComponent* Camera = GetTypedOuter<UPlayerCameraComponent>();
    // Aiming decides here, not bDelayRemoving. While removal is delayed the set-up keeps being
    // written as long as the camera still aims, and it stops with the aim even if delay time is
    // left.
    if (!Camera || !Camera->IsAiming())
    {
        return;
    }
    const PlayerCameraAimParams& Aim = Camera->AimCameraParams;
    Params.LeftRightOffset.Offset = Aim.ShoulderOffset;
    Params.SpringArmLength.Length = Aim.AimSpringArmLength;
    Params.FieldOfView.FieldOfView = Aim.AimFieldOfView;
    Params.AngleHardLimit.AnglePitchMin = Aim.AimPitchMin;
    Params.AngleHardLimit.AnglePitchMax = Aim.AimPitchMax;
    // AimYawLimit is halved before it becomes the soft limit's yaw: an aim limit of 90 is written
    // as 45. Only the yaw of this group is set, so its pitch limits stay as they were.
    Params.AngleSoftLimit.AngleYaw = Aim.AimYawLimit * 0.5f;
    // The speeds are set together with the targets above, so the move into the aim view does not
    // run at speeds left by another decorator.
    Params.SpringArmLength.LengthInterpSpeed = Aim.AimSpringArmLengthInterpSpeed;
    Params.FieldOfView.FieldOfViewInterpSpeed = Aim.AimFieldOfViewInterpSpeed;
    Params.LeftRightOffset.OffsetInterpSpeed = Aim.AimLeftRightOffsetInterpSpeed;
    Params.AngleHardLimit.AnglePitchInterpSpeed = Aim.AimAnglePitchInterpSpeed;
}
