// URoguelikeSubsystem: the roguelike run, a game-instance subsystem. A run keeps the character's
// permanent progression aside in a temporary progression of the game instance and its own state
// in the side slot "<main slot>_Run" of the main save slot.
//
// Rules a caller must know:
// - Reach it with GetRoguelikeSubsystem(WorldContextObject); null without a game instance.
// - A run state is live while a run runs or while a tutorial context stands in for one (a level
//   that teaches the run's mechanics): HasLiveRunState. Keys and temporary bonuses change only
//   then. The game instance ends a live run when another slot becomes current.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Tickable.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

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
class AControllerPlayerBase;
class APlayerController;
class UFSMRoguelikeRun;
class URoguelikeBiomeConfig;
class URoguelikeChunkManager;
class URoguelikeCombatManager;
class URoguelikeRewardManager;
class URoguelikeRunConfig;
class UChooseCharmWidget;
class UUserWidget;
class UWidgetRoguelikeDebug;
class UWidgetRoguelikeEndScreen;
class UWidgetRoguelikeKeyCounter;
class UWidgetRoguelikeRewardNotify;
struct RoguelikeRewardEntry;
class UWidgetRoguelikeTransitionFade;
class UPlayerReviveComponent;
class USaveGame;
class UWorld;

class PRODUCTION_API URoguelikeSubsystem : public UGameInstanceSubsystem, public FTickableGameObject
{
    DECLARE_CLASS(URoguelikeSubsystem, UGameInstanceSubsystem)
public:
    URoguelikeSubsystem() : FTickableGameObject(ETickableTickType::Conditional) {}

    // The side slot of a main slot: "%s_Run" with the main slot's name inserted.
    static FString GetSideSlotName(const FString& MainSlotName);

    // The roguelike subsystem of the object's game instance, or null.
    static URoguelikeSubsystem* GetRoguelikeSubsystem(const UObject* WorldContextObject);

    // The player character of the game instance's world, or null.
    ACharacterPlayerBase* GetCharacterPlayer() const;

    // The game instance's world, its first player controller.
    UWorld* GetActiveWorld() const;
    APlayerController* GetPlayerController() const;

    // A run machine exists and is active, or waits to start on the run's level.
    bool IsRunning() const;
    bool HasLiveRunState() const { return IsRunning() || bTutorialContext; }

    // ---- Run control -----------------------------------------------------------------------------
    // Starts the run of that identifier (a running run ends first): its configuration must be
    // complete (each missing piece is logged by name) and its run class a run state machine (else
    // back to the hub). The run slot is read (an interrupted run is discarded), the run machine
    // created and seeded, the temporary progression begun, the slot written, and the run travels
    // to the biome's persistent level behind the fade.
    void StartRun(FName RunId, bool bOverrideSeed = false, int32 InSeed = 0);
    // Ends a tutorial context, then the running run: travel and widgets dropped, the run machine
    // stopped, bonuses and temporary charms taken back, the run slot deleted.
    void EndRun();
    // The run is over, only while running and without an end screen: its end-screen figures, on
    // victory the run's progression kept (its temporary skills discovered) and the best time
    // recorded, then the end screen (without one the run ends and the hub opens).
    void FinishRun(bool bVictory);
    // The managers made, the chunk manager's loaded chunks heard.
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    // Opens the settings' hub level (nothing when none is set).
    void OpenHubLevel();
    // The configuration of the running run, its biome (null without a run).
    URoguelikeRunConfig* ActiveRunConfig = nullptr;
    URoguelikeBiomeConfig* GetCurrentBiomeConfig() const;
    FName ActiveRunId;

