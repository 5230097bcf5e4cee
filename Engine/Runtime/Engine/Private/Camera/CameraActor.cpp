/*
 * Defines an actor whose root is a camera component. Both constructors go through
 * CreateCameraComponent, so the setup is the same either way.
 */
#include "Camera/CameraActor.h"

#include "Camera/CameraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACameraActor, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, CameraComponent, CPF_Edit);
    REFLECT_FUNCTION(Class, GetCameraComponent);
}

ACameraActor::ACameraActor()
{
    CreateCameraComponent();
}

ACameraActor::ACameraActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    CreateCameraComponent();
}

void ACameraActor::CreateCameraComponent()
{
    // CreateDefaultSubobject works during construction only, so call this from constructors.
    CameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComponent"));
    SetRootComponent(CameraComponent);
}
