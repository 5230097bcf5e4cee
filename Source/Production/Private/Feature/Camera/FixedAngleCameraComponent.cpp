#include "Feature/Camera/FixedAngleCameraComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFixedAngleCameraComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FixedYaw, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetFixedAngleTarget, {"Target", "Yaw"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HasActiveTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
