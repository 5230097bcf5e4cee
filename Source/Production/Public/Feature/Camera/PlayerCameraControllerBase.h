// UPlayerCameraControllerBase: one behaviour of the player's camera (turn behind, follow a target,
// ...). The camera component owns its controllers and hands each the player's look input.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Math/Vector2D.h"
#include "UObject/Object.h"

class PRODUCTION_API UPlayerCameraControllerBase : public UObject
{
    DECLARE_CLASS(UPlayerCameraControllerBase, UObject)
public:
    // The player's look input of this frame; the base keeps the last value.
    virtual void InputLook(const FVector2D& LookValue) { LastLookInput = LookValue; }
    FVector2D GetLastLookInput() const { return LastLookInput; }

private:
    FVector2D LastLookInput = FVector2D(0.0, 0.0);
};

// Turns the camera behind the player on request; a request of a higher priority replaces a lower
// one while the controller is active.
class PRODUCTION_API UPlayerCameraControllerRotateBehind : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerRotateBehind, UPlayerCameraControllerBase)
public:
    void TriggerRotateBehind(const PlayerCameraRotateBehindParams& Params, int32 Priority);
    // Ends a running request (of any priority).
    void CancelRotateBehind();
    bool IsActive() const { return bIsActive; }
    const PlayerCameraRotateBehindParams& GetActiveParams() const { return ActiveParams; }
    int32 GetActivePriority() const { return ActivePriority; }
    int32 GetTriggerCount() const { return TriggerCount; }

private:
    PlayerCameraRotateBehindParams ActiveParams;
    int32 ActivePriority = 0;
    int32 TriggerCount = 0;
    bool bIsActive = false;
};

// Keeps the camera on the player's soft target; soft-lock events clear its hold on the target.
class PRODUCTION_API UPlayerCameraControllerAutoTarget : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerAutoTarget, UPlayerCameraControllerBase)
public:
    // Set while the camera keeps following the soft target it turned to.
    bool bIsFollowingSoftTarget = false;
};

// The aim camera's controller: turns the view while the player aims. Yaw and pitch input (degrees)
// go to the control rotation of the owning pawn's controller at once; the totals are kept.
class PRODUCTION_API UPlayerCameraControllerAim : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerAim, UPlayerCameraControllerBase)
public:
    void AddYawInput(float Degrees);
    void AddPitchInput(float Degrees);
    float GetTotalYawInput() const { return TotalYawInput; }
    float GetTotalPitchInput() const { return TotalPitchInput; }

private:
    // The controller of the pawn that owns the camera component this controller belongs to.
    class AController* FindOwnerController() const;
    void AddRotation(const FRotator& Delta);

    float TotalYawInput = 0.0f;
    float TotalPitchInput = 0.0f;
};
