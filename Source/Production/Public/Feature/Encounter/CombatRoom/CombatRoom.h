// ACombatRoom: an arena area that locks the player in and runs waves of enemies until the last
// one is beaten.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class ACombatRoom : public AActor
{
    DECLARE_CLASS(ACombatRoom, AActor)
public:
    ACombatRoom();
    explicit ACombatRoom(const FObjectInitializer& ObjectInitializer);

    // The enemies the room spawned, one entry each, in spawn order.
    TArray<TWeakObjectPtr<ACharacterAIBase>> SpawnedMembers;

    const TArray<TWeakObjectPtr<ACharacterAIBase>>& GetSpawnedMembers() const { return SpawnedMembers; }
    // One entry per spawned member, resolved; a member that no longer exists is a null entry.
    TArray<ACharacterAIBase*> GetCombatRoomMember() const;

    // The authored room.
    ::CombatRoomData CombatRoomData;
    // The wave being fought: -1 while the room is not running, the number of waves once the last
    // one is over.
    int32 CurrentWaveIndex = -1;
    // The room's identifier in the level save, generated when the room is placed.
    FName UniqueID;

    FName GetCombatRoomUniqueID() const { return UniqueID; }
    int32 GetCurrentWaveIndex() const { return CurrentWaveIndex; }
};
