/*
 * Registers the slot's links to its panel, marked transient, and content.
 */
#include "Components/PanelSlot.h"

#include "Components/PanelWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPanelSlot, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, Parent, CPF_Transient);
    REFLECT_PROPERTY(Class, Content);
}
