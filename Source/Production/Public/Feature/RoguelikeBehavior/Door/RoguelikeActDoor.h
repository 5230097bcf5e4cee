// ARoguelikeActDoor: the exit of an act. Opening it (unless locked) asks the run for the act ActId;
// a door found used in the save starts open. It saves its used state only with saving on (off by
// default).
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/Door.h"

class PRODUCTION_API ARoguelikeActDoor : public ADoor
{
    DECLARE_CLASS(ARoguelikeActDoor, ADoor)
public:
    ARoguelikeActDoor();

    FName ActId;

    void OnBeginInteract(AActor* Interactor) override;
    void OnLoadSave() override;
    void SaveDoorPassage() override;
};
