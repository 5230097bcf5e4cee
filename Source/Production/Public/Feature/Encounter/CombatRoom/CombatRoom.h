// ACombatRoom: an arena area that locks the player in and runs waves of enemies until the last
// one is beaten. It holds the authored room (CombatRoomData), the level's character pool it
// spawns through, the spawn points inside its area and its members.
//
// Rules a caller must know:
// - The room's components are made at construction: the box "CombatRoomArea" (the root),
//   "CrowdPositioning" and "WallContainment".
// - Spawn-point queries choose among the qualifying points with rand(); a query that finds none
//   answers false and leaves its output as it was.
// - The named transforms (ReferenceTransformInfos) are relative to the room; GetReferenceTransform
//   gives the identity for a key the room does not have.
// - The sources of the members that call the player, the stage run, the level, the loading gate and
//   the checkpoint box (activation, end, pass record, reset, start-up, warm-up) are in
//   EncounterBehavior/CombatRoom/.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Encounter/RandomWave/RoguelikeWaveBuilder.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/GameCore/LevelWarmUpInterface.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameFramework/Actor.h"
#include "Math/Box.h"
#include "Math/Transform.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class ACharacterAIBase;
class ACharacterBase;
class ACharacterPoolActor;
class IInvaderInterface;
class ACombatRoom;
class ASpawnPointActor;
class AStalkerManager;
class ATower;
class FStreamableHandle;
class UAudioComponent;
class UBoxComponent;
class UCombatWallContainmentComponent;
class UCommandSpawnState;
class UAnimMontage;
class UCommandBase;
class UCrowdPositioningComponent;
class UPlayerCameraComponent;
class USoundBase;
class USpawnWaveCombat;
struct CutsceneContext;
struct DamageProperty;
struct DamageResult;
struct FHitResult;
struct FSoftObjectPath;
struct QiDrainData;

// An enemy left a combat room: the enemy and the room.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyEnemyLeftCombatRoom, ACharacterAIBase*, ACombatRoom*);
// An enemy joined a combat room as a spawned member: the enemy and the wave that spawned it (none
// today: registration does not name its wave).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyEnemySpawnedInCombatRoom, ACharacterAIBase*, USpawnWaveCombat*);
// A combat room's kill count changed: the room, its count and the kills just added.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyCombatRoomKillCount, ACombatRoom*, int32, int32);
// The room started, ended or was reset.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCombatRoomDelegate);
// The room entered a phase at a wave.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FCombatRoomUpdateDelegate, ECombatRoomState, Status, int32,
                                             Wave);

// Where a room can be started from, for the warm-up's choice of the room nearest to the player:
// its activation boxes (or its area without any), and whether it was passed.
struct ActivationBounds
{
    TArray<FBox> Boxes;
    bool bPassed = false;
};

class PRODUCTION_API ACombatRoom : public AActor,
                                   public IEnemyCombatRoomInterface,
                                   public ILevelWarmUpInterface,
                                   public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(ACombatRoom, AActor)
