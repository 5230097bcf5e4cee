// UQTEComponent: the quick-time events that script starts on the player. This first version is
// the component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UQTEComponent : public UActorComponent
{
    DECLARE_CLASS(UQTEComponent, UActorComponent)
public:
};
