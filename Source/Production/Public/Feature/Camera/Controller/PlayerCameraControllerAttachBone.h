// UPlayerCameraControllerAttachBone: lets an animation carry the camera on a bone of the player's
// mesh; active while the camera rides the bone.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"

class PRODUCTION_API UPlayerCameraControllerAttachBone : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerAttachBone, UPlayerCameraControllerBase)
public:
    // The camera rides the bone.
    bool bAttached = false;

    bool IsActive() const override;
    // Gives the camera back to the spring arm; nothing while it does not ride a bone.
    void DetachCamera();
};
