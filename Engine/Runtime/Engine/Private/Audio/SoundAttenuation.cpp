/*
 * Registers the distance attenuation settings with reflection and marks them editable in the
 * editor.
 */
#include "Audio/SoundAttenuation.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundAttenuation, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, bAttenuate, CPF_Edit);
    REFLECT_PROPERTY(Class, InnerRadius, CPF_Edit);
    REFLECT_PROPERTY(Class, FalloffDistance, CPF_Edit);
}
