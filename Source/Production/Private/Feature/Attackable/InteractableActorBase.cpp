#include "Feature/Attackable/InteractableActorBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AInteractableActorBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIgnoreSoftTarget, CPF_Edit | CPF_BlueprintVisible);
    Class.Interface<IInteractableInterface>();
}