    // ---- Travel behind the fade ------------------------------------------------------------------
    // Fades to black (when a fade class and a positive duration exist) and travels to Level
    // after the fade; at once otherwise. Nothing for a level without a path.
    void RequestPersistentLevelLoad(const TSoftObjectPtr<UWorld>& Level);
    // Puts the fade in World's viewport at z-order 1000: fading to black, or black at once.
    void ShowTransitionFade(UWorld* World, bool bInstant);
    // Snapshots the player's hit points and qi (except on the run's first travel), then opens the
    // pending level and waits for it.
    void TravelToPendingPersistentLevel();
    // Hit points as the run keeps them across a travel: rounded, halves up; 0 or less is -1
    // (nothing to restore).
    static int32 SnapshotHitPoints(float HitPoints);
    // The awaited level has loaded: black at once, bonuses, hit points and qi restored, the key
    // counter, OnPersistentLevelReady, then the fade from black. Without a world the run ends.
    void OnPersistentLevelLoaded(UWorld* LoadedWorld);
    // Clears both fade timers and removes the fade.
    void RemoveTransientWidgets();
    // The key counter for the first player controller at z-order 50 (nothing without a class,
    // world or controller); RemoveKeyCounter takes it away.
    void ShowKeyCounter();
    void RemoveKeyCounter();

    bool bAwaitingPersistentLevel = false;
    bool bTransitionFadeActive = false;
    TSoftObjectPtr<UWorld> PendingPersistentLevel;
    FTimerHandle FadeToBlackTimer;
    FTimerHandle FadeFromBlackTimer;
    UWidgetRoguelikeKeyCounter* KeyCounterWidget = nullptr;
    UWidgetRoguelikeTransitionFade* TransitionFadeWidget = nullptr;
    UClass* TransitionFadeWidgetClass = nullptr;

    // ---- Run state mutators (nothing without a live run state) ----------------------------------
    // Keys = max(0, Keys + Delta), saved, then OnRunKeysChanged.
    void AddRunKeys(int32 Delta);
    // The bonus = max(0, bonus + Delta), saved, then handed to the player.
    void AddRunTempMaxHealthBonus(int32 Delta);
    // The same for the temporary maximum qi.
    void AddRunTempMaxQiBonus(int32 Delta);
    // Hands both temporary bonuses to the player.
    void ApplyRunTempBonuses();
    int32 GetRunKeys() const { return RunState.Keys; }
    int32 GetRunTempMaxHealthBonus() const { return RunState.TempMaxHealthBonus; }
    int32 GetRunTempMaxQiBonus() const { return RunState.TempMaxQiBonus; }
    int32 GetReviveChargesRemaining() const { return RunState.ReviveChargesRemaining; }

    // ---- Tutorial context -----------------------------------------------------------------------
    // Run-like state (temporary progression, bonuses, keys, temporary charms) without a run, for
    // a level that teaches the run's mechanics; nothing while a run state is live already. It
    // ends by itself when the context object's world goes away.
    void BeginRoguelikeTutorialContext(const UObject* WorldContextObject);
    // Ends the context once (a call from its own broadcasts does nothing).
    void EndRoguelikeTutorialContext(const UObject* WorldContextObject = nullptr);
    bool bTutorialContext = false;

    // Grants the charm to the run through the reward manager (which keeps the run's charms):
    // owned as a temporary skill when not owned yet (it needs skill information with a level),
    // then equipped as a temporary charm. True when it was equipped; OnRunCharmsChanged follows.
    bool SelectTemporaryCharmSkill(FGameplayTag CharmSkillTag);
    // The run's charms become owned for good (those with skill information with a level); a new
    // one is shown by the collect-charm widget. The run's charms are then emptied.
    void OwnedCharmSkill();
    // Once per run identifier and save: the boss's reward of maximum hit point and qi upgrades.
    void GrantBossFirstClearReward();
    // Outside a running run machine: the pending reward type (injected rewards).
    void SetPendingRewardTypeOutsideRun(ERoguelikeRoomType RoomType);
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

