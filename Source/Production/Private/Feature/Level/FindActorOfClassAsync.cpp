/*
 * Looks for an actor of a given class by polling the world on a one-shot timer that is armed again
 * after each miss. The factory stores the parameters, Activate arms the first attempt, and
 * HandleAttempt either searches or gives up. An outcome is broadcast through OnComplete or OnFail,
 * and Cancel then clears the timer and ends the action.
 */
#include "Feature/Level/FindActorOfClassAsync.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFindActorOfClassAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnComplete, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnFail, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Actor, CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, FindActorOfClassAsyncAction,
                            {"WorldContext", "ActorClass", "MaxAttempts", "DelayAttempts"},
                            FUNC_BlueprintCallable);
}

UFindActorOfClassAsync* UFindActorOfClassAsync::FindActorOfClassAsyncAction(const UObject* WorldContext,
                                                                            TSubclassOf<AActor> ActorClass,
                                                                            int32 MaxAttempts,
                                                                            float DelayAttempts)
{
    // An invalid context yields no action at all, whereas a valid context without a world yields
    // an action that broadcasts OnFail once it is activated.
    if (!IsValid(WorldContext))
    {
        return nullptr;
    }
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContext, EGetWorldErrorMode::ReturnNull) : nullptr;
    UFindActorOfClassAsync* Action = NewObject<UFindActorOfClassAsync>();
    Action->WorldContext = World;
    Action->DelayAttempts = DelayAttempts;
    Action->MaxAttempts = MaxAttempts;
    Action->ActorClass = ActorClass;
    Action->Attempts = 0;
    if (World)
    {
        Action->RegisterWithGameInstance(World);
    }
    return Action;
}

void UFindActorOfClassAsync::Activate()
{
    ArmAttempt();
}

void UFindActorOfClassAsync::ArmAttempt()
{
    UWorld* World = WorldContext.Get();
    if (!World)
    {
        OnFail.Broadcast();
        Cancel();
        return;
    }
    const TWeakObjectPtr<UFindActorOfClassAsync> WeakThis(this);
    // Zero or a negative count is raised to 1, so at least one search is made.
    const int32 CapturedMaxAttempts = FMath::Max(MaxAttempts, 1);
    World->GetTimerManager().SetTimer(
        AttemptTimerHandle,
        [WeakThis, CapturedMaxAttempts]
        {
            // The timer holds the action weakly, so a late call finds null instead of a destroyed
            // object.
            if (UFindActorOfClassAsync* Action = WeakThis.Get())
            {
                Action->HandleAttempt(CapturedMaxAttempts);
            }
        },
        FMath::Max(DelayAttempts, MinimumDelay), false);
}

void UFindActorOfClassAsync::HandleAttempt(int32 CapturedMaxAttempts)
{
    if (!IsActive())
    {
        return;
    }
    // Counts timer calls, not misses. With a limit of 3, the calls that see Before as 0, 1 and 2
    // search, and a fourth that sees 3 broadcasts OnFail without searching.
    const int32 Before = Attempts++;
    if (Before >= CapturedMaxAttempts)
    {
        OnFail.Broadcast();
        Cancel();
        return;
    }
    AActor* Found = UGameplayStatics::GetActorOfClass(WorldContext.Get(), ActorClass);
    if (!Found)
    {
        ArmAttempt();
        return;
    }
    // Set before the broadcast, so handlers of OnComplete can read the result from Actor.
    Actor = Found;
    OnComplete.Broadcast();
    Cancel();
}

void UFindActorOfClassAsync::Cancel()
{
    if (UWorld* World = WorldContext.Get())
    {
        World->GetTimerManager().ClearTimer(AttemptTimerHandle);
    }
    Super::Cancel();
}
