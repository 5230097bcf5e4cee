// UCrowdPositioningComponent: the crowd ring of a combat room or the arena, which will seat the
// room's members around the player. For now it is the component the room makes; it positions
// nobody yet.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCrowdPositioningComponent : public UActorComponent
{
    DECLARE_CLASS(UCrowdPositioningComponent, UActorComponent)
public:
    UCrowdPositioningComponent();
    explicit UCrowdPositioningComponent(const FObjectInitializer& ObjectInitializer);
};
