/*
 * Looks up the damage calculation for an attack tag, letting an enemy's rank override the shared
 * table. Captain, Elite and Boss each have their own map, and DamagesMap serves every other rank
 * and each tag that a rank's map lacks.
 */
#include "Feature/Character/CharacterDamageMapData.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TierDamagesMap, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Attacks, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCharacterDamageMapData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DamagesMap, Edit);
    REFLECT_PROPERTY(Class, CaptainOverrides, Edit);
    REFLECT_PROPERTY(Class, EliteOverrides, Edit);
    REFLECT_PROPERTY(Class, BossOverrides, Edit);
}

bool UCharacterDamageMapData::FindDamageCalculation(EEnemyRank Rank, const FGameplayTag& DamageTag,
                                                    DamageCalculation& OutCalculation) const
{
    // On failure OutCalculation is left untouched, so callers must go by the result.
    if (!DamageTag.IsValid())
    {
        return false;
    }
    const TierDamagesMap* Tier = nullptr;
    switch (Rank)
    {
    case EEnemyRank::Captain:
        Tier = &CaptainOverrides;
        break;
    case EEnemyRank::Elite:
        Tier = &EliteOverrides;
        break;
    case EEnemyRank::Boss:
        Tier = &BossOverrides;
        break;
    default:
        break;
    }
    // An override replaces the shared entry as a whole; the two are not merged.
    const DamageCalculation* Found = Tier ? Tier->Attacks.Find(DamageTag) : nullptr;
    if (!Found)
    {
        Found = DamagesMap.Find(DamageTag);
    }
    if (!Found)
    {
        return false;
    }
    OutCalculation = *Found;
    return true;
}
