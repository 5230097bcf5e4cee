// The vocabulary of combat rooms shared with the systems that follow them: the room's phases and
// wave modes, its authored records (CombatRoomData with its waves, spawn entries, cutscenes, level
// streams, destroy lists, destination and spawn-transform lists) and its named transforms.
//
// Rules a caller must know:
// - The enumerator values are authored in content (cutscenes, level streams and destroy lists
//   are keyed by them): never renumber them.
// - Records copy member-wise; the inline objects they hold (a spawn entry's Spawner, a phase's
//   Cutscene) are shared by the copies, not duplicated.
// - A spawn-transform list (AISpawnPoints) draws its transforms from a shuffled bag: each transform
//   once per cycle, never the same one twice in a row across cycles. The bag is run-time state of
//   the room's copy of the record and is not saved.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/GameCore/Types/FilterTypes.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutscene.h"
#include "GameplayTagContainer.h"
#include "Math/Transform.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterAIBase;
class ACombatRoomTriggerBox;
class UAnimMontage;
class UCutsceneCombatBase;
class UWorld;

// The phase a combat room enters: reported by the room to analytics and to its listeners.
enum class ECombatRoomState : uint8
{
    None = 0,
    StartCombatRoom = 1,
    EndWave = 2,
    EndCombatRoom = 3,
};
DECLARE_ENUM(ECombatRoomState)

// How a wave starts: by itself (the room's activation boxes may also start the room), or only
// when something releases it (the room pauses before it).
enum class EWaveMode : uint8
{
    Alert = 0,
    ManualActivate = 1,
};
DECLARE_ENUM(EWaveMode)

// Which list of music trigger parameters to execute.
enum class ECombatEvent : uint8
{
    OnStart = 0,
    OnEnd = 1,
    OnReset = 2,
    Max = 3,
};
DECLARE_ENUM(ECombatEvent)

// Whether a stalker may follow the room's last wave: never, when the stalker manager picked the
// room for this level, or always.
enum class EStalkerSpawnPolicy : uint8
{
    NoSpawn = 0,
    CanSpawn = 1,
    ForceSpawn = 2,
};
DECLARE_ENUM(EStalkerSpawnPolicy)

// The cutscene of one phase of a room.
struct PRODUCTION_API CutScene
{
    DECLARE_STRUCT(CutScene)
    UCutsceneCombatBase* Cutscene = nullptr;
};

// Levels loaded, unloaded or hidden when the room enters a phase.
struct PRODUCTION_API CombatRoomLevelStream
{
    DECLARE_STRUCT(CombatRoomLevelStream)
    ECombatRoomState CombatRoomState = ECombatRoomState::None;
    TArray<TSoftObjectPtr<UWorld>> Levels;
    ELevelLoadOperation Operation = ELevelLoadOperation::Load;
    float LoadUnloadDelayTime = 0.5f;
    bool bCollectGarbage = true;
};

// Actors destroyed when the room enters a phase.
struct PRODUCTION_API CombatRoomDestroyActors
{
    DECLARE_STRUCT(CombatRoomDestroyActors)
    TArray<TSoftObjectPtr<AActor>> Actors;
};

// A named list of places a spawned enemy heads for.
struct PRODUCTION_API AIDestinationPoints
{
    DECLARE_STRUCT(AIDestinationPoints)
    FName ID;
    TArray<FVector> Locations;
};

// A named list of spawn transforms, relative to the room, drawn from a shuffled bag.
struct PRODUCTION_API AISpawnPoints
{
    DECLARE_STRUCT(AISpawnPoints)

    FName ID;
    TArray<FTransform> SpawnTransform;
    // Radius of the random horizontal offset added to a drawn transform; 0 or less adds none.
    float SpawnRandomRadius = 50.0f;
    // The two transforms below place an enemy spawned at this list, and the player, for the
    // enemy's intro cutscene in the arena.
    bool bOverrideCutsceneTransforms = false;
    FTransform EliteCutsceneTransform = FTransform::Identity;
    FTransform PlayerCutsceneTransform = FTransform::Identity;

    // Run time: the indices not drawn yet in this cycle, and the previous draw (-1: none yet).
    TArray<int32> IndexBag;
    int32 LastDrawnIndex = -1;

    // The next index into SpawnTransform; -1 (nothing changed) for an empty list. The bag is
    // refilled and shuffled (rand()) when it is empty or holds an index the list no longer has.
    int32 DrawRandomSpawnTransformIndex();
    // A drawn transform with its translation moved horizontally by a random point of the disc of
    // SpawnRandomRadius; false (OutTransform left alone, OutIndex -1) for an empty list.
    bool DrawSpawnTransform(FTransform& OutTransform, int32& OutIndex);
};

// A named transform relative to the room.
struct PRODUCTION_API ReferenceTransformInfo
{
    DECLARE_STRUCT(ReferenceTransformInfo)
    FName Key;
    FTransform Transform = FTransform::Identity;
};

