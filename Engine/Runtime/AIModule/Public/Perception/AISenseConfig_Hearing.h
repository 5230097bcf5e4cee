// Hearing settings: the range at loudness 1 and which attitudes are heard.
#pragma once

#include "Perception/AISenseConfig.h"

class UAISense_Hearing;

class AIMODULE_API UAISenseConfig_Hearing : public UAISenseConfig
{
    DECLARE_CLASS(UAISenseConfig_Hearing, UAISenseConfig)
public:
    UAISenseConfig_Hearing();

    TSubclassOf<UAISense_Hearing> Implementation;
    float HearingRange = 3000.0f;
    FAISenseAffiliationFilter DetectionByAffiliation;

    TSubclassOf<UAISense> GetSenseImplementation() const override;
};
