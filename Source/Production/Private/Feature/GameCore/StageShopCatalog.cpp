/*
 * Exposes the shop catalog's data to the editor and Blueprint, and looks up entries by skill tag.
 */
#include "Feature/GameCore/StageShopCatalog.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageShopCatalog, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Entries, Edit);
    REFLECT_PROPERTY(Class, RevivePointTiers, Edit);
    REFLECT_PROPERTY(Class, RevivePointDisplay, Edit);
    REFLECT_PROPERTY(Class, InitialMaxRevivePoints, Edit);
    REFLECT_PROPERTY(Class, RevivePointTab, Edit);
    REFLECT_PROPERTY(Class, IgniteStackTierPrices, Edit);
    REFLECT_PROPERTY(Class, IgniteStackDisplay, Edit);
    REFLECT_PROPERTY(Class, IgniteStackTab, Edit);
}

// Scans linearly and returns the first entry with exactly this tag, or null. The pointer refers
// into Entries, so do not keep it across changes to that array.
const StageShopEntry* UStageShopCatalog::FindEntry(FGameplayTag SkillTag) const
{
    return Entries.FindByPredicate([SkillTag](const StageShopEntry& Entry) { return Entry.SkillTag == SkillTag; });
}
