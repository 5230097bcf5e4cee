// AStalkerManager: the level's stalker manager actor (the game library finds the first one in the
// world). Once per level it picks which of its candidate combat zones may get a stalker and
// records them in the level's progression save data; the combat rooms spawn the stalker and set
// the current zone and stalker.
//
// Rules a caller must know:
// - Zones are picked at begin play only when the level record belongs to another level (a level
//   entered anew); a checkpoint reload within the level keeps the recorded zones. Either way the
//   level record is saved.
// - The pick is a uniform shuffle of StalkerSpawnLimit set flags over CombatZoneUniqueIDs, drawn
//   from the process-wide random fraction.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class ACombatRoom;
class ULevelSequence;
class USceneComponent;
class USoundBase;

class PRODUCTION_API AStalkerManager : public AActor
{
    DECLARE_CLASS(AStalkerManager, AActor)
public:
    AStalkerManager();
    explicit AStalkerManager(const FObjectInitializer& ObjectInitializer);

    USceneComponent* DefaultSceneRoot = nullptr;
    // How many zones get a stalker.
    int32 StalkerSpawnLimit = 1;
    TSubclassOf<ACharacterBase> StalkerClass;
    TSoftObjectPtr<USoundBase> StalkerBackgroundMusic;
    TSoftObjectPtr<ULevelSequence> StartStalkerLevelSequence;
    TSoftObjectPtr<ULevelSequence> EndStalkerLevelSequence;
    // The candidate combat zones, by their unique identifiers.
    TArray<FName> CombatZoneUniqueIDs;
    // Written by the combat room that spawned the stalker.
    TWeakObjectPtr<ACombatRoom> CurrentCombatZone;
    TWeakObjectPtr<ACharacterAIBase> CurrentStalker;

    ACombatRoom* GetCurrentCombatZone() const;
    ACharacterAIBase* GetCurrentStalker() const;
    TSubclassOf<ACharacterBase> GetStalkerClass() const { return StalkerClass; }
    void SetCurrentCombatZone(ACombatRoom* Room);
    // Whether the current zone gets a stalker after its last wave: always with ForceSpawn, else
    // when the level save lists the zone's identifier (a zone named None never does).
    bool ShouldSpawnStalker() const;
    // The start and end sequences, played at once through the cutscene manager (when there is one).
    void PlayStartStalkerSequence();
    void PlayEndStalkerSequence();

    // The zones of CombatZoneUniqueIDs that get a stalker, in their shuffled order, each once.
    TArray<FName> PickStalkerCombatZones() const;

    void BeginPlay() override;
};
