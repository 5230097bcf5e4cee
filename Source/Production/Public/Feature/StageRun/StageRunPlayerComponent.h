// UStageRunPlayerComponent: the stage run's side of the player: its charm-pick input and the run's
// experience. The player creates it by class path (the stage run sits above the player) and
// calls its reflected operations by name.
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
