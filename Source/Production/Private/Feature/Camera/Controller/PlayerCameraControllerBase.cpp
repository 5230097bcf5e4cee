/*
 * Gives the camera controllers their common life cycle. Initialize stores the component, Update
 * compares IsActive with the result of the previous frame and calls OnActivated or OnDeactivated
 * on a change, and Deinitialize closes an activation that is still open. Derived controllers call
 * this Update first, so their hooks have run before their own work of the frame.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, PlayerCameraComponent, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bActive, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bWasActive, CPF_BlueprintVisible | CPF_Transient);
}

UPlayerCameraComponent* UPlayerCameraControllerBase::GetPlayerCameraComponent() const
{
    return PlayerCameraComponent.Get();
}

void UPlayerCameraControllerBase::Initialize(UPlayerCameraComponent* Component)
{
    PlayerCameraComponent = Component;
}

void UPlayerCameraControllerBase::Update(float DeltaTime)
{
    (void)DeltaTime;
    bWasActive = bActive;
    bActive = IsActive();
    if (bActive && !bWasActive)
    {
        OnActivated();
    }
    else if (!bActive && bWasActive)
    {
        OnDeactivated();
    }
}

void UPlayerCameraControllerBase::Deinitialize()
{
    if (bActive)
    {
        // Cleared before the hook runs, so a repeated Deinitialize does not deactivate twice.
        bActive = false;
        OnDeactivated();
    }
}

bool UPlayerCameraControllerBase::IsActive() const
{
    return true;
}

void UPlayerCameraControllerBase::OnActivated() {}

void UPlayerCameraControllerBase::OnDeactivated() {}

void UPlayerCameraControllerBase::ProcessLookInput(const FVector2D& Input2D)
{
    (void)Input2D;
}
