// UPlayerCameraControllerRotateToward: blends the control rotation to a given rotation (the
// rotate-back after a bone ride); active while a blend runs.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"

class PRODUCTION_API UPlayerCameraControllerRotateToward : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerRotateToward, UPlayerCameraControllerBase)
public:
    // A blend is running.
    bool bRotating = false;

    bool IsActive() const override;
};
