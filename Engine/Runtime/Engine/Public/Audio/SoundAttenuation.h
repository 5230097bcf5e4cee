// USoundAttenuation: how a sound fades with distance, as a shareable content asset. Only the
// values the game hands on are kept; nothing is played.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API USoundAttenuation : public UObject
{
    DECLARE_CLASS(USoundAttenuation, UObject)
public:
    bool bAttenuate = true;
    // Distance (cm) within which the sound plays at full volume, and the distance over which it
    // then fades to silence.
    float InnerRadius = 400.0f;
    float FalloffDistance = 3600.0f;
};
