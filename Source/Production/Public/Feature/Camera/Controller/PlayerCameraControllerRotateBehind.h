// UPlayerCameraControllerRotateBehind: swings the control rotation behind the player (or toward the
// framed target while one is framed) on request; active while a rotation runs.
//
// Rules a caller must know:
// - A request with a RotatePercentage strictly between 0 and 1 closes that share of what is left
//   every frame and never ends by itself; any other runs a timed blend at BlendRate per second (the
//   request's speed when overridden, else DefaultRotateSpeed; a negative or NaN speed is logged and
//   counts as the default) that reaches the target when alpha reaches 1 and then ends, unless
//   bHoldWhenDone keeps it on the target.
// - Gamepad look input always cancels; mouse look input cancels from InterruptThreshold on.
// - A request with bDisableMovementInput started while no rotation ran takes one count of the
//   owner's PreventInputMovement counter; a new request while one runs restarts the blend and takes
//   none. The cancel gives back only the count this rotation took, never another holder's.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Feature/Camera/PlayerCameraTypes.h"

class PRODUCTION_API UPlayerCameraControllerRotateBehind : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerRotateBehind, UPlayerCameraControllerBase)
public:
    UPlayerCameraControllerRotateBehind();

    // A rotation is running.
    bool bRotating = false;
    // The request being served.
    PlayerCameraRotateBehindParams Params;
    // Keep rotating after reaching the end of the blend.
    bool bHoldWhenDone = false;
    float RotatePercentage = 0.0f;
    // Alpha gained per second, and the progress (0..1).
    float BlendRate = 0.0f;
    float BlendAlpha = 0.0f;
    // The mouse look length that cancels.
    float InterruptThreshold = 0.0f;
    // The rate when the speed is not overridden.
    float DefaultRotateSpeed = 2.0f;

    void TriggerRotateBehind(const PlayerCameraRotateBehindParams& InParams, bool bInHoldWhenDone);
    // Ends a running rotation: points the owner's movement forward and gives back the movement
    // count this rotation took.
    void CancelRotateBehind();

    void Update(float DeltaTime) override;
    bool IsActive() const override { return bRotating; }
    void ProcessLookInput(const FVector2D& Input2D) override;

    const PlayerCameraRotateBehindParams& GetActiveParams() const { return Params; }
    bool IsHoldWhenDone() const { return bHoldWhenDone; }
    // The requests taken so far (for diagnostics).
    int32 GetTriggerCount() const { return TriggerCount; }
    // This rotation holds one count of the owner's PreventInputMovement counter.
    bool HoldsPreventInputMovement() const { return bHoldsPreventInputMovement; }

private:
    int32 TriggerCount = 0;
    bool bHoldsPreventInputMovement = false;
};
