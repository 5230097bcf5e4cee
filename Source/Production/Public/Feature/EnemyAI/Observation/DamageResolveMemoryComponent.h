// UDamageResolveMemoryComponent: what an enemy remembers of the hits it took: one real-time stamp
// per hit under its outcome, and one under each of the hit's own tags.
//
// Rules a caller must know:
// - Every hit that went through the owner's damage entry is recorded (the owner's OnDamageReceived,
//   raised after its state resolved the hit), Miss included; tags match exactly (a parent tag holds
//   none of its children's stamps).
// - The wipe timer and the filtered counts are those of UTargetRelevantActionMemoryComponent.
// - Reset runs when the enemy goes back to its pool (bound by name at begin play) and when it dies.
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
struct FHitResult;

class PRODUCTION_API UDamageResolveMemoryComponent : public UActorComponent
{
    DECLARE_CLASS(UDamageResolveMemoryComponent, UActorComponent)
public:
    // The period in seconds of the wipe timer.
    float MemorizeDuration = 120.0f;
    TMap<EDamageResolve, TArray<float>> DamageResolveStacks;
    TMap<FGameplayTag, TArray<float>> HitTagStacks;
    FDelegateHandle TakeDamageHandle;
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    FTimerHandle ClearMemoryTimerHandle;

    // Records one hit now: its outcome and each of its own tags.
    void OnFinalizeTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);
    int32 GetDamageResolveStackCount(EDamageResolve Resolve) const;
    int32 GetDamageResolveStackCountFilteredByDuration(EDamageResolve Resolve, float Duration) const;
    int32 GetHitTagCount(FGameplayTag Tag) const;
    int32 GetHitTagCountFilteredByDuration(FGameplayTag Tag, float Duration) const;
    void ClearAllDamageResolveStacks();
    void ClearAllHitTagStacks();
    // Both maps emptied and the wipe timer stopped and forgotten.
    void Reset();
    void ResetDamageResolveStack(EDamageResolve Resolve);
    void ResetHitTagStack(FGameplayTag Tag);

protected:
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void BeginDestroy() override;

private:
    void WipeAll();
};
