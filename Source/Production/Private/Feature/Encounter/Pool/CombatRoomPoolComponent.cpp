/*
 * Finds the character pool actor for the owner of this component and broadcasts once it is found.
 * A failed search arms a timer that tries again, up to MaxResolveAttempts, and EndPlay cancels any
 * retry still waiting.
 */
#include "Feature/Encounter/Pool/CombatRoomPoolComponent.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomPool, Log, All);

IMPLEMENT_CLASS(UCombatRoomPoolComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PoolActor, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

UCombatRoomPoolComponent::UCombatRoomPoolComponent() : UCombatRoomPoolComponent(FObjectInitializer::Get()) {}

UCombatRoomPoolComponent::UCombatRoomPoolComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

void UCombatRoomPoolComponent::TryResolvePoolActor()
{
    // An already resolved pool returns without a second broadcast, so late listeners should check
    // PoolActor themselves.
    if (PoolActor.IsValid())
    {
        return;
    }
    if (ResolvePoolActor())
    {
        OnPoolActorResolved.Broadcast();
        return;
    }
    ++ResolveAttempts;
    UWorld* World = GetWorld();
    // The count includes the attempt just made: if the limit were 3, the first two failures would
    // schedule a retry and the third would log and stop.
    if (ResolveAttempts >= MaxResolveAttempts || !World)
    {
        UE_LOG(LogCombatRoomPool, Warning, TEXT("%s: no character pool found after %d tries"),
               *GetNameSafe(GetOwner()), ResolveAttempts);
        return;
    }
    // The timer does not loop; each failed attempt arms the next one.
    World->GetTimerManager().SetTimer(ResolveRetryTimer, this, &UCombatRoomPoolComponent::TryResolvePoolActor,
                                      ResolveRetryDelay, false);
}

bool UCombatRoomPoolComponent::ResolvePoolActor()
{
    if (PoolActor.IsValid())
    {
        return true;
    }
    const AActor* Owner = GetOwner();
    if (const ULevel* Level = Owner ? Owner->GetLevel() : nullptr)
    {
        // The owner's own level is searched first, so with several levels loaded a room prefers
        // the pool placed beside it.
        for (AActor* Actor : Level->Actors)
        {
            if (ACharacterPoolActor* Pool = Cast<ACharacterPoolActor>(Actor); IsValid(Pool))
            {
                PoolActor = Pool;
                return true;
            }
        }
    }
    if (UWorld* World = GetWorld())
    {
        // Fallback to the whole world, taking the first pool the iterator yields.
        for (ACharacterPoolActor* Pool : TActorRange<ACharacterPoolActor>(World))
        {
            PoolActor = Pool;
            break;
        }
    }
    return PoolActor.IsValid();
}

void UCombatRoomPoolComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        // Cleared so that no retry fires once play has ended for this component.
        World->GetTimerManager().ClearTimer(ResolveRetryTimer);
    }
    Super::EndPlay(EndPlayReason);
}
