// UIgniteSkillInfo: the authored data of a finisher paid with ignite stacks, played from one of the three
// ignite slots.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

// One level of the skill, level 0 first.
struct IgniteSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(IgniteSkillLevelInfo, SkillLevelInfo)
};

class UIgniteSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UIgniteSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    int32 QiCost = 1;
    TArray<IgniteSkillLevelInfo> IgniteSkillLevelInfos;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::IgniteSkill; }
    int32 GetMaxSkillLevel() const override { return IgniteSkillLevelInfos.Num() - 1; }
};
