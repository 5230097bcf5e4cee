/*
 * Answers which particles and sounds go with a hit, from data edited in the asset. FindHitEffects
 * looks up the group for a hit tag, tests each resolve entry of that group against the damage
 * result, and falls back to the group's default effect when no entry matches. The macro blocks
 * register the enum, the structs and the asset with the reflection system so that their fields can
 * be edited.
 */
#include "Feature/HitModel/AttackHitEffectDataAsset.h"

#include "Audio/SoundBase.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EHitEffectCondition, "/Script/Production")
{
    Enum.Value(EHitEffectCondition::Any, "Any");
    Enum.Value(EHitEffectCondition::Active, "Active");
    Enum.Value(EHitEffectCondition::Inactive, "Inactive");
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// Any, and also a value outside the enum, lands in the default branch and accepts both states.
bool ConditionHolds(EHitEffectCondition Condition, bool bActive)
{
    switch (Condition)
    {
    case EHitEffectCondition::Active:
        return bActive;
    case EHitEffectCondition::Inactive:
        return !bActive;
    default:
        return true;
    }
}
} // namespace

IMPLEMENT_STRUCT(AttackHitEffectData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Particle, Edit);
    REFLECT_PROPERTY(Struct, Sound, Edit);
    REFLECT_PROPERTY(Struct, SocketName, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreWitchTime, Edit);
    REFLECT_PROPERTY(Struct, bScaleByCameraSpringArmLength, Edit);
}

IMPLEMENT_STRUCT(AttackHitResolveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DamageResolveFlags, Edit);
    REFLECT_PROPERTY(Struct, ResolveEffectData, Edit);
    REFLECT_PROPERTY(Struct, IgnitableCondition, Edit);
    REFLECT_PROPERTY(Struct, BurningBuffCondition, Edit);
}

IMPLEMENT_STRUCT(AttackHitEffectGroup, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ResolveEffect, Edit);
    REFLECT_PROPERTY(Struct, DefaultEffect, Edit);
}

IMPLEMENT_CLASS(UAttackHitEffectDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AttackHitEffectGroupMap, Edit);
    REFLECT_PROPERTY(Class, AttackHitEffectGroups, Edit);
}

// Appends to OutEffects without clearing it. False means that the tag has no group and OutEffects
// is untouched; true means that at least one effect was added.
bool UAttackHitEffectDataAsset::FindHitEffects(const FGameplayTag& HitTag, const DamageResult& Result,
                                               TArray<AttackHitEffectData>& OutEffects) const
{
    const AttackHitEffectGroup* Group = AttackHitEffectGroupMap.Find(HitTag);
    if (!Group)
    {
        return false;
    }
    // DamageResolveFlags holds one bit per resolve value. A Resolve of 2 gives the bit 4, so flags
    // of 6 (2 + 4) match and flags of 3 (1 + 2) do not.
    const int32 ResolveBit = 1 << static_cast<int32>(Result.Resolve);
    // The caller's array may already hold effects, so a match is detected by growth, not by
    // emptiness.
    const int32 NumBefore = OutEffects.Num();
    for (const AttackHitResolveData& Entry : Group->ResolveEffect)
    {
        if (ConditionHolds(Entry.BurningBuffCondition, Result.bIsBurningBuffActive) &&
            (Entry.DamageResolveFlags & ResolveBit) != 0)
        {
            OutEffects.Add(Entry.ResolveEffectData);
        }
    }
    if (OutEffects.Num() == NumBefore)
    {
        OutEffects.Add(Group->DefaultEffect);
    }
    return true;
}
