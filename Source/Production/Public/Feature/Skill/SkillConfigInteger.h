// USkillConfigInteger: a skill level configured by one whole number (qi given back, charges).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"

class PRODUCTION_API USkillConfigInteger : public USkillConfigBase
{
    DECLARE_CLASS(USkillConfigInteger, USkillConfigBase)
public:
    int32 Value = 0;
};
