// UPassiveSkillInfo: the authored data of a permanent passive or a charm, equipped into the passive list or
// the charm slots.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

class USkillConfigBase;

// One level of the skill, level 0 first.
struct PRODUCTION_API PassiveSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(PassiveSkillLevelInfo, SkillLevelInfo)
    // The level's configuration (its values), edited inline; none for a level without values.
    USkillConfigBase* Config = nullptr;
};

class PRODUCTION_API UPassiveSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UPassiveSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    TArray<PassiveSkillLevelInfo> PassiveSkillLevelInfos;
    // Prerequisites authored with the passive; learning does not read them.
    TArray<FGameplayTag> RequireSkillTags;
    EPassiveSkillType PassiveSkillType = EPassiveSkillType::Permanent;
    // A charm's rarity (the charm draws and widgets read it).
    ECharmRarity CharmRarity = ECharmRarity::Common;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::Passive; }
    int32 GetMaxSkillLevel() const override { return PassiveSkillLevelInfos.Num() - 1; }
    SkillLevelInfo GetSkillLevelInfo(int32 SkillLevel) const override
    {
        return GetPassiveSkillLevelInfo(SkillLevel);
    }
    // A copy of the level's entry; the default entry for a level outside the entries.
    PassiveSkillLevelInfo GetPassiveSkillLevelInfo(int32 SkillLevel) const
    {
        return LevelEntry(PassiveSkillLevelInfos, SkillLevel);
    }
};
