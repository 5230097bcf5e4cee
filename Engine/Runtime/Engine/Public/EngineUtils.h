// TActorIterator / TActorRange: the actors of a world (its persistent level and visible streamed
// levels) of a class, in level and spawn order. The set is taken when the iterator is made, so
// spawning or destroying while iterating is safe; destroyed actors are skipped.
#pragma once

#include "Containers/Array.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

template <class T = AActor> class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* World, UClass* InClass = T::StaticClass())
    {
        if (!World || !InClass)
        {
            return;
        }
        TArray<AActor*> All;
        World->GetAllActors(All);
        for (AActor* Actor : All)
        {
            if (Actor->IsA(InClass))
            {
                Actors.Add(FWeakObjectPtr(Actor));
            }
        }
        SkipGone();
    }

    explicit operator bool() const { return Index < Actors.Num(); }
    T* operator*() const { return static_cast<T*>(Actors[Index].Get()); }
    T* operator->() const { return **this; }
    TActorIterator& operator++()
    {
        ++Index;
        SkipGone();
        return *this;
    }

private:
    void SkipGone()
    {
        while (Index < Actors.Num() && !Actors[Index].Get())
        {
            ++Index;
        }
    }

    TArray<FWeakObjectPtr> Actors;
    int32 Index = 0;
};

// Range-for form: for (AFoo* Foo : TActorRange<AFoo>(World)).
template <class T = AActor> class TActorRange
{
public:
    explicit TActorRange(const UWorld* World, UClass* InClass = T::StaticClass())
    {
        for (TActorIterator<T> It(World, InClass); It; ++It)
        {
            Actors.Add(*It);
        }
    }
    T* const* begin() const { return Actors.GetData(); }
    T* const* end() const { return Actors.GetData() + Actors.Num(); }

private:
    TArray<T*> Actors;
};
