/*
 * Lets Blueprint show or hide the component together with its attached children through one
 * argument.
 */
#include "Feature/UI/HUD/WidgetInteractComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetInteractComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetVisible, {"bIsVisible"}, FUNC_BlueprintCallable);
}

void UWidgetInteractComponent::SetVisible(bool bIsVisible)
{
    SetVisibility(bIsVisible, true);
}
