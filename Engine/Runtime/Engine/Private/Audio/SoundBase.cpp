/*
 * Registers the base class of sounds with reflection, including its class and concurrency
 * settings. Its two query functions are registered too, so they can be found by name at run time.
 */
#include "Audio/SoundBase.h"

#include "Audio/SoundClass.h"
#include "Audio/SoundConcurrency.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundBase, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Duration);
    REFLECT_PROPERTY(Class, bLooping);
    REFLECT_PROPERTY(Class, Volume);
    REFLECT_PROPERTY(Class, Pitch);
    REFLECT_PROPERTY(Class, SoundClassObject);
    REFLECT_PROPERTY(Class, SoundConcurrencySettings);
    REFLECT_PROPERTY(Class, bPlayable);
    REFLECT_FUNCTION(Class, GetDuration);
    REFLECT_FUNCTION(Class, IsPlayable);
}
