// IInteractorInterface: an actor that uses interactables (the player). Its interactor component
// tells it when an interactable comes within its reach and when it leaves it, whether or not the
// interactable may be used.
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

    virtual void OnInteractableEntered(AActor* Actor) { (void)Actor; }
    virtual void OnInteractableExited(AActor* Actor) { (void)Actor; }
};
