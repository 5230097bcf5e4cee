// The vocabulary of combat rooms shared with the systems that follow them.
//
// Rules a caller must know:
// - The enumerator values are authored in content (cutscenes, level streams and destroy lists
//   are keyed by them): never renumber them.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "UObject/ObjectMacros.h"

// The phase a combat room enters: reported by the room to analytics and to its listeners.
enum class ECombatRoomState : uint8
{
    None = 0,
    StartCombatRoom = 1,
    EndWave = 2,
    EndCombatRoom = 3,
};
DECLARE_ENUM(ECombatRoomState)

// Whether a stalker may follow the room's last wave: never, when the stalker manager picked the
// room for this level, or always.
enum class EStalkerSpawnPolicy : uint8
{
    NoSpawn = 0,
    CanSpawn = 1,
    ForceSpawn = 2,
};
DECLARE_ENUM(EStalkerSpawnPolicy)

// One authored wave of a room: its spawn entries, spawned in order, one enemy SpawnDelay seconds
// after the other (the first SpawnDelay after the wave starts).
struct PRODUCTION_API Wave
{
    DECLARE_STRUCT(Wave)

    TArray<SpawnParameter> SpawnParameters;
    float SpawnDelay = 0.3f;
};

// The authored room, edited on the placed room.
struct PRODUCTION_API CombatRoomData
{
    DECLARE_STRUCT(CombatRoomData)

    // The waves in order.
    TArray<::Wave> WaveList = {::Wave()};
    // Analytics report the room's start, end and failure as boss events under BossID.
    bool bIsBossCombatRoom = false;
    FString BossID;
    // Experience multiplier of the room's kills.
    float ExpMultiplier = 1.0f;
};
