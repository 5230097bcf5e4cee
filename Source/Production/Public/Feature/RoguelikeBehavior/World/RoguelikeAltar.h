// ARoguelikeAltar: trades one run key for a random reward (Charm, Exp, TempMaxQi or TempMaxHP,
// drawn with the engine's global random). Usable any number of times, at most once per engine frame
// across all altars, only while the roguelike has a live run state and a key. No walk and no
// montage: the trade happens on interaction.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"

class PRODUCTION_API ARoguelikeAltar : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(ARoguelikeAltar, AInteractableInterfaceActorBase)
public:
    ARoguelikeAltar();

    // The reward kinds in draw order.
    static const ERoguelikeRoomType RewardKinds[4];

    void OnBeginInteract(AActor* Interactor) override;
};
