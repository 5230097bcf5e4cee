// AInteractableActorBase: the base of placed interactables (doors, chests, stations). This first
// version carries the flag the player's interaction checks read: an interactable that ignores the
// soft target keeps the soft lock from picking enemies while it is available.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API AInteractableActorBase : public AActor, public IInteractableInterface
{
    DECLARE_CLASS(AInteractableActorBase, AActor)
public:
    bool bIgnoreSoftTarget = false;
};
