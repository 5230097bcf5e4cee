/*
 * Registers the sound concurrency limits with reflection as editable settings.
 */
#include "Audio/SoundConcurrency.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundConcurrency, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, MaxCount, CPF_Edit);
    REFLECT_PROPERTY(Class, bLimitToOwner, CPF_Edit);
}
