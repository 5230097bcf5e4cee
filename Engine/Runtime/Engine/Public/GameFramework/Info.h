// AInfo: the base of actors that hold state and have no place in the world to speak of (world
// settings, game mode, game state, player state).
#pragma once

#include "GameFramework/Actor.h"

class ENGINE_API AInfo : public AActor
{
    DECLARE_CLASS(AInfo, AActor)
public:
    AInfo();
    explicit AInfo(const FObjectInitializer& ObjectInitializer);
};
