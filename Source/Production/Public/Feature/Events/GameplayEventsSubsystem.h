// UGameplayEventsSubsystem: game-wide events about spawned enemies and initialised characters, so
// that widgets, the loading gate, combat rooms and the run modes learn of them without holding the
// objects that produce them.
//
// Rules a caller must know:
// - Producers call the static Broadcast... operations: they do nothing while no game instance
//   (and so no subsystem) is alive, also during shutdown after the subsystem deinitialised.
//   Arguments are passed on as they are, null included.
// - Consumers find the subsystem with GetInstance() (null between game instances) and bind by
//   function name; the bindings die with the subsystem.
// - A listener that binds after the player character announced itself hears nothing until the
//   next announcement.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterPlayerBase;
class ACombatRoom;
class AControllableCharacter;
class USpawnWaveCombat;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnCombatRoomEnemySpawned, ACharacterAIBase*, Enemy,
                                             USpawnWaveCombat*, CombatWave);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnEnemyLeaveCombatRoom, ACharacterAIBase*, Enemy, ACombatRoom*,
                                             CombatRoom);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnQiDrainTrigger, const QiDrainData&, QiDrain);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPlayerCharacterInitialized, ACharacterPlayerBase*,
                                            PlayerCharacter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnControllableCharacterInitialized, AControllableCharacter*,
                                            ControllableCharacter);

class PRODUCTION_API UGameplayEventsSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameplayEventsSubsystem, UGameInstanceSubsystem)
public:
    // The live subsystem, or null.
    static UGameplayEventsSubsystem* GetInstance();

    static void BroadcastCombatRoomEnemySpawned(ACharacterAIBase* Enemy, USpawnWaveCombat* CombatWave);
    static void BroadcastEnemyLeaveCombatRoom(ACharacterAIBase* Enemy, ACombatRoom* CombatRoom);
    static void BroadcastControllableCharacterInitialized(AControllableCharacter* ControllableCharacter);
    static void BroadcastPlayerCharacterInitialized(ACharacterPlayerBase* PlayerCharacter);

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    FOnCombatRoomEnemySpawned OnCombatRoomEnemySpawned;
    FOnEnemyLeaveCombatRoom OnEnemyLeaveCombatRoom;
    // Declared for combat rooms to bind; nothing broadcasts it yet.
    FOnQiDrainTrigger OnQiDrainTrigger;
    FOnPlayerCharacterInitialized OnPlayerCharacterInitialized;
    FOnControllableCharacterInitialized OnControllableCharacterInitialized;

private:
    static TWeakObjectPtr<UGameplayEventsSubsystem> Instance;
};
