/*
 * Points the control rotation at a chosen actor for as long as the weak reference to it is valid.
 * Each Update takes the line from the spring arm to the actor's focus location, shifts its pitch
 * by the middle of the lock-target pitch band and clamps it to the hard limits. The result is set
 * at once, without interpolation, so it replaces any rotation set earlier in the frame.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerLookAtActor.h"

#include "Camera/SpringArmComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerLookAtActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LookAtActor, CPF_BlueprintVisible | CPF_Transient);
}

bool UPlayerCameraControllerLookAtActor::IsActive() const
{
    return LookAtActor.IsValid();
}

void UPlayerCameraControllerLookAtActor::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    AActor* Target = LookAtActor.Get();
    if (!Target || !Camera)
    {
        return;
    }
    const USpringArmComponent* Arm = Camera->GetSpringArmComponent();
    APlayerController* Controller = Camera->GetControllerPlayer();
    const IPlayerCameraOwnerInterface* Player = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    if (!Arm || !Controller || !Player)
    {
        return;
    }
    const FRotator ToTarget = (Player->GetCameraFocusLocation(Target) - Arm->GetComponentLocation()).Rotation();
    // The band comes from the base lock-target parameters, whatever parameters are current; the
    // hard limits do come from the current ones.
    const PlayerCameraParamsAngleSoftLimit& Band = Camera->BaseLockTargetCameraParams.AngleSoftLimit;
    const PlayerCameraParamsAngleHardLimit& Hard = Camera->CurrentCameraParams.AngleHardLimit;
    // For example, a line pitched at -10 and a band from -20 to 0 give -10 + -10 = -20, which a
    // lower hard limit of -15 then raises to -15.
    const double Pitch = ToTarget.Pitch + (static_cast<double>(Band.AnglePitchMin) + Band.AnglePitchMax) / 2.0;
    // The upper bound first, so a lower bound above the upper one wins.
    const double Clamped = FMath::Max(FMath::Min(Pitch, static_cast<double>(Hard.AnglePitchMax)),
                                      static_cast<double>(Hard.AnglePitchMin));
    Controller->SetControlRotation(FRotator(Clamped, ToTarget.Yaw, 0.0));
}
