/*
 * Moves a pooled actor between parked and active, with bInPool telling the two states apart. Park
 * serves both the pool, when it makes an instance, and ReturnToPool; Activate reverses it and may
 * start a life span timer, whose expiry leads back to ReturnToPool. The hooks offer themselves to
 * script first and run the native _Implementation only when DispatchScriptEvent returns false.
 */
#include "PooledObject.h"

#include "Engine/World.h"
#include "PooledActor.h"
#include "PooledPawn.h"
#include "PooledProjectile.h"
#include "SharedObjectPool.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

USharedObjectPool* FPooledObject::GetPool() const
{
    return Pool.Get();
}

FPooledObject* FPooledObject::From(AActor* Actor)
{
    // FPooledObject is not a reflected class, so Cast cannot target it and each base is tried in
    // turn. A null actor gives null.
    if (APooledActor* PooledActor = Cast<APooledActor>(Actor))
    {
        return PooledActor;
    }
    return Cast<APooledPawn>(Actor);
}

void FPooledObject::Park()
{
    AActor* Actor = AsActor();
    Actor->SetActorEnableCollision(false);
    Actor->SetActorHiddenInGame(true);
    Actor->SetActorTickEnabled(false);
    if (UWorld* World = Actor->GetWorld())
    {
        // After an early return, a timer left running could still fire once the actor is drawn
        // again.
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    bInPool = true;
}

void FPooledObject::ReturnToPool()
{
    AActor* Actor = AsActor();
    // The bInPool test makes a second return do nothing: no second release and no second end-play
    // hook.
    if (!IsValid(Actor) || bInPool)
    {
        return;
    }
    USharedObjectPool* OwningPool = Pool.Get();
    if (!OwningPool)
    {
        Actor->Destroy();
        return;
    }
    // Parking comes first so that the pool receives an inactive actor. The hook comes last, when
    // the actor is already resting.
    Park();
    OwningPool->ReleaseInstance(Actor);
    EVENT_OnPoolEndPlay();
}

void FPooledObject::Activate(const FPoolSpawnOptions& Options)
{
    AActor* Actor = AsActor();
    SpawnOptions = Options;
    // Cleared before the begin-play hook, so a ReturnToPool called from that hook takes effect.
    bInPool = false;
    Actor->SetActorHiddenInGame(false);
    Actor->SetActorEnableCollision(Options.WantsCollision());
    Actor->SetActorTickEnabled(Options.ActorTickEnabled);
    // Projectiles are relaunched before the hook, which can therefore still change their velocity.
    for (UActorComponent* Component : Actor->GetComponents())
    {
        if (UPooledProjectile* Projectile = Cast<UPooledProjectile>(Component))
        {
            Projectile->ResetForLaunch();
        }
    }
    UWorld* World = Actor->GetWorld();
    // With LifeSpanPool 0 no timer is set and the actor stays out until something returns it; with
    // 2.0 it goes back after two seconds.
    if (World && LifeSpanPool > PoolLifeSpanEpsilon)
    {
        // The weak binding to Actor keeps the lambda from using its captured this once the actor
        // is gone.
        World->GetTimerManager().SetTimer(
            LifeSpanHandle, FTimerDelegate::CreateWeakLambda(Actor, [this] { HandleLifeSpanEnded(); }),
            LifeSpanPool, false);
    }
    EVENT_OnPoolBeginPlay();
}

void FPooledObject::HandleLifeSpanEnded()
{
    ReturnToPool();
}

void FPooledObject::EVENT_OnPoolBeginPlay()
{
    if (!DispatchScriptEvent(AsActor(), TEXT("EVENT_OnPoolBeginPlay")))
    {
        EVENT_OnPoolBeginPlay_Implementation();
    }
}

void FPooledObject::EVENT_OnPoolEndPlay()
{
    if (!DispatchScriptEvent(AsActor(), TEXT("EVENT_OnPoolEndPlay")))
    {
        EVENT_OnPoolEndPlay_Implementation();
    }
}

void FPooledObject::EVENT_OnPoolInstanceInitialize()
{
    if (!DispatchScriptEvent(AsActor(), TEXT("EVENT_OnPoolInstanceInitialize")))
    {
        EVENT_OnPoolInstanceInitialize_Implementation();
    }
}
