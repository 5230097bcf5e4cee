// AAmbientSound: a sound placed in a level (a map's music, an ambience), played by its audio
// component. The component does not start on its own: whoever uses the sound activates it
// (UAudioComponent::Activate plays it, with bReset from its start also when it plays already).
#pragma once

#include "GameFramework/Actor.h"

class UAudioComponent;

class ENGINE_API AAmbientSound : public AActor
{
    DECLARE_CLASS(AAmbientSound, AActor)
public:
    AAmbientSound();
    explicit AAmbientSound(const FObjectInitializer& ObjectInitializer);

    UAudioComponent* GetAudioComponent() const { return AudioComponent; }

    UAudioComponent* AudioComponent = nullptr;
};
