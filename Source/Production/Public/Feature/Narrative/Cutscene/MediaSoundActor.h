// AMediaSoundActor: carries the sound of a movie level's movie, played as interface sound. It
// does not tick.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UMediaSoundComponent;

class PRODUCTION_API AMediaSoundActor : public AActor
{
    DECLARE_CLASS(AMediaSoundActor, AActor)
public:
    AMediaSoundActor();

    UMediaSoundComponent* MediaSoundComponent = nullptr;
};
