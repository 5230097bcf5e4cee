/*
 * Holds the skill catalogue and finds skill infos by gameplay tag. The lookups share FindInfo, and
 * GetSkillInfo chains the typed lookups to search across all four lists.
 */
#include "Feature/Skill/PlayerSkillData.h"

#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerSkillData, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, InstantSkills, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteSkills, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PassiveSkills, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmPassiveSkills, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetInstantSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetIgniteSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetPassiveSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetAllSkillInfos, {}, Pure);
}

namespace
{
// A linear search in which the first match wins, so a duplicate tag later in the list is
// unreachable. Null entries are skipped. An invalid tag is refused first, as it would otherwise
// match an info whose own tag is unset.
template <class TInfo> TInfo* FindInfo(const TArray<TInfo*>& Infos, const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return nullptr;
    }
    for (TInfo* Info : Infos)
    {
        if (Info && Info->GetSkillTag() == SkillTag)
        {
            return Info;
        }
    }
    return nullptr;
}
} // namespace

UInstantSkillInfo* UPlayerSkillData::GetInstantSkillInfo(FGameplayTag SkillTag) const
{
    return FindInfo(InstantSkills, SkillTag);
}

UIgniteSkillInfo* UPlayerSkillData::GetIgniteSkillInfo(FGameplayTag SkillTag) const
{
    return FindInfo(IgniteSkills, SkillTag);
}

UPassiveSkillInfo* UPlayerSkillData::GetPassiveSkillInfo(FGameplayTag SkillTag) const
{
    // Permanent passives take precedence over charms if both lists hold the tag.
    UPassiveSkillInfo* Permanent = FindInfo(PassiveSkills, SkillTag);
    return Permanent ? Permanent : FindInfo(CharmPassiveSkills, SkillTag);
}

USkillInfo* UPlayerSkillData::GetSkillInfo(FGameplayTag SkillTag) const
{
    // The search order is instant, ignite, permanent passive, charm; the result is null when none
    // has the tag.
    if (USkillInfo* Instant = GetInstantSkillInfo(SkillTag))
    {
        return Instant;
    }
    if (USkillInfo* Ignite = GetIgniteSkillInfo(SkillTag))
    {
        return Ignite;
    }
    return GetPassiveSkillInfo(SkillTag);
}

TArray<USkillInfo*> UPlayerSkillData::GetAllSkillInfos() const
{
    TArray<USkillInfo*> All;
    // Reserving the summed sizes avoids regrowth. Null entries are copied too, unlike in the
    // lookups, so callers must test each element.
    All.Reserve(InstantSkills.Num() + IgniteSkills.Num() + PassiveSkills.Num() + CharmPassiveSkills.Num());
    for (USkillInfo* Info : InstantSkills)
    {
        All.Add(Info);
    }
    for (USkillInfo* Info : IgniteSkills)
    {
        All.Add(Info);
    }
    for (USkillInfo* Info : PassiveSkills)
    {
        All.Add(Info);
    }
    for (USkillInfo* Info : CharmPassiveSkills)
    {
        All.Add(Info);
    }
    return All;
}
