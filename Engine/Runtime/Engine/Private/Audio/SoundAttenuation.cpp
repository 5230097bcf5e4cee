#include "Audio/SoundAttenuation.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundAttenuation, "/Script/Engine")
{
    Class.Property("bAttenuate", &USoundAttenuation::bAttenuate, CPF_Edit);
    Class.Property("InnerRadius", &USoundAttenuation::InnerRadius, CPF_Edit);
    Class.Property("FalloffDistance", &USoundAttenuation::FalloffDistance, CPF_Edit);
}
