// The combat room's start-up: begin of play, the search for the level's character pool (three
// tries a second apart) and the initialisation from the level save.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomStartUp, Log, All);

namespace
{
// The count includes the immediate try from BeginPlay, so the searches fall at about 0, 1 and 2
// seconds.
constexpr int32 MaxPoolSearches = 3;
constexpr float PoolSearchInterval = 1.0f;
} // namespace

void ACombatRoom::BeginPlay()
{
    Super::BeginPlay();
    WarnOfEntriesWithoutSpawnLocation();
    BindTriggerBoxes();
    SetBlockZonesActive(false);
    GatherTowers();
    if (bTakeEnemiesInAreaAtBeginPlay)
    {
        // The room's enemies stand in its area already: they join as they are, and the room has no
        // pool to wait for.
        if (UWorld* World = GetWorld())
        {
            for (ACharacterAIBase* Enemy : TActorRange<ACharacterAIBase>(World))
            {
                const USceneComponent* Root = Enemy->GetRootComponent();
                // An enemy that already has a room is left to it. Whether it stands in the area is
                // judged by its root component's location, not by its bounds.
                if (!Enemy->GetCombatRoomReference() && Root &&
                    IsLocationInsideCombatRoomArea(Root->GetComponentLocation()))
                {
                    RegisterSpawnedMember(Enemy, ::SpawnParameter(), FVector::ZeroVector, false);
                }
            }
        }
        // The start-up ends here for such a room: this path makes no pool search, reads no save
        // record and does not register with the loading gate.
        bInitialized = true;
        return;
    }
    TryInitialize();
    // TryInitialize can run the whole initialisation, and for a room already passed that calls
    // DestroyCombatZone. The room therefore checks that it still stands before it registers.
    if (IsValid(this) && !IsActorBeingDestroyed())
    {
        if (ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(this))
        {
            Gate->RegisterWarmUp(this);
        }
    }
}

// Null entries in the lists are skipped, and the unique binding keeps a second call from doubling
// a handler. The fight-area boxes need both events, since the room follows entry and exit.
void ACombatRoom::BindTriggerBoxes()
{
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        if (Box)
        {
            Box->OnActorBeginOverlap.AddUniqueDynamic(this, &ACombatRoom::OnActivateBoxEnter);
        }
    }
    for (AActor* Box : CombatRoomData.LoadCombatRoomBoxes)
    {
        if (Box)
        {
            Box->OnActorBeginOverlap.AddUniqueDynamic(this, &ACombatRoom::OnLoadCombatRoom);
        }
    }
    for (AActor* Box : CombatRoomData.UnloadCombatRoomBoxes)
    {
        if (Box)
        {
            Box->OnActorBeginOverlap.AddUniqueDynamic(this, &ACombatRoom::OnUnloadCombatRoom);
        }
    }
    for (AActor* Box : CombatRoomData.FightAreaTriggerBoxes)
    {
        if (Box)
        {
            Box->OnActorBeginOverlap.AddUniqueDynamic(this, &ACombatRoom::OnInsideFightArea);
            Box->OnActorEndOverlap.AddUniqueDynamic(this, &ACombatRoom::OnOutsideFightArea);
        }
    }
}

// Runs again by timer until a pool turns up. InitAttempts becomes 1 and then 2, each time with a
// new one-shot timer; at 3 it reaches MaxPoolSearches and the room gives up.
void ACombatRoom::TryInitialize()
{
    if (ResolvePoolCharacter())
    {
        Initialize();
        return;
    }
    InitAttempts += 1;
    if (InitAttempts >= MaxPoolSearches)
    {
        UE_LOG(LogCombatRoomStartUp, Warning,
               TEXT("Combat room %s found no character pool after %d tries: it runs without waves"),
               *UniqueID.ToString(), InitAttempts);
        // Marked as initialised although Initialize did not run, because IsLevelWarmUpFinished
        // stays false without it and would hold up the loading screen. bInitStarted stays false,
        // so BeginLevelWarmUp can still initialise the room if a pool has appeared by then.
        bInitialized = true;
        if (bWarmUpRequested)
        {
            WarmUp();
        }
        return;
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().SetTimer(InitRetryTimer, this, &ACombatRoom::TryInitialize, PoolSearchInterval,
                                          false);
    }
}

