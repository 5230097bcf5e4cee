// InteractorInterface: an actor that uses interactables (the player). Interactables tell it when
// they come within its reach and when they leave it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UInteractorInterface : public UInterface
{
    DECLARE_CLASS(UInteractorInterface, UInterface)
};

class PRODUCTION_API IInteractorInterface
{
    DECLARE_INTERFACE(IInteractorInterface, UInteractorInterface)

    virtual void AddInteractable(AActor* Actor) { (void)Actor; }
    virtual void RemoveInteractable(AActor* Actor) { (void)Actor; }
};
