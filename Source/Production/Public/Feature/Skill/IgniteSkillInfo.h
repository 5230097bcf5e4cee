// UIgniteSkillInfo: the authored data of a finisher paid with ignite stacks, played from one of the three
// ignite slots.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"

class UMaterialInterface;

// One level of the skill, level 0 first.
struct PRODUCTION_API IgniteSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(IgniteSkillLevelInfo, SkillLevelInfo)
};

class PRODUCTION_API UIgniteSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UIgniteSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    int32 QiCost = 1;
    TArray<IgniteSkillLevelInfo> IgniteSkillLevelInfos;
    // The picture the HUD flashes when the finisher is released.
    UMaterialInterface* ChargeFinisherMaterial = nullptr;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::IgniteSkill; }
    int32 GetMaxSkillLevel() const override { return IgniteSkillLevelInfos.Num() - 1; }
};
