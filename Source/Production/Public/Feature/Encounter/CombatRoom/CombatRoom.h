// ACombatRoom: an arena area that locks the player in and runs waves of enemies until the last
// one is beaten.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class ACombatRoom : public AActor
{
    DECLARE_CLASS(ACombatRoom, AActor)
public:
    ACombatRoom();
    explicit ACombatRoom(const FObjectInitializer& ObjectInitializer);
};
