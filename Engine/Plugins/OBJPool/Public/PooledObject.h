// FPooledObject: what the pooled actor and pooled pawn bases share: the pool they belong to,
// whether they sit in it, their pooled life span and the pool hooks. The pool and the spawn
// functions work on it, so both bases behave the same.
//
// Rules a caller must know:
// - ReturnToPool switches the actor's collision off, hides it, stops its tick, clears its life
//   span, hands it to its pool and raises the pool end-play hook; an actor without a pool is
//   destroyed instead.
// - The pool begin-play hook runs when a deferred spawn from the pool is finished, after the
//   caller configured the actor and after collision and tick were restored.
#pragma once

#include "Engine/TimerHandle.h"
#include "PoolTypes.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class USharedObjectPool;

class OBJPOOL_API FPooledObject
{
public:
    virtual ~FPooledObject() = default;

    // Seconds the actor stays out of its pool once drawn (at most PoolLifeSpanEpsilon: none).
    float LifeSpanPool = 0.0f;
    FTimerHandle LifeSpanHandle;

    USharedObjectPool* GetPool() const;
    bool IsInPool() const { return bInPool; }
    const FPoolSpawnOptions& GetSpawnOptions() const { return SpawnOptions; }
    void ReturnToPool();

    // Hooks (native first, then the script body of a generated class).
    void EVENT_OnPoolBeginPlay();
    void EVENT_OnPoolEndPlay();
    // Once, when the pool makes the instance (and again for a reconstructing spawn).
    void EVENT_OnPoolInstanceInitialize();
    virtual void EVENT_OnPoolBeginPlay_Implementation() {}
    virtual void EVENT_OnPoolEndPlay_Implementation() {}
    virtual void EVENT_OnPoolInstanceInitialize_Implementation() {}

    virtual AActor* AsActor() = 0;
    // The pooled part of an actor (a pooled actor or pawn), or null.
    static FPooledObject* From(AActor* Actor);

private:
    friend class USharedObjectPool;
    friend class UPoolFunctionLibrary;

    // Puts the actor in its pool's resting state (no hooks).
    void Park();
    // Switches the actor on per the options and raises the pool begin-play hook.
    void Activate(const FPoolSpawnOptions& Options);
    void HandleLifeSpanEnded();

    TWeakObjectPtr<USharedObjectPool> Pool;
    FPoolSpawnOptions SpawnOptions;
    bool bInPool = false;
};
