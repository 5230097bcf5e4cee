// USoundClass: a group of sounds of the mixer (master, dialogue, music, effects) with the
// properties every sound of the group is played with. Nothing is played here; the game reads and
// writes the values and the audio stand-ins apply them.
//
// Rules a caller must know: a sound class is content (Content/... JSON or code); changing
// Properties takes effect for the sounds of the class from then on. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

struct ENGINE_API FSoundClassProperties
{
    DECLARE_STRUCT(FSoundClassProperties)

    // Volume factor of the group (1 = unchanged).
    float Volume = 1.0f;
    float Pitch = 1.0f;
};

class ENGINE_API USoundClass : public UObject
{
    DECLARE_CLASS(USoundClass, UObject)
public:
    FSoundClassProperties Properties;
    // The group this one sits in (its volume multiplies with the parent's).
    USoundClass* ParentClass = nullptr;

    // Volume of the class times the volumes of its parents.
    float GetEffectiveVolume() const;
};
