/*
 * Works through a list of level streaming requests one at a time, loading, hiding or unloading a
 * level after an optional delay. Enqueue and EnqueueList add entries and start a run if none is
 * going; ProcessNext prepares the head, StartInFlight changes the streaming flags, and
 * HandleInFlightCompleted moves on once the level's event arrives. The entry being worked on stays
 * at Queue[0] until FinishHead removes it, while InFlight holds what was decided for it. A run can
 * also take the player's input away, and FinishHead gives it back when the queue is empty.
 */
#include "Feature/Level/LevelStreamingQueueComponent.h"

#include "Engine/Engine.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelStreamingQueueComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Queue, CPF_Transient);
    REFLECT_PROPERTY(Class, InFlight, CPF_Transient);
    REFLECT_PROPERTY(Class, InputDisabledPlayer, CPF_Transient);
    REFLECT_FUNCTION(Class, HandleInFlightCompleted);
}

ULevelStreamingQueueComponent::ULevelStreamingQueueComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

ULevelStreamingQueueComponent::ULevelStreamingQueueComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

void ULevelStreamingQueueComponent::Enqueue(const FLevelToLoad& Entry, ACharacterPlayerBase* Player,
                                            bool bIsDisableInput)
{
    // Must be read before the add: afterwards the queue is not empty, so a first entry would look
    // like an addition to a running queue and nothing would start it.
    const bool bWasIdle = Queue.IsEmpty() && !bIsProcessing;
    if (!AddUnlessQueued(Entry))
    {
        return;
    }
    if (bWasIdle)
    {
        StartRun(Player, bIsDisableInput);
    }
    OnLevelEnqueued.Broadcast(Entry, Player, bIsDisableInput);
}

// Adds the whole list before starting, so it is worked off as one run. With Enqueue in a loop, a
// level already in the wanted state could finish and drain the queue before the next entry is
// added.
void ULevelStreamingQueueComponent::EnqueueList(const TArray<FLevelToLoad>& Entries,
                                                ACharacterPlayerBase* Player, bool bIsDisableInput)
{
    for (const FLevelToLoad& Entry : Entries)
    {
        if (LevelLoad::GetPackageName(Entry.LevelToLoad).IsEmpty() || !AddUnlessQueued(Entry))
        {
            continue;
        }
        OnLevelEnqueued.Broadcast(Entry, Player, bIsDisableInput);
    }
    if (bIsProcessing)
    {
        // A run that began without taking the input can still take it here. The flag stops a
        // second list from disabling it twice, as FinishHead enables it once.
        if (bIsDisableInput && Player && !bInputDisabled)
        {
            DisableInputForRun(Player);
        }
        return;
    }
    if (!Queue.IsEmpty())
    {
        StartRun(Player, bIsDisableInput);
    }
}

// An entry counts as a duplicate when both level and operation match, and the head counts too
// while it is in progress. Load A followed by Unload A keeps both; a second Load A is refused
// while the first is still queued.
bool ULevelStreamingQueueComponent::AddUnlessQueued(const FLevelToLoad& Entry)
{
    for (const FLevelToLoad& Queued : Queue)
    {
        if (Queued.LevelToLoad == Entry.LevelToLoad && Queued.LoadOperation == Entry.LoadOperation)
        {
            return false;
        }
    }
    Queue.Add(Entry);
    return true;
}

void ULevelStreamingQueueComponent::StartRun(ACharacterPlayerBase* Player, bool bIsDisableInput)
{
    bInputDisabled = false;
    InputDisabledPlayer.Reset();
    bIsProcessing = true;
    if (bIsDisableInput && Player)
    {
        DisableInputForRun(Player);
    }
    // Comes last because it can finish the whole run within this call; FinishHead then needs the
    // player and the flags already set.
    ProcessNext();
}

void ULevelStreamingQueueComponent::DisableInputForRun(ACharacterPlayerBase* Player)
{
    Player->DisableAllInput();
    InputDisabledPlayer = Player;
    bInputDisabled = true;
}

ULevelStreaming* ULevelStreamingQueueComponent::FindStreamingLevel(const FLevelToLoad& Entry) const
{
    const UWorld* World = GetWorld();
    const FString PackageName = LevelLoad::GetPackageName(Entry.LevelToLoad);
    if (!World || PackageName.IsEmpty())
    {
        return nullptr;
    }
    return World->FindStreamingLevel(PackageName);
}

void ULevelStreamingQueueComponent::ProcessNext()
{
    UWorld* World = GetWorld();
    if (!World || Queue.IsEmpty())
    {
        return;
    }
    const FLevelToLoad& Head = Queue[0];
    ULevelStreaming* Streaming = FindStreamingLevel(Head);
    // Entries with nothing to do are dropped without OnLevelProcessed. FinishHead calls back into
    // ProcessNext, so several such entries in a row are passed over in one call.
    if (!Streaming || Streaming->IsAlwaysLoaded() ||
        !LevelLoad::NeedsWork(Head.LoadOperation, LevelLoad::GetStreamingState(*Streaming)))
    {
        FinishHead();
        return;
    }
    InFlight.LevelToLoad = Streaming;
    InFlight.PreviousState = LevelLoad::GetStreamingState(*Streaming);
    // PrepareToUnload aims for the same state as Hide; the other operations map to their own
    // state.
    InFlight.DesiredState = LevelLoad::GetStateOfOperation(
        Head.LoadOperation == ELevelLoadOperation::PrepareToUnload ? ELevelLoadOperation::Hide
                                                                   : Head.LoadOperation);
    InFlight.bCollectGarbage = Head.bCollectGarbage;
    // A delay of 0 starts within this call; a delay of 0.5 starts once, half a second later, as
    // the timer does not loop.
    if (Head.DelayLoadUnLoad <= 0.0f)
    {
        StartInFlight();
        return;
    }
    World->GetTimerManager().SetTimer(DelayTimerHandle, this, &ULevelStreamingQueueComponent::StartInFlight,
                                      Head.DelayLoadUnLoad, false);
}

