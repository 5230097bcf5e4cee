// UHubSkillUI: the skill switcher: the tabs of the player's instant, ignite and passive skills.
// In view mode the skills are shown but not chosen.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"

enum class ESkillMenuPage : uint8
{
    InstantSkill = 0,
    IgniteSkill = 1,
    PassiveSkill = 2,
};
DECLARE_ENUM(ESkillMenuPage)

class PRODUCTION_API UHubSkillUI : public USkillMenuUI
{
    DECLARE_CLASS(UHubSkillUI, USkillMenuUI)
public:
    void SetViewMode(bool bInViewMode) { bViewMode = bInViewMode; }
    bool IsViewMode() const { return bViewMode; }
    // Whether skills of the type may be chosen.
    void EnableSelectSkill(ESkillType SkillType, bool bEnable);
    bool IsSelectSkillEnabled(ESkillType SkillType) const { return !DisabledSkillTypes.Contains(SkillType); }
    void SelectTab(ESkillMenuPage Page, bool bAutoSelectSlot);
    ESkillMenuPage GetSelectedTab() const { return SelectedTab; }

private:
    bool bViewMode = false;
    TArray<ESkillType> DisabledSkillTypes;
    ESkillMenuPage SelectedTab = ESkillMenuPage::InstantSkill;
};
