// Damage settings: a listener with this configuration perceives who damages its body.
#pragma once

#include "Perception/AISenseConfig.h"

class UAISense_Damage;

class AIMODULE_API UAISenseConfig_Damage : public UAISenseConfig
{
    DECLARE_CLASS(UAISenseConfig_Damage, UAISenseConfig)
public:
    UAISenseConfig_Damage();

    TSubclassOf<UAISense_Damage> Implementation;

    TSubclassOf<UAISense> GetSenseImplementation() const override;
};