    // ---- Managers --------------------------------------------------------------------------------
    URoguelikeChunkManager* ChunkManager = nullptr;
    URoguelikeCombatManager* CombatManager = nullptr;
    URoguelikeRewardManager* RewardManager = nullptr;
    URoguelikeChunkManager* GetChunkManager() const { return ChunkManager; }
    URoguelikeCombatManager* GetCombatManager() const { return CombatManager; }
    URoguelikeRewardManager* GetRewardManager() const { return RewardManager; }
    // "No Active Run" outside a run; else the run machine's status, the placed chunks (one line
    // each, with the sub-chunk in brackets and " [...]" while loading, " [~]" while unloading) and
    // the chunks waiting to unload.
    FString FormatStatusText() const;
    // A chunk finished loading: once every placed chunk has, both managers' streams start from the
    // first chunk's seed, navigation is rebuilt and OnChunksReady is told.
    void HandleChunksLoaded();

    // ---- Rewards ---------------------------------------------------------------------------------
    // The reward config's entry for the type and the player: true only with a payload and an
    // ACharacterPlayerBase player.
    bool FindRewardEntry(ERoguelikeRoomType RoomType, const RoguelikeRewardEntry*& OutEntry,
                         ACharacterPlayerBase*& OutPlayer) const;
    // Opens the choice of a choice reward with PickCount picks: the pending state is saved first,
    // the options drawn (or the stored ones reused) and saved. Without a reward-choice widget the
    // pending state is cleared again (logged).
    void ShowRewardChoice(ERoguelikeRoomType RoomType, const RoguelikeRewardEntry& Entry, int32 PickCount);
    // The player picked an option of the open choice: false when the pick is refused (not offered,
    // no entry, the payload's grant failed); a further pick reopens the choice once the old
    // screen has left the viewport; the last completes the reward and closes the screen.
    bool ApplyPickedRewardOption(FGameplayTag OptionTag);
    // Closes the open choice screen and gives the player input back.
    void CloseRewardChoice();
    // The player's input back, the game unpaused with the keys for the game (after a choice screen).
    void GiveGameBack();
    // The open choice screen, or null.
    UChooseCharmWidget* RewardChoiceWidget = nullptr;
    // The reward is taken: pending choice cleared, counted, saved, announced (keys announce
    // themselves), a held-back chunk completion released.
    void CompleteReward(ERoguelikeRoomType RoomType, UObject* Player, const RoguelikeRewardEntry& Entry);
    // No choice pending any more (saved); a held-back chunk completion released.
    void ClearPendingReward();
    // The reward notice at z-order 100 (nothing without a class, world or controller).
    void ShowRewardNotify(ERoguelikeRoomType RoomType, const FText& DisplayName);
    // The notice of a key: the Key entry's name, else "Key".
    void AnnounceKeyReward();
    // The biome-charm pick screen at z-order 4 through the player's controller (the settings'
    // SelectCharmWidgetClass, loaded now); null without such a controller or class.
    UUserWidget* ShowSelectCharmWidget();
    // The skill choice screen of an instant or ignite reward has closed: the skill loadout opens
    // on the matching page, to look at and place the new skill.
    void OnRewardChoiceClosedForSkillLoadout();
    TWeakObjectPtr<UChooseCharmWidget> SkillLoadoutWidget;
    TWeakObjectPtr<AControllerPlayerBase> SkillLoadoutController;
    // The doors on offer, drawn by the reward manager over the run state.
    void GenerateDoorChoices();
    // A final-path room finished while a reward was still pending.
    bool bChunkCompletionPending = false;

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

