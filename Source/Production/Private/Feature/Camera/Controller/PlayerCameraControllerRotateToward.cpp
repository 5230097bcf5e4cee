#include "Feature/Camera/Controller/PlayerCameraControllerRotateToward.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerRotateToward, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bRotating, CPF_BlueprintVisible | CPF_Transient);
}

bool UPlayerCameraControllerRotateToward::IsActive() const
{
    return bRotating;
}
