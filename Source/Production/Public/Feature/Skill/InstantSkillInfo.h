// UInstantSkillInfo: an instant skill, performed at once and paid with qi.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

class UInstantSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UInstantSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
};
