#include "Feature/Camera/Controller/PlayerCameraControllerAutoTarget.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerAutoTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bRotationSuppressed, CPF_BlueprintVisible | CPF_Transient);
}

bool UPlayerCameraControllerAutoTarget::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    return Camera && Camera->bAutoTargeting;
}
