// UNotifyCounterDamageMultiplier: a counter stance. Once the owner is hit inside the window (by
// any hit, or by one carrying exactly one of CounterHitTags), its attacks whose tags match
// DamageMultiplyHitTags (every attack when empty) deal DamageMultiply times their base damage
// until the window ends.
//
// Rules a caller must know: the armed flag and the hit binding are kept per owner, so two
// characters in the same window are armed apart.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UNotifyCounterDamageMultiplier : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCounterDamageMultiplier, UAnimNotifyState)
public:
    FGameplayTagContainer CounterHitTags;
    FGameplayTagContainer DamageMultiplyHitTags;
    float DamageMultiply = 1.0f;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // Whether the owner's window has been armed by a hit.
    bool IsTriggered(const ACharacterBase* Owner) const;
    // While armed: true for any tags when DamageMultiplyHitTags is empty, else when the tags hold
    // one of them exactly.
    bool AppliesTo(const ACharacterBase* Owner, const FGameplayTagContainer& HitTags) const;
    // DamageMultiply while armed, else 1.
    float GetDamageMultiplier(const ACharacterBase* Owner) const;
    // The first active counter window of the character decides: its multiplier when it applies
    // to the tags, else 1; 1 without one.
    static float FindDamageMultiplier(const ACharacterBase& Character, const FGameplayTagContainer& HitTags);

private:
    struct OwnerState
    {
        TWeakObjectPtr<ACharacterBase> Owner;
        FDelegateHandle HitHandle;
        bool bTriggered = false;
    };
    const OwnerState* FindState(const ACharacterBase* Owner) const;
    void HandleOwnerHit(const USkeletalMeshComponent* MeshComp, const FGameplayTagContainer& HitTags);

    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, OwnerState> States;
};
