/*
 * Copies the fixed arm length and offsets of the current camera parameters into the shared camera
 * state each frame while it is active. It also resets the look direction and the wish to ignore
 * look input, which the target controllers set.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerGameplay.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerGameplay, "/Script/Production") {}

bool UPlayerCameraControllerGameplay::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera)
    {
        return false;
    }
    // Auto targeting displaces this controller in Gameplay mode only; in Aim mode it stays active
    // either way.
    return (Camera->CameraMode == EPlayerCameraMode::Gameplay && !Camera->bAutoTargeting) ||
           Camera->CameraMode == EPlayerCameraMode::Aim;
}

void UPlayerCameraControllerGameplay::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera || !IsActive())
    {
        return;
    }
    const PlayerCameraParams& Params = Camera->CurrentCameraParams;
    PlayerCameraState& State = Camera->CameraState;
    State.DesiredArmLength = Params.SpringArmLength.Length;
    State.DesiredHeightOffset = Params.HeightOffset.Offset;
    State.DesiredLeftRightOffset = Params.LeftRightOffset.Offset;
    // With this false, the rotate-behind controller falls back to the player's own facing.
    State.bHasLookDirection = false;
    State.LookDirection = FVector::ZeroVector;
    State.bWantIgnoreLookInput = false;
}
