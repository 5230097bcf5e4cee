// ARoguelikeLoadoutStation: the hub's station where the player changes the equipped skills before
// a run: it opens the controller's skill switcher and hides its prompt until the switcher closes.
// Usable any number of times; it holds at most one binding on the controller's skill-menu-closed
// event and lets go of it at end play. When the switcher closes, the station gives the game back
// (game input, not paused), as every opener of the switcher does.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;

class PRODUCTION_API ARoguelikeLoadoutStation : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(ARoguelikeLoadoutStation, AInteractableInterfaceActorBase)
public:
    ARoguelikeLoadoutStation();

    TWeakObjectPtr<AControllerPlayerBase> MenuController;

    void OnBeginInteract(AActor* Interactor) override;
    void OnSkillMenuClosed();
    void ReleaseSkillMenu();
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
