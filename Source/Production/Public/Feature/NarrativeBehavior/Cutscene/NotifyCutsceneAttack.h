// UNotifyCutsceneAttack ("Notify Event Attack"): deals the damage of a hit that happens inside a
// cutscene to the player: dealt by the first actor carrying OwnerTag (with that actor's
// calculation for DamageTag when one is set), or by the player itself without an owner tag.
//
// Rules a caller must know:
// - Without DamageTag the hit carries "Developer.Attack.CutsceneDamageEvent" in its hit tags; the
//   owner's own calculation for DamageTag is used as it is.
// - An OwnerTag naming no actor, or an actor that cannot attack, deals nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyCutsceneAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyCutsceneAttack, UAnimNotify)
public:
    // Actor tag (the tag's name) of the actor that deals the hit.
    FGameplayTag OwnerTag;
    // The calculation to ask that actor for.
    FGameplayTag DamageTag;
    ::DamageCalculationOverrideContext DamageCalculationOverrideContext;
    // Used when no DamageTag applies.
    ::DamageCalculation DamageCalculation;

    bool HasValidDamageTag() const { return DamageTag.IsValid(); }
    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
