// UDamageResolveMemoryComponent: what an enemy remembers of how the hits it took were resolved,
// for the behaviour tree's counter-measures. Reset when the enemy dies or goes back to its pool.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UDamageResolveMemoryComponent : public UActorComponent
{
    DECLARE_CLASS(UDamageResolveMemoryComponent, UActorComponent)
};
