#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerRotateBehind, "/Script/Production")
{
    REFLECT_FUNCTION(Class, TriggerRotateBehind, {"Params", "Priority"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CancelRotateBehind, {}, FUNC_BlueprintCallable);
}

void UPlayerCameraControllerRotateBehind::TriggerRotateBehind(const PlayerCameraRotateBehindParams& Params,
                                                              int32 Priority)
{
    ++TriggerCount;
    if (bIsActive && Priority < ActivePriority)
    {
        return;
    }
    ActiveParams = Params;
    ActivePriority = Priority;
    bIsActive = true;
}

void UPlayerCameraControllerRotateBehind::CancelRotateBehind()
{
    bIsActive = false;
    ActivePriority = 0;
}
