// UInteractorComponent: the player's reach for interactables: the ones in reach, in the order they
// came in reach. Interacting walks them in that order.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UInteractorComponent : public USceneComponent
{
    DECLARE_CLASS(UInteractorComponent, USceneComponent)
public:
    // An entry that is gone stays in the list as an empty entry until it is removed.
    TArray<TWeakObjectPtr<AActor>> CurrentInteractables;
    const TArray<TWeakObjectPtr<AActor>>& GetCurrentInteractables() const { return CurrentInteractables; }
    void AddInteractable(AActor* Actor) { CurrentInteractables.AddUnique(Actor); }
    void RemoveInteractable(AActor* Actor) { CurrentInteractables.Remove(Actor); }
};
