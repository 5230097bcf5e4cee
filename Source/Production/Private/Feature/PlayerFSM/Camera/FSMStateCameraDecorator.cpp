/*
 * Adds camera decorators to the player's camera while a state runs and takes them off again when
 * it ends. Begin and end go through the decorator provider interface; the add method pushes the
 * built requests and keeps the returned handles, and the remove method hands those same handles
 * back. Shutdown removes whatever is still held if the state never reached its normal end.
 */
#include "Feature/PlayerFSM/Camera/FSMStateCameraDecorator.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMStateCameraDecorator, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CameraDecoratorPriority, Edit);
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
}

UPlayerCameraComponent* UFSMStateCameraDecorator::GetPlayerCamera() const
{
    // Gives null when the context is no player character, and the hooks then do nothing.
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetContext());
    return Player ? Player->GetPlayerCameraComponent() : nullptr;
}

void UFSMStateCameraDecorator::OnStateBegin_Implementation()
{
    if (UPlayerCameraComponent* Camera = GetPlayerCamera())
    {
        IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(this, Camera);
    }
}

void UFSMStateCameraDecorator::OnStateEnd_Implementation()
{
    if (UPlayerCameraComponent* Camera = GetPlayerCamera())
    {
        IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(this, Camera);
    }
}

void UFSMStateCameraDecorator::OnStateShutdown_Implementation()
{
    // Empty handles mean that OnStateEnd has already cleaned up or nothing was added, so a second
    // removal is avoided.
    if (CameraDecoratorHandles.IsEmpty())
    {
        return;
    }
    if (UPlayerCameraComponent* Camera = GetPlayerCamera())
    {
        IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(this, Camera);
    }
}

TArray<PlayerCameraDecoratorData> UFSMStateCameraDecorator::BuildRequests() const
{
    return PlayerCameraDecoratorRequests::Build(bUseCameraDecoratorSets, CameraDecorators, CameraDecoratorSets,
                                                EPlayerCameraPriorityType::State, CameraDecoratorPriority);
}

void UFSMStateCameraDecorator::AddCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    // Adding twice first removes the earlier set. Overwriting its handles would leave those
    // decorators on the camera with no way to remove them.
    if (!CameraDecoratorHandles.IsEmpty())
    {
        RemoveCameraDecorators(CameraComponent);
    }
    CameraDecoratorHandles = PlayerCameraDecoratorRequests::Push(CameraComponent, BuildRequests(), bClearDelayRemoves);
}

void UFSMStateCameraDecorator::RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    CameraComponent->RemoveCameraDecorators(CameraDecoratorHandles);
    // Emptied after the removal, because the handles are also the record of whether anything is
    // still applied.
    CameraDecoratorHandles.Reset();
}
