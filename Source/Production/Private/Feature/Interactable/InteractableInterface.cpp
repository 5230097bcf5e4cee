/*
 * Registers the interactable interface's five calls with reflection: the test, the hover pair and
 * the begin and end pair. They share the same flags, so a Blueprint can implement each as an event
 * and also call it. The quoted names must follow a change to a signature.
 */
#include "Feature/Interactable/InteractableInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractableInterface, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable;
    Class.Function(TEXT("CanInteract"), &IInteractableInterface::CanInteract,
                   {TEXT("Interactor"), TEXT("ConeDegree")}, Event);
    Class.Function(TEXT("OnHoverStopInteract"), &IInteractableInterface::OnHoverStopInteract,
                   {TEXT("Component"), TEXT("Interactor")}, Event);
    Class.Function(TEXT("OnHoverStartInteract"), &IInteractableInterface::OnHoverStartInteract,
                   {TEXT("Component"), TEXT("Interactor")}, Event);
    Class.Function(TEXT("OnEndInteract"), &IInteractableInterface::OnEndInteract, {TEXT("Interactor")},
                   Event);
    Class.Function(TEXT("OnBeginInteract"), &IInteractableInterface::OnBeginInteract, {TEXT("Interactor")},
                   Event);
}
