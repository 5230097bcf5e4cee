/*
 * An actor whose root is its audio component, so moving the actor moves the sound. Both
 * constructors build the same subobject and have to be changed together.
 */
#include "Sound/AmbientSound.h"

#include "Components/AudioComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AAmbientSound, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, AudioComponent, CPF_Edit | CPF_InstancedReference);
}

AAmbientSound::AAmbientSound()
{
    AudioComponent = CreateDefaultSubobject<UAudioComponent>(FName(TEXT("AudioComponent")));
    RootComponent = AudioComponent;
}

AAmbientSound::AAmbientSound(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    AudioComponent = CreateDefaultSubobject<UAudioComponent>(FName(TEXT("AudioComponent")));
    RootComponent = AudioComponent;
}
