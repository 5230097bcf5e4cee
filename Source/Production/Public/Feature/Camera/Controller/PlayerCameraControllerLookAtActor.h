// UPlayerCameraControllerLookAtActor: points the view straight at an actor; active while it holds
// one (the cutscene manager's camera return gives it one through the camera component).
//
// Rules a caller must know:
// - Each update sets the control rotation at once: the yaw toward the actor, the pitch toward it
//   plus the centre of the lock-on record's soft pitch band, within the working hard pitch limit.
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
    // Null clears it.
    void SetLookAtActor(AActor* Actor) { LookAtActor = Actor; }

    void Update(float DeltaTime) override;
    bool IsActive() const override;
};
