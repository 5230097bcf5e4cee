// UAISenseConfig_Beside: the per-listener configuration of the game's beside sense
// (UAISense_Beside), which perceives targets standing within a radius of the listener, without a
// view cone. Enemy dormancy reads its radius for the wake range.
#pragma once

#include "CoreMinimal.h"
#include "Perception/AISenseConfig.h"
#include "Templates/SubclassOf.h"

class UAISense_Beside;

class PRODUCTION_API UAISenseConfig_Beside : public UAISenseConfig
{
    DECLARE_CLASS(UAISenseConfig_Beside, UAISenseConfig)
public:
    // Debug colour cyan; served by UAISense_Beside.
    UAISenseConfig_Beside();

    // The sense class that serves this configuration.
    TSubclassOf<UAISense_Beside> Implementation;
    // A target is perceivable only at a distance strictly below this (world units).
    float Radius = 100.0f;
    // Which team attitudes towards the target are perceived (all off by default).
    FAISenseAffiliationFilter DetectionByAffiliation;

    // Implementation while it is the beside sense or derives from it, else none.
    TSubclassOf<UAISense> GetSenseImplementation() const override;
};
