// UCharacterWarpComponent: warps its character (away from an actor, in a random direction, to a place).
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UCharacterWarpComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterWarpComponent, UActorComponent)
};
