// UInnerPowerDescriptionUI: a description panel of the inner power page, for the skills listed in
// its RequireSkillTags; its look is content, fed through three events.
//
// Rules a caller must know:
// - ShowSkill needs the skill manager and the skill's information; otherwise the panel is left as
//   it is.
// - MakeLevelLine gives the shop's level line: "Current: {0}", or "Current: {0}/{1}" with a maximum.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "GameplayTagContainer.h"

class USkillInfo;

// What a panel shows of one inner power.
struct PRODUCTION_API InnerPowerInfo
{
    DECLARE_STRUCT(InnerPowerInfo)
    FGameplayTag Tag;
    USkillInfo* SkillInfo = nullptr;
    // -1 when not owned.
    int32 CurrentLevel = -1;
    int32 MaxLevel = 0;
    // The Exp of the next level; 0 at the maximum.
    int32 LevelUpRequirePoint = 0;
    // The player's Exp.
    int32 CurrentSkillPoint = 0;
    int32 SkillIntValue = 0;
    bool bViewOnlyMode = false;
};

// A shop entry as a panel shows it.
struct PRODUCTION_API InnerPowerItemView
{
    DECLARE_STRUCT(InnerPowerItemView)
    FText Name;
    FText Description;
    UObject* Icon = nullptr;
    int32 CurrentLevel = -1;
    int32 NextLevel = -1;
    int32 MaxLevel = -1;
    FText LevelLine;
};

class PRODUCTION_API UInnerPowerDescriptionUI : public UUINavWidgetBase
{
    DECLARE_CLASS(UInnerPowerDescriptionUI, UUINavWidgetBase)
public:
    FGameplayTagContainer RequireSkillTags;

    // Fills an InnerPowerInfo for the skill and raises OnShowDescription.
    void ShowSkill(const FGameplayTag& Tag, bool bViewOnlyMode);
    void ShowItem(const InnerPowerItemView& View) { OnShowItem(View); }
    // The level line of a shop entry (empty when CurrentLevel is -1).
    static FText MakeLevelLine(int32 CurrentLevel, int32 MaxLevel);

    // Content's events.
    void OnShowDescription(const InnerPowerInfo& Info);
    void OnShowItem(const InnerPowerItemView& View);
    void OnShowProgressBar(float Progress);
};
