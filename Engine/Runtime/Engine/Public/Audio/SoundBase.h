// USoundBase: a sound as content: its length, whether it loops, its group (sound class), its
// concurrency group and its own volume and pitch, and whether it has anything to play. Nothing is
// played; audio components keep the playing state the game reads.
//
// Rules a caller must know: a sound that is not playable (an empty or failed import) spawns no
// audio component.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class USoundClass;
class USoundConcurrency;

class ENGINE_API USoundBase : public UObject
{
    DECLARE_CLASS(USoundBase, UObject)
public:
    // Seconds at pitch 1.
    float Duration = 1.0f;
    bool bLooping = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    USoundClass* SoundClassObject = nullptr;
    USoundConcurrency* SoundConcurrencySettings = nullptr;
    // False for a sound with nothing to play.
    bool bPlayable = true;

    float GetDuration() const { return bLooping ? 10000.0f : Duration; }
    bool IsLooping() const { return bLooping; }
    virtual bool IsPlayable() const { return bPlayable; }
};
