#include "Feature/Camera/Controller/PlayerCameraControllerIncludeTarget.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerIncludeTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IncludeTargets, CPF_BlueprintVisible | CPF_Transient);
}

bool UPlayerCameraControllerIncludeTarget::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera || (Camera->CameraMode != EPlayerCameraMode::LockTarget && !Camera->bAutoTargeting))
    {
        return false;
    }
    for (const TWeakObjectPtr<AActor>& Target : IncludeTargets)
    {
        if (Target.IsValid())
        {
            return true;
        }
    }
    return false;
}