// Keeps the pool it found for later calls. A pool in the room's own level goes before one
// elsewhere in the world; within each search the first one found is taken.
bool ACombatRoom::ResolvePoolCharacter()
{
    if (PoolCharacter.IsValid())
    {
        return true;
    }
    if (const ULevel* Level = GetLevel())
    {
        // The level's actor array can hold null entries; the cast turns them into null and the
        // test passes over them.
        for (AActor* Actor : Level->Actors)
        {
            if (ACharacterPoolActor* Pool = Cast<ACharacterPoolActor>(Actor); Pool && IsValid(Pool))
            {
                PoolCharacter = Pool;
                return true;
            }
        }
    }
    if (UWorld* World = GetWorld())
    {
        for (ACharacterPoolActor* Pool : TActorRange<ACharacterPoolActor>(World))
        {
            PoolCharacter = Pool;
            return true;
        }
    }
    return false;
}

void ACombatRoom::Initialize()
{
    // Both TryInitialize and BeginLevelWarmUp lead here. The flag is set before the work starts,
    // so a second call, even one from within the first, does nothing.
    if (bInitStarted)
    {
        return;
    }
    bInitStarted = true;
    if (UWorld* World = GetWorld())
    {
        // BeginLevelWarmUp may find the pool between two tries, while the retry timer still runs.
        World->GetTimerManager().ClearTimer(InitRetryTimer);
    }
    InitializeFromSave();
    bInitialized = true;
    // Makes up for a warm-up requested before the room was ready. The room is checked again
    // because InitializeFromSave may have called DestroyCombatZone.
    if (bWarmUpRequested && IsValid(this) && !IsActorBeingDestroyed())
    {
        WarmUp();
    }
}

void ACombatRoom::InitializeFromSave()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    const ::CombatRoomSaveData* Found = GameInstance->GetCurrentLevelProgressionSaveData().CombatZoneData.Find(UniqueID);
    // A copy, because adding a record to the save may move the map's entries, and the summon flag
    // is read again near the end of this method.
    const ::CombatRoomSaveData Record = Found ? *Found : ::CombatRoomSaveData();
    if (!Found)
    {
        GameInstance->AddCurrentCombatZoneData(UniqueID, Record);
    }
    else
    {
        bIsPassed = Record.bIsPass;
        if (bIsPassed)
        {
            // A passed room clears its area of enemies, takes down its zone and stops here, so no
            // waves are built and no pool is set up.
            for (AActor* Actor : GetActorsInCombatRoomArea(false))
            {
                if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Actor); Enemy && IsValid(Enemy))
                {
                    Enemy->CleanUpCharacter();
                }
            }
            DestroyCombatZone(true);
            Towers.Reset();
            return;
        }
    }
    // The order matters from here on. SelectLoopSettings chooses the pool and budget that
    // BuildRandomWaves reads, BuildRandomWaves may replace the whole wave list, and the boss
    // override must then work on the final list before the character pool is set up from it.
    SelectLoopSettings();
    BuildRandomWaves();
    // The loop's boss takes the place of the boss entries of the waves.
    for (::Wave& Wave : CombatRoomData.WaveList)
    {
        for (::SpawnParameter& Entry : Wave.SpawnParameters)
        {
            if (ActiveLoopSettings.OverrideBossSpawnClass(Entry))
            {
                bLoopBossApplied = true;
            }
        }
    }
    // With a manual initial wave neither step happens here, and the pool set-up is left to whoever
    // starts that wave.
    if (!bManualInitialWave)
    {
        SetupCharacterPool();
        OnInitSpawnWaves();
    }
    // Without load boxes no overlap could ever trigger the loading, so the room loads right away.
    if (CombatRoomData.LoadCombatRoomBoxes.IsEmpty())
    {
        LoadCombatRoom();
    }
    SpawnCommand = NewObject<UCommandSpawnState>(this);
    if (UWorld* World = GetWorld())
    {
        if (const ALevelScriptActorBase* Script = Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()))
        {
            LevelAnalyticsName = Script->GetAnalyticsLevelId();
        }
        for (AStalkerManager* Manager : TActorRange<AStalkerManager>(World))
        {
            StalkerManager = Manager;
            break;
        }
    }
    if (Record.bSummonCacheMonster)
    {
        SpawnPendingMembers(nullptr, 0, nullptr);
    }
    for (AActor* Box : CombatRoomData.FightAreaTriggerBoxes)
    {
        if (Box)
        {
            // The handlers from BindTriggerBoxes stay bound, but these boxes report no overlaps
            // until their collision is switched on again.
            Box->SetActorEnableCollision(false);
        }
    }
}
