// USpawnWaveCombat: one wave of a running combat room, made by the room for each of its waves; it
// spawns the wave's enemies one at a time through the room's character pool.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class ACombatRoom;

class PRODUCTION_API USpawnWaveCombat : public UObject
{
    DECLARE_CLASS(USpawnWaveCombat, UObject)
public:
    // A new wave of the room (its outer), holding a copy of InWave, active, its first spawn
    // SpawnDelay away.
    static USpawnWaveCombat* Create(ACombatRoom* InCombatZoneController, const ::Wave& InWave);
    // Back to the start of the wave, active again.
    void ResetWave();

    bool IsActive() const { return bActive; }
    // The wave still has enemies to spawn: an entry from the current one on whose SpawnAmount
    // exceeds what it spawned (SpawnedInEntry for the current entry, nothing for the later ones).
    // False once the wave is no longer active.
    bool HasPendingSpawns() const;

    // The world spawn transform of an entry's SpawnLocationID: a number addresses the room's
    // spawn-transform lists by position (a row outside them gives the identity), another name by
    // ID; the room-relative draw is placed by the room's root. The drawn index (-1: none) is kept
    // as LastSpawnTransformIndex.
    FTransform GetSpawnLocationTransform(::CombatRoomData& InCombatRoomData, FName SpawnLocationID);
    // Where the entry's enemy spawns: a spawn point of the room that accepts it when the room uses
    // its points, else GetSpawnLocationTransform with the room's data; the identity without a room.
    FTransform GetEntrySpawnTransform(const SpawnParameter& Entry);

    TWeakObjectPtr<ACombatRoom> CombatZoneController;
    ::Wave Wave;
    bool bActive = false;
    // The entry being spawned and the enemies it spawned so far.
    int32 CurrentEntryIndex = 0;
    int32 SpawnedInEntry = 0;
    int32 LastDestinationIndex = 0;
    int32 LastSpawnTransformIndex = 0;
    // Seconds until the next spawn.
    float SpawnTimer = 0.0f;
};