    // ---- End screen, console commands and debug overlay -------------------------------------------
    // The figures of the run's end: time, best time, experience and the collection's progress
    // (on defeat the run's new skills do not count after it).
    RoguelikeEndScreenData BuildEndScreenData(bool bVictory) const;
    // The main save's best time of the running run's identifier (GetBestTimeOf: of RunId); -1
    // without one.
    float GetBestTime() const { return GetBestTimeOf(ActiveRunId); }
    float GetBestTimeOf(FName RunId) const;
    // The end screen at z-order 200 with the player's input taken; without one the run ends and
    // the hub opens.
    void ShowEndScreen();
    // The end screen is done: the run ends and the hub opens.
    void OnEndScreenFinished();
    // The debug widget at z-order 100 (kept across level loads) and markers at the exits.
    void SetDebugOverlay(bool bOn);
    // Recreates the debug widget after a level load while the overlay is on.
    void ShowDebugWidget();
    // Draws a marker at every exit anchor of the placed chunks' loaded levels.
    void DrawExitAnchorMarkers() const;
    RoguelikeEndScreenData EndScreenData;
    UWidgetRoguelikeEndScreen* EndScreenWidget = nullptr;
    UWidgetRoguelikeDebug* DebugWidget = nullptr;
    bool bDebugOverlay = false;
    // The "Roguelike." console commands, there while any roguelike subsystem is.
    static void RegisterConsoleCommands();
    static void UnregisterConsoleCommands();
    static bool AreConsoleCommandsRegistered();

    // Ticks only while the debug overlay is on.
    void Tick(float DeltaTime) override;
    bool IsTickable() const override { return bDebugOverlay; }
    UWorld* GetTickableGameObjectWorld() const override { return GetActiveWorld(); }

    // ---- Rooms and world objects of the run -------------------------------------------------------
    // Whether the run's first combat room was built (a room that asked for the first-room wave and
    // did not get it sets it back, so the next combat room asks again).
    bool IsFirstCombatRoomBuilt() const { return bFirstCombatRoomBuilt; }
    void SetFirstCombatRoomBuilt(bool bBuilt) { bFirstCombatRoomBuilt = bBuilt; }
    // The engine frame of the last key altar use (one use per frame across all altars).
    uint64 LastAltarUseFrame = UINT64_MAX;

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

    // ---- Seed ------------------------------------------------------------------------------------
    // The seed of a new run: InSeed when bOverrideSeed; else the run class's Seed when it
    // overrides; else a fresh one from the performance counter (FreshSeed).
    static int32 ChooseRunSeed(bool bOverrideSeed, int32 InSeed, const UFSMRoguelikeRun* Run, uint64 Cycles);
    // The low 32 bits of the counter, one step of the engine's stream, the fraction (in [0, 1))
    // times 2147483648.0, truncated.
    static int32 FreshSeed(uint64 Cycles);
    int32 GetCurrentSeed() const { return CurrentSeed; }
    int32 CurrentSeed = 0;

    // The revive charges a run starts with: the configured count of the equipped respawn passive,
    // else 0.
    int32 GetRunReviveCharges() const;
    // The chunk a room of that reward and stamp is built in.
    static ERoguelikeChunkType GetChunkTypeForRoomType(ERoguelikeRoomType RoomType,
                                                       ERoguelikeStampType Stamp);

    // The live run state (the revive component writes its charges into it).
    ::RoguelikeRunState RunState;
    // A revive component stored a charge count: a live run keeps it.
    static void HandleReviveChargesStored(const UPlayerReviveComponent* Revive, int32 ChargesRemaining);

protected:
    // The context's end step: the state reset, the temporary progression ended, the world
    // binding removed, then the charm and key events.
    void FinishTutorialContext();
    // Stops and forgets the run machine and its configuration, takes back what the run lent.
    void StopRunStateMachine();
    // The run's configuration when complete; logs each missing piece.
    static bool IsRunConfigComplete(const URoguelikeRunConfig* Config, FName RunId);

    FDelegateHandle PostLoadMapHandle;
    bool bEndingTutorialContext = false;
    TWeakObjectPtr<UWorld> TutorialWorld;
    FDelegateHandle WorldCleanupHandle;
    // The next travel keeps the hit points and qi as they are.
    bool bSkipNextSnapshot = false;
    bool bFirstCombatRoomBuilt = false;
    // FinishRun was called; the run ends on the next frame.
    bool bFinishPending = false;
    // Closes the screen and reopens the pending choice once it has left the viewport.
    void ReopenChoiceAfterClose();
    FTSTicker::FDelegateHandle ReopenTickerHandle;
    FTimerHandle FinishRunTimer;
    void CompleteFinishRun();
};
