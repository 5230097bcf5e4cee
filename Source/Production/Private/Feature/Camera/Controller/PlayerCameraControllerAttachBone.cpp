/*
 * Puts the camera on a bone of the player's mesh and later gives it back to the spring arm.
 * AttachCamera stores the parameters, frees the view from its parent and saves the control
 * rotation. While attached, Update writes the bone's transform into the shared camera state and
 * makes the control rotation follow the view. DetachCamera puts the view back on the arm and may
 * start a turn back to the saved rotation through the rotate-toward controller.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerAttachBone.h"

#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateToward.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerAttachBone, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bAttached, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, SavedControlRotation, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Params, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, AttachCamera, {"InParams"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DetachCamera, {}, FUNC_BlueprintCallable);
}

bool UPlayerCameraControllerAttachBone::IsActive() const
{
    return bAttached;
}

// Returns false with nothing changed when there is no component, no player controller, or camera
// updates are disabled. A call while already attached is accepted: it replaces the parameters and
// saves the current control rotation again, which by then follows the bone.
bool UPlayerCameraControllerAttachBone::AttachCamera(const PlayerCameraAttachBoneParams& InParams)
{
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    const APlayerController* Controller = Camera ? Camera->GetControllerPlayer() : nullptr;
    if (!Controller || Camera->IsDisableCameraUpdate())
    {
        return false;
    }
    Params = InParams;
    if (UCameraComponent* View = Camera->GetCameraComponent())
    {
        View->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    }
    bAttached = true;
    SavedControlRotation = Controller->GetControlRotation();
    return true;
}

void UPlayerCameraControllerAttachBone::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera || !IsActive())
    {
        return;
    }
    PlayerCameraState& State = Camera->CameraState;
    State.bWantIgnoreLookInput = true;
    if (const ACharacter* Player = Camera->GetCharacterPlayer())
    {
        // Zeroed before the bone lookup, so a missing mesh or an unknown bone name gives a zero
        // target and not the pose of an earlier frame.
        State.CameraRelativeLocationTarget = FVector::ZeroVector;
        State.CameraRelativeRotationTarget = FRotator::ZeroRotator;
        const USkeletalMeshComponent* Mesh = Player->GetMesh();
        const int32 Bone = Mesh ? Mesh->GetBoneIndex(Params.AttachBoneName) : INDEX_NONE;
        if (Bone != INDEX_NONE)
        {
            // The offsets are in the bone's frame: the offset transform first, then the bone's.
            const FTransform Offset(Params.AttachRotationOffset, Params.AttachLocationOffset, FVector::OneVector);
            // For example, an offset of (10, 0, 0) on an unscaled bone at (100, 0, 50) with a yaw
            // of 90 gives (100, 10, 50).
            const FTransform Target = Offset * Mesh->GetBoneTransform(Bone);
            State.CameraRelativeLocationTarget = Target.GetLocation();
            State.CameraRelativeRotationTarget = Target.Rotator();
        }
    }
    const UCameraComponent* View = Camera->GetCameraComponent();
    APlayerController* Controller = Camera->GetControllerPlayer();
    if (View && Controller)
    {
        // The view goes on from where the bone camera looks.
        const PlayerCameraParamsAngleHardLimit& Limit = Camera->CurrentCameraParams.AngleHardLimit;
        FRotator Rotation = View->GetComponentRotation();
        // Roll is dropped so that a tilted bone does not leave the control rotation tilted after
        // the detach. Pitch is held to the current hard limits: with limits of -60 and 40, a view
        // pitch of -75 becomes -60.
        Rotation.Roll = 0.0;
        Rotation.Pitch = FMath::ClampAngle(Rotation.Pitch, Limit.AnglePitchMin, Limit.AnglePitchMax);
        Controller->SetControlRotation(Rotation);
    }
}

void UPlayerCameraControllerAttachBone::DetachCamera()
{
    // A second detach does nothing, so it cannot reset the targets or start another turn back.
    if (!bAttached)
    {
        return;
    }
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    UCameraComponent* View = Camera ? Camera->GetCameraComponent() : nullptr;
    if (View)
    {
        // Both steps keep the world transform, so the view does not jump in this call. Without a
        // spring arm it stays detached where it is.
        View->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        if (USpringArmComponent* Arm = Camera->GetSpringArmComponent())
        {
            View->AttachToComponent(Arm, FAttachmentTransformRules::KeepWorldTransform, USpringArmComponent::SocketName);
        }
    }
    bAttached = false;
    if (!Camera)
    {
        return;
    }
    // Update stops writing these targets once bAttached is false, so the last bone pose would stay
    // in the shared state if it were not cleared here.
    Camera->CameraState.CameraRelativeLocationTarget = FVector::ZeroVector;
    Camera->CameraState.CameraRelativeRotationTarget = FRotator::ZeroRotator;
    if (IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner()))
    {
        Owner->ForceCameraOwnerMovementForward();
    }
    const APlayerController* Controller = Camera->GetControllerPlayer();
    UPlayerCameraControllerRotateToward* RotateToward = Camera->GetCameraControllerRotateToward();
    // The turn back needs its main flag and at least one axis. Otherwise the control rotation
    // stays where the bone camera left it.
    if (!Controller || !RotateToward || !Params.bRotateBackAfterDetach ||
        (!Params.bRotateBackYaw && !Params.bRotateBackPitch))
    {
        return;
    }
    const FRotator Current = Controller->GetControlRotation();
    PlayerCameraRotateTowardParams Back;
    // An axis that is not turned back keeps its current value. With a saved pitch of -10 and yaw
    // of 90, a current pitch of 5 and yaw of 200, and only yaw asked for, the target is pitch 5,
    // yaw 90.
    Back.TargetControlRotation = FRotator(Params.bRotateBackPitch ? SavedControlRotation.Pitch : Current.Pitch,
                                          Params.bRotateBackYaw ? SavedControlRotation.Yaw : Current.Yaw, 0.0);
    Back.bOverrideRotateSpeed = Params.bOverrideRotateBackSpeed;
    Back.RotateSpeed = Params.RotateBackSpeed;
    RotateToward->BeginRotateToward(Back, Current);
}
