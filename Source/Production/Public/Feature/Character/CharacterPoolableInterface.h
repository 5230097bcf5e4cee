// CharacterPoolableInterface: a character that a character pool hands out and takes back.
//
// Rules a caller must know:
// - A pooled character is pending construction (bPendingPoolSpawn: the pool deferred its
//   construction and has not finished it), idle (bAIControlEnabled false) or in play
//   (bAIControlEnabled true). Only the pool sets and clears bPendingPoolSpawn.
// - The pool hands a character out by calling PrepareForPoolReuse, SetAIControlEnabled(true) and
//   HandleBeginPool, in this order. A character takes itself out of play with
//   SetAIControlEnabled(false); the pool is not told and sees it through IsPoolable.
// - IsPoolable is an event content may override; call it through Execute_IsPoolable.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UCharacterPoolableInterface : public UInterface
{
    DECLARE_CLASS(UCharacterPoolableInterface, UInterface)
};

class PRODUCTION_API ICharacterPoolableInterface
{
    DECLARE_INTERFACE(ICharacterPoolableInterface, UCharacterPoolableInterface)

    // Handed out and switched on; cleared when the character switches itself off.
    bool bAIControlEnabled = false;
    // Spawned by a pool with its construction deferred and not finished yet.
    bool bPendingPoolSpawn = false;

    // May the pool hand this character out: not in play.
    virtual bool IsPoolable() const { return !bAIControlEnabled; }
    // The first hook of a hand-out; nothing to do for the game's characters.
    virtual void PrepareForPoolReuse() {}
    // Switches the character on (handed out) or off (back in its pool) and stores the flag.
    virtual void SetAIControlEnabled(bool Enable) = 0;
    // Resets the character for play after it is handed out; raises BeginPool.
    virtual void HandleBeginPool() = 0;
    // The end of a pooled character's play; raises EndPool.
    virtual void HandleEndPool() = 0;

    // The script body of IsPoolable when the object's class has one, else the native one; false
    // for none or an object without the interface.
    static bool Execute_IsPoolable(const UObject* Object);

    // Switches the whole character on or off: hidden while off; actor collision and ticking
    // follow; every component is activated or deactivated with its ticking; physics simulation is
    // turned off; components tagged "Tag_Pool_Always_Hidden" stay hidden. Switching off a
    // character that was in play (bAIControlEnabled) ends its pool life (HandleEndPool).
    static void SetPooledActive(AActor* Character, bool bActive);
};