// One authored wave of a room: its spawn entries, spawned in order, one enemy SpawnDelay seconds
// after the other (the first SpawnDelay after the wave starts), and what the wave overrides of
// the room's settings.
struct PRODUCTION_API Wave
{
    DECLARE_STRUCT(Wave)

    TArray<SpawnParameter> SpawnParameters;
    float SpawnDelay = 0.3f;
    bool bOverrideWaveMode = false;
    EWaveMode WaveMode = EWaveMode::Alert;
    // Authored; not read by the room.
    AActor* FightAreaTriggerBox = nullptr;
    // The wave keeps spawning and advancing while a cutscene plays.
    bool bCanSpawnWaveDuringCutscene = false;
    bool bOverrideTokenAmount = false;
    int32 TokenAmount = 1;
    bool bOverrideTokenCooldown = false;
    float TokenCooldown = 1.0f;
    bool bOverrideFilter = false;
    TMap<FGameplayTag, FilterContainer> FilterMap;
    bool bOverrideExpMultiplier = false;
    float ExpMultiplier = 1.0f;
    bool bOverrideNextWaveConditionAmount = false;
    int32 NextWaveConditionAmount = 1;
};

// The authored room, edited on the placed room.
struct PRODUCTION_API CombatRoomData
{
    DECLARE_STRUCT(CombatRoomData)

    // A reset that places the pre-placed members again returns them to the pool at once.
    bool bIsUnloadCombatMemeberOnPlayerDead = false;
    // Gives every registered member bIsEnableAgentCheck.
    bool bIsOverrideIsEnableAgentCheck = false;
    bool bIsEnableAgentCheck = true;
    // Gives the player AnimationAssets at activation.
    bool bIsOverrideDAPlayerAnimations = false;
    ::AnimationAssets AnimationAssets;
    // The waves in order.
    TArray<::Wave> WaveList = {::Wave()};
    // Raised while the room runs.
    TArray<AActor*> BlockZone;
    TArray<ACombatRoomTriggerBox*> ActivationBoxes;
    TArray<AActor*> LoadCombatRoomBoxes;
    TArray<AActor*> UnloadCombatRoomBoxes;
    // Spawn at the room's spawn-point actors before the spawn-transform lists.
    bool bUseSpawnPointActor = false;
    TArray<AISpawnPoints> SpawnTransforms;
    TArray<AIDestinationPoints> AIDestinations;
    // A wave is over when at most this many members are left (unless the wave overrides it).
    int32 NextWaveConditionAmount = 1;
    TMap<ECombatRoomState, ::CutScene> Cutscenes;
    TArray<CombatRoomLevelStream> LevelStreams;
    TMap<ECombatRoomState, ::CombatRoomDestroyActors> DestroyActors;
    // Analytics report the room's start, end and failure as boss events under BossID.
    bool bIsBossCombatRoom = false;
    FString BossID;
    // An unload box destroys the room after resetting it.
    bool bDestroyCombatRoomAfterUnloading = true;
    bool bIsFinalCombatRoom = false;
    // Named filter containers for scripts.
    TMap<FName, FilterContainer> CombatRoomFilters;
    // Filters put on the player while a wave runs, unless the wave overrides them.
    TMap<FGameplayTag, FilterContainer> CombatRoomFilterMap;
    EWaveMode DefaultWaveMode = EWaveMode::Alert;
    TArray<AActor*> FightAreaTriggerBoxes;
    // Attack tokens and their cooldown while a wave runs, unless the wave overrides them.
    int32 TokenAmount = 1;
    float TokenCooldown = 1.0f;
    // Experience multiplier of the room's kills, unless the current wave overrides it.
    float ExpMultiplier = 1.0f;

    // The list at position Row of SpawnTransforms: a transform drawn from its bag (relative to the
    // room, moved by the list's random radius) and its index. False, with the identity transform
    // and -1, for a row outside the lists or a list without transforms.
    bool GetSpawnTransformByIndex(int32 Row, FTransform& OutTransform, int32& OutIndex);
    // The same from the first list whose ID is the entry's SpawnLocationID and that holds a
    // transform.
    bool GetSpawnTransformByID(const ::SpawnParameter& InSpawnParameter, FTransform& OutTransform,
                               int32& OutIndex);
};

// Whether a spawn-location or destination name addresses its list by position: an optional sign,
// then digits with at most one decimal point. Gives the leading integer part as OutRow.
PRODUCTION_API bool ParseCombatRoomListIndex(FName Name, int32& OutRow);

// The intro of a placed member, kept until the room queues it.
struct MemberIntroRecord
{
    ::MemberIntroCutscene Intro;
    TWeakObjectPtr<UAnimMontage> SpawnMontage;
};

// A member intro waiting to play.
struct PendingMemberIntro
{
    TWeakObjectPtr<ACharacterAIBase> Member;
    ::MemberIntroCutscene Intro;
    TWeakObjectPtr<UAnimMontage> SpawnMontage;
};
