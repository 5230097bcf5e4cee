// UDamageType: the kind of a piece of damage. The stand-in has no fields; its default object names
// the generic kind (the one FellOutOfWorld passes).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UDamageType : public UObject
{
    DECLARE_CLASS(UDamageType, UObject)
};
