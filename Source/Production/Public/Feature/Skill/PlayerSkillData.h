// UPlayerSkillData: the skill catalogue (content): every skill of the game by kind. Empty
// entries are skipped; when a tag is listed twice the first match of the lookup order wins.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "GameplayTagContainer.h"

class UIgniteSkillInfo;
class UInstantSkillInfo;
class UPassiveSkillInfo;
class USkillInfo;

class PRODUCTION_API UPlayerSkillData : public UDataAsset
{
    DECLARE_CLASS(UPlayerSkillData, UDataAsset)
public:
    TArray<UInstantSkillInfo*> InstantSkills;
    TArray<UIgniteSkillInfo*> IgniteSkills;
    // Permanent passives, then charms.
    TArray<UPassiveSkillInfo*> PassiveSkills;
    TArray<UPassiveSkillInfo*> CharmPassiveSkills;

    UInstantSkillInfo* GetInstantSkillInfo(FGameplayTag SkillTag) const;
    UIgniteSkillInfo* GetIgniteSkillInfo(FGameplayTag SkillTag) const;
    // Searches the permanent passives, then the charms.
    UPassiveSkillInfo* GetPassiveSkillInfo(FGameplayTag SkillTag) const;
    // The info of any kind: instant, then ignite, then passive.
    USkillInfo* GetSkillInfo(FGameplayTag SkillTag) const;
    // The four lists one after the other (instant, ignite, permanent passive, charm), empty
    // entries included.
    TArray<USkillInfo*> GetAllSkillInfos() const;
};
