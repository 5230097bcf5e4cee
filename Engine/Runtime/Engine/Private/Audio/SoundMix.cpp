/*
 * Registers sound mixes and the per-class adjusters they hold; UAudioDeviceSubsystem reads and
 * edits those adjusters when it applies or overrides a mix.
 */
#include "Audio/SoundMix.h"

#include "Audio/SoundClass.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FSoundClassAdjuster, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, SoundClassObject);
    REFLECT_PROPERTY(Struct, VolumeAdjuster);
    REFLECT_PROPERTY(Struct, PitchAdjuster);
    REFLECT_PROPERTY(Struct, bApplyToChildren);
}

IMPLEMENT_CLASS(USoundMix, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, SoundClassEffects);
    REFLECT_PROPERTY(Class, FadeInTime);
    REFLECT_PROPERTY(Class, FadeOutTime);
}
