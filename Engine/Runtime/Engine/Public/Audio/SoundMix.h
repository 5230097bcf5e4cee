// USoundMix: adjustments of sound-class volumes and pitches that apply while the mix is pushed
// (a pause-menu duck, a slow-motion filter). The game instance's audio device applies them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class USoundClass;

struct ENGINE_API FSoundClassAdjuster
{
    DECLARE_STRUCT(FSoundClassAdjuster)

    USoundClass* SoundClassObject = nullptr;
    float VolumeAdjuster = 1.0f;
    float PitchAdjuster = 1.0f;
    // The adjustment also applies to the classes below SoundClassObject.
    bool bApplyToChildren = false;
};

class ENGINE_API USoundMix : public UObject
{
    DECLARE_CLASS(USoundMix, UObject)
public:
    TArray<FSoundClassAdjuster> SoundClassEffects;
    float FadeInTime = 0.2f;
    float FadeOutTime = 0.2f;
};
