// ARoguelikeAutoChoiceTrigger: a volume that commits the run's door choice by itself
// (TryAutoCommitDoorChoice) the first time the player enters it during a run; anything else
// leaves it armed.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class PRODUCTION_API ARoguelikeAutoChoiceTrigger : public ATriggerBox
{
    DECLARE_CLASS(ARoguelikeAutoChoiceTrigger, ATriggerBox)
public:
    bool bTriggered = false;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
};
