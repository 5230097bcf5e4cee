#include "Feature/Interactable/HighlightInteractComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHighlightInteractComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, AddInteractable, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveInteractable, {"Actor"}, FUNC_BlueprintCallable);
}
