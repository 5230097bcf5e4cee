// UWallJumpComponent: the player's jumps off walls. This first version is the component the player carries;
// the wall-jump state drives it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWallJumpComponent : public UActorComponent
{
    DECLARE_CLASS(UWallJumpComponent, UActorComponent)
public:
};
