// UHighlightInteractComponent: the interactables the player's highlight shows, in the order they came
// into view.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UHighlightInteractComponent : public USceneComponent
{
    DECLARE_CLASS(UHighlightInteractComponent, USceneComponent)
public:
    // An entry that is gone stays in the list as an empty entry until it is removed.
    TArray<TWeakObjectPtr<AActor>> CurrentInteractables;
    const TArray<TWeakObjectPtr<AActor>>& GetCurrentInteractables() const { return CurrentInteractables; }
    void AddInteractable(AActor* Actor) { CurrentInteractables.AddUnique(Actor); }
    void RemoveInteractable(AActor* Actor) { CurrentInteractables.Remove(Actor); }
};
