// UPlayerBurnDetonationComponent: makes burning enemies explode when the charms that allow it are
// equipped. This first version is the component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPlayerBurnDetonationComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerBurnDetonationComponent, UActorComponent)
public:
};
