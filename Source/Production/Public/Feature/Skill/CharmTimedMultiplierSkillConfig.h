// UCharmTimedMultiplierSkillConfig: a charm level that multiplies some hits' damage for a while.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"

class PRODUCTION_API UCharmTimedMultiplierSkillConfig : public USkillConfigBase
{
    DECLARE_CLASS(UCharmTimedMultiplierSkillConfig, USkillConfigBase)
public:
    float Multiplier = 1.5f;
    // Seconds.
    float Duration = 5.0f;
};
