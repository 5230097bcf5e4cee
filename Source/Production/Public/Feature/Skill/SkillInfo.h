// USkillInfo: the authored data of one skill (content, read-only): its tag, kind and levels.
// The three kinds derive from it; the skill catalogue lists them.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API USkillInfo : public UDataAsset
{
    DECLARE_CLASS(USkillInfo, UDataAsset)
public:
    TArray<FGameplayTag> UnlockRequiredObjectProgressTags;

    virtual FGameplayTag GetSkillTag() const { return FGameplayTag(); }
    virtual ESkillType GetSkillType() const { return ESkillType::None; }
    // The highest level index: the number of level entries minus one (-1 without entries).
    virtual int32 GetMaxSkillLevel() const { return -1; }
};
