// UPlayerCameraControllerRotateBehind: turns the camera behind the player on request; active while a
// request runs. A request of a higher priority replaces a lower one while it runs.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Feature/Camera/PlayerCameraTypes.h"

class PRODUCTION_API UPlayerCameraControllerRotateBehind : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerRotateBehind, UPlayerCameraControllerBase)
public:
    void TriggerRotateBehind(const PlayerCameraRotateBehindParams& Params, int32 Priority);
    // Ends a running request (of any priority).
    void CancelRotateBehind();
    bool IsActive() const override { return bIsActive; }
    const PlayerCameraRotateBehindParams& GetActiveParams() const { return ActiveParams; }
    int32 GetActivePriority() const { return ActivePriority; }
    int32 GetTriggerCount() const { return TriggerCount; }

private:
    PlayerCameraRotateBehindParams ActiveParams;
    int32 ActivePriority = 0;
    int32 TriggerCount = 0;
    bool bIsActive = false;
};
