/*
 * Remembers which relevant actions a target character has performed lately, as time stamps grouped
 * by action. Setting a target subscribes to its event, each event received appends a stamp, and
 * the count queries read those lists. A looping timer, started by the first action, wipes all
 * stamps every MemorizeDuration. Changing the target, ending play or returning the owner to its
 * pool also clears them.
 */
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UTargetRelevantActionMemoryComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MemorizeDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetTargetActorRelevantAction, {"Target"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetTargetActorRelevantAction, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnRelevantActionReceived, {"Action"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetStackCount, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetStackCountFilteredByDuration, {"Action", "Duration"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ClearAllStacks, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Reset, {}, FUNC_BlueprintCallable);
}

int32 ObservationMemory::CountWithin(const TArray<float>& Stamps, float Duration, double Now)
{
    // Written as a negated >= because NaN fails every comparison; a plain Duration < 0 would let
    // it through.
    if (!(Duration >= 0.0f))
    {
        return 0; // negative or not a number
    }
    // Both window and age are cut to whole seconds. A Duration of 2.9 gives a window of 2, so a
    // stamp aged 2.9 seconds counts and one aged 3.0 does not. A Duration of 0 still counts stamps
    // less than one second old.
    const double Window = std::trunc(double(Duration));
    int32 Count = 0;
    // Needs stamps in ascending order, newest last: the walk starts at the newest and stops at the
    // first one too old, since those before it are older still.
    for (int32 Index = Stamps.Num() - 1; Index >= 0; --Index)
    {
        if (std::trunc(Now - double(Stamps[Index])) > Window)
        {
            break;
        }
        ++Count;
    }
    return Count;
}

namespace
{
double RealNow(const UActorComponent& Component)
{
    const UWorld* World = Component.GetWorld();
    // Real time keeps running through pause and time dilation, so ages are not in game seconds.
    // Stamping and querying must both use this clock.
    return World ? World->GetRealTimeSeconds() : 0.0;
}
} // namespace

void UTargetRelevantActionMemoryComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        // The unique variant keeps a repeated BeginPlay from registering Reset twice.
        Owner->OnPoolEndEventDelegate.AddUniqueDynamic(this, &UTargetRelevantActionMemoryComponent::Reset);
    }
}

void UTargetRelevantActionMemoryComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    StopWipeTimer();
    ResetTargetActorRelevantAction();
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner()))
    {
        Owner->OnPoolEndEventDelegate.RemoveDynamic(this, &UTargetRelevantActionMemoryComponent::Reset);
    }
    Super::EndPlay(EndPlayReason);
}

void UTargetRelevantActionMemoryComponent::SetTargetActorRelevantAction(AActor* Target)
{
    // Must run before TargetActor is overwritten, because the old subscription can only be reached
    // through it. Passing the same target again also discards its stamps.
    ResetTargetActorRelevantAction();
    TargetActor = Target;
    // Only a character that has a relevant-action event (the player) is listened to; any other
    // target is remembered and nothing of it is recorded.
    auto* Character = Cast<ACharacterBase>(Target);
    FOnRelevantActionPerformed* Event = Character ? Character->GetRelevantActionPerformedEvent() : nullptr;
    if (Event && !RelevantActionHandle.IsValid())
    {
        RelevantActionHandle =
            Event->AddUObject(this, &UTargetRelevantActionMemoryComponent::OnRelevantActionReceived);
    }
}

void UTargetRelevantActionMemoryComponent::ResetTargetActorRelevantAction()
{
    if (auto* Character = Cast<ACharacterBase>(TargetActor.Get());
        Character && RelevantActionHandle.IsValid())
    {
        if (FOnRelevantActionPerformed* Event = Character->GetRelevantActionPerformedEvent())
        {
            Event->Remove(RelevantActionHandle);
        }
    }
    // Done whether or not the old target still lives: a handle left behind by a target that is gone
    // would block every later binding.
    RelevantActionHandle.Reset();
    TargetActor.Reset();
    // The stamps describe the old target and must not count for the next. The wipe timer is left
    // running.
    ClearAllStacks();
}

void UTargetRelevantActionMemoryComponent::OnRelevantActionReceived(EPlayerRelevantAction Action)
{
    // Appending at the time of arrival keeps each list in the ascending order that CountWithin
    // relies on.
    RelevantActionStacks.FindOrAdd(Action).Add(float(RealNow(*this)));
    StartWipeTimerIfIdle();
}

int32 UTargetRelevantActionMemoryComponent::GetStackCount(EPlayerRelevantAction Action) const
{
    const TArray<float>* Stamps = RelevantActionStacks.Find(Action);
    // Counts everything since the last wipe, whatever its age.
    return Stamps ? Stamps->Num() : 0;
}

int32 UTargetRelevantActionMemoryComponent::GetStackCountFilteredByDuration(EPlayerRelevantAction Action,
                                                                            float Duration) const
{
    const TArray<float>* Stamps = RelevantActionStacks.Find(Action);
    return Stamps ? ObservationMemory::CountWithin(*Stamps, Duration, RealNow(*this)) : 0;
}

void UTargetRelevantActionMemoryComponent::ClearAllStacks()
{
    RelevantActionStacks.Reset();
}

void UTargetRelevantActionMemoryComponent::Reset()
{
    // The target and its subscription stay, so the next action is recorded and starts the timer
    // again.
    ClearAllStacks();
    StopWipeTimer();
}

void UTargetRelevantActionMemoryComponent::ResetStack(EPlayerRelevantAction Action)
{
    if (TArray<float>* Stamps = RelevantActionStacks.Find(Action))
    {
        // Empties the list but keeps its key; GetStackCount returns 0 either way.
        Stamps->Reset();
    }
}

void UTargetRelevantActionMemoryComponent::StartWipeTimerIfIdle()
{
    UWorld* World = GetWorld();
    // A running timer is not restarted, so the wipe does not wait for a quiet spell. With
    // MemorizeDuration at 10 and a first action at second 0, an action at second 9 is forgotten at
    // second 10.
    if (!World || ClearMemoryTimerHandle.IsValid())
    {
        return;
    }
    World->GetTimerManager().SetTimer(ClearMemoryTimerHandle, this,
                                      &UTargetRelevantActionMemoryComponent::ClearAllStacks, MemorizeDuration,
                                      true);
}

void UTargetRelevantActionMemoryComponent::StopWipeTimer()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ClearMemoryTimerHandle);
    }
    // Also done when there is no world, as a handle left valid would stop StartWipeTimerIfIdle
    // from ever starting a new timer.
    ClearMemoryTimerHandle.Invalidate();
}
