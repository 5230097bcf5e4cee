// ACharacterSpawnerBase: a placed spawner of characters for content to derive from; the native
// class holds only the classes to spawn and the characters spawned.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class ACharacter;

class PRODUCTION_API ACharacterSpawnerBase : public AActor
{
    DECLARE_CLASS(ACharacterSpawnerBase, AActor)
public:
    ACharacterSpawnerBase();
    explicit ACharacterSpawnerBase(const FObjectInitializer& ObjectInitializer);

    TArray<TSubclassOf<ACharacter>> CharacterClasses;
    // Run time: what the spawner's content spawned.
    TArray<ACharacter*> Characters;
};
