/*
 * Frames the owner's locking target and turns the camera toward it while the mode is LockTarget.
 * Update writes the framing every frame, but look input above a threshold pauses the turn for a
 * set time. Without a spring arm or a target it leaves the shared camera state as it was.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerLockTarget.h"

#include "Camera/SpringArmComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerLockTarget, "/Script/Production") {}

bool UPlayerCameraControllerLockTarget::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    return Camera && Camera->CameraMode == EPlayerCameraMode::LockTarget;
}

void UPlayerCameraControllerLockTarget::Update(float DeltaTime)
{
    UPlayerCameraControllerTargetBase::Update(DeltaTime);
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!IsActive() || !Camera)
    {
        return;
    }
    const USpringArmComponent* Arm = Camera->GetSpringArmComponent();
    const IPlayerCameraOwnerInterface* Player = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    AActor* Target = Player ? Player->GetCameraLockingTarget() : nullptr;
    if (!Arm || !Target)
    {
        return;
    }
    const FVector ToTarget = Player->GetCameraFocusLocation(Target) - Arm->GetComponentLocation();
    UpdateTargetFraming(ToTarget);
    // Must follow UpdateTargetFraming, which assigns the same flag from bIgnoreLookInput and would
    // overwrite the value set here.
    if (!Camera->CurrentCameraParams.AngleSoftLimit.bAllowCameraMove)
    {
        Camera->CameraState.bWantIgnoreLookInput = true;
    }
    // Each new input above the threshold sets the elapsed time back to 0, so the pause counts from
    // the last one. With a duration of 1 second and frames of 0.25, three updates return here and
    // the fourth turns again.
    if (bInputPaused)
    {
        InputPauseElapsed += DeltaTime;
        if (InputPauseElapsed < Camera->CurrentCameraParams.AngleSoftLimit.InputPauseDuration)
        {
            return;
        }
        bInputPaused = false;
    }
    ApplySoftLimitRotation(ToTarget, DeltaTime);
}

void UPlayerCameraControllerLockTarget::OnActivated()
{
    // A pause left from an earlier lock must not delay the first turn of this one. The framing is
    // unfrozen so that the new target is measured.
    bInputPaused = false;
    if (UPlayerCameraComponent* Camera = GetPlayerCameraComponent())
    {
        Camera->CameraState.bFramingFrozen = false;
        Camera->CameraState.bAutoTargetInterpOut = false;
        Camera->CameraState.AutoTargetInterpOutTimeLeft = 0.0f;
    }
}

void UPlayerCameraControllerLockTarget::OnDeactivated()
{
    if (UPlayerCameraComponent* Camera = GetPlayerCameraComponent())
    {
        // Only the side offset is cleared; arm length and height keep their last values until
        // another controller writes them.
        Camera->CameraState.DesiredLeftRightOffset = 0.0f;
    }
}
