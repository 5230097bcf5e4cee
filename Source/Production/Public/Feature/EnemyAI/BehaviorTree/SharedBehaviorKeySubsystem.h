// USharedBehaviorKeySubsystem: pacing state that a group of enemies shares instead of each keeping
// its own: a group cooldown, a burst budget and a pity ramp, grouped by combat room and, inside a
// room, by the gameplay tag the decorators name as their shared key.
//
// Rules a caller must know:
// - FindOrAddState creates a zeroed state (and the room's group) when missing. The reference it
//   answers is good only until the next insertion or removal: use it at once, never keep it.
// - The empty room stands for enemies outside any room; that group is never cleared. ClearRoom
//   drops a room's whole group (the room calls it when it ends); a room destroyed without ending
//   leaves a stale group behind, which the dump marks.
// - The subsystem asks to tick only in game worlds, and its tick does nothing.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

struct PRODUCTION_API SharedBehaviorKeyState
{
    DECLARE_STRUCT(SharedBehaviorKeyState)

    // World time at which the group cooldown was armed; 0 = not armed.
    double ArmedTime = 0.0;
    // The length of the armed cooldown, recorded at arming.
    double Cooldown = 0.0;
    // Passes already spent in the current burst.
    int32 BurstUsed = 0;
    // Consecutive failed rolls of the pity ramp.
    int32 FailStreak = 0;
};

class PRODUCTION_API USharedBehaviorKeySubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(USharedBehaviorKeySubsystem, UTickableWorldSubsystem)
public:
    // The subsystem of the object's world, or null.
    static USharedBehaviorKeySubsystem* Get(const UObject* WorldContextObject);

    bool IsTickable() const override;

    // The state of Key in Room's group (Room may be null), created zeroed when missing.
    SharedBehaviorKeyState& FindOrAddState(const AActor* Room, FGameplayTag Key);
    // Removes Room's whole group; nothing when it has none.
    void ClearRoom(const AActor* Room);
    int32 GetRoomCount() const { return States.Num(); }

    // The table as text, one line per room and per key.
    FString DumpSharedBehaviorKeys() const;

    // The console command's answer over every live world with the subsystem; ConsoleWorld is marked.
    static FString DumpEveryWorld(const UWorld* ConsoleWorld);

private:
    TMap<TWeakObjectPtr<AActor>, TMap<FGameplayTag, SharedBehaviorKeyState>> States;
};
