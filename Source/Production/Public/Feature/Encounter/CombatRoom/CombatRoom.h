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
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameFramework/Actor.h"
#include "Math/Transform.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class ACharacterAIBase;
class ACharacterBase;
class ACharacterPoolActor;
class ACombatRoom;
class ASpawnPointActor;
class AStalkerManager;
class ATower;
class FStreamableHandle;
class UAudioComponent;
class UBoxComponent;
class UCombatWallContainmentComponent;
class UCommandSpawnState;
class UCrowdPositioningComponent;
class USoundBase;
class USpawnWaveCombat;

// An enemy left a combat room: the enemy and the room.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyEnemyLeftCombatRoom, ACharacterAIBase*, ACombatRoom*);
// A combat room's kill count changed: the room, its count and the kills just added.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyCombatRoomKillCount, ACombatRoom*, int32, int32);
// The room started, ended or was reset.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCombatRoomPhase);
// The room entered a phase at a wave.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnCombatRoomUpdate, ECombatRoomState, Status, int32, Wave);

class PRODUCTION_API ACombatRoom : public AActor, public IEnemyCombatRoomInterface
{
    DECLARE_CLASS(ACombatRoom, AActor)
public:
    ACombatRoom();
    explicit ACombatRoom(const FObjectInitializer& ObjectInitializer);

    // Told of every enemy that leaves any combat room; the gameplay events pass it on.
    static FOnAnyEnemyLeftCombatRoom& OnAnyEnemyLeft();
    // Told of every change of any combat room's kill count; the gameplay event log writes it.
    static FOnAnyCombatRoomKillCount& OnAnyKillCountChanged();

    FOnCombatRoomPhase OnCombatRoomStart;
    FOnCombatRoomPhase OnCombatRoomEnd;
    FOnCombatRoomPhase OnCombatRoomReset;
    FOnCombatRoomUpdate OnCombatRoomUpdate;

    // The room's area (the root): its box, scaled with the room, holds the room's members.
    UBoxComponent* CombatRoomArea = nullptr;
    static constexpr float DefaultAreaExtent = 100.0f;
    static constexpr const TCHAR* AreaCollisionProfile = TEXT("TriggerBoxPreset");
    // Whether the location lies inside the area's box (bounds included); false without the area.
    bool IsLocationInsideCombatRoomArea(const FVector& WorldLocation) const override;

    // The authored room.
    ::CombatRoomData CombatRoomData;
    const ::CombatRoomData& GetCombatRoomData() const { return CombatRoomData; }
    // The spawn budget and boss class by loop, and the entry chosen for this room's loop.
    TArray<CombatRoomLoopSettings> LoopSettings;
    CombatRoomLoopSettings ActiveLoopSettings;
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

    // ---- Members ----
    // A room placed with its enemies: at begin play the living enemies whose root stands in its area
    // (and that belong to no room) become its members.
    bool bTakeEnemiesInAreaAtBeginPlay = false;
    void BeginPlay() override;
    // Takes a living enemy in as a member once: its target becomes the invader when asked, it is
    // told it joined and that the invader came in, and it is added to SpawnedMembers. False for
    // none, a dead enemy or one already a member.
    bool RegisterSpawnedMember(ACharacterAIBase* NewMember, AActor* AIDestination, bool bSetAttackingTarget);
    // An enemy standing in the room joins it as it is (no target given).
    bool RegisterOverlappingMember(ACharacterAIBase* NewMember) override;
    // The experience factor of the room's kills.
    float GetExpMultiplier() const override { return CombatRoomData.ExpMultiplier; }
    // The room waits for a member to notice the invader: not yet running and its first wave starts
    // on a manual activation. The room holds no wave objects yet, so it never waits.
    bool IsWaitingForManualStart() const override { return false; }
    // A member noticed the invader: a room that is not running yet and has members sets up its
    // fight against it (a running room has no paused wave to release yet).
    void OnMemberPerceivedInvader(AActor* Invader) override;
    // Starts the fight against InvaderActor (a character with the invader interface): the invader is
    // told it entered the room, the room is in progress and its crowd ring starts afresh for its
    // members. Nothing for another actor.
    void SetUpCombatRoomAndActivate(AActor* InvaderActor);

    const TArray<TWeakObjectPtr<ACharacterAIBase>>& GetSpawnedMembers() const { return SpawnedMembers; }
    // One entry per spawned member, resolved; a member that no longer exists is a null entry.
    TArray<ACharacterAIBase*> GetCombatRoomMember() const override;

    // Holds the room in progress while no wave has begun yet (between its start and its first wave).
    bool bInProgress = false;
    // A wave is being fought (CurrentWaveIndex is 0 or more), or the in-progress marker is set.
    bool IsInProgress() const override { return CurrentWaveIndex >= 0 || bInProgress; }

    // Ends the room's combat zone: its crowd ring stops; the room counts as passed (kept in the level save unless
    // bDontSaveCombtRoom) and destroys itself; with bIsDestroyMember its spawned members are
    // destroyed too.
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

    // ---- Waves ----
    // Makes the runtime waves again from CombatRoomData.WaveList.
    void OnInitSpawnWaves();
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

    // The player died in the room and comes back: the room stops its crowd ring and its wave and
    // forgets its kill count; with bRespawnMembers its spawned members are destroyed (the next activation
    // spawns them again). Returns whether the room still has spawned members. (bReportFailure
    // reports the lost wave once the room reports its waves.)
    virtual bool ResetCombatRoom(bool bRespawnMembers, bool bReportFailure);
    // Runs the activation again for the actors already inside the room's activation boxes; the
    // room has no activation boxes yet, so nothing activates.
    void ActivateCombatRoomByOverlappingActors() {}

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
};
