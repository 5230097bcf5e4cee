/*
 * Frames the owner's strafe target and turns the camera toward it while the component's auto
 * targeting is on. Each Update writes the framing first, then turns the view within the soft
 * limits unless look input has suppressed the turn or the game instance has it switched off. Look
 * input only leaves a mark, which the next Update turns into the suppression. Leaving auto
 * targeting starts a timed blend out in the shared camera state.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerAutoTarget.h"

#include "Camera/SpringArmComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Actor.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerAutoTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bRotationSuppressed, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bLookInputSeen, CPF_BlueprintVisible | CPF_Transient);
}

bool UPlayerCameraControllerAutoTarget::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    return Camera && Camera->bAutoTargeting;
}

void UPlayerCameraControllerAutoTarget::Update(float DeltaTime)
{
    UPlayerCameraControllerTargetBase::Update(DeltaTime);
    if (bLookInputSeen)
    {
        bRotationSuppressed = true;
        bLookInputSeen = false;
    }
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!IsActive() || !Camera || !Camera->GetCharacterPlayer())
    {
        return;
    }
    const USpringArmComponent* Arm = Camera->GetSpringArmComponent();
    const IPlayerCameraOwnerInterface* Player = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    if (!Arm || !Player)
    {
        return;
    }
    const FVector ToTarget = Player->GetCameraFocusLocation(Player->GetCameraStrafeTarget()) - Arm->GetComponentLocation();
    // Done before the suppression check, so arm length and offsets keep following the target after
    // the player has taken over the rotation.
    UpdateTargetFraming(ToTarget);
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // Without a game instance the automatic turn counts as switched on.
    if (bRotationSuppressed || (GameInstance && !GameInstance->IsAutoRotateCamera()))
    {
        return;
    }
    ApplySoftLimitRotation(ToTarget, DeltaTime);
}

void UPlayerCameraControllerAutoTarget::OnActivated()
{
    if (UPlayerCameraComponent* Camera = GetPlayerCameraComponent())
    {
        // The base Update calls this before the frame's framing is computed. Unfreezing makes that
        // framing measure the new target, and a blend out still running from an earlier
        // deactivation is ended.
        Camera->CameraState.bFramingFrozen = false;
        Camera->CameraState.bAutoTargetInterpOut = false;
        Camera->CameraState.AutoTargetInterpOutTimeLeft = 0.0f;
    }
}

void UPlayerCameraControllerAutoTarget::OnDeactivated()
{
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera)
    {
        return;
    }
    Camera->CameraState.DesiredLeftRightOffset = 0.0f;
    const float Duration = Camera->CameraAutoTargetParams.InterpOutDuration;
    // A duration of 0 or less starts no blend out.
    if (Duration > 0.0f)
    {
        Camera->CameraState.bAutoTargetInterpOut = true;
        Camera->CameraState.AutoTargetInterpOutTimeLeft = Duration;
    }
}

// Replaces the timed pause of the target base: bInputPaused and its timer are not touched here.
void UPlayerCameraControllerAutoTarget::OnLookInputPause()
{
    bLookInputSeen = true;
}
