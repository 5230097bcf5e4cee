// UCombatWallContainmentComponent: keeps a combat room's members on the player's side of the
// room's raised walls. For now it is the component the room makes; it contains nobody yet.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCombatWallContainmentComponent : public UActorComponent
{
    DECLARE_CLASS(UCombatWallContainmentComponent, UActorComponent)
public:
    UCombatWallContainmentComponent();
    explicit UCombatWallContainmentComponent(const FObjectInitializer& ObjectInitializer);
};
