// IInteractableInterface: an object the player can use (an NPC, a door, a chest, a station). The
// player's interactor component asks whether it may be used, tells it when it becomes and stops
// being the usable target (show or hide the prompt), when the player leaves its reach and when the
// player presses interact.
//
// Rules a caller must know:
// - Every operation is an overridable event with a native default: call it through its Execute_
//   function so that a content override wins. The defaults refuse the use and do nothing.
// - Only native implementers count for the interactor component (Cast<IInteractableInterface>).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UInteractableInterface : public UInterface
{
    DECLARE_CLASS(UInteractableInterface, UInterface)
};

class PRODUCTION_API IInteractableInterface
{
    DECLARE_INTERFACE(IInteractableInterface, UInteractableInterface)

    // Whether the interactor may use this object now; ConeDegree is the half-angle of its view.
    virtual bool CanInteract(AActor* Interactor, float ConeDegree)
    {
        (void)Interactor;
        (void)ConeDegree;
        return false;
    }
    // The object stopped being the usable target of the interactor.
    virtual void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
    {
        (void)Component;
        (void)Interactor;
    }
    // The object became usable for the interactor.
    virtual void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
    {
        (void)Component;
        (void)Interactor;
    }
    // The interactor left the object's reach.
    virtual void OnEndInteract(AActor* Interactor) { (void)Interactor; }
    // The player pressed interact while the object was usable.
    virtual void OnBeginInteract(AActor* Interactor) { (void)Interactor; }

    static bool Execute_CanInteract(UObject* Object, AActor* Interactor, float ConeDegree)
    {
        return ExecuteInterfaceFunction(Object, TEXT("CanInteract"), &IInteractableInterface::CanInteract,
                                        Interactor, ConeDegree);
    }
    static void Execute_OnHoverStopInteract(UObject* Object, UInteractorComponent* Component,
                                            AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnHoverStopInteract"),
                                 &IInteractableInterface::OnHoverStopInteract, Component, Interactor);
    }
    static void Execute_OnHoverStartInteract(UObject* Object, UInteractorComponent* Component,
                                             AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnHoverStartInteract"),
                                 &IInteractableInterface::OnHoverStartInteract, Component, Interactor);
    }
    static void Execute_OnEndInteract(UObject* Object, AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnEndInteract"), &IInteractableInterface::OnEndInteract,
                                 Interactor);
    }
    static void Execute_OnBeginInteract(UObject* Object, AActor* Interactor)
    {
        ExecuteInterfaceFunction(Object, TEXT("OnBeginInteract"), &IInteractableInterface::OnBeginInteract,
                                 Interactor);
    }
};
