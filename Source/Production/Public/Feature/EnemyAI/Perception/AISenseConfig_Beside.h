// UAISenseConfig_Beside: the per-listener configuration of the game's beside sense, which perceives
// targets standing within a radius of the listener, without a view cone. Enemy dormancy reads its
// radius for the wake range.
#pragma once

#include "CoreMinimal.h"
#include "Perception/AISenseConfig.h"

class PRODUCTION_API UAISenseConfig_Beside : public UAISenseConfig
{
    DECLARE_CLASS(UAISenseConfig_Beside, UAISenseConfig)
public:
    UAISenseConfig_Beside();

    // A target is perceivable only at a distance strictly below this (world units).
    float Radius = 100.0f;
    // Which team attitudes towards the target are perceived (all off by default).
    FAISenseAffiliationFilter DetectionByAffiliation;
};
