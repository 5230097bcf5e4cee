// UCommonBehaviorData: behaviour subtrees shared by many enemy kinds, one per behaviour tag. An
// enemy may override an entry with its own map (ACharacterAIBase::CommonBehaviorSubtreeOverrideMap).
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"

class UBehaviorTree;

class PRODUCTION_API UCommonBehaviorData : public UDataAsset
{
    DECLARE_CLASS(UCommonBehaviorData, UDataAsset)
public:
    TMap<FGameplayTag, UBehaviorTree*> Subtrees;

    // The subtree for the tag; the hands' weapons may choose among variants (none authored yet, so
    // every pair of weapons gets the tag's entry). Null for a tag without one.
    UBehaviorTree* GetBehaviorSubtree(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                      EAIWeaponType RightHanded) const;
};
