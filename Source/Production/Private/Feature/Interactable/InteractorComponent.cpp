#include "Feature/Interactable/InteractorComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractorComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, AddInteractable, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveInteractable, {"Actor"}, FUNC_BlueprintCallable);
}

TArray<AActor*> UInteractorComponent::GetHoveringActors() const
{
    TArray<AActor*> Actors;
    for (const TWeakObjectPtr<AActor>& Entry : CurrentInteractables)
    {
        if (AActor* Actor = Entry.Get())
        {
            Actors.Add(Actor);
        }
    }
    return Actors;
}
