// UIgniteSkillInfo: an ignite skill, the player's equipped special attack paid with ignite stacks.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

class UIgniteSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UIgniteSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
};
