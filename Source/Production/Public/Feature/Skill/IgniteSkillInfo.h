// UIgniteSkillInfo: the authored data of a finisher paid with ignite stacks, played from one of the three
// ignite slots.
//
// UIgniteSkillExtraConditionBase: the checker a level may carry; when it accepts the player the level's
// ExtraMontages are played instead of its Montages.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Skill/SkillInfo.h"
#include "UObject/Object.h"

class ACharacterBase;
class UAnimMontage;

class PRODUCTION_API UIgniteSkillExtraConditionBase : public UObject
{
    DECLARE_CLASS(UIgniteSkillExtraConditionBase, UObject)
public:
    // False here; content subclasses decide.
    virtual bool CheckCondition(ACharacterBase* Character) const;
};

class UMaterialInterface;

// The finisher montages of one level, played in order.
struct PRODUCTION_API IgniteSkillMontages
{
    DECLARE_STRUCT(IgniteSkillMontages)
    TArray<UAnimMontage*> FinisherMontages;
};

// One level of the skill, level 0 first.
struct PRODUCTION_API IgniteSkillLevelInfo : public SkillLevelInfo
{
    DECLARE_STRUCT(IgniteSkillLevelInfo, SkillLevelInfo)
    IgniteSkillMontages Montages;
    bool bHasExtraConditionMontage = false;
    UIgniteSkillExtraConditionBase* ExtraConditionChecker = nullptr;
    IgniteSkillMontages ExtraMontages;
    bool bCanPerformInAir = false;

    // ExtraMontages when the level has an extra condition and its checker accepts the character, else
    // Montages.
    const TArray<UAnimMontage*>& ChooseMontages(ACharacterBase* Character) const;
};

class PRODUCTION_API UIgniteSkillInfo : public USkillInfo
{
    DECLARE_CLASS(UIgniteSkillInfo, USkillInfo)
public:
    FGameplayTag SkillTag;
    int32 QiCost = 1;
    // The plain ignite state ends the skill at a montage's recovery when none of its hits landed.
    bool bEndOnRecoveryIfNoHit = false;
    TArray<IgniteSkillLevelInfo> IgniteSkillLevelInfos;
    // The picture the HUD flashes when the finisher is released.
    UMaterialInterface* ChargeFinisherMaterial = nullptr;

    FGameplayTag GetSkillTag() const override { return SkillTag; }
    ESkillType GetSkillType() const override { return ESkillType::IgniteSkill; }
    int32 GetMaxSkillLevel() const override { return IgniteSkillLevelInfos.Num() - 1; }
    SkillLevelInfo GetSkillLevelInfo(int32 SkillLevel) const override
    {
        return GetIgniteSkillLevelInfo(SkillLevel);
    }
    // A copy of the level's entry; the default entry for a level outside the entries.
    IgniteSkillLevelInfo GetIgniteSkillLevelInfo(int32 SkillLevel) const
    {
        return LevelEntry(IgniteSkillLevelInfos, SkillLevel);
    }
};
