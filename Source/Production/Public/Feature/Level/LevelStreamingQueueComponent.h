// ULevelStreamingQueueComponent: the one streaming queue of a map. Every load, unload and hide of
// a sub-level runs through it, strictly one request after another, optionally with the player's
// input disabled for the whole run.
//
// Rules a caller must know:
// - A request equal to a queued one (same level, same operation; the one in progress included)
//   is dropped.
// - A run lasts from the first request into an idle queue until the queue runs empty. Input is
//   disabled at most once per run and enabled again once, at the drain.
// - A request with nothing to do (no such streaming level, an always-loaded level, or the level
//   already in the wanted state) finishes at once; when it is the first of a run the queue drains
//   inside the call that queued it.
// - OnLevelProcessed comes when the streaming level announced the end of a request; OnQueueDrained
//   when the queue ran empty.
// - End of play clears the delay timer and unbinds from the level in flight; queued requests are
//   dropped with the actor. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class ULevelStreaming;

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnLevelEnqueued, const FLevelToLoad&, ACharacterPlayerBase*, bool);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnLevelProcessed, const FLevelToLoad&);
DECLARE_MULTICAST_DELEGATE(FOnQueueDrained);

class PRODUCTION_API ULevelStreamingQueueComponent : public UActorComponent
{
    DECLARE_CLASS(ULevelStreamingQueueComponent, UActorComponent)
public:
    ULevelStreamingQueueComponent();
    explicit ULevelStreamingQueueComponent(const FObjectInitializer& ObjectInitializer);

    // Queues one request (see the header).
    void Enqueue(const FLevelToLoad& Entry, ACharacterPlayerBase* Player, bool bIsDisableInput);
    // Queues a list; entries without a level are skipped.
    void EnqueueList(const TArray<FLevelToLoad>& Entries, ACharacterPlayerBase* Player, bool bIsDisableInput);

    bool IsProcessing() const { return bIsProcessing; }
    const TArray<FLevelToLoad>& GetQueue() const { return Queue; }

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    // Bound to the streaming level of the request in flight.
    void HandleInFlightCompleted();

    TArray<FLevelToLoad> Queue;
    FLoadLevelData InFlight;
    TWeakObjectPtr<ACharacterPlayerBase> InputDisabledPlayer;
    FTimerHandle DelayTimerHandle;
    bool bIsProcessing = false;
    bool bBoundToInFlight = false;
    bool bInputDisabled = false;

    FOnLevelEnqueued OnLevelEnqueued;
    FOnLevelProcessed OnLevelProcessed;
    FOnQueueDrained OnQueueDrained;

private:
    bool AddUnlessQueued(const FLevelToLoad& Entry);
    void StartRun(ACharacterPlayerBase* Player, bool bIsDisableInput);
    void DisableInputForRun(ACharacterPlayerBase* Player);
    void ProcessNext();
    void StartInFlight();
    void FinishHead();
    ULevelStreaming* FindStreamingLevel(const FLevelToLoad& Entry) const;
    void BindInFlight(ULevelStreaming& Streaming, ELevelLoadState CurrentState, bool bBind);
};
