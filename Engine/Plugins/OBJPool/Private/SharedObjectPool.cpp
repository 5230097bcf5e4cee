/*
 * Makes pooled actors, lends them out and takes them back, using two lists of weak pointers:
 * Instances records what was made, Resting what can be drawn now. BeginPlay fills Resting from
 * TemplateClasses, TakeInstance removes an entry or falls through to MakeInstance, and
 * ReleaseInstance puts the actor back. The lists do not keep actors alive, so code that reads them
 * skips entries whose actor is gone.
 */
#include "SharedObjectPool.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"
#include "PooledActor.h"
#include "PooledPawn.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogObjectPool, Log, All);

IMPLEMENT_CLASS(USharedObjectPool, "/Script/OBJPool")
{
    REFLECT_PROPERTY(Class, TemplateClasses);
}

bool USharedObjectPool::IsPooledClass(const UClass* Class)
{
    // Abstract classes are refused because they cannot be spawned; a null class gives false too.
    return Class && !Class->HasAnyClassFlags(CLASS_Abstract) &&
           (Class->IsChildOf(APooledActor::StaticClass()) || Class->IsChildOf(APooledPawn::StaticClass()));
}

void USharedObjectPool::BeginPlay()
{
    Super::BeginPlay();
    for (const auto& Pair : TemplateClasses)
    {
        for (int32 Index = 0; Index < Pair.Value; ++Index)
        {
            AActor* Actor = MakeInstance(Pair.Key, FTransform::Identity, nullptr);
            if (!Actor)
            {
                // A class refused once would be refused again, so a count of 20 logs one warning
                // instead of 20.
                break;
            }
            // MakeInstance leaves Resting alone, so prewarmed instances are added here, while one
            // made for a draw goes straight to its caller.
            Resting.Add(Actor);
        }
    }
}

AActor* USharedObjectPool::MakeInstance(UClass* Class, const FTransform& Transform, AActor* Owner)
{
    UWorld* World = GetWorld();
    if (!World || !IsPooledClass(Class))
    {
        UE_LOG(LogObjectPool, Warning, TEXT("%s: cannot pool %s"), *GetName(),
               Class ? *Class->GetName() : TEXT("null"));
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    // Without this, an overlap at the spawn point could move the instance or prevent it from being
    // made.
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    AActor* Actor = World->SpawnActor(Class, &Transform, Params);
    FPooledObject* Pooled = FPooledObject::From(Actor);
    if (!Pooled)
    {
        return nullptr;
    }
    // The pool is set and the actor parked before the hook, so a handler can call GetPool and
    // finds the actor inactive.
    Pooled->Pool = this;
    Pooled->Park();
    Pooled->EVENT_OnPoolInstanceInitialize();
    Instances.Add(Actor);
    return Actor;
}

AActor* USharedObjectPool::TakeInstance(UClass* Class, const FTransform& Transform, AActor* Owner,
                                        bool& bOutMadeNew)
{
    bOutMadeNew = false;
    // Going backwards, RemoveAt does not shift entries still to be visited. With matches at
    // indexes 0 and 2, the one at 2 is taken.
    for (int32 Index = Resting.Num() - 1; Index >= 0; --Index)
    {
        AActor* Actor = Resting[Index].Get();
        if (!Actor)
        {
            Resting.RemoveAt(Index);
            continue;
        }
        // The match is exact: a resting instance of a subclass is not handed out for its parent
        // class.
        if (Actor->GetClass() == Class)
        {
            Resting.RemoveAt(Index);
            Actor->SetActorTransform(Transform);
            Actor->SetOwner(Owner);
            return Actor;
        }
    }
    AActor* Actor = MakeInstance(Class, Transform, Owner);
    // BeginDeferredSpawnFromPool reads this to avoid running the initialise hook twice on a fresh
    // instance.
    bOutMadeNew = Actor != nullptr;
    return Actor;
}

void USharedObjectPool::ReleaseInstance(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    // An actor listed twice could be drawn by two callers at once.
    for (const TWeakObjectPtr<AActor>& Entry : Resting)
    {
        if (Entry.Get() == Actor)
        {
            return;
        }
    }
    Resting.Add(Actor);
}

int32 USharedObjectPool::GetNumResting(UClass* Class) const
{
    int32 Count = 0;
    for (const TWeakObjectPtr<AActor>& Entry : Resting)
    {
        const AActor* Actor = Entry.Get();
        // A null Class counts the live resting instances of all classes.
        Count += Actor && (!Class || Actor->GetClass() == Class) ? 1 : 0;
    }
    return Count;
}

int32 USharedObjectPool::GetNumInstances() const
{
    int32 Count = 0;
    // Drawn actors count as well, because TakeInstance removes entries from Resting only.
    for (const TWeakObjectPtr<AActor>& Entry : Instances)
    {
        Count += Entry.Get() ? 1 : 0;
    }
    return Count;
}

TArray<AActor*> USharedObjectPool::GetInstances() const
{
    TArray<AActor*> Live;
    for (const TWeakObjectPtr<AActor>& Entry : Instances)
    {
        if (AActor* Actor = Entry.Get())
        {
            Live.Add(Actor);
        }
    }
    return Live;
}
