// UPlayerCameraControllerIncludeTarget: lengthens the arm until marked enemies fit on screen; active
// in the lock-on mode or while auto-targeting, with at least one marked enemy still there.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class PRODUCTION_API UPlayerCameraControllerIncludeTarget : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerIncludeTarget, UPlayerCameraControllerBase)
public:
    // The actors to keep in frame.
    TArray<TWeakObjectPtr<AActor>> IncludeTargets;

    bool IsActive() const override;
};
