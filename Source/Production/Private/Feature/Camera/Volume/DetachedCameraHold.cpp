/*
 * Takes the view camera off the player's spring arm, moves and turns it in world space, and later
 * puts it back. Take saves the arm's lag settings and the camera's location, Place blends from
 * that location, and GiveBack undoes what Take changed. TurnToward only computes a rotation and
 * touches no state, so a caller runs it first and passes the result to Place.
 */
#include "Feature/Camera/Volume/DetachedCameraHold.h"

#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Engine/EngineTypes.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"

namespace
{
UPlayerCameraComponent* PlayerCameraOf(AActor* Player)
{
    const IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Player);
    return Owner ? Owner->GetOwnerPlayerCameraComponent() : nullptr;
}

APlayerController* ControllerOf(AActor* Player)
{
    const APawn* Pawn = Cast<APawn>(Player);
    return Pawn ? Cast<APlayerController>(Pawn->GetController()) : nullptr;
}
} // namespace

// Does nothing while a hold is running: a second pass would save the already changed lag setting
// over the player's own and raise the look input block twice for one release.
void FDetachedCameraHold::Take(AActor* Player, float CameraLagInterpTime)
{
    IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Player);
    UPlayerCameraComponent* Camera = PlayerCameraOf(Player);
    if (!Owner || !Camera || bHolding)
    {
        return;
    }
    if (USpringArmComponent* Arm = Camera->GetSpringArmComponent())
    {
        bSavedRotationLag = Arm->bEnableCameraRotationLag;
        SavedCameraLagSpeed = Arm->CameraLagSpeed;
        Arm->bEnableCameraRotationLag = true;
    }
    Camera->SetDisableCameraUpdate(true);
    Camera->SetDisableCameraLag(true, CameraLagInterpTime);
    Owner->RaiseCameraOwnerLookInputBlock();
    bHolding = true;
    if (UCameraComponent* View = Camera->GetCameraComponent())
    {
        // Place measures its blend from here, so the location is stored once and does not follow
        // the camera as it moves.
        CameraStartLocation = View->GetComponentLocation();
        View->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    }
}

void FDetachedCameraHold::GiveBack(AActor* Player, float CameraLagInterpTime)
{
    IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Player);
    UPlayerCameraComponent* Camera = PlayerCameraOf(Player);
    if (!bHolding || !Owner || !Camera)
    {
        return;
    }
    // Cleared only after the checks have passed, so a call that cannot reach the camera does not
    // count as a release.
    bHolding = false;
    USpringArmComponent* Arm = Camera->GetSpringArmComponent();
    if (Arm)
    {
        Arm->bEnableCameraRotationLag = bSavedRotationLag;
        Arm->CameraLagSpeed = SavedCameraLagSpeed;
    }
    Camera->SetDisableCameraUpdate(false);
    Camera->SetDisableCameraLag(false, CameraLagInterpTime);
    Owner->LowerCameraOwnerLookInputBlock();
    if (UCameraComponent* View = Camera->GetCameraComponent())
    {
        // The world transform is kept through both steps, so the release itself does not make the
        // view jump.
        View->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        if (Arm)
        {
            View->AttachToComponent(Arm, FAttachmentTransformRules::KeepWorldTransform, USpringArmComponent::SocketName);
        }
    }
}

// Returns false and leaves OutRotation alone when the player has no player controller or no view
// camera.
bool FDetachedCameraHold::TurnToward(AActor* Player, float DeltaTime, float HorizontalSpeed, float VerticalSpeed,
                                     FRotator& OutRotation)
{
    const APlayerController* Controller = ControllerOf(Player);
    const UPlayerCameraComponent* Camera = PlayerCameraOf(Player);
    const UCameraComponent* View = Camera ? Camera->GetCameraComponent() : nullptr;
    if (!Controller || !View)
    {
        return false;
    }
    const FVector ToPlayer = FGameCoreLibrary::ActorLocation(Player) - View->GetComponentLocation();
    const FRotator Target = ToPlayer.GetSafeNormal().Rotation();
    const FRotator Current = Controller->GetControlRotation();
    // Two interpolations give pitch and yaw their own speeds. A yaw gap of 40 degrees at speed 2
    // over 0.1 seconds closes by 8; a speed of 0 or less jumps straight to the target.
    OutRotation = FRotator(FMath::RInterpTo(Current, Target, DeltaTime, VerticalSpeed).Pitch,
                           FMath::RInterpTo(Current, Target, DeltaTime, HorizontalSpeed).Yaw, 0.0);
    return true;
}

void FDetachedCameraHold::Place(AActor* Player, const FVector& Destination, float Alpha, const FRotator& Rotation) const
{
    APlayerController* Controller = ControllerOf(Player);
    const UPlayerCameraComponent* Camera = PlayerCameraOf(Player);
    UCameraComponent* View = Camera ? Camera->GetCameraComponent() : nullptr;
    if (!Controller || !View)
    {
        return;
    }
    // The control rotation is set along with the view because TurnToward starts from it on the
    // next update; without this the turn would never progress.
    Controller->SetControlRotation(Rotation);
    // From 100 to 300 along one axis, an Alpha of 0.25 gives 150. Alpha is not limited here, so
    // callers must keep it between 0 and 1.
    View->SetWorldLocationAndRotation(CameraStartLocation + (Destination - CameraStartLocation) * Alpha, Rotation);
}
