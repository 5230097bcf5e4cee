// UAISystem: the AI module's settings, read from its default object (configuration section
// [/Script/AIModule.AISystem] of the engine configuration).
//
// Rules a caller must know:
// - DefaultSightCollisionChannel is the channel that senses of the game trace their lines of
//   sight on (ECC_Visibility unless the configuration says otherwise).
#pragma once

#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

class AIMODULE_API UAISystem : public UObject
{
    DECLARE_CLASS(UAISystem, UObject)
public:
    ECollisionChannel DefaultSightCollisionChannel = ECC_Visibility;

    // The configured channel (the default object's).
    static ECollisionChannel GetDefaultSightCollisionChannel();
};
