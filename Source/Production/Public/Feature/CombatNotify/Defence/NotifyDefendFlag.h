// UNotifyDefendFlag: a window in which the owner defends as DefendType (super armour, guard,
// invulnerability, ...) against the hits of HitTags (every hit when empty), optionally taking
// only part of the damage. The flag is reset when the last window that holds it ends (another
// defend-flag or i-frame window still running, or a behaviour-tree holder, keeps it).
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"

class ACharacterBase;

class PRODUCTION_API UNotifyDefendFlag : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyDefendFlag, UAnimNotifyState)
public:
    ECharacterDefendFlag DefendType = ECharacterDefendFlag::None;
    // One percentage for hit points and guard (DefendPercentage)...
    bool bDamageResistanceWhileSuperArmor = false;
    float DefendPercentage = 0.0f;
    // ... or one each; without either switch the window takes no share off.
    bool bSeparateGuardAndHPResistance = false;
    float HPDefendPercentage = 0.0f;
    float GuardDefendPercentage = 0.0f;
    FGameplayTagContainer HitTags;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // The (hit point, guard) percentages the window sets.
    void GetPercentages(float& OutHPPercentage, float& OutGuardPercentage) const;

    // The end of a window of class Self: resets the owner's temporary defend flag unless another
    // window of Self, the flag's behaviour-tree holders or a window of Other still hold it.
    static void ResetDefendFlagUnlessHeld(ACharacterBase& Character, const UAnimNotifyState* Self,
                                          const UClass* Other);
};
