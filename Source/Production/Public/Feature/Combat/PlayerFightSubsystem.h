// UPlayerFightSubsystem: tells whether the player is in a fight. Combat rooms and the endless
// arena register themselves while they fight; shops, skill menus and the stage run ask before
// they allow purchases or loadout changes.
//
// Rules a caller must know:
// - Sources are held weakly: a source destroyed without unregistering no longer counts, and its
//   stale entry stays until it is unregistered (it is ignored, not removed).
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UPlayerFightSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UPlayerFightSubsystem, UWorldSubsystem)
public:
    // The subsystem of the object's world, or null.
    static UPlayerFightSubsystem* Get(const UObject* WorldContextObject);

    // Adds the source once; a null source changes nothing.
    void RegisterFightSource(UObject* Source);
    void UnregisterFightSource(UObject* Source);
    // True while any registered source is still alive.
    bool IsInFight() const;

private:
    TArray<TWeakObjectPtr<UObject>> FightSources;
};
