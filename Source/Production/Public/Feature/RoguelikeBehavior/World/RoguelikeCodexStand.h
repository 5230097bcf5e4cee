// ARoguelikeCodexStand: the roguelike hub's codex stand. A player's use opens the controller's
// skill menu on its inner-power page (the ordinary menu: no view mode, no automatic slot choice)
// and hides the stand's prompt until the menu closes; then the prompt is back and the game plays
// on (game input, not paused), as after every opener of the menu. Usable any number of times.
//
// Rules a caller must know:
// - Only a player character with a player controller uses it; anything else does nothing.
// - It holds at most one binding on the controller's skill-menu-closed event: a new use drops the
//   old one first, and end play drops it (the prompt stays hidden then).
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;

class PRODUCTION_API ARoguelikeCodexStand : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(ARoguelikeCodexStand, AInteractableInterfaceActorBase)
public:
    ARoguelikeCodexStand();

    // The controller whose skill menu this stand opened and whose close it waits for.
    TWeakObjectPtr<AControllerPlayerBase> SkillMenuOwner;

    // Replaces the base's use entirely.
    void OnBeginInteract(AActor* Interactor) override;
    void OnSkillMenuClosed();
    void ReleaseSkillMenu();
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
