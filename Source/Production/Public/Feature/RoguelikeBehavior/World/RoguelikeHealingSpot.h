// ARoguelikeHealingSpot: the run's healing spot. It restores the configured fractions (clamped to
// [0, 1], rounded up) of the player's maximum hit points and qi and records no checkpoint and no
// used-spot identifier.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/HealingSpot.h"

class PRODUCTION_API ARoguelikeHealingSpot : public AHealingSpot
{
    DECLARE_CLASS(ARoguelikeHealingSpot, AHealingSpot)
public:
    float HealthRestoreFraction = 1.0f;
    float QiRestoreFraction = 1.0f;

    // Always false: nothing is saved.
    bool RestoreAtSpot() override;
};
