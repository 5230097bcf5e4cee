// UPlayerReviveEventInterface: the player's revive event as the combat pieces below the player
// see it. The player implements it; the combo counter binds to the event so that a revive ends
// the combo.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/Interface.h"

class PRODUCTION_API UPlayerReviveEventInterface : public UInterface
{
    DECLARE_CLASS(UPlayerReviveEventInterface, UInterface)
};

class PRODUCTION_API IPlayerReviveEventInterface
{
    DECLARE_INTERFACE(IPlayerReviveEventInterface, UPlayerReviveEventInterface)

    // Broadcast when a revive charge is claimed; null when the implementer has none.
    virtual FSimpleMulticastDelegate* GetReviveEvent() { return nullptr; }
};
