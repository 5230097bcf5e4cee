/*
 * Removes a shop skill with its unlock and payment records, then refunds what was spent on it in
 * one sum.
 */
#include "Feature/SaveMigration/SaveResetRule_RefundShopSkill.h"

#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USaveResetRule_RefundShopSkill, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ShopSkillTag, CPF_Edit);
    REFLECT_PROPERTY(Class, OriginalPrice, CPF_Edit);
}

bool USaveResetRule_RefundShopSkill::Apply(FSaveMigrationContext& Context)
{
    if (!Context.MainSave || !ShopSkillTag.IsValid() || OriginalPrice < 0)
    {
        return false;
    }
    // Must come before the copy below: this call writes to MainSave, and writing back an older
    // copy would restore the skill.
    const bool bOwned = Context.RemoveOwnedSkill(ShopSkillTag);

    ::CharacterProgressionData Progression = Context.MainSave->CharacterProgressionData;
    StageRunProgressionData& StageRun = Progression.StageRunProgression;
    int32 Paid = 0;
    if (const int32* Payment = StageRun.SkillPermanentPayments.Find(ShopSkillTag))
    {
        Paid = *Payment;
    }
    StageRun.SkillPermanentPayments.Remove(ShopSkillTag);
    StageRun.UnlockedShopSkills.Remove(ShopSkillTag);
    // Written back before AddRefund, which takes its own copy of the progression.
    Context.MainSave->CharacterProgressionData = Progression;

    // With 30 paid and a price of 100, an owned skill refunds 130 and an unowned one 30. As the
    // records are gone, a second run refunds nothing.
    const int32 Refund = Paid + (bOwned ? OriginalPrice : 0);
    if (Refund == 0)
    {
        return true;
    }
    return Context.AddRefund(Refund, FText::Format(NSLOCTEXT("SaveMigration", "ShopRefund", "Refund for {0}"),
                                                   FText::FromName(ShopSkillTag.GetTagName())));
}
