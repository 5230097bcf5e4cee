/*
 * Runs the warm-up of registered participants as one step of the loading gate. Participants that
 * register early are held back until BeginModule starts them, and TickModule drops them from the
 * waiting list as they finish or go away. The step is complete when that list is empty or the time
 * limit is reached. Close ends the waiting but still starts those held back, and
 * StartedParticipants keeps a participant from being started twice.
 */
#include "Feature/Loading/LevelWarmUpModule.h"

#include "Components/ActorComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Loading/LevelWarmUpInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelWarmUpModule, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bTimedOut, CPF_Transient);
}

namespace
{
bool IsBeingDestroyed(const UObject* Object)
{
    if (!IsValid(Object))
    {
        return true;
    }
    const AActor* Actor = Cast<AActor>(Object);
    return Actor && Actor->IsActorBeingDestroyed();
}
} // namespace

ULevelWarmUpModule::ULevelWarmUpModule()
{
    TimeOut = 20.0f;
    BeginWarmUpFunction = [](UObject* Participant)
    { ILevelWarmUpInterface::Execute_BeginLevelWarmUp(Participant); };
    IsWarmUpFinishedFunction = [](UObject* Participant)
    { return ILevelWarmUpInterface::Execute_IsLevelWarmUpFinished(Participant); };
}

void ULevelWarmUpModule::InitializeModule()
{
    ResetTimeOut(UConfigGame::Get()->LevelWarmUpTimeOut);
}

void ULevelWarmUpModule::Register(UObject* Participant)
{
    if (IsBeingDestroyed(Participant) || StartedParticipants.Contains(Participant))
    {
        return;
    }
    switch (WarmUpState)
    {
    case WarmUpCollecting:
        PendingParticipants.AddUnique(Participant);
        return;
    case WarmUpRunning:
        // A late arrival joins the waiting list as well, so it prolongs a step that is already
        // running.
        WaitingParticipants.Add(Participant);
        BeginParticipant(Participant);
        return;
    default:
        // After Close a participant is still started, but nothing waits for it to finish.
        BeginParticipant(Participant);
        return;
    }
}

void ULevelWarmUpModule::BeginParticipant(UObject* Participant)
{
    // Recorded before the call, so a participant that registers itself again from its own begin
    // function is turned away by Register.
    StartedParticipants.Add(Participant);
    if (BeginWarmUpFunction)
    {
        BeginWarmUpFunction(Participant);
    }
}

void ULevelWarmUpModule::BeginModule()
{
    if (WarmUpState != WarmUpCollecting)
    {
        return;
    }
    WarmUpState = WarmUpRunning;
    // The list is moved to a local because a begin function may register others. The state is
    // already running by then, so those are started directly and do not change the array being
    // walked.
    const TArray<TWeakObjectPtr<UObject>> Pending = MoveTemp(PendingParticipants);
    PendingParticipants.Reset();
    for (const TWeakObjectPtr<UObject>& Weak : Pending)
    {
        UObject* Participant = Weak.Get();
        if (!Participant || StartedParticipants.Contains(Weak))
        {
            continue;
        }
        WaitingParticipants.Add(Weak);
        BeginParticipant(Participant);
    }
}

void ULevelWarmUpModule::TickModule(float DeltaTime)
{
    // Walked from the back so that RemoveAt shifts only entries that were already visited.
    for (int32 Index = WaitingParticipants.Num() - 1; Index >= 0; --Index)
    {
        UObject* Participant = WaitingParticipants[Index].Get();
        if (!Participant || IsBeingDestroyed(Participant) || !IsWarmUpFinishedFunction ||
            IsWarmUpFinishedFunction(Participant))
        {
            WaitingParticipants.RemoveAt(Index);
        }
    }
    // Time counts only while something is being waited for.
    if ((WarmUpState != WarmUpCollecting && WaitingParticipants.IsEmpty()) || bTimedOut)
    {
        return;
    }
    Elapsed += DeltaTime;
    if (Elapsed >= TimeOut)
    {
        // This stays set, so a participant registered after the time limit is started but cannot
        // hold the step again.
        bTimedOut = true;
    }
}

bool ULevelWarmUpModule::IsModuleComplete() const
{
    return (WarmUpState != WarmUpCollecting && WaitingParticipants.IsEmpty()) || bTimedOut;
}

void ULevelWarmUpModule::Close()
{
    if (WarmUpState == WarmUpClosed)
    {
        return;
    }
    WarmUpState = WarmUpClosed;
    WaitingParticipants.Reset();
    const TArray<TWeakObjectPtr<UObject>> Pending = MoveTemp(PendingParticipants);
    PendingParticipants.Reset();
    for (const TWeakObjectPtr<UObject>& Weak : Pending)
    {
        // The failsafe can end the gate before BeginModule was reached; starting the held
        // participants here keeps them from being left without a warm-up.
        if (UObject* Participant = Weak.Get(); Participant && !StartedParticipants.Contains(Weak))
        {
            BeginParticipant(Participant);
        }
    }
}

FString ULevelWarmUpModule::GetParticipantName(const TWeakObjectPtr<UObject>& Participant)
{
    const UObject* Object = Participant.Get();
    if (!Object)
    {
        return TEXT("None");
    }
    if (const UActorComponent* Component = Cast<UActorComponent>(Object))
    {
        const AActor* Owner = Component->GetOwner();
        return FString::Printf(TEXT("%s.%s"), Owner ? *Owner->GetName() : TEXT("None"),
                               *Component->GetName());
    }
    return Object->GetName();
}

FString ULevelWarmUpModule::GetModuleStatus() const
{
    TArray<FString> Names;
    for (const TWeakObjectPtr<UObject>& Participant : PendingParticipants)
    {
        Names.Add(GetParticipantName(Participant));
    }
    for (const TWeakObjectPtr<UObject>& Participant : WaitingParticipants)
    {
        Names.Add(GetParticipantName(Participant));
    }
    if (Names.IsEmpty())
    {
        return FString::Printf(TEXT("Level warm-up, nothing waiting (%.1f / %.1f s)"), Elapsed, TimeOut);
    }
    return FString::Printf(TEXT("Level warm-up, %d waiting (%.1f / %.1f s): %s"),
                           WaitingParticipants.Num() + PendingParticipants.Num(), Elapsed, TimeOut,
                           *FString::Join(Names, TEXT(", ")));
}
