#include "Audio/SoundConcurrency.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundConcurrency, "/Script/Engine")
{
    Class.Property("MaxCount", &USoundConcurrency::MaxCount, CPF_Edit);
    Class.Property("bLimitToOwner", &USoundConcurrency::bLimitToOwner, CPF_Edit);
}
