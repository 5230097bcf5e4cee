// ACheckPointTriggerBox: a checkpoint placed in a level. It registers itself with the game
// instance under its unique identifier; the player respawns at its world spawn transform.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API ACheckPointTriggerBox : public AActor
{
    DECLARE_CLASS(ACheckPointTriggerBox, AActor)
public:
    FName UniqueID;

    FName GetUniqueID() const { return UniqueID; }
    // Where the player respawns: the box's own transform.
    FTransform GetWorldSpawnTransform() const { return GetActorTransform(); }
};
