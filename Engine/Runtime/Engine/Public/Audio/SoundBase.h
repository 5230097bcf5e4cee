// USoundBase: a sound as content: its length, whether it loops, its group (sound class), its
// concurrency group and its own volume and pitch. Nothing is played; audio components keep the
// playing state the game reads.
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

    float GetDuration() const { return bLooping ? 10000.0f : Duration; }
    bool IsLooping() const { return bLooping; }
};
