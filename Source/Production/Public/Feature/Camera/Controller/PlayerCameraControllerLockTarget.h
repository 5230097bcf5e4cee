// UPlayerCameraControllerLockTarget: frames the locked-on target; active in the lock-on mode.
//
// Rules a caller must know:
// - Unless the working record allows camera moves, it asks for look input to be ignored.
// - A strong look input pauses its pull for InputPauseDuration; the pause counts only the frames in
//   which this controller is active.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerTargetBase.h"

class PRODUCTION_API UPlayerCameraControllerLockTarget : public UPlayerCameraControllerTargetBase
{
    DECLARE_CLASS(UPlayerCameraControllerLockTarget, UPlayerCameraControllerTargetBase)
public:
    void Update(float DeltaTime) override;
    bool IsActive() const override;
    void OnActivated() override;
    void OnDeactivated() override;
};
