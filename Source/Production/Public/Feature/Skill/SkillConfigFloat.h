// USkillConfigFloat: a skill level configured by one number (a multiplier, a duration, an amount).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"

class PRODUCTION_API USkillConfigFloat : public USkillConfigBase
{
    DECLARE_CLASS(USkillConfigFloat, USkillConfigBase)
public:
    float Value = 0.0f;
};
