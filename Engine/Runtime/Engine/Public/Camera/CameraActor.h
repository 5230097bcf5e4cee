// ACameraActor: an actor that is only a point of view: its root is a camera component
// ("CameraComponent"), whose view a player controller takes when the actor is its view target.
#pragma once

#include "GameFramework/Actor.h"

class UCameraComponent;

class ENGINE_API ACameraActor : public AActor
{
    DECLARE_CLASS(ACameraActor, AActor)
public:
    ACameraActor();
    explicit ACameraActor(const FObjectInitializer& ObjectInitializer);

    UCameraComponent* GetCameraComponent() const { return CameraComponent; }

    UCameraComponent* CameraComponent = nullptr;

private:
    void CreateCameraComponent();
};
