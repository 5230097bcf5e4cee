#include "Feature/Camera/PlayerCameraTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PlayerCameraSpringArmLength, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Length, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(PlayerCameraParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SpringArmLength, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(PlayerCameraRotateBehindParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bOverrideRotateSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, RotateSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bRotatePitch, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bDisableMovementInput, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideInputInterruptMagnitude, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, InputInterruptMagnitudeThreshold, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, RotatePercentage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(PlayerCameraAimParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ShoulderOffset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimSpringArmLength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimTraceLength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimPitchMin, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimPitchMax, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimYawLimit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LookInputSensitivity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AlreadyAimLookInputSensitivity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimFieldOfView, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimSpringArmLengthInterpSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimFieldOfViewInterpSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimLeftRightOffsetInterpSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AimAnglePitchInterpSpeed, CPF_Edit | CPF_BlueprintVisible);
}
