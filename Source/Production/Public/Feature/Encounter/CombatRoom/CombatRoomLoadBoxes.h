// ALoadingCombatRoom and AUnloadingCombatRoom: trigger boxes that prepare or tear down listed
// combat rooms when anything enters them, once each.
//
// Rules a caller must know:
// - Only rooms already loaded are acted on (a soft reference is resolved, never loaded).
// - Loading places a room's members (LoadCombatRoom) and leaves its bLoaded flag alone.
// - Unloading resets a room (members respawned, failure reported) and with bDestroyCombatRoom
//   destroys it without marking it passed.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "UObject/SoftObjectPtr.h"

class ACombatRoom;

class PRODUCTION_API ALoadingCombatRoom : public ATriggerBox
{
    DECLARE_CLASS(ALoadingCombatRoom, ATriggerBox)
public:
    TArray<TSoftObjectPtr<ACombatRoom>> CombatRooms;
    bool bTriggered = false;

    void BeginPlay() override;
    void ActivateCombatRoom(AActor* OverlappedActor, AActor* OtherActor);
};

class PRODUCTION_API AUnloadingCombatRoom : public ATriggerBox
{
    DECLARE_CLASS(AUnloadingCombatRoom, ATriggerBox)
public:
    TArray<TSoftObjectPtr<ACombatRoom>> CombatRooms;
    bool bDestroyCombatRoom = true;
    bool bTriggered = false;

    void BeginPlay() override;
    void DeactivateCombatRoom(AActor* OverlappedActor, AActor* OtherActor);
};
