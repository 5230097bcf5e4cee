// ABlockingVolume: invisible level geometry that blocks everything: a box ("CollisionComp", half
// size 100 before the actor's scale), the floor or wall of a map that has no meshes.
#pragma once

#include "GameFramework/Actor.h"

class UBoxComponent;

class ENGINE_API ABlockingVolume : public AActor
{
    DECLARE_CLASS(ABlockingVolume, AActor)
public:
    ABlockingVolume();

    UBoxComponent* CollisionComponent = nullptr;
};
