/*
 * Registers the effect asset's timing values and user parameter defaults with reflection under the
 * /Script/Niagara package.
 */
#include "NiagaraSystem.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNiagaraSystem, "/Script/Niagara")
{
    REFLECT_PROPERTY(Class, Duration);
    REFLECT_PROPERTY(Class, ParticleLifetime);
    REFLECT_PROPERTY(Class, bLooping);
    REFLECT_PROPERTY(Class, UserFloatDefaults);
    REFLECT_PROPERTY(Class, UserVectorDefaults);
    REFLECT_PROPERTY(Class, UserColorDefaults);
}
