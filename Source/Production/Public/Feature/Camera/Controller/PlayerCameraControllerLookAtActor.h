// UPlayerCameraControllerLookAtActor: points the view straight at an actor; active while it holds
// one.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class PRODUCTION_API UPlayerCameraControllerLookAtActor : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerLookAtActor, UPlayerCameraControllerBase)
public:
    TWeakObjectPtr<AActor> LookAtActor;

    bool IsActive() const override;
};
