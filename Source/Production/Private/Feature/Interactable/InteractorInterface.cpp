#include "Feature/Interactable/InteractorInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractorInterface, "/Script/Production")
{
    Class.Function(TEXT("AddInteractable"), &IInteractorInterface::AddInteractable, {"Actor"},
                   FUNC_BlueprintCallable);
    Class.Function(TEXT("RemoveInteractable"), &IInteractorInterface::RemoveInteractable, {"Actor"},
                   FUNC_BlueprintCallable);
}
