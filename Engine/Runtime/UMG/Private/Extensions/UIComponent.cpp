/*
 * Registers the UI component class and resolves its Owner handle to a widget pointer.
 */
#include "Extensions/UIComponent.h"

#include "Components/Widget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUIComponent, "/Script/UMG") {}

UWidget* UUIComponent::GetOwner() const
{
    return Owner.Get();
}
