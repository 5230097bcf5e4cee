// UPlayerCameraControllerBase: one behaviour of the player's camera (the default framing, a target's
// framing, aiming, a bone ride, a turn). The camera component owns its nine controllers and updates
// each once per frame, in a fixed order, after its decorators; each decides itself whether it is
// active and, when active, writes targets into the camera's state or turns the control rotation.
//
// Rules a caller must know:
// - Update runs the activity protocol first: bWasActive takes bActive, bActive takes IsActive(), and
//   OnActivated or OnDeactivated runs when it changed. A subclass then asks IsActive() again before
//   its own work, so what the hooks changed counts in the same frame.
// - Initialize comes at the component's begin play, Deinitialize at its end play (an active
//   controller is deactivated then). Every operation does nothing without its component.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UPlayerCameraComponent;

class PRODUCTION_API UPlayerCameraControllerBase : public UObject
{
    DECLARE_CLASS(UPlayerCameraControllerBase, UObject)
public:
    // The owning camera component, set by Initialize.
    TWeakObjectPtr<UPlayerCameraComponent> PlayerCameraComponent;
    // IsActive() at the last update, and before it.
    bool bActive = false;
    bool bWasActive = false;

    virtual void Initialize(UPlayerCameraComponent* Component);
    // The activity protocol; subclasses run it first, then their work while active.
    virtual void Update(float DeltaTime);
    // Deactivates an active controller.
    virtual void Deinitialize();
    // The base is always active.
    virtual bool IsActive() const;
    virtual void OnActivated();
    virtual void OnDeactivated();
    // One look input of the player (the raw two-dimensional value); the base ignores it.
    virtual void ProcessLookInput(const FVector2D& Input2D);

    UPlayerCameraComponent* GetPlayerCameraComponent() const;
};
