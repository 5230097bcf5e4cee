// USkillInfo: the authored data of one skill (content, read-only): its tag, kind, texts and levels.
// The three kinds derive from it; the skill catalogue lists them.
//
// Rules a caller must know:
// - A level lookup outside 0 to GetMaxSkillLevel() answers a default entry (ExpCost 1, nothing
//   else set): check the level against the maximum first when a real entry is needed.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"

class UTexture2D;

class PRODUCTION_API USkillInfo : public UDataAsset
{
    DECLARE_CLASS(USkillInfo, UDataAsset)
public:
    // Every tag must be among the character's saved progress tags before any level is learned.
    TArray<FGameplayTag> UnlockRequiredObjectProgressTags;
    FText SkillName;
    FText SkillDescription;
    FText SkillLore;
    UTexture2D* SkillIcon = nullptr;

    virtual FGameplayTag GetSkillTag() const { return FGameplayTag(); }
    virtual ESkillType GetSkillType() const { return ESkillType::None; }
    // The highest level index: the number of level entries minus one (-1 without entries).
    virtual int32 GetMaxSkillLevel() const { return -1; }
    // The common part of the level's entry (a default entry here and outside the levels).
    virtual SkillLevelInfo GetSkillLevelInfo(int32 SkillLevel) const;

protected:
    // A copy of entry SkillLevel, or a default entry outside the array.
    template <class TLevel> static TLevel LevelEntry(const TArray<TLevel>& Levels, int32 SkillLevel)
    {
        return Levels.IsValidIndex(SkillLevel) ? Levels[SkillLevel] : TLevel();
    }
};
