// SkillAutoEquipInterface: what the skill manager asks of the player when it equips a bought
// passive: the quick-shot projectile types selectable before the equip, and the swap that moves
// the selection once the equip changed which types are available (the player implements it).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "UObject/Interface.h"

class PRODUCTION_API USkillAutoEquipInterface : public UInterface
{
    DECLARE_CLASS(USkillAutoEquipInterface, UInterface)
};

class PRODUCTION_API ISkillAutoEquipInterface
{
    DECLARE_INTERFACE(ISkillAutoEquipInterface, USkillAutoEquipInterface)

    virtual TArray<EQuickShotProjectileType> GetUnlockedProjectileTypes() const { return {}; }
    // ExcludedTypes: the types that were selectable before the equip.
    virtual void SwapToAvailableProjectile(const TArray<EQuickShotProjectileType>& ExcludedTypes)
    {
        (void)ExcludedTypes;
    }
};
