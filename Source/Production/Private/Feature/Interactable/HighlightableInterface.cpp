/*
 * Registers the interface's two highlight calls with reflection as events that a Blueprint can
 * implement and also call. The quoted names stand for the parameters, so a changed signature needs
 * the same change here.
 */
#include "Feature/Interactable/HighlightableInterface.h"

#include "Feature/Interactable/HighlightInteractComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHighlightableInterface, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable;
    Class.Function(TEXT("OnUnHighlight"), &IHighlightableInterface::OnUnHighlight,
                   {TEXT("Component"), TEXT("Interactor"), TEXT("bInstant")}, Event);
    Class.Function(TEXT("OnHighlight"), &IHighlightableInterface::OnHighlight,
                   {TEXT("Component"), TEXT("Interactor")}, Event);
}
