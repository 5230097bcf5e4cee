// UPlayerReviveComponent: the player's revive after a lethal hit. This first version is the
// component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPlayerReviveComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerReviveComponent, UActorComponent)
public:
};
