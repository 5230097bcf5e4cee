/*
 * Removes a skill from the save and pays back a fixed cost if it was permanently owned.
 */
#include "Feature/SaveMigration/SaveResetRule_RefundRemovedSkill.h"

#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USaveResetRule_RefundRemovedSkill, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit);
    REFLECT_PROPERTY(Class, UnlockCost, CPF_Edit);
}

bool USaveResetRule_RefundRemovedSkill::Apply(FSaveMigrationContext& Context)
{
    // Bad configuration fails before the save is touched.
    if (!Context.MainSave || !SkillTag.IsValid() || UnlockCost < 0)
    {
        return false;
    }
    // Taken away whatever the cost.
    const bool bRefundOwed = Context.RemoveOwnedSkill(SkillTag);
    // Unowned and temporary skills owe nothing, which counts as success, so the rule also fits
    // saves that lack the skill.
    if (!bRefundOwed || UnlockCost == 0)
    {
        return true;
    }
    return Context.AddRefund(UnlockCost, FText::Format(NSLOCTEXT("SaveMigration", "DeprecatedSkillRefund",
                                                                 "Refund for removed skill {0}"),
                                                       FText::FromName(SkillTag.GetTagName())));
}
