// UInstantSkillInfo: the authored data of an action with a qi cost, played from one of the two instant slots.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

class UAnimMontage;
class USkillConfigBase;

// The montages of one level by the player's qi situation. An unset variant falls back to the next
// simpler one: critical overheat to overheat to default, overheat to default.
struct PRODUCTION_API InstantSkillMontages
{
    DECLARE_STRUCT(InstantSkillMontages)
    UAnimMontage* DefaultMontage = nullptr;
    UAnimMontage* OverheatMontage = nullptr;
    UAnimMontage* CriticalOverheatMontage = nullptr;

    UAnimMontage* GetOverheatMontage() const { return OverheatMontage ? OverheatMontage : DefaultMontage; }
    UAnimMontage* GetCriticalOverheatMontage() const
    {
        return CriticalOverheatMontage ? CriticalOverheatMontage : GetOverheatMontage();
    }
};

// One level of the skill, level 0 first.
struct PRODUCTION_API InstantSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(InstantSkillLevelInfo, SkillLevelInfo)
    InstantSkillMontages Montages;
    // The level's configuration (its values), edited inline; none for a level without values.
    USkillConfigBase* Config = nullptr;
};

class PRODUCTION_API UInstantSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UInstantSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    int32 QiCost = 1;
    // Without enough qi the skill fails (its overheat montage, nothing paid) instead of overheating.
    bool bCanFail = false;
    TArray<InstantSkillLevelInfo> InstantSkillLevelInfos;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::Instant; }
    int32 GetMaxSkillLevel() const override { return InstantSkillLevelInfos.Num() - 1; }
    SkillLevelInfo GetSkillLevelInfo(int32 SkillLevel) const override
    {
        return GetInstantSkillLevelInfo(SkillLevel);
    }
    // A copy of the level's entry; the default entry for a level outside the entries.
    InstantSkillLevelInfo GetInstantSkillLevelInfo(int32 SkillLevel) const
    {
        return LevelEntry(InstantSkillLevelInfos, SkillLevel);
    }
};
