// UArenaSpawnDirectorComponent: the endless arena's waves. Once started it runs numbered waves
// without end: each has a spawn-cost budget and an enemy cap that grow with its number and draws
// a weighted mix of the config's wave enemies within them (cheaper enemies more often), or, when
// an elite chance comes up and wins its draw, one elite (the elites take turns). The entries spawn
// one by one through the room's character pool; a member with a spawn montage or an intro joins
// the fight when its montage ends. The next wave starts NextWaveDelay seconds after the last
// tracked member of a wave died; an elite's death raises the level's attack-token allowance.
//
// Rules a caller must know:
// - Every draw comes from one stream seeded at the start (the room's EndlessSeed, or one rand()
//   when that is negative): a seed replays the same arena.
// - A wave that can queue nothing while no member lives ends the endless mode; so does a wave
//   whose every spawn failed (logged).
// - SpawnedMembers is the list the room's crowd ring and wall containment read.
// - StopDirector leaves SpawnedMembers as it is.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/Encounter/CombatRoom/SpawnParameter.h"
#include "Math/RandomStream.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class AEndlessCombatRoom;
class UAnimMontage;
class UCommandSpawnState;
class URoguelikeCombatConfig;
class USpawnInstanceCharacterAI;
struct RoguelikeEnemyEntry;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnArenaMemberDied, ACharacterBase*);

// A member whose spawn montage plays.
struct ArenaPendingSpawnMontage
{
    TWeakObjectPtr<ACharacterAIBase> Member;
    TWeakObjectPtr<UAnimMontage> Montage;
};

// One enemy a normal wave may draw: its class, cost, weight and spawn montage.
struct ArenaWaveCandidate
{
    TSubclassOf<ACharacterAIBase> Class;
    int32 Cost = 1;
    int32 Weight = 1;
    UAnimMontage* SpawnAnimMontage = nullptr;
};

class PRODUCTION_API UArenaSpawnDirectorComponent : public UActorComponent
{
    DECLARE_CLASS(UArenaSpawnDirectorComponent, UActorComponent)
public:
    UArenaSpawnDirectorComponent();
    explicit UArenaSpawnDirectorComponent(const FObjectInitializer& ObjectInitializer);

    static constexpr float MinimumPeriod = 0.05f;

    URoguelikeCombatConfig* CombatConfig = nullptr;
    float BaseMinSpawnCost = 10.0f;
    float CostIncrementPerWave = 2.0f;
    int32 InitialMaxEnemies = 5;
    int32 MaxEnemyIncrementPerWave = 2;
    int32 HardMaxEnemyCount = 15;
    int32 MaxTokenAmount = 5;
    float SpawnInterval = 0.2f;
    float NextWaveDelay = 1.0f;
    int32 MinEliteWaveInterval = 5;
    int32 MaxEliteWaveInterval = 8;
    float EliteWaveTriggerChance = 0.5f;
    TArray<TWeakObjectPtr<ACharacterAIBase>> SpawnedMembers;
    TArray<TWeakObjectPtr<ACharacterAIBase>> TrackedMembers;
    TArray<SpawnParameter> PendingSpawnQueue;
    UCommandSpawnState* SpawnCommand = nullptr;

    FOnArenaMemberDied OnMemberDied;
    int32 EliteCursor = 0;
    TWeakObjectPtr<ACharacterAIBase> CurrentElite;
    int32 EliteTokensAddedOnDeath = 0;
    float EliteTokenCooldownRemovedOnDeath = 0.0f;
    int32 ExtraTokenAmount = 0;
    float TokenCooldownReduction = 0.0f;
    int32 LivingMemberCount = 0;
    FTimerHandle SpawnTimer;
    FTimerHandle NextWaveTimer;
    TWeakObjectPtr<UObject> IntroCutscenePlayer;
    TArray<ArenaPendingSpawnMontage> PendingSpawnMontages;
    FRandomStream RandomStream;
    int32 WaveNumber = 0;
    int32 NextEliteWave = 0;
    bool bActive = false;
    bool bMemberTrackedThisWave = false;
    bool bWaveTransitionPending = false;
    // The current wave queued spawns for the player (its every spawn may still fail).
    bool bWaveQueuedSpawns = false;
    // The current wave is an elite wave.
    bool bEliteWave = false;

    // Puts the tuning read from content back within what waves can use (a count below zero, an
    // elite chance outside 0 to 1, ...), each with a warning naming the component and the field.
    void BeginPlay() override;
    // Seeds and arms the director and schedules wave 1 (nothing while active). A negative seed
    // takes one rand().
    void StartDirector(int32 InSeed);
    void StopDirector();
    bool IsEndlessActive() const { return bActive; }
    int32 CalcWaveCap() const;
    int32 GetCurrentWaveCap() const { return CalcWaveCap(); }
    int32 GetCurrentWaveNumber() const { return WaveNumber; }
    int32 GetCurrentLivingMemberCount() const { return LivingMemberCount; }

    void HandleMemberDied(ACharacterBase* Character, bool bHit);
    void HandleSpawnMontageEnded(UAnimMontage* Montage, bool bInterrupted);

    void ScheduleNextWave(float Delay);
    void StartWave();
    void RollNextEliteWave();
    int32 BuildNormalWave();
    int32 BuildEliteWave();
    TArray<const RoguelikeEnemyEntry*> CollectEliteCandidates() const;
    TArray<SpawnParameter> DrawWeightedWaveEntries(const TArray<ArenaWaveCandidate>& Candidates, int32 Budget,
                                                   int32 MinCost, int32 Cap);
    USpawnInstanceCharacterAI* CreateSpawnInstance(TSubclassOf<ACharacterAIBase> Class);
    void AssignSpawnLocations(TArray<SpawnParameter>& Entries);
    void SpawnNextQueuedEntry();
    ACharacterAIBase* SpawnQueuedEntry(const SpawnParameter& Entry);
    bool RegisterMember(ACharacterAIBase* Enemy, const FVector& Destination, bool bAssignTarget);
    void PlaySpawnMontage(ACharacterAIBase* Enemy, UAnimMontage* Montage);
    void AssignAttackTarget(ACharacterAIBase* Enemy);
    void PlaceForIntroCutscene(ACharacterAIBase* Enemy, const SpawnParameter& Entry);
    void StopIntroCutscene();
    void ClearPendingSpawnMontages();
    void ClearPendingSpawnQueue();
    void SyncTrackedMembers();
    void RefreshTrackedMembers();
    void PruneUntrackedMembers();
    int32 AdoptMembersInArea();
    void WarmUpEnemyPools();
    void ApplyTokenBonus();
    AEndlessCombatRoom* GetOwningArenaRoom() const;

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

private:
    // The row of SpawnTransforms an entry's SpawnLocationID names, clamped; -1 without rows.
    int32 SpawnRowOf(const SpawnParameter& Entry) const;
    void UntrackAll();
};
