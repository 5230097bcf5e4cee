// USubsystem: an object whose lifetime follows an outer (the game instance, a world, a local
// player). The outer's collection makes one of every native, non-abstract subclass of its base
// type whose class default object agrees in ShouldCreateSubsystem(Outer), initialises them, and
// deinitialises them in reverse order when the outer goes away.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class FSubsystemCollectionBase;

class ENGINE_API USubsystem : public UObject
{
    DECLARE_CLASS(USubsystem, UObject)
public:
    // Asked of the class default object before an instance is made; Outer is the owner.
    virtual bool ShouldCreateSubsystem(UObject* Outer) const
    {
        (void)Outer;
        return true;
    }
    // Another subsystem this one needs can be made first: Collection.InitializeDependency<T>().
    virtual void Initialize(FSubsystemCollectionBase& Collection) { (void)Collection; }
    virtual void Deinitialize() {}

    bool IsSubsystemInitialized() const { return bSubsystemInitialized; }

private:
    friend class FSubsystemCollectionBase;
    bool bSubsystemInitialized = false;
};
