// UPassiveC33SkillConfig: values content authors for one passive (healing per hit over a time).
// No code reads them; the class is kept so that the content instancing it loads.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillConfigBase.h"

class PRODUCTION_API UPassiveC33SkillConfig : public USkillConfigBase
{
    DECLARE_CLASS(UPassiveC33SkillConfig, USkillConfigBase)
public:
    float HealPerHit = 0.0f;
    float Time = 0.0f;
};
