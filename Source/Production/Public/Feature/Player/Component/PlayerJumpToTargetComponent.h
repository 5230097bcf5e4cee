// UPlayerJumpToTargetComponent: the player's jump to its lock or soft target. This first version is the
// component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPlayerJumpToTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerJumpToTargetComponent, UActorComponent)
public:
};
