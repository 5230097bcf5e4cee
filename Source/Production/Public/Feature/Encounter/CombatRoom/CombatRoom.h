// ACombatRoom: an arena area that locks the player in and runs waves of enemies until the last
// one is beaten.
#pragma once

#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "GameFramework/Actor.h"
#include "Math/Transform.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class ACombatRoom;
class UBoxComponent;
class USpawnWaveCombat;

// An enemy left a combat room: the enemy and the room.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyEnemyLeftCombatRoom, ACharacterAIBase*, ACombatRoom*);
// A combat room's kill count changed: the room, its count and the kills just added.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyCombatRoomKillCount, ACombatRoom*, int32, int32);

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

    // The room's area (the root): its box, scaled with the room, holds the room's members.
    UBoxComponent* CombatRoomArea = nullptr;
    static constexpr float DefaultAreaExtent = 100.0f;
    static constexpr const TCHAR* AreaCollisionProfile = TEXT("TriggerBoxPreset");
    // Whether the location lies inside the area's box (bounds included); false without the area.
    bool IsLocationInsideCombatRoomArea(const FVector& WorldLocation) const override;

    // ---- Members ----
    // A room placed with its enemies: at begin play the living enemies whose root stands in its area
    // (and that belong to no room) become its members.
    bool bTakeEnemiesInAreaAtBeginPlay = false;
    void BeginPlay() override;
    // The character the room's fight is against (its invader).
    TWeakObjectPtr<ACharacterBase> AttackingCharacter;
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
    // told it entered the room and the room is in progress. Nothing for another actor.
    void SetUpCombatRoomAndActivate(AActor* InvaderActor);

    // The enemies the room spawned, one entry each, in spawn order.
    TArray<TWeakObjectPtr<ACharacterAIBase>> SpawnedMembers;

    const TArray<TWeakObjectPtr<ACharacterAIBase>>& GetSpawnedMembers() const { return SpawnedMembers; }
    // One entry per spawned member, resolved; a member that no longer exists is a null entry.
    TArray<ACharacterAIBase*> GetCombatRoomMember() const override;

    // The authored room.
    ::CombatRoomData CombatRoomData;
    // The wave being fought: -1 while the room is not running, the number of waves once the last
    // one is over.
    int32 CurrentWaveIndex = -1;
    // Holds the room in progress while no wave has begun yet (between its start and its first wave).
    bool bInProgress = false;
    // A wave is being fought (CurrentWaveIndex is 0 or more), or the in-progress marker is set.
    bool IsInProgress() const override { return CurrentWaveIndex >= 0 || bInProgress; }
    // The room's identifier in the level save, generated when the room is placed.
    FName UniqueID;

    // The room has been won; read from the level save at start-up, set when the room is destroyed.
    bool bIsPassed = false;
    // A room whose state the level save does not keep.
    bool bDontSaveCombtRoom = false;
    // The room's pre-placed members are in the world.
    bool bMembersPlaced = false;

    // Ends the room's combat zone: the room counts as passed (kept in the level save unless
    // bDontSaveCombtRoom) and destroys itself; with bIsDestroyMember its spawned members are
    // destroyed too.
    void DestroyCombatZone(bool bIsDestroyMember);

    // Named points placed with the room (fallback spots of pair animations, ...).
    TMap<FName, FTransform> ReferenceTransforms;
    bool HasReferenceTransform(FName Name) const { return ReferenceTransforms.Contains(Name); }
    // The identity transform for a name the room does not have.
    FTransform GetReferenceTransform(FName Name) const;

    FName GetCombatRoomUniqueID() const { return UniqueID; }
    int32 GetCurrentWaveIndex() const override { return CurrentWaveIndex; }

    // ---- Waves ----
    // One runtime wave per entry of CombatRoomData.WaveList, in order.
    TArray<USpawnWaveCombat*> SpawnWaves;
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

    // The player died in the room and comes back: the room stops running its wave and forgets its
    // kill count; with bRespawnMembers its spawned members are destroyed (the next activation
    // spawns them again). Returns whether the room still has spawned members. (bReportFailure
    // reports the lost wave once the room reports its waves.)
    virtual bool ResetCombatRoom(bool bRespawnMembers, bool bReportFailure);
    // Runs the activation again for the actors already inside the room's activation boxes; the
    // room has no activation boxes yet, so nothing activates.
    void ActivateCombatRoomByOverlappingActors() {}

    // ---- Kill count ----
    // Members whose death the room has counted already; each dead member counts once.
    TSet<TWeakObjectPtr<ACharacterAIBase>> CountedDeadMembers;
    int32 PlayerKillCount = 0;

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
    EStalkerSpawnPolicy StalkerSpawnPolicy = EStalkerSpawnPolicy::NoSpawn;
    EStalkerSpawnPolicy GetStalkerSpawnPolicy() const { return StalkerSpawnPolicy; }
};
