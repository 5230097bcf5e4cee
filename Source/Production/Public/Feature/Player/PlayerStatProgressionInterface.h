// PlayerStatProgressionInterface: an actor that carries the player's stat progression component.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

// Lets code reach the stat progression component without depending on the actor's concrete class;
// the getter answers null unless an implementer overrides it, so callers must check the result.
class UPlayerStatProgressionComponent;

class PRODUCTION_API UPlayerStatProgressionInterface : public UInterface
{
    DECLARE_CLASS(UPlayerStatProgressionInterface, UInterface)
};

class PRODUCTION_API IPlayerStatProgressionInterface
{
    DECLARE_INTERFACE(IPlayerStatProgressionInterface, UPlayerStatProgressionInterface)

    virtual UPlayerStatProgressionComponent* GetStatProgressionComponent() const { return nullptr; }
};
