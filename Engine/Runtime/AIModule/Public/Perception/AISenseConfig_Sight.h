// Sight settings: radii, the half-angle of the view cone and which attitudes are seen.
#pragma once

#include "Perception/AISenseConfig.h"

class UAISense_Sight;

class AIMODULE_API UAISenseConfig_Sight : public UAISenseConfig
{
    DECLARE_CLASS(UAISenseConfig_Sight, UAISenseConfig)
public:
    UAISenseConfig_Sight();

    TSubclassOf<UAISense_Sight> Implementation;
    float SightRadius = 3000.0f;
    // A target already seen stays seen within this radius.
    float LoseSightRadius = 3500.0f;
    // Degrees from the forward direction to the edge of the cone.
    float PeripheralVisionAngleDegrees = 90.0f;
    FAISenseAffiliationFilter DetectionByAffiliation;

    TSubclassOf<UAISense> GetSenseImplementation() const override;
};
