// UInteractorComponent: the sphere on the player that finds the interactables in reach, decides
// which may be used now and shows or hides their prompts. So far it keeps the interactables in
// reach in the order they came (interacting walks them in that order); the finding and choosing
// are not built yet.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UInteractorComponent : public USphereComponent
{
    DECLARE_CLASS(UInteractorComponent, USphereComponent)
public:
    // An entry that is gone stays in the list as an empty entry until it is removed.
    TArray<TWeakObjectPtr<AActor>> CurrentInteractables;
    const TArray<TWeakObjectPtr<AActor>>& GetCurrentInteractables() const { return CurrentInteractables; }
    void AddInteractable(AActor* Actor) { CurrentInteractables.AddUnique(Actor); }
    void RemoveInteractable(AActor* Actor) { CurrentInteractables.Remove(Actor); }
    // The interactables in reach that still exist, in the order they came.
    TArray<AActor*> GetHoveringActors() const;
};
