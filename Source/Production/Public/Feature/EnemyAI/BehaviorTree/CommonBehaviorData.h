// UCommonBehaviorData: behaviour subtrees shared by many enemy kinds, one entry per behaviour tag,
// with variants chosen by the weapons the enemy holds. An enemy asks it for the subtree of a tag
// after its own override map (ACharacterAIBase::GetCommonBehaviorSubtree).
//
// Rules a caller must know:
// - GetSubtree answers the entry's Subtree unless bUseHandCheck finds an enabled hand override
//   with a subtree whose two weapon types equal the enemy's (the first such one, in order).
// - SubtreeMap is the older form of the table: when the asset loads, its tags that SubtreeEntries
//   lacks become entries (existing entries win) and it is emptied.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

class UBehaviorTree;

// A subtree for one pair of weapons.
struct PRODUCTION_API HandedWeaponSubtree
{
    DECLARE_STRUCT(HandedWeaponSubtree)

    // The variant takes part in the lookup.
    bool bEnabled = true;
    UBehaviorTree* Subtree = nullptr;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
};

// The subtree of one tag and its weapon variants, in priority order.
struct PRODUCTION_API CommonBehaviorSubtreeEntry
{
    DECLARE_STRUCT(CommonBehaviorSubtreeEntry)

    UBehaviorTree* Subtree = nullptr;
    // Look for a weapon variant first.
    bool bUseHandCheck = false;
    TArray<HandedWeaponSubtree> HandOverrides;
};

class PRODUCTION_API UCommonBehaviorData : public UDataAsset
{
    DECLARE_CLASS(UCommonBehaviorData, UDataAsset)
public:
    TMap<FGameplayTag, CommonBehaviorSubtreeEntry> SubtreeEntries;
    // Stored only: moved into SubtreeEntries when the asset loads.
    TMap<FGameplayTag, UBehaviorTree*> SubtreeMap;

    // The subtree for the tag and the hands' weapons; null for a tag without an entry.
    UBehaviorTree* GetSubtree(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                              EAIWeaponType RightHanded) const;

    void PostLoad() override;
};
