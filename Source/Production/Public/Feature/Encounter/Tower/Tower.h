// ATower: a destructible structure of a combat room with enemies on or around it. This first
// version is the actor and its body: its mesh ("Mesh", the root) and the hit points it has when
// reset. Line-of-sight tests treat a tower in the way as blocking.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UStaticMeshComponent;

class PRODUCTION_API ATower : public AActor
{
    DECLARE_CLASS(ATower, AActor)
public:
    ATower();

    int32 HitPointValue = 10;
    UStaticMeshComponent* Mesh = nullptr;
};
