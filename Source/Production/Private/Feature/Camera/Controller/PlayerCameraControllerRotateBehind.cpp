/*
 * Turns the control rotation behind the player, or along the look direction when the camera state
 * has one. TriggerRotateBehind sets up the turn and may block movement input, Update carries it on
 * each frame, and CancelRotateBehind ends it, whether the turn is done, look input interrupts it
 * or a caller asks. The block is a count kept by the owner, so bHoldsPreventInputMovement
 * remembers whether this controller still has to lower it.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"

#include "Components/SceneComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogPlayerCameraRotateBehind, Log, All);

IMPLEMENT_CLASS(UPlayerCameraControllerRotateBehind, "/Script/Production")
{
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, bRotating, Runtime);
    REFLECT_PROPERTY(Class, Params, Runtime);
    REFLECT_PROPERTY(Class, bHoldWhenDone, Runtime);
    REFLECT_PROPERTY(Class, RotatePercentage, Runtime);
    REFLECT_PROPERTY(Class, BlendRate, Runtime);
    REFLECT_PROPERTY(Class, BlendAlpha, Runtime);
    REFLECT_PROPERTY(Class, InterruptThreshold, Runtime);
    REFLECT_PROPERTY(Class, DefaultRotateSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, TriggerRotateBehind, {"InParams", "bInHoldWhenDone"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CancelRotateBehind, {}, FUNC_BlueprintCallable);
}

UPlayerCameraControllerRotateBehind::UPlayerCameraControllerRotateBehind()
{
    // These defaults last until the first trigger, which replaces the whole struct.
    Params.RotateSpeed = 2.0f;
    Params.bDisableMovementInput = true;
}

// A trigger during a rotation restarts the blend from 0 with the new parameters, but leaves the
// movement block as it is.
void UPlayerCameraControllerRotateBehind::TriggerRotateBehind(const PlayerCameraRotateBehindParams& InParams,
                                                              bool bInHoldWhenDone)
{
    ++TriggerCount;
    const bool bWasRotating = bRotating;
    bRotating = true;
    Params = InParams;
    RotatePercentage = Params.RotatePercentage;
    bHoldWhenDone = bInHoldWhenDone;
    BlendRate = Params.bOverrideRotateSpeed ? Params.RotateSpeed : DefaultRotateSpeed;
    // The negated comparison catches a value that is not a number as well as a negative one;
    // infinity needs the second test.
    if (!(BlendRate >= 0.0f) || !std::isfinite(BlendRate))
    {
        UE_LOG(LogPlayerCameraRotateBehind, Warning, TEXT("%s: rotate speed %f is not a speed; %f is used"),
               *GetName(), BlendRate, DefaultRotateSpeed);
        BlendRate = DefaultRotateSpeed;
    }
    // The threshold is taken whatever the override flag says.
    InterruptThreshold = Params.InputInterruptMagnitudeThreshold;
    BlendAlpha = 0.0f;
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    IPlayerCameraOwnerInterface* Owner =
        Camera && Camera->GetCharacterPlayer() ? Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner()) : nullptr;
    // Raised only when starting from rest. A second raise on a retrigger would be met by a single
    // lowering in CancelRotateBehind, and movement would stay blocked.
    if (Owner && !bWasRotating && Params.bDisableMovementInput)
    {
        Owner->RaiseCameraOwnerPreventInputMovement();
        bHoldsPreventInputMovement = true;
    }
}

void UPlayerCameraControllerRotateBehind::CancelRotateBehind()
{
    if (!bRotating)
    {
        return;
    }
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    IPlayerCameraOwnerInterface* Owner =
        Camera && Camera->GetCharacterPlayer() ? Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner()) : nullptr;
    if (Owner)
    {
        Owner->ForceCameraOwnerMovementForward();
        // Only the count this rotation took: another holder's block stays.
        if (bHoldsPreventInputMovement)
        {
            Owner->LowerCameraOwnerPreventInputMovement();
            bHoldsPreventInputMovement = false;
        }
    }
    bRotating = false;
}

void UPlayerCameraControllerRotateBehind::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    const ACharacter* Player = Camera ? Camera->GetCharacterPlayer() : nullptr;
    APlayerController* Controller = Player ? Camera->GetControllerPlayer() : nullptr;
    if (!IsActive() || !Controller)
    {
        return;
    }
    const FRotator Current = Controller->GetControlRotation();
    const PlayerCameraState& State = Camera->CameraState;
    const USceneComponent* Root = Player->GetRootComponent();
    // The target is read anew each frame, so the turn follows a player or look direction that
    // moves meanwhile.
    const FRotator Target = State.bHasLookDirection ? State.LookDirection.Rotation()
                            : Root                  ? Root->GetForwardVector().Rotation()
                                                    : Player->GetActorRotation();
    // Normalising picks the shorter way round: from yaw 170 to -170 the raw difference of -340
    // becomes 20. Pitch stays as it is unless bRotatePitch is set.
    const FRotator Delta(Params.bRotatePitch ? FRotator::NormalizeAxis(Target.Pitch - Current.Pitch) : 0.0,
                         FRotator::NormalizeAxis(Target.Yaw - Current.Yaw),
                         FRotator::NormalizeAxis(Target.Roll - Current.Roll));
    FRotator Rotation;
    // Only a share strictly between 0 and 1 selects this mode; 0 or 1 gives the timed blend. With
    // a share of 0.25 and 40 degrees left, one frame turns 10 degrees and the next 7.5. The step
    // does not depend on DeltaTime.
    if (RotatePercentage > 0.0f && RotatePercentage < 1.0f)
    {
        // A fixed share of what is left, every frame: it never finishes by itself.
        Rotation = Current + Delta * RotatePercentage;
    }
    else
    {
        // The alpha applies to what is left, not to the whole turn: with 40 degrees to go, an
        // alpha of 0.25 turns 10, and 0.5 in the next frame turns 15 of the remaining 30. It is
        // used before it grows, so the first frame does not turn and the frame with alpha 1 lands
        // on the target. With bHoldWhenDone the alpha stays at 1 and the view keeps following the
        // target until cancelled.
        Rotation = Current + Delta * BlendAlpha;
        if (BlendAlpha >= 1.0f && !bHoldWhenDone)
        {
            CancelRotateBehind();
        }
        else
        {
            BlendAlpha = FMath::Clamp(BlendAlpha + DeltaTime * BlendRate, 0.0f, 1.0f);
        }
    }
    // Also reached in the frame that ends the turn, so the final step is still applied after the
    // cancel.
    Controller->SetControlRotation(Rotation);
}

void UPlayerCameraControllerRotateBehind::ProcessLookInput(const FVector2D& Input2D)
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!bRotating || !Camera || !Camera->GetControllerPlayer())
    {
        return;
    }
    const IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    const bool bGamepad = Owner && Owner->IsCameraOwnerUsingGamepad();
    // On a gamepad any look input passed in ends the rotation, whatever its size; otherwise it
    // must reach the threshold.
    if (bGamepad || Input2D.Size() >= InterruptThreshold)
    {
        CancelRotateBehind();
    }
}
