// UInstantSkillInfo: the authored data of an action with a qi cost, played from one of the two instant slots.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

// One level of the skill, level 0 first.
struct InstantSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(InstantSkillLevelInfo, SkillLevelInfo)
};

class UInstantSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UInstantSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    int32 QiCost = 1;
    TArray<InstantSkillLevelInfo> InstantSkillLevelInfos;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::Instant; }
    int32 GetMaxSkillLevel() const override { return InstantSkillLevelInfos.Num() - 1; }
};
