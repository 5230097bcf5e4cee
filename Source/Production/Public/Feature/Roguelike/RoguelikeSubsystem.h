// URoguelikeSubsystem: the roguelike run, a game-instance subsystem. A run keeps the character's
// permanent progression aside in a temporary progression of the game instance and its own state
// in the side slot "<main slot>_Run" of the main save slot.
//
// Rules a caller must know:
// - Reach it with GetRoguelikeSubsystem(WorldContextObject); null without a game instance.
// - A run counts as live while it runs or while its start (the choice commit) is in progress:
//   IsRunActiveOrStarting. The game instance ends a live run when another slot becomes current.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRunCharmsChanged);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRoguelikeChunksReady);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRoguelikePersistentLevelReady);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRoguelikeChoiceCommitted, int32, ChoiceIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRoguelikeRoomCompleted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRoguelikeActRequested, FName, ActId);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRoguelikeActStarted, FName, ActId);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRoguelikeChunkCompleted, bool, bIsFinalPath);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRoguelikeAutoChoiceEmpty);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRoguelikeRunKeysChanged);

class ACharacterPlayerBase;
class UFSMRoguelikeRun;
class UPlayerReviveComponent;
class USaveGame;

class PRODUCTION_API URoguelikeSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(URoguelikeSubsystem, UGameInstanceSubsystem)
public:
    // The side slot of a main slot: "%s_Run" with the main slot's name inserted.
    static FString GetSideSlotName(const FString& MainSlotName);

    // The roguelike subsystem of the object's game instance, or null.
    static URoguelikeSubsystem* GetRoguelikeSubsystem(const UObject* WorldContextObject);

    // The player character of the game instance's world, or null.
    ACharacterPlayerBase* GetCharacterPlayer() const;

    bool IsRunning() const { return bIsRunning; }
    bool IsRunActiveOrStarting() const { return bIsRunning || bIsRunStarting; }
    // Ends the live run (running or starting); nothing without one.
    void EndRun();

    // The temporary maximum hit-point bonus of the live run (negative amounts remove); it ends
    // with the run.
    void AddRunTempMaxHealthBonus(int32 Amount) { RunTempMaxHealthBonus += Amount; }
    int32 GetRunTempMaxHealthBonus() const { return RunTempMaxHealthBonus; }

    // Grants the charm to the run: owned as a temporary skill when not owned yet (it needs skill
    // information with a level), then equipped as a temporary charm. True when it was equipped;
    // the run's charms then include it and OnRunCharmsChanged is broadcast.
    bool SelectTemporaryCharmSkill(FGameplayTag CharmSkillTag);
    // The charms granted to the live run, in order; emptied when the run ends.
    TArray<FGameplayTag> RunCharms;
    FOnRunCharmsChanged OnRunCharmsChanged;

    // ---- Events ----------------------------------------------------------------------------------
    FOnRoguelikeChunksReady OnChunksReady;
    FOnRoguelikePersistentLevelReady OnPersistentLevelReady;
    FOnRoguelikeChoiceCommitted OnChoiceCommitted;
    FOnRoguelikeRoomCompleted OnRoomCompleted;
    FOnRoguelikeActRequested OnActRequested;
    FOnRoguelikeActStarted OnActStarted;
    FOnRoguelikeChunkCompleted OnChunkCompleted;
    FOnRoguelikeAutoChoiceEmpty OnAutoChoiceEmpty;
    FOnRoguelikeRunKeysChanged OnRunKeysChanged;

    // ---- Doors and acts --------------------------------------------------------------------------
    // The run's state machine (owned by the subsystem while a run lives).
    UFSMRoguelikeRun* RunStateMachine = nullptr;
    UFSMRoguelikeRun* GetRunStateMachine() const { return RunStateMachine; }
    // The door choice on offer.
    TArray<RoguelikeDoorChoiceData> DoorChoices;
    TArray<RoguelikeDoorChoiceData> GetDoorChoices() const { return DoorChoices; }
    // With a run state machine and a door of that index: the door's room becomes the run's next
    // room, then OnChoiceCommitted; anything else does nothing.
    void CommitChoice(int32 ChoiceIndex);
    // Only while the settings commit door choices by themselves: the first door, or
    // OnAutoChoiceEmpty when none is on offer.
    void TryAutoCommitDoorChoice();
    // Tells OnActRequested.
    void RequestAct(FName ActId);

    // ---- Run slot ------------------------------------------------------------------------------
    // The run slot ("<main slot>_Run") of the current main slot; none without one. A run's start
    // sets it (UpdateRunSlotName) and its end clears it.
    FName RunSlotName;
    void UpdateRunSlotName();
    // Writes RunState whole to the run slot; false without a run slot or when the write failed.
    bool SaveRunState();
    // Resets RunState, then takes the run slot's state when it is current; a slot of another
    // class or version is deleted (logged with its name). An unreadable one was moved aside.
    void LoadRunState();
    // Resets RunState and deletes the run slot.
    void DiscardRunState();
    // Whether a loaded run slot holds a current state (then in OutState); OutReason says why not.
    static bool ReadRunSave(const USaveGame* Loaded, ::RoguelikeRunState& OutState, FString& OutReason);

    // The revive charges a run starts with: the configured count of the equipped respawn passive,
    // else 0.
    int32 GetRunReviveCharges() const;
    // The chunk a room of that reward and stamp is built in.
    static ERoguelikeChunkType GetChunkTypeForRoomType(ERoguelikeRoomType RoomType, ERoguelikeStampType Stamp);

    // Set by the run-start flow between the player's choice and the run's first state.
    bool bIsRunStarting = false;
    // The live run state (the revive component writes its charges into it).
    ::RoguelikeRunState RunState;
    // A revive component stored a charge count: a live run keeps it.
    static void HandleReviveChargesStored(const UPlayerReviveComponent* Revive, int32 ChargesRemaining);

protected:
    bool bIsRunning = false;
    int32 RunTempMaxHealthBonus = 0;
};