public:
    ACombatRoom();
    explicit ACombatRoom(const FObjectInitializer& ObjectInitializer);

    // Told of every enemy that leaves any combat room; the gameplay events pass it on.
    static FOnAnyEnemyLeftCombatRoom& OnAnyEnemyLeft();
    // Told of every enemy any combat room registers; the gameplay events pass it on.
    static FOnAnyEnemySpawnedInCombatRoom& OnAnyEnemySpawned();
    // Told of every change of any combat room's kill count; the gameplay event log writes it.
    static FOnAnyCombatRoomKillCount& OnAnyKillCountChanged();

    FCombatRoomDelegate OnCombatRoomStart;
    FCombatRoomDelegate OnCombatRoomEnd;
    FCombatRoomDelegate OnCombatRoomReset;
    FCombatRoomUpdateDelegate OnCombatRoomUpdate;

    // The room's area (the root): its box, scaled with the room, holds the room's members.
    UBoxComponent* CombatRoomArea = nullptr;
    static constexpr float DefaultAreaExtent = 100.0f;
    static constexpr const TCHAR* AreaCollisionProfile = TEXT("TriggerBoxPreset");
    // Whether the location lies inside the area's box (bounds included); false without the area.
    bool IsLocationInsideCombatRoomArea(const FVector& WorldLocation) const override;

    // The authored room.
    ::CombatRoomData CombatRoomData;
    const ::CombatRoomData& GetCombatRoomData() const { return CombatRoomData; }
    // The random enemy pools by loop, and the entry chosen for this room's loop.
    CombatRoomRandomEnemyPool RandomEnemyPool;
    CombatRoomRandomEnemyPoolLoop ActiveRandomEnemyPool;
    // The spawn budget and boss class by loop, and the entry chosen for this room's loop.
    TArray<CombatRoomLoopSettings> LoopSettings;
    CombatRoomLoopSettings ActiveLoopSettings;
    // Chooses the pool and loop settings of the stage run's loop (1 without a stage run): entry
    // min(loop, count) - 1, the first for loop 1 or less, an empty one without entries.
    void SelectLoopSettings();
    // Replaces the authored waves with waves drawn from the active pool, when it has a config and
    // difficulties and the draw gave enemies or a stamp enemy. The stream's seed is the run's seed
    // combined with the hash of UniqueID during an active stage run, else one rand().
    void BuildRandomWaves();
    // HashCombine(RunSeed, the hash of the identifier's text): the same for the same name in every
    // build.
    static int32 GetRandomWaveSeed(int32 RunSeed, FName RoomUniqueID);
    // The wave being fought: -1 while the room is not running, the number of waves once the last
    // one is over.
    int32 CurrentWaveIndex = -1;
    // One runtime wave per entry of CombatRoomData.WaveList, in order.
    TArray<USpawnWaveCombat*> SpawnWaves;
    int32 PlayerKillCount = 0;
    // The room's identifier in the level save, generated when the room is placed.
    FName UniqueID;
    // A room whose state the level save does not keep.
    bool bDontSaveCombtRoom = false;
    bool bDisableNextWaveWhenEmptyEnemy = false;
    // The room has its own checkpoint at PlayerRespawnTransform (relative to the room).
    bool bIsUseNewCheckPointTransform = false;
    FName TargetCheckPointTriggerBoxUniqueID;
    FName CheckPointUniqueID;
    FTransform PlayerRespawnTransform = FTransform::Identity;
    bool bSaveCheckPointOnStart = false;
    // The room has been won; read from the level save at start-up, set when the room is destroyed.
    bool bIsPassed = false;
    // The room's music and its trigger parameters.
    TSoftObjectPtr<USoundBase> BackgroundMusic;
    float BackgroundMusicFadeOut = 0.0f;
    bool bIsStartBackgroundMusicOnInvade = false;
    TArray<FName> ExecuteTriggerParameterOnCombatStart;
    bool StopBackgroundMusicOnCombatEnd = true;
    TArray<FName> ExecuteTriggerParameterOnCombatEnd;
    bool StopBackgroundMusicOnCombatReset = true;
    TArray<FName> ExecuteTriggerParameterOnCombatReset;
    bool bEndSubtitleDialog = false;
    // The room neither makes its wave objects nor pre-warms its pool when it initialises: its
    // waves are handed to it later.
    bool bManualInitialWave = false;
    bool bPrePlaceFirstWave = false;
    bool bCompleteStageRunOnEnd = false;
    bool bHoldStageRunSummaryForCutsceneEvent = false;
    bool bAdvanceStoryOnEnd = false;
    // The character the room's fight is against (its invader).
    TWeakObjectPtr<ACharacterBase> AttackingCharacter;
    // The level's character pool the room pre-warms and spawns through.
    TWeakObjectPtr<ACharacterPoolActor> PoolCharacter;
    // The room's living members, one entry each, in the order they joined.
    TArray<TWeakObjectPtr<ACharacterAIBase>> SpawnedMembers;
    // The spawn points inside the area, in the order they were gathered.
    TArray<TWeakObjectPtr<ASpawnPointActor>> SpawnPointActors;
    UCrowdPositioningComponent* CrowdPositioningComp = nullptr;
    UCombatWallContainmentComponent* WallContainmentComp = nullptr;
    // The pre-placed members, one entry per enemy.
    TArray<SpawnParameter> CombatMemberInWorld;
    TArray<TWeakObjectPtr<ATower>> Towers;
    // The command sent to members that have a spawn montage.
    UCommandSpawnState* SpawnCommand = nullptr;
    bool bClearDelayRemoves = false;
    bool bUseCameraDecoratorSets = false;
    EStalkerSpawnPolicy StalkerSpawnPolicy = EStalkerSpawnPolicy::NoSpawn;
    AStalkerManager* StalkerManager = nullptr;
    // Named points relative to the room (fallback spots of pair animations, ...).
    TArray<ReferenceTransformInfo> ReferenceTransformInfos;
    // The filters the room has put on the player.
    TMap<FGameplayTag, FilterContainer> CurrentFilters;

    // ---- Run-time state -------------------------------------------------------------------------
    FTimerHandle InitRetryTimer;
    int32 InitAttempts = 0;
    bool bInitStarted = false;
    bool bInitialized = false;
    bool bWarmUpRequested = false;
    bool bWarmUpStarted = false;
    bool bWarmUpRetryPending = false;
    FTimerHandle WarmUpRetryTimer;
    bool bPreloadOnWarmUp = false;
    TSharedPtr<FStreamableHandle> WarmUpPreloadHandle;
    // A spawn entry got the loop's boss class.
    bool bLoopBossApplied = false;
    // Members whose death the room has counted already; each dead member counts once.
    TSet<TWeakObjectPtr<ACharacterAIBase>> CountedDeadMembers;
    // The room's pre-placed members are in the world.
    bool bMembersPlaced = false;
    int32 NextMemberToPlace = 0;
    TArray<int32> RetryMemberIndices;
    TMap<int32, int32> MemberSpawnFailures;
    FString LevelAnalyticsName;
    float CombatStartRealTime = 0.0f;
    float CombatStartCutsceneTime = 0.0f;
    bool bPendingMusicStart = false;
    bool bLoaded = false;
    bool bPauseNextWave = false;
    bool bWaitingForIntro = false;
    TArray<ECombatEvent> ExecutedMusicEvents;
    TArray<PendingMemberIntro> PendingIntros;
    TMap<TWeakObjectPtr<ACharacterAIBase>, MemberIntroRecord> MemberIntros;
    TWeakObjectPtr<AActor> IntroCutscenePlayer;
    TSharedPtr<FStreamableHandle> WaveIntroLoadHandle;
    FTimerHandle IntroTimer;
    TArray<PlayerCameraDecoratorHandle> AppliedCameraDecorators;
    TWeakObjectPtr<UAudioComponent> BackgroundMusicComponent;
    bool bStalkerFight = false;
    bool bHasMembers = false;

    bool IsPauseNextWaveCombatRoom() const { return bPauseNextWave; }
    UAudioComponent* GetBackgroundMusicComponent() const;
    ACharacterPoolActor* GetPoolCharacter() const;

    // ---- Placement, start-up and warm-up ----
    // Placement: a room without an identifier gets "<map>_<actor>_<32 hex digits>"; with
    // bIsUseNewCheckPointTransform its checkpoint gets one ending in "_CheckPoint" (kept once set),
    // without it the checkpoint identifier is cleared.
    void OnConstruction(const FTransform& Transform) override;
    // Binds the boxes, switches the block zones and the wall containment off, gathers the towers,
    // initialises the room (TryInitialize) and registers it with the level's loading gate.
    void BeginPlay() override;
    // Binds the room's handlers to its activation, load, unload and fight-area boxes (each once).
    void BindTriggerBoxes();
    // Initialises once the level's character pool is found; otherwise retries a second later, and
    // after the third failed search counts as initialised without waves or save state.
    void TryInitialize();
    // The room's pool: the one set, else the first pool actor of the room's level, else of the world.
    bool ResolvePoolCharacter();
    // Once: reads the save (InitializeFromSave), then warms up when the gate asked for it.
    void Initialize();
    // A passed room takes its area's enemies out of play and destroys itself; any other adds its
    // record when it has none, builds its waves, pre-warms its pool and places what it pre-places.
    void InitializeFromSave();
    // The loading gate starts the warm-up: the room initialises now when it can, else warms up once
    // initialised.
    void BeginLevelWarmUp() override;
    // Initialised, not waiting for the player's pawn, and the preload (if any) done.
    bool IsLevelWarmUpFinished() const override;
    // Once: places the room's members when the player starts inside a load box, and preloads the
    // music and intro sequences when this room is the one nearest to the player. Waits for the
    // player's pawn (0.1 s retries); nothing for a passed room or once the gate has finished.
    void WarmUp();
    // This room has the activation box strictly nearest to the player's pawn among the rooms not
    // passed.
    bool IsNearestRoomToPlayer() const;
    ActivationBounds GetActivationBounds() const;
    // Loads the room's music and first intro sequences in the background (each path once).
    void PreloadWarmUpAssets();
    // A room placed with its enemies (the endless arena's): at begin play the living enemies whose
    // root stands in its area (and that belong to no room) become its members as they stand; it
    // neither searches a pool nor warms up.
    bool bTakeEnemiesInAreaAtBeginPlay = false;

    // ---- Members ----
    // Takes a living enemy in as a member once (null entries of SpawnedMembers are dropped first):
    // the crowd ring forgets it, its target becomes the invader when asked, it is told it joined
    // and that the invader came in, its spawn montage plays, it is appended (bHasMembers), gets the
    // room's agent-check override, is announced (OnAnyEnemySpawned) and plays its intro. False for
    // none, a dead enemy or one already a member. AIDestination is where the wave sends it (the
    // member's notice takes an actor and gets none).
    bool RegisterSpawnedMember(ACharacterAIBase* NewMember, const ::SpawnParameter& InSpawnParameter,
                               const FVector& AIDestination, bool bSetAttackingTarget);
    // An enemy standing in the room joins it as it is (no target given).
    bool RegisterOverlappingMember(ACharacterAIBase* NewMember) override;
    // The experience factor of the room's kills: the current wave's override, else the room's.
    float GetExpMultiplier() const override;
    // The room waits for a member to notice the invader: not running, not in a stalker fight, and
    // its first wave object overrides its mode to ManualActivate.
    bool IsWaitingForManualStart() const override;
    // A member noticed the invader: a running room releases its paused manual wave; a room that is
    // not running and has wave objects or members sets up its fight against it.
    void OnMemberPerceivedInvader(AActor* Invader) override;
    // Starts the fight against InvaderActor (a character with the invader interface): the invader is
    // told it entered the room, missing pre-placed members are placed and the room activates: with
    // waves or members its first wave starts and its crowd ring starts afresh for its members. A
    // running room does not start again. Nothing for another actor.
    void SetUpCombatRoomAndActivate(AActor* InvaderActor);
    // AttackingCharacter resolved.
    ACharacterBase* GetAttackingTargetCharacter() const;
    // The members in order, each told the command, skipping the excluded, the sender, the dead and
    // the gone.
    virtual void SendCommandToMembers(ACharacterAIBase* Sender, UCommandBase* Command,
                                      const TArray<ACharacterAIBase*>& ExcludedMembers);
    // Overlap handlers of the fight-area boxes: a member is told it entered or left one; other
    // actors are ignored.
    void OnInsideFightArea(AActor* OverlappedActor, AActor* AIActor);
    void OnOutsideFightArea(AActor* OverlappedActor, AActor* AIActor);

    // ---- Pre-placed members ----
    // A room that pre-places its first wave (and has no pre-placed members yet, nor runs) expands
    // that wave into pre-placed entries (max(1, SpawnAmount) each) and places them all or none;
    // then the pending pre-placed members are placed.
    void LoadCombatRoom();
    // Places the first wave's enemies in the level before the fight: false, changing nothing, while
    // the room is in progress, without waves, with a first wave without entries or with enemies
    // already placed (CombatMemberInWorld); otherwise the wave is expanded into pre-placed entries
    // (max(1, SpawnAmount) each) placed all or none, and whether they all were.
    bool PrePlaceFirstWave();
    // Appends a copy of Entry with its StartInGameTransform: an accepting spawn point when the room
    // uses its points, else the spawn-transform list the entry's SpawnLocationID names (a number, an
    // empty name counting as 0, by position; else by ID) placed by the room's root; scale 1. The
    // drawn index (-1: none) goes to LastIndex.
    void AppendResolvedSpawnParameter(const ::SpawnParameter& Entry, int32& LastIndex,
                                      TArray<::SpawnParameter>& OutEntries);
    // Places Entries as pre-placed members, all or none: when one cannot be placed, the ones placed
    // go back to the pool and the room's member records are as before (the save record is written
    // again). Otherwise the first wave's entries are emptied. Whether all were placed.
    bool PlaceMembersInWorld(const TArray<::SpawnParameter>& Entries);
    // Places the pre-placed entries not placed yet and those to retry; the members placed from
    // index MinIndex on are appended to OutSpawned and counted in OutCount (each when given).
    void SpawnPendingMembers(TArray<ACharacterAIBase*>* OutSpawned, int32 MinIndex, int32* OutCount);
    // Places pre-placed entry Index from Pool. An entry whose enemy the level save lists as killed
    // never returns (nor does any named entry without a level save); an entry the pool fails three
    // times is given up, before that it is retried.
    bool SpawnMemberAt(int32 Index, ACharacterPoolActor* Pool, ACharacterAIBase*& OutMember);
    // Every member that resolves, last to first, is switched off (the pool takes it back).
    void ReturnMembersToPool();
    // The towers overlapping the area, each once.
    void GatherTowers();

    // ---- Presentation (the sources are in EncounterBehavior/CombatRoom/CombatRoomPresentation) ----
    // The camera decorators the room gives the player's camera while the player fights in it.
    TArray<PlayerCameraDecoratorCombatRoomParams> CameraDecorators;
    TArray<PlayerCameraDecoratorCombatRoomParamsSet> CameraDecoratorSets;
    // A new member's spawn montage plays as a command: the member is hidden first when the montage
    // (or an animation of its slot segments) carries a hide-mesh notify state; SpawnCommand is
    // initialised with the montage and broadcast on the member's OnExecuteCommand.
    void PlaySpawnCommand(ACharacterAIBase* Member, UAnimMontage* Montage);
    // The member's intro: the entry's sequence, else the one of the member's intro component.
    bool GetMemberIntroCutscene(const ACharacterAIBase* Member, const ::SpawnParameter& Entry,
                                ::MemberIntroCutscene& OutIntro) const;
    // Plays a living member's intro (only while no cutscene plays); on success the room listens
    // for the cutscene's end (once). False for none, a dying or dead member, or no sequence actor.
    bool PlayMemberIntro(ACharacterAIBase* Member, const ::MemberIntroCutscene& Intro);
    // The intros of the living members, in order: a member's placed record, else its intro.
    void QueueMemberIntros();
    // Activates the room when no intro waits, else plays the queue on the next tick.
    void ContinueMemberIntros();
    // Plays the first intro of the queue that starts (with its spawn montage) and waits for it;
    // activates the room once the queue is empty.
    void ProcessMemberIntroQueue();
    // The intro playing ended: the queue goes on while the room waits for intros.
    void OnMemberIntroCutsceneFinished();
    // Stops this room's intro (the world's cutscene only when the room's sequence actor plays it),
    // clears the queue and the timer, and the wait when an intro was under way.
    void CancelMemberIntros();
    // Plays InBackgroundMusic when that resolves to a loaded sound, else the room's music (loaded
    // now); silent without the game audio service or a sound.
    void StartBackgroundMusic(const TSoftObjectPtr<USoundBase>& InBackgroundMusic);
    // Stops the music at once for a fade-out of at most 2^-23 s, else fades it out linearly and
    // stops it; the room forgets the component.
    void StopBackgroundMusic();
    void ForceStopBackgroundMusicWithoutFadeOut();
    // The trigger parameters of the event's list, once per event until a reset empties
    // ExecutedMusicEvents; a list that found no component is not marked.
    void ExecuteBackgroundMusicTriggerParameter(ECombatEvent CombatEvent);
    // The tick's music step: the pending start once no music plays (after a cutscene), and the
    // stop once the invader is dead.
    void UpdateBackgroundMusic();
    // The level streams and destroy lists of the phase.
    void ApplyPhaseLevelStreams(ECombatRoomState State);
    // The player's camera takes the room's decorators: (1, 0) gameplay entries, (2, -1) lock-target
    // entries; ClearDelayRemoves first with bClearDelayRemoves. Nothing for a null camera.
    void AddCameraDecorators(UPlayerCameraComponent* PlayerCameraComponent) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* PlayerCameraComponent) override;
    // The room entered a phase at a wave: the phase's cutscene plays (not at the start, whose
    // cutscene plays before activation), the invader is told the status, the player's events are
    // let go at the end, and OnCombatRoomUpdate is told. Subclasses add to it after the room's own
    // handling.
    virtual void OnEnterCombatRoomState(ECombatRoomState State, int32 Wave);
    // After the last wave: a room whose attacker exists and lives ends (EndCombatRoom).
    void EndCombatRoomIfAttackerAlive();

    // ---- Lifecycle ----
    // Like an activation box, without the start-mode test (for boxes script code binds).
    void OnActivateCombatRoom(AActor* OverlappedActor, AActor* InvaderActor);
    // The room's checkpoint (CheckPointUniqueID at PlayerRespawnTransform) is saved with the
    // player's hit points, qi and ignite gauge, and the player's checkpoint widget is shown. Nothing
    // for a character that is not the player's.
    void OnCheckPointSaveData(ACharacterBase* PlayerCharacter);
    // Writes the room's record as it stands (bIsPassed) and, for the player, the currencies, the
    // level progression and the checkpoint.
    void SaveCombatRoomData();
    // The pass record's saves after the room was won: currencies, the level progression and the
    // room's own checkpoint or the checkpoint box it names.
    void SavePassProgress(ACharacterBase* Attacker);
    // An activation box was entered: a room that does not run (nor fights its stalker) and whose
    // start mode is Alert sets up its fight against a native invader; a ManualActivate room
    // ignores its boxes.
    void OnActivateBoxEnter(AActor* OverlappedActor, AActor* InvaderActor);
    // The room's fight starts: the intro wait is over; a room that runs already does nothing. With
    // waves or members its first wave starts and its crowd ring starts; its members are told of the
    // invader, its activation boxes switch off, its fight-area boxes on; bLoaded is set.
    void ActivateCombatRoom();
    // The start cutscene ended: the room activates.
    void OnPreActivationCutsceneFinished();
    // The invader is told it entered the room.
    void BeginInvasion(IInvaderInterface* Invader);
    // Collision off on every activation box.
    void DisableActivationBoxes();
    // Raises or lowers every block zone of CombatRoomData.BlockZone against the attacker.
    void SetBlockZonesActive(bool bActive);
    // The room is won: the failure-free result is reported, OnCombatRoomEnd is told, the room stops
    // running and its ring, it is destroyed as passed, the phase EndCombatRoom is entered and the
    // token amount and cooldown go back to their defaults.
    void EndCombatRoom();
    // Logs the fight's result: the total and cutscene seconds (whole) and the wave reached
    // (GetReportedWave); a wave value below 1 is not reported.
    void ReportCombatResult(bool bFailed);
    // The wave a report names, 1-based: min(CurrentWaveIndex + 1, the number of waves); 0 when the
    // room does not run.
    int32 GetReportedWave() const;
    // Load and unload boxes: a native invader entering a load box pre-places the room's members
    // (once, until an unload); entering an unload box of a loaded room resets a room that runs or
    // has members, and with bDestroyCombatRoomAfterUnloading destroys it without marking it passed.
    void OnLoadCombatRoom(AActor* OverlappedActor, AActor* InvaderActor);
    void OnUnloadCombatRoom(AActor* OverlappedActor, AActor* InvaderActor);
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;
    // The room and its boxes go: the invader is let go, the room is marked passed and saved when
    // bMarkPassed is set (and it was not passed before), its members return to the pool with
    // bIsDestroyMember.
    void TearDownCombatZone(bool bIsDestroyMember, bool bMarkPassed);

    const TArray<TWeakObjectPtr<ACharacterAIBase>>& GetSpawnedMembers() const { return SpawnedMembers; }
    // One entry per spawned member, resolved; a member that no longer exists is a null entry.
    TArray<ACharacterAIBase*> GetCombatRoomMember() const override;

    // A wave is being fought (CurrentWaveIndex is 0 or more), or the stalker fight runs.
    bool IsInProgress() const override { return CurrentWaveIndex >= 0 || bStalkerFight; }

    // Ends the room's combat zone: the room counts as passed (kept in the level save once, unless
    // bDontSaveCombtRoom), the invader is let go, the room and its boxes are destroyed; with
    // bIsDestroyMember its spawned members return to the pool.
    void DestroyCombatZone(bool bIsDestroyMember);

    // The first named transform with Key: as authored with bLocal, else placed by the room's root;
    // the identity when the room has none of that key.
    FTransform GetReferenceTransform(FName Key, bool bLocal) const;
    bool HasReferenceTransform(FName Key) const;

    FName GetCombatRoomUniqueID() const { return UniqueID; }
    int32 GetCurrentWaveIndex() const override { return CurrentWaveIndex; }

    // ---- Pool ----
    // Pre-warms the room's pool: per enemy class, in the order first met, one for each placed
    // enemy in the area (gathered into CombatMemberInWorld) and, over every wave's enemy entries,
    // the room's NextWaveConditionAmount plus the entry's SpawnAmount, whichever is largest; then
    // gathers the spawn points. Nothing without a live pool.
    void SetupCharacterPool();
    // The living enemies overlapping the area that belong to no room become spawn records of
    // CombatMemberInWorld (one each; the loop's boss class applied) and are destroyed; each adds 1
    // to its class's count. Nothing without a world or a pool.
    void GatherPrePlacedMembers(TMap<TSubclassOf<ACharacter>, int32>& ClassCounts);
    // Adds the spawn points inside the area not listed yet. Nothing without a world or a pool.
    void GatherSpawnPointActors();
    // The actors whose collision overlaps the area's box, each once, in overlap order; with
    // bWithMarkers also the actors without a primitive component whose root lies in the area (a
    // marker has no collision to overlap), in the world's order.
    TArray<AActor*> GetActorsInCombatRoomArea(bool bWithMarkers) const;

    // ---- Spawn points ----
    // An unfiltered point, its transform moved horizontally within its RandomSpawnDistanceRange and
    // raised by FeetHeight.
    bool GetRandomSpawnSpawnPointActorTransform(FTransform& OutTransform, float FeetHeight) const;
    bool
    GetRandomSpawnSpawnPointActorTransformByCharacterTypes(FTransform& OutTransform,
                                                           const FGameplayTagContainer& CharacterTypes) const;
    bool GetRandomSpawnSpawnPointActorTransformByEnemyRank(FTransform& OutTransform,
                                                           EEnemyRank EnemyRank) const;
    // A weapon-filtered point where a hand matches; points where both hands match are preferred.
    bool GetRandomSpawnSpawnPointActorTransformByWeaponType(FTransform& OutTransform,
                                                            EAIWeaponType RightHandedWeapon,
                                                            EAIWeaponType LeftHandedWeapon) const;
    // A filtered point whose every enabled filter passes, moved and raised as the unfiltered query.
    bool GetRandomSpawnSpawnPointWithFilter(FTransform& OutTransform, EAIWeaponType RightHandedWeapon,
                                            EAIWeaponType LeftHandedWeapon,
                                            const FGameplayTagContainer& CharacterTypes, EEnemyRank EnemyRank,
                                            float FeetHeight) const;
    // With bUseSpawnPointActor and an enemy spawner: a point for the spawner's (or its class's)
    // weapons, types and rank, else any unfiltered point. False when the room does not use its
    // points or none qualifies.
    bool GetSpawnPointTransformForEntry(const SpawnParameter& Entry, FTransform& OutTransform) const;
    // The world transform of the room's root; the identity without a root.
    FTransform GetRoomRootTransform() const;
    // Warns, once per entry, of each wave entry whose SpawnLocationID names a spawn-transform list
    // (by ID or row) the room does not have with a transform in it: its enemy would have no place
    // to spawn. Nothing without spawn-transform lists in use (bUseSpawnPointActor).
    void WarnOfEntriesWithoutSpawnLocation() const;

    // ---- Waves ----
    // Makes the runtime waves again from CombatRoomData.WaveList.
    void OnInitSpawnWaves();
    // Before any wave has started: the room's waves become Waves, its runtime waves are made again
    // and its character pool warmed for them; false (nothing changes) once a wave has started.
    bool ReplaceWaveList(TArray<::Wave> Waves);
    // The room's frame: while it runs and is not paused (and no cutscene holds the wave), the wave
    // spawns; a wave whose members are down to its condition (none on the last) and that spawned
    // everything is over: the next starts, or the room pauses before a manual one.
    void Tick(float DeltaSeconds) override;
    // Starts wave CurrentWaveIndex: its intro sequences load, the token amount and cooldown and the
    // player's filters become the wave's (the room's after the last wave).
    void OnSpawnWave();
    // The wave's step; whether the room's tick stops here (the fight ended or the stalker fight
    // began or ended).
    bool UpdateWave(float DeltaSeconds);
    // Starts the next wave, or pauses before a manual one; nothing while the current wave still
    // spawns or the room is paused.
    void AdvanceToNextWave();
    bool IsManualWave(int32 Index) const;
    void ApplyWaveFilters(const TMap<FGameplayTag, FilterContainer>& FilterMap);
    void ClearWaveFilters();
    // The intro sequences of wave Index: the entries' own, else their enemy classes' intro
    // components'.
    void GatherWaveIntroSequences(int32 Index, TArray<FSoftObjectPath>& OutPaths) const;
    // The next wave at once (a behaviour tree asks): false outside the waves, while the wave still
    // spawns or while the room is paused; with an end-of-wave cutscene that cannot play for the
    // player's state the wave waits for the next cutscene start.
    bool SpawnNextWaveCombatRoom();
    void OnCutsceneStarted(const CutsceneContext& CutsceneSetting);
    // The stalker of the stalker manager at the transform, made immortal and sent at the attacker.
    ACharacterAIBase* SpawnStalker(const FTransform& SpawnTransform);
    // The wave being fought; null before the first wave and after the last.
    USpawnWaveCombat* GetCurrentWave() const;
    // The wave being fought is the room's last one.
    bool IsLastWave() const { return CurrentWaveIndex + 1 == SpawnWaves.Num(); }
    // A spawned member other than Enemy still exists and is alive.
    bool HasOtherLivingMember(const ACharacterAIBase* Enemy) const;
    // The last wave runs, it has nothing left to spawn and no other member is alive.
    bool IsLastRemainingEnemy(const ACharacterAIBase* Enemy) const override;

    // The room plays a cutscene before it activates (the player's HUD stays hidden meanwhile).
    bool bIsPlayCutsceneBeforeActivate = false;
    bool IsPlayCutsceneBeforeActivate() const { return bIsPlayCutsceneBeforeActivate; }
    // The cutscene entry of the room's start was played before (a save records it) and will not
    // play again (the entry's IsAlreadyPlayed). False without an entry.
    bool IsStartCutsceneAlreadyPlayed() const;

    // The player died in the room or left it: the crowd ring and the wave stop, a failure is
    // reported with bReportFailure, the members return to the pool (OnCombatRoomReset when there
    // were any), the activation boxes switch on again, the invader is let go; with bRespawnMembers
    // the pre-placed members are placed again (and returned at once when the room unloads its
    // members on the player's death). Returns whether the room has spawned members afterwards.
    virtual bool ResetCombatRoom(bool bRespawnMembers, bool bReportFailure);
    // Runs the activation again for the actors already inside the room's activation boxes, in
    // order, until the room runs.
    void ActivateCombatRoomByOverlappingActors();

    // ---- Kill count ----
    // A member's death: counted once, when Member is one of the room's spawned members.
    void CountMemberDeath(ACharacterAIBase* Member) override;
    // Takes the member out of the room; a dead member whose death was not counted yet is counted
    // now, so every dead member counts once whichever of the two calls comes first.
    void LeaveCombatRoom(ACharacterAIBase* AICombat) override;
    void AddKillCount(uint8 Kills);
    void OnUpdateKillCount(uint8 CurrentKillCount, uint8 Kills);
    // Content's notice of a new kill count (the count modulo 256); nothing natively.
    void OnEventUpdateKillCount(uint8 CurrentKillCount, uint8 Kills);

    // ---- Stalker ----
    EStalkerSpawnPolicy GetStalkerSpawnPolicy() const { return StalkerSpawnPolicy; }

    // ---- The player's events while the room fights (bound at activation, unbound at its end) ----
    // Content (a script subclass) or a native subclass gives them behaviour; natively only the
    // damage taken does something: a hit that killed the player raises OnPlayerDeath.
    virtual void OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                    const DamageResult& Result);
    virtual void OnPlayerDeath();
    virtual void OnPlayerIgnitableHit();
    virtual void OnQiOrbSpawned(const QiDrainData& QiDrain);
    virtual void OnPlayerIgniteGaugeDecreasedFromFull();
    virtual void OnPlayerIgniteGaugeFull();
    virtual void OnPlayerOverheated(float OverheatDamage);
};
