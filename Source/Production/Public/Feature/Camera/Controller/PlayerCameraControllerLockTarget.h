// UPlayerCameraControllerLockTarget: frames the locked-on target; active in the lock-on mode.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"

class PRODUCTION_API UPlayerCameraControllerLockTarget : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerLockTarget, UPlayerCameraControllerBase)
public:
    bool IsActive() const override;
};
