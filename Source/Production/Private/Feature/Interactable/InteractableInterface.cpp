#include "Feature/Interactable/InteractableInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractableInterface, "/Script/Production")
{
    Class.Function(TEXT("OnBeginInteract"), &IInteractableInterface::OnBeginInteract, {"Interactor"},
                   FUNC_BlueprintEvent | FUNC_Event);
    Class.Function(TEXT("OnEndInteract"), &IInteractableInterface::OnEndInteract, {"Interactor"},
                   FUNC_BlueprintEvent | FUNC_Event);
}
