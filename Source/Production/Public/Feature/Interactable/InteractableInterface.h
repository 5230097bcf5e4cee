// InteractableInterface: an actor the player can interact with (a door, a shrine, an NPC). Content
// implements both events; natively they do nothing.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UInteractableInterface : public UInterface
{
    DECLARE_CLASS(UInteractableInterface, UInterface)
};

class PRODUCTION_API IInteractableInterface
{
    DECLARE_INTERFACE(IInteractableInterface, UInteractableInterface)

    virtual void OnBeginInteract(AActor* Interactor) { (void)Interactor; }
    virtual void OnEndInteract(AActor* Interactor) { (void)Interactor; }

    static void Execute_OnBeginInteract(UObject* Object, AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnBeginInteract"), &IInteractableInterface::OnBeginInteract,
                                 Interactor);
    }
    static void Execute_OnEndInteract(UObject* Object, AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnEndInteract"), &IInteractableInterface::OnEndInteract,
                                 Interactor);
    }
};
