// USpawnInstanceCharacter: the spawner object of one spawn entry, created inline with it: it
// spawns the character the entry stands for, from the level's character pool or without one.
// Abstract; the base spawns nothing (the enemy spawner derives from it).
#pragma once

#include "CoreMinimal.h"
#include "Math/Transform.h"
#include "UObject/Object.h"

class ACharacter;
class ACharacterPoolActor;
class UWorld;

class PRODUCTION_API USpawnInstanceCharacter : public UObject
{
    DECLARE_CLASS(USpawnInstanceCharacter, UObject)
public:
    // The character drawn from Pool at Transform and handed out; none here.
    virtual ACharacter* SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform);
    // The character spawned into World at Transform; none here.
    virtual ACharacter* SpawnCharacterWithoutPool(UWorld* World, const FTransform& Transform);

protected:
    // Configures a character before its hand-out or its construction finishes; nothing here.
    virtual void OnCharacterSpawning(ACharacter* InCharacter);
};
