// UPassiveSkillInfo: the authored data of a permanent passive or a charm, equipped into the passive list or
// the charm slots.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

// One level of the skill, level 0 first.
struct PassiveSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(PassiveSkillLevelInfo, SkillLevelInfo)
};

class UPassiveSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UPassiveSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    EPassiveSkillType PassiveSkillType = EPassiveSkillType::Permanent;
    TArray<PassiveSkillLevelInfo> PassiveSkillLevelInfos;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::Passive; }
    int32 GetMaxSkillLevel() const override { return PassiveSkillLevelInfos.Num() - 1; }
};
