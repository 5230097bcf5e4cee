// UTargetRelevantActionMemoryComponent: what an enemy remembers of its attacking target's relevant
// actions (attacks, guards, deflects, dodges, ...): one real-time stamp per action, by action.
//
// Rules a caller must know:
// - It follows the enemy's attacking target: a new target drops the old one (and every stamp)
//   first; dropping empties the stamps and the binding even when the old target is gone.
// - Stamps are the world's real time. The first recording after a Reset starts one looping wipe
//   timer on game time (MemorizeDuration); later recordings never restart it. Each expiry empties
//   every stack; stamps never expire on their own.
// - A filtered count takes the duration truncated to whole seconds and counts, newest first, the
//   stamps whose whole-second age is at most that, stopping at the first older one; a negative or
//   NaN duration counts nothing.
// - Reset runs when the enemy goes back to its pool (bound by name at begin play).
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class UWorld;

namespace ObservationMemory
{
// The recent count of Stamps (oldest first) at real time Now (see the header comment).
PRODUCTION_API int32 CountWithin(const TArray<float>& Stamps, float Duration, double Now);
} // namespace ObservationMemory

class PRODUCTION_API UTargetRelevantActionMemoryComponent : public UActorComponent
{
    DECLARE_CLASS(UTargetRelevantActionMemoryComponent, UActorComponent)
public:
    // The period in seconds of the wipe timer.
    float MemorizeDuration = 120.0f;
    // One stamp per recorded action, oldest first.
    TMap<EPlayerRelevantAction, TArray<float>> RelevantActionStacks;
    FDelegateHandle RelevantActionHandle;
    TWeakObjectPtr<AActor> TargetActor;
    FTimerHandle ClearMemoryTimerHandle;

    void SetTargetActorRelevantAction(AActor* Target);
    void ResetTargetActorRelevantAction();
    AActor* GetTargetActor() const { return TargetActor.Get(); }

    // Records one action of the target now.
    void OnRelevantActionReceived(EPlayerRelevantAction Action);
    int32 GetStackCount(EPlayerRelevantAction Action) const;
    int32 GetStackCountFilteredByDuration(EPlayerRelevantAction Action, float Duration) const;
    void ClearAllStacks();
    // Every stack emptied and the wipe timer stopped and forgotten.
    void Reset();
    void ResetStack(EPlayerRelevantAction Action);

protected:
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void StartWipeTimerIfIdle();
    void StopWipeTimer();
};