void ULevelStreamingQueueComponent::StartInFlight()
{
    if (Queue.IsEmpty())
    {
        return;
    }
    ULevelStreaming* Streaming = InFlight.LevelToLoad.Get();
    // Checked again because the level may have gone or changed state during the delay.
    if (!Streaming || !LevelLoad::NeedsWork(Queue[0].LoadOperation, LevelLoad::GetStreamingState(*Streaming)))
    {
        FinishHead();
        return;
    }
    InFlight.PreviousState = LevelLoad::GetStreamingState(*Streaming);
    bBoundToInFlight = true;
    // Bound before the flags change, so an event raised inside the setters is not missed.
    // PreviousState is stored because unbinding must pick the same event again.
    BindInFlight(*Streaming, InFlight.PreviousState, true);
    if (InFlight.DesiredState == ELevelLoadState::Unload)
    {
        Streaming->SetShouldBeVisible(false);
        Streaming->SetShouldBeLoaded(false);
        return;
    }
    // Load wants the level loaded and visible; Hide wants it loaded but not visible, which also
    // brings in a level that was unloaded.
    Streaming->SetShouldBeVisible(InFlight.DesiredState == ELevelLoadState::Load);
    Streaming->SetShouldBeLoaded(true);
}

void ULevelStreamingQueueComponent::BindInFlight(ULevelStreaming& Streaming, ELevelLoadState CurrentState,
                                                 bool bBind)
{
    const auto Rebind = [this, bBind](auto& Event)
    {
        if (bBind)
        {
            Event.AddUniqueDynamic(this, &ULevelStreamingQueueComponent::HandleInFlightCompleted);
            return;
        }
        Event.RemoveDynamic(this, &ULevelStreamingQueueComponent::HandleInFlightCompleted);
    };
    switch (InFlight.DesiredState)
    {
    case ELevelLoadState::Load:
        Rebind(Streaming.OnLevelShown);
        return;
    case ELevelLoadState::Unload:
        Rebind(Streaming.OnLevelUnloaded);
        return;
    case ELevelLoadState::Hide:
        // Hide can end in two ways: a visible level reports that it was hidden, while one not yet
        // loaded has nothing to hide and is done once it is loaded.
        if (CurrentState == ELevelLoadState::Load)
        {
            Rebind(Streaming.OnLevelHidden);
            return;
        }
        Rebind(Streaming.OnLevelLoaded);
        return;
    }
}

void ULevelStreamingQueueComponent::HandleInFlightCompleted()
{
    if (!bBoundToInFlight || Queue.IsEmpty())
    {
        return;
    }
    if (ULevelStreaming* Streaming = InFlight.LevelToLoad.Get())
    {
        // Unbound before FinishHead, which may start the next entry and overwrite InFlight.
        BindInFlight(*Streaming, InFlight.PreviousState, false);
    }
    bBoundToInFlight = false;
    // A copy, because listeners may add to the queue and move its elements. The entry is still
    // queued during the broadcast, so a listener cannot queue the same one again.
    const FLevelToLoad Head = Queue[0];
    OnLevelProcessed.Broadcast(Head);
    FinishHead();
}

void ULevelStreamingQueueComponent::FinishHead()
{
    if (!Queue.IsEmpty())
    {
        Queue.RemoveAt(0);
    }
    if (!Queue.IsEmpty())
    {
        ProcessNext();
        return;
    }
    bIsProcessing = false;
    ACharacterPlayerBase* Player = InputDisabledPlayer.Get();
    if (bInputDisabled && Player)
    {
        Player->EnableAllInput();
    }
    // The state is reset before the broadcast, so a listener that queues a level starts a fresh
    // run.
    bInputDisabled = false;
    InputDisabledPlayer.Reset();
    // A drain with bCollectGarbage wants what the unloads left freed: the engine's collection at
    // the end of this frame does that (a collection here, inside the frame, could free objects
    // that the callers still hold).
    OnQueueDrained.Broadcast();
}

void ULevelStreamingQueueComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(DelayTimerHandle);
    }
    // Unbinds only if an event was bound: during the delay InFlight is already filled in, but
    // nothing is bound yet.
    if (ULevelStreaming* Streaming = InFlight.LevelToLoad.Get(); Streaming && bBoundToInFlight)
    {
        BindInFlight(*Streaming, InFlight.PreviousState, false);
    }
    bBoundToInFlight = false;
    Super::EndPlay(EndPlayReason);
}
