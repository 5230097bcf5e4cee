/*
 * Registers a force feedback effect class and its playback parameter struct for reflection, with
 * no playback logic of its own.
 */
#include "GameFramework/ForceFeedbackEffect.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UForceFeedbackEffect, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Duration);
    REFLECT_PROPERTY(Class, Intensity);
}

IMPLEMENT_STRUCT(FForceFeedbackParameters, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Tag);
    REFLECT_PROPERTY(Struct, bLooping);
    REFLECT_PROPERTY(Struct, bIgnoreTimeDilation);
    REFLECT_PROPERTY(Struct, bPlayWhilePaused);
}
