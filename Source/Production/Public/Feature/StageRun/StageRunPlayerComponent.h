// UStageRunPlayerComponent: the stage run's side of the player: its charm-pick input and the run's
// experience. The player makes it as one of its own components and calls it directly (the stage
// run's records and declarations sit below the player).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UStageRunPlayerComponent : public UActorComponent
{
    DECLARE_CLASS(UStageRunPlayerComponent, UActorComponent)
public:
    // Binds the stage run's charm-pick input on the owning player; counted for the player's tests.
    void BindCharmPickInput() { ++CharmPickInputBindCount; }
    int32 CharmPickInputBindCount = 0;
    // The player's deaths in the current stage run (the run counts them).
    int32 RunDeathCount = 0;
    // A stage run is in progress and exactly one death is recorded: the player's second death
    // plays its own cutscene.
    bool ShouldUseSecondDeathCutscene() const;
};
