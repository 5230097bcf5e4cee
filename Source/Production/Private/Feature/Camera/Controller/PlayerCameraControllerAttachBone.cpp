#include "Feature/Camera/Controller/PlayerCameraControllerAttachBone.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerAttachBone, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bAttached, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, DetachCamera, {}, FUNC_BlueprintCallable);
}

bool UPlayerCameraControllerAttachBone::IsActive() const
{
    return bAttached;
}

void UPlayerCameraControllerAttachBone::DetachCamera()
{
    if (!bAttached)
    {
        return;
    }
    bAttached = false;
}
