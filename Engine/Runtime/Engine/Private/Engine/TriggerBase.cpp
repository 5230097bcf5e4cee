/*
 * Registers the abstract trigger actor class and reflects its collision component.
 */
#include "Engine/TriggerBase.h"

#include "Components/ShapeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATriggerBase, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, CollisionComponent, CPF_BlueprintVisible);
}
