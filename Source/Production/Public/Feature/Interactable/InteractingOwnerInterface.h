// IInteractingOwnerInterface: what the highlight component asks the actor that owns it (the
// player): whether it has a usable interactable in front of it now. While it has, every highlight
// in reach is hidden.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UInteractingOwnerInterface : public UInterface
{
    DECLARE_CLASS(UInteractingOwnerInterface, UInterface)
};

class PRODUCTION_API IInteractingOwnerInterface
{
    DECLARE_INTERFACE(IInteractingOwnerInterface, UInteractingOwnerInterface)

    virtual bool IsInteracting() const = 0;
};
