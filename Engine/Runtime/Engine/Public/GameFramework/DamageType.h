// UDamageType: the kind of a piece of damage. Its default object names the generic kind (the one
// FellOutOfWorld passes).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UDamageType : public UObject
{
    DECLARE_CLASS(UDamageType, UObject)
public:
    // The world itself dealt the damage (a kill volume, the world's bottom) rather than an
    // instigator; off for the generic kind.
    bool bCausedByWorld = false;
};
