/*
 * Maps gameplay tags to behaviour subtrees, with optional variants for the weapon types in the two
 * hands. Lookups read only SubtreeEntries, so loading first carries the plain tag-to-tree pairs of
 * SubtreeMap over into it.
 */
#include "Feature/EnemyAI/BehaviorTree/CommonBehaviorData.h"

#include "BehaviorTree/BehaviorTree.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(HandedWeaponSubtree, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bEnabled, CPF_Edit);
    REFLECT_PROPERTY(Struct, Subtree, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeLeftHanded, CPF_Edit);
    REFLECT_PROPERTY(Struct, WeaponTypeRightHanded, CPF_Edit);
}

IMPLEMENT_STRUCT(CommonBehaviorSubtreeEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Subtree, CPF_Edit);
    REFLECT_PROPERTY(Struct, bUseHandCheck, CPF_Edit);
    REFLECT_PROPERTY(Struct, HandOverrides, CPF_Edit);
}

IMPLEMENT_CLASS(UCommonBehaviorData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SubtreeEntries, CPF_Edit);
    // Registered without the edit flag; PostLoad reads it and then empties it.
    REFLECT_PROPERTY(Class, SubtreeMap);
}

UBehaviorTree* UCommonBehaviorData::GetSubtree(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                               EAIWeaponType RightHanded) const
{
    const CommonBehaviorSubtreeEntry* Entry = SubtreeEntries.Find(Tag);
    if (!Entry)
    {
        return nullptr;
    }
    if (Entry->bUseHandCheck)
    {
        for (const HandedWeaponSubtree& Override : Entry->HandOverrides)
        {
            // The first match wins, so order matters between overrides for the same pair of types.
            // Both hands must match exactly, and an override that is disabled or has no subtree is
            // passed over, which can lead to the entry's default below.
            if (Override.bEnabled && Override.Subtree && Override.WeaponTypeLeftHanded == LeftHanded &&
                Override.WeaponTypeRightHanded == RightHanded)
            {
                return Override.Subtree;
            }
        }
    }
    return Entry->Subtree;
}

void UCommonBehaviorData::PostLoad()
{
    Super::PostLoad();
    if (SubtreeMap.IsEmpty())
    {
        return;
    }
    for (const auto& Pair : SubtreeMap)
    {
        // An entry already present wins over the map, so its hand overrides are not lost.
        if (!SubtreeEntries.Contains(Pair.Key))
        {
            CommonBehaviorSubtreeEntry Entry;
            Entry.Subtree = Pair.Value;
            SubtreeEntries.Add(Pair.Key, Entry);
        }
    }
    // Emptied so that the pairs are not carried over a second time.
    SubtreeMap.Reset();
}
