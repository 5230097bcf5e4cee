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
    bool CanSpawnDuringCutscene() const { return Wave.bCanSpawnWaveDuringCutscene; }
    bool IsOverrideWaveMode() const { return Wave.bOverrideWaveMode; }
    EWaveMode GetWaveMode() const { return Wave.WaveMode; }
    // The wave's own value when it overrides it, else the given default.
    int32 GetTokenAmount(int32 DefaultTokenAmount) const;
    float GetTokenCooldown(float DefaultTokenCooldown) const;
    int32 GetNextWaveConditionAmount(int32 DefaultAmount) const;
    TMap<FGameplayTag, FilterContainer>
    GetFilterMap(const TMap<FGameplayTag, FilterContainer>& DefaultFilterMap) const;

    // One frame of the wave (nothing while inactive): SpawnDelay after the wave was made or reset
    // its first enemy spawns, then one each SpawnDelay, entry after entry, through the room's pool;
    // each spawned enemy is registered with the room. A spawn the pool cannot serve still uses up
    // its place. An entry without an enemy spawner, or with no enemy to spawn, is passed over (with
    // a log line for the spawner). Once past the last entry the wave is no longer active.
    void TickWave(float DeltaSeconds);
    // Where an enemy of Entry heads: a location of the destination list its DestinationID names (a
    // number by position, else by ID), drawn with rand() so that it is never the one at the index
    // of the spawn transform just drawn ((that index + 1..C-1) mod C); the zero vector for none.
    FVector GetAIDestination(const ::CombatRoomData& RoomData, const SpawnParameter& Entry);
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
