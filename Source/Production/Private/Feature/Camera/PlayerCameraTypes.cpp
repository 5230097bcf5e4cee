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
