#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESkillMenuPage, "/Script/Production")
{
    Enum.Value(ESkillMenuPage::InstantSkill, "InstantSkill");
    Enum.Value(ESkillMenuPage::IgniteSkill, "IgniteSkill");
    Enum.Value(ESkillMenuPage::PassiveSkill, "PassiveSkill");
}

IMPLEMENT_CLASS(UHubSkillUI, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetViewMode, {"bInViewMode"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EnableSelectSkill, {"SkillType", "bEnable"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SelectTab, {"Page", "bAutoSelectSlot"}, FUNC_BlueprintCallable);
}

void UHubSkillUI::EnableSelectSkill(ESkillType SkillType, bool bEnable)
{
    if (bEnable)
    {
        DisabledSkillTypes.Remove(SkillType);
    }
    else
    {
        DisabledSkillTypes.AddUnique(SkillType);
    }
}

void UHubSkillUI::SelectTab(ESkillMenuPage Page, bool bAutoSelectSlot)
{
    (void)bAutoSelectSlot;
    SelectedTab = Page;
}
