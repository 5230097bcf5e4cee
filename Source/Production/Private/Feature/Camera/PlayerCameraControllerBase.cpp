/*
 * Registers the camera controller classes for reflection and implements the behaviour of two of
 * them. The rotate-behind controller only records which request is active, arbitrated by priority.
 * The aim controller adds yaw and pitch input to running totals, then passes it through
 * AddRotation to the control rotation of the pawn that owns the camera component.
 */
#include "Feature/Camera/PlayerCameraControllerBase.h"

#include "Components/ActorComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerBase, "/Script/Production") {}

IMPLEMENT_CLASS(UPlayerCameraControllerRotateBehind, "/Script/Production")
{
    REFLECT_FUNCTION(Class, TriggerRotateBehind, {"Params", "Priority"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CancelRotateBehind, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UPlayerCameraControllerAutoTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsFollowingSoftTarget, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UPlayerCameraControllerAim, "/Script/Production")
{
    REFLECT_FUNCTION(Class, AddYawInput, {"Degrees"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddPitchInput, {"Degrees"}, FUNC_BlueprintCallable);
}

void UPlayerCameraControllerRotateBehind::TriggerRotateBehind(const PlayerCameraRotateBehindParams& Params,
                                                              int32 Priority)
{
    // Counts every call, including those rejected below.
    ++TriggerCount;
    // Equal priority replaces the active request: with 5 active, a 3 is ignored and another 5
    // takes over.
    if (bIsActive && Priority < ActivePriority)
    {
        return;
    }
    ActiveParams = Params;
    ActivePriority = Priority;
    bIsActive = true;
}

void UPlayerCameraControllerRotateBehind::CancelRotateBehind()
{
    // ActiveParams keeps its last values, so they are meaningful only while bIsActive is true.
    bIsActive = false;
    ActivePriority = 0;
}

void UPlayerCameraControllerAim::AddYawInput(float Degrees)
{
    // The total grows even when no controller is found and the rotation is not applied.
    TotalYawInput += Degrees;
    AddRotation(FRotator(0.0, Degrees, 0.0));
}

void UPlayerCameraControllerAim::AddPitchInput(float Degrees)
{
    TotalPitchInput += Degrees;
    AddRotation(FRotator(Degrees, 0.0, 0.0));
}

AController* UPlayerCameraControllerAim::FindOwnerController() const
{
    // The lookup relies on this object's outer being the camera component; a broken link anywhere
    // in the chain yields null.
    const UActorComponent* Camera = Cast<UActorComponent>(GetOuter());
    const APawn* Pawn = Camera ? Cast<APawn>(Camera->GetOwner()) : nullptr;
    return Pawn ? Pawn->GetController() : nullptr;
}

void UPlayerCameraControllerAim::AddRotation(const FRotator& Delta)
{
    if (AController* Controller = FindOwnerController())
    {
        FRotator Rotation = Controller->GetControlRotation() + Delta;
        // Normalizing wraps the angle but does not limit it: 170 plus 20 gives 190, stored as
        // -170.
        Rotation.Pitch = FRotator::NormalizeAxis(Rotation.Pitch);
        Rotation.Yaw = FRotator::NormalizeAxis(Rotation.Yaw);
        Controller->SetControlRotation(Rotation);
    }
}
