#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerAim, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetAimTraceDistance, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetAimTraceDistance, {"InAimTraceDistance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddYawInput, {"Degrees"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddPitchInput, {"Degrees"}, FUNC_BlueprintCallable);
}

void UPlayerCameraControllerAim::SetAimTraceDistance(float InAimTraceDistance)
{
    // NaN fails the comparison and ends at 0.
    AimTraceDistance = InAimTraceDistance > 0.0f ? InAimTraceDistance : 0.0f;
}

void UPlayerCameraControllerAim::RebaseAim()
{
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    const APlayerController* Controller = Camera ? Camera->GetControllerPlayer() : nullptr;
    if (!Controller)
    {
        return;
    }
    AimRotation = Controller->GetControlRotation();
    AimBaseYaw = AimRotation.Yaw;
    bAimBased = true;
    AccumulatedLookInput = FVector2D(0.0, 0.0);
    Camera->AimStartControlRotation = AimRotation;
}

bool UPlayerCameraControllerAim::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    return Camera && Camera->bAiming;
}

void UPlayerCameraControllerAim::ProcessLookInput(const FVector2D& Input2D)
{
    if (IsActive())
    {
        LastLookInput = Input2D;
    }
}

void UPlayerCameraControllerAim::AddYawInput(float Degrees)
{
    AddRotation(FRotator(0.0, Degrees, 0.0));
}

void UPlayerCameraControllerAim::AddPitchInput(float Degrees)
{
    AddRotation(FRotator(Degrees, 0.0, 0.0));
}

void UPlayerCameraControllerAim::AddRotation(const FRotator& Delta)
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    APlayerController* Controller = Camera ? Camera->GetControllerPlayer() : nullptr;
    if (!Controller)
    {
        return;
    }
    FRotator Rotation = Controller->GetControlRotation() + Delta;
    Rotation.Pitch = FRotator::NormalizeAxis(Rotation.Pitch);
    Rotation.Yaw = FRotator::NormalizeAxis(Rotation.Yaw);
    Controller->SetControlRotation(Rotation);
}
