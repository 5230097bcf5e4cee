/*
 * Runs an endless series of enemy waves for the arena room that owns the component. StartDirector
 * resets the run and puts the first wave on a timer; a wave fills PendingSpawnQueue, spawns the
 * first entry at once and leaves the rest to a repeating timer. Spawned enemies enter
 * SpawnedMembers, then TrackedMembers with a death handler bound, and LivingMemberCount is
 * recounted from that second list. The tick notices an empty queue with nobody living and
 * schedules the next wave, or ends the mode if nothing was tracked. bActive gates the timers, tick
 * and death handler, while bWaveTransitionPending holds the tick back until a wave is set up.
 */
#include "Feature/Arena/ArenaSpawnDirectorComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Arena/ArenaEvents.h"
#include "Feature/Arena/EndlessCombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/MemberIntroLookup.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/CombatRoomPoolComponent.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Shadow/ShadowComponent.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutscene.h"
#include "Feature/Settings/LoadedValueCheck.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogArenaSpawnDirector, Log, All);

IMPLEMENT_CLASS(UArenaSpawnDirectorComponent, "/Script/Production")
{
    // Edit marks the tuning values that can be set on the component. The runtime lists further
    // down leave out CPF_Edit, because the director fills them itself.
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CombatConfig, Edit);
    REFLECT_PROPERTY(Class, BaseMinSpawnCost, Edit);
    REFLECT_PROPERTY(Class, CostIncrementPerWave, Edit);
    REFLECT_PROPERTY(Class, InitialMaxEnemies, Edit);
    REFLECT_PROPERTY(Class, MaxEnemyIncrementPerWave, Edit);
    REFLECT_PROPERTY(Class, HardMaxEnemyCount, Edit);
    REFLECT_PROPERTY(Class, MaxTokenAmount, Edit);
    REFLECT_PROPERTY(Class, SpawnInterval, Edit);
    REFLECT_PROPERTY(Class, NextWaveDelay, Edit);
    REFLECT_PROPERTY(Class, MinEliteWaveInterval, Edit);
    REFLECT_PROPERTY(Class, MaxEliteWaveInterval, Edit);
    REFLECT_PROPERTY(Class, EliteWaveTriggerChance, Edit);
    REFLECT_PROPERTY(Class, SpawnedMembers, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TrackedMembers, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingSpawnQueue, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SpawnCommand, CPF_BlueprintVisible | CPF_InstancedReference);
    // Dynamic delegates find their handler by function name, so both handlers have to be reflected
    // before AddUniqueDynamic can bind them.
    REFLECT_FUNCTION(Class, HandleMemberDied, {"Character", "bHit"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleSpawnMontageEnded, {"Montage", "bInterrupted"}, FUNC_None);
}

namespace
{
int32 RoundHalfUp(double Value)
{
    // Halves go up: 11.5 becomes 12 and 11.49 becomes 11.
    return int32(FMath::FloorToDouble(Value + 0.5));
}

// The integer a location name holds ("3" is row 3); text that is not a number gives 0.
int32 RowNumberOf(FName Name)
{
    // A sign or a decimal point still counts as numeric, so "-1" gives -1 and the result has to be
    // clamped before it is used as an index.
    const FString Text = Name.IsNone() ? FString() : Name.ToString();
    return Text.IsNumeric() ? FCString::Atoi(*Text) : 0;
}

// Reads the class default object, so settings can be checked and copied without spawning anything.
// An unset class gives null, which the wave builders use to skip unusable config entries.
const ACharacterAIBase* ClassDefault(TSubclassOf<ACharacterAIBase> Class)
{
    return Class ? Cast<ACharacterAIBase>(Class->GetDefaultObject()) : nullptr;
}

// Also true for an actor whose destruction has begun, which a weak pointer may still resolve.
bool IsGone(const ACharacterAIBase* Member)
{
    return !Member || !IsValid(Member) || Member->IsActorBeingDestroyed();
}

UTokenManagerSubsystem* Tokens(const UObject* Context)
{
    return UTokenManagerSubsystem::Get(Context);
}
} // namespace

UArenaSpawnDirectorComponent::UArenaSpawnDirectorComponent()
    : UArenaSpawnDirectorComponent(FObjectInitializer::Get())
{
}

UArenaSpawnDirectorComponent::UArenaSpawnDirectorComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    // The end of a wave is found by polling in TickComponent, so without ticking no wave would
    // follow the first.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    // One command object serves all spawn montages; PlaySpawnMontage initialises it again for each
    // enemy.
    SpawnCommand = CreateDefaultSubobject<UCommandSpawnState>(TEXT("SpawnCommand"));
}

AEndlessCombatRoom* UArenaSpawnDirectorComponent::GetOwningArenaRoom() const
{
    return Cast<AEndlessCombatRoom>(GetOwner());
}

// The cap grows linearly up to the hard limit. With 4 initial enemies, 2 more per wave and a hard
// limit of 10, wave 1 allows 4, wave 3 allows 8 and wave 5 allows 10 instead of 12. Wave 0 counts
// as wave 1.
int32 UArenaSpawnDirectorComponent::CalcWaveCap() const
{
    const int32 W = FMath::Max(WaveNumber - 1, 0);
    return FMath::Min(InitialMaxEnemies + W * MaxEnemyIncrementPerWave, HardMaxEnemyCount);
}

void UArenaSpawnDirectorComponent::BeginPlay()
{
    Super::BeginPlay();
    const UArenaSpawnDirectorComponent* Defaults = GetDefault<UArenaSpawnDirectorComponent>();
    const FString Where = GetPathName();
    FLoadedValueCheck Check(*Where);
    constexpr int32 MaxCount = 1000;
    constexpr float MaxCost = 1.0e6f;
    constexpr float MaxSeconds = 3600.0f;
    Check.Range(TEXT("BaseMinSpawnCost"), BaseMinSpawnCost, 0.0f, MaxCost, Defaults->BaseMinSpawnCost);
    Check.Range(TEXT("CostIncrementPerWave"), CostIncrementPerWave, 0.0f, MaxCost,
                Defaults->CostIncrementPerWave);
    Check.Range(TEXT("InitialMaxEnemies"), InitialMaxEnemies, 0, MaxCount, Defaults->InitialMaxEnemies);
    Check.Range(TEXT("MaxEnemyIncrementPerWave"), MaxEnemyIncrementPerWave, 0, MaxCount,
                Defaults->MaxEnemyIncrementPerWave);
    Check.Range(TEXT("HardMaxEnemyCount"), HardMaxEnemyCount, 0, MaxCount, Defaults->HardMaxEnemyCount);
    Check.Range(TEXT("MaxTokenAmount"), MaxTokenAmount, 0, MaxCount, Defaults->MaxTokenAmount);
    Check.Range(TEXT("SpawnInterval"), SpawnInterval, 0.0f, MaxSeconds, Defaults->SpawnInterval);
    Check.Range(TEXT("NextWaveDelay"), NextWaveDelay, 0.0f, MaxSeconds, Defaults->NextWaveDelay);
    // The two intervals are checked separately, so a minimum above the maximum can pass here;
    // RollNextEliteWave copes with that pair.
    Check.Range(TEXT("MinEliteWaveInterval"), MinEliteWaveInterval, 1, MaxCount,
                Defaults->MinEliteWaveInterval);
    Check.Range(TEXT("MaxEliteWaveInterval"), MaxEliteWaveInterval, 1, MaxCount,
                Defaults->MaxEliteWaveInterval);
    Check.Range(TEXT("EliteWaveTriggerChance"), EliteWaveTriggerChance, 0.0f, 1.0f,
                Defaults->EliteWaveTriggerChance);
    // Without a config both wave builders return 0, so the mode ends at the first wave that has no
    // living member left over.
    if (!CombatConfig)
    {
        Check.Note(TEXT("CombatConfig"), TEXT("is not set: no wave has enemies to draw"));
    }
}

// ---- Start, stop, waves -------------------------------------------------------------------------

void UArenaSpawnDirectorComponent::StartDirector(int32 InSeed)
{
    // A second start during a run is ignored, which keeps the wave number and the token bonuses
    // earned so far.
    if (bActive)
    {
        return;
    }
    // A seed of zero or more makes the run's draws repeatable; a negative one asks for a random
    // seed.
    const int32 Seed = InSeed >= 0 ? InSeed : int32(std::rand());
    RandomStream.Initialize(Seed);
    WaveNumber = 0;
    NextEliteWave = 0;
    LivingMemberCount = 0;
    EliteCursor = 0;
    CurrentElite.Reset();
    ExtraTokenAmount = 0;
    TokenCooldownReduction = 0.0f;
    bActive = true;
    bMemberTrackedThisWave = false;
    bWaveTransitionPending = false;
    bWaveQueuedSpawns = false;
    // Both bonuses were zeroed above, so this puts the token manager at its default amount and
    // cooldown.
    ApplyTokenBonus();
    // NextEliteWave is 0 at this point, so the first elite wave falls between the minimum and
    // maximum interval.
    RollNextEliteWave();
    ScheduleNextWave(0.0f);
}

// Moves the due wave on by a random gap with both ends included: intervals 3 and 5 give
// RandHelper(3), which is 0 to 2, and so a gap of 3 to 5. The gap is added to the previous due
// wave. If the maximum is below the minimum, the gap is the minimum.
void UArenaSpawnDirectorComponent::RollNextEliteWave()
{
    const int32 Lo = FMath::Max(MinEliteWaveInterval, 1);
    const int32 Hi = FMath::Max(MaxEliteWaveInterval, Lo);
    NextEliteWave += Lo + RandomStream.RandHelper(Hi - Lo + 1);
}

void UArenaSpawnDirectorComponent::ScheduleNextWave(float Delay)
{
    // Keeps the tick from scheduling the same wave again on each frame until StartWave has run.
    bWaveTransitionPending = true;
    UWorld* World = GetWorld();
    if (!World)
    {
        // No timer can be set without a world, so nothing would clear the flag later.
        bWaveTransitionPending = false;
        return;
    }
    ClearPendingSpawnQueue();
    // The timer may fire after the component is gone; the weak pointer turns that into a no-op.
    const TWeakObjectPtr<UArenaSpawnDirectorComponent> WeakThis(this);
    // A timer rate of zero or less would clear the timer instead of starting it, so the delay is
    // raised to MinimumPeriod. Even a delay of 0 therefore starts the wave from the timer and not
    // inside this call.
    World->GetTimerManager().SetTimer(
        NextWaveTimer,
        FTimerDelegate::CreateLambda(
            [WeakThis]()
            {
                UArenaSpawnDirectorComponent* Director = WeakThis.Get();
                if (!Director)
                {
                    return;
                }
                if (Director->bActive)
                {
                    // The number goes up when the timer fires, not when the wave is scheduled, so
                    // it still names the finished wave during the delay.
                    Director->WaveNumber += 1;
                    Director->StartWave();
                }
                else
                {
                    Director->bWaveTransitionPending = false;
                }
            }),
        FMath::Max(Delay, MinimumPeriod), false);
}

// Unbinds the death handler before the list is dropped, since the list is the record of where it
// was bound. LivingMemberCount is left alone; a caller that needs it at zero sets it.
void UArenaSpawnDirectorComponent::UntrackAll()
{
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : TrackedMembers)
    {
        if (ACharacterAIBase* Member = Entry.Get())
        {
            Member->OnCharacterDead.RemoveDynamic(this, &UArenaSpawnDirectorComponent::HandleMemberDied);
        }
    }
    TrackedMembers.Reset();
}

void UArenaSpawnDirectorComponent::StartWave()
{
    AEndlessCombatRoom* Room = GetOwningArenaRoom();
    UWorld* World = GetWorld();
    if (!Room || !World)
    {
        return;
    }
    World->GetTimerManager().ClearTimer(SpawnTimer);
    // Survivors are not lost: they stay in SpawnedMembers, and the next SyncTrackedMembers binds
    // them again.
    UntrackAll();
    // The tick reads these two flags to tell a wave that was fought from one whose spawns all
    // failed, so they start false for each wave.
    bMemberTrackedThisWave = false;
    bWaveQueuedSpawns = false;
    // Adoption has to come before the wave is built, because adopted enemies raise
    // LivingMemberCount and so take up slots of wave 1.
    if (WaveNumber == 1)
    {
        WarmUpEnemyPools();
        AdoptMembersInArea();
    }
    bool bElite = false;
    // Whatever the outcome, each branch rolls the next due wave, so a failed chance waits a whole
    // new gap instead of trying again on the next wave.
    if (WaveNumber >= NextEliteWave)
    {
        if (EliteWaveTriggerChance >= 1.0f)
        {
            RollNextEliteWave();
            bElite = true;
        }
        else if (EliteWaveTriggerChance > 0.0f)
        {
            // Drawn before the roll, so for one seed the order of these two calls is part of the
            // sequence. The fraction is below 1: a chance of 0.25 succeeds for draws from 0 up to
            // but not including 0.25. A chance of 0 or of 1 uses no draw at all.
            const float Draw = RandomStream.GetFraction();
            RollNextEliteWave();
            bElite = Draw < EliteWaveTriggerChance;
        }
        else
        {
            RollNextEliteWave();
        }
    }
    bEliteWave = bElite;
    int32 Queued = 0;
    bool bEliteQueued = false;
    if (bElite)
    {
        Queued = BuildEliteWave();
        // Stays false when the elite wave comes up empty and a normal one is built in its place,
        // so no ordinary enemy is taken for the elite below.
        bEliteQueued = Queued > 0;
    }
    if (Queued == 0)
    {
        Queued = BuildNormalWave();
    }
    ArenaEventInfo Info;
    Info.Wave = WaveNumber;
    Info.Cap = CalcWaveCap();
    Info.bElite = bElite;
    Info.Queued = Queued;
    // Raised before the first spawn, so listeners hear of the wave ahead of its enemies. The elite
    // flag tells what was rolled, even if a normal wave had to stand in.
    FArenaEvents::Raise(*Room, EArenaEvent::WaveStarted, Info);
    // With nobody to attack the wave is dropped. bWaveQueuedSpawns is still false here, so the
    // tick does not mistake this for a wave whose spawns failed.
    if (!Room->AttackingCharacter.IsValid())
    {
        ClearPendingSpawnQueue();
        bWaveTransitionPending = false;
        return;
    }
    if (!PendingSpawnQueue.IsEmpty())
    {
        bWaveQueuedSpawns = true;
        // Copied and removed before spawning: a reference into the array would not survive
        // RemoveAt, and the listeners called during the spawn already see the shortened queue.
        const SpawnParameter First = PendingSpawnQueue[0];
        PendingSpawnQueue.RemoveAt(0);
        ACharacterAIBase* Spawned = SpawnQueuedEntry(First);
        if (bEliteQueued)
        {
            // HandleMemberDied compares against this to pay out the token bonus. A failed spawn
            // leaves it empty.
            CurrentElite = Spawned;
        }
    }
    // A wave with nothing to spawn is acceptable while earlier members still live, for example
    // when they fill the whole cap; otherwise the run has nowhere to go.
    if (Queued == 0 && LivingMemberCount < 1)
    {
        UE_LOG(LogArenaSpawnDirector, Log, TEXT("%s: wave %d has no enemy to spawn; the endless mode ends without a result"),
               *Room->GetName(), WaveNumber);
        bWaveTransitionPending = false;
        Room->EndEndlessMode();
        return;
    }
    if (bElite)
    {
        PruneUntrackedMembers();
    }
    if (!PendingSpawnQueue.IsEmpty())
    {
        // The timer loops; SpawnNextQueuedEntry clears it once the queue is empty.
        World->GetTimerManager().SetTimer(SpawnTimer, this, &UArenaSpawnDirectorComponent::SpawnNextQueuedEntry,
                                          FMath::Max(SpawnInterval, MinimumPeriod), true);
    }
    // From here on the tick may judge whether the wave is over. The queue and the tracking state
    // have to be in place by then.
    bWaveTransitionPending = false;
}

// ---- Building a wave ----------------------------------------------------------------------------

USpawnInstanceCharacterAI* UArenaSpawnDirectorComponent::CreateSpawnInstance(TSubclassOf<ACharacterAIBase> Class)
{
    const ACharacterAIBase* Default = ClassDefault(Class);
    if (!Default)
    {
        return nullptr;
    }
    USpawnInstanceCharacterAI* Spawner = NewObject<USpawnInstanceCharacterAI>(this);
    if (!Spawner)
    {
        return nullptr;
    }
    Spawner->CharacterAIClass = Class;
    // Rank and weapons come from the class default, so a spawn through this object matches the
    // enemy as its class defines it.
    Spawner->EnemyRank = Default->EnemyRank;
    Spawner->WeaponTypeLeftHanded = Default->WeaponTypeLeftHanded;
    Spawner->WeaponTypeRightHanded = Default->WeaponTypeRightHanded;
    return Spawner;
}

// Fills the queue with ordinary enemies under two limits, free places and a cost budget. Returns 0
// with an empty queue if either leaves no room, which StartWave reads as nothing to spawn.
int32 UArenaSpawnDirectorComponent::BuildNormalWave()
{
    PendingSpawnQueue.Reset();
    if (!CombatConfig || CombatConfig->WaveEnemies.IsEmpty())
    {
        return 0;
    }
    const int32 W = FMath::Max(WaveNumber - 1, 0);
    // Living members use up places: a cap of 8 with 3 alive leaves 5 slots.
    const int32 Slots =
        FMath::Min(InitialMaxEnemies + W * MaxEnemyIncrementPerWave, HardMaxEnemyCount) - LivingMemberCount;
    if (Slots <= 0)
    {
        return 0;
    }
    // The budget grows with the wave: a base of 10 and an increment of 1.5 give 11.5 for wave 2,
    // rounded to 12.
    const int32 Budget = RoundHalfUp(double(BaseMinSpawnCost) + double(W) * double(CostIncrementPerWave));
    if (Budget < 1)
    {
        return 0;
    }
    TArray<ArenaWaveCandidate> Candidates;
    int32 MinCost = std::numeric_limits<int32>::max();
    int32 MaxCost = 1;
    for (const RoguelikeEnemyEntry& Entry : CombatConfig->WaveEnemies)
    {
        // Enemies that spawn alone are left to the elite waves. A cost of zero or less would let a
        // draw leave the budget unspent.
        if (!ClassDefault(Entry.CharacterAIClass) || Entry.bSpawnsAlone || Entry.SpawnCost <= 0)
        {
            continue;
        }
        // The weight of 1 is provisional, since the real one needs the highest cost of the
        // finished list.
        Candidates.Add({Entry.CharacterAIClass, Entry.SpawnCost, 1, Entry.SpawnAnimMontage});
        MinCost = FMath::Min(MinCost, Entry.SpawnCost);
        MaxCost = FMath::Max(MaxCost, Entry.SpawnCost);
    }
    if (Candidates.IsEmpty() || Budget < MinCost)
    {
        return 0;
    }
    for (ArenaWaveCandidate& Candidate : Candidates)
    {
        // Cheaper enemies are drawn more often: costs 2, 5 and 10 get weights 9, 6 and 1. The
        // dearest keeps a weight of 1, so it stays possible.
        Candidate.Weight = FMath::Max(1, MaxCost - Candidate.Cost + 1);
    }
    TArray<SpawnParameter> Drawn = DrawWeightedWaveEntries(Candidates, Budget, MinCost, Slots);
    if (Drawn.IsEmpty())
    {
        return 0;
    }
    AssignSpawnLocations(Drawn);
    PendingSpawnQueue = MoveTemp(Drawn);
    return PendingSpawnQueue.Num();
}

// Draws with replacement until the places, the budget or the attempts run out. With costs 2, 5 and
// 10, weights 9, 6 and 1 and a budget of 12, the total is 16; a roll of 13 drops to 4, then to -2,
// and picks cost 5. That leaves 7, so cost 10 falls out and the next total is 15.
TArray<SpawnParameter> UArenaSpawnDirectorComponent::DrawWeightedWaveEntries(
    const TArray<ArenaWaveCandidate>& Candidates, int32 Budget, int32 MinCost, int32 Cap)
{
    TArray<SpawnParameter> Drawn;
    int32 Attempts = 0;
    // An attempt whose spawn object cannot be made changes neither the budget nor the count, so
    // this bound is what ends the loop then. With a cap of 5 and 3 candidates it is 33.
    const int32 MaxAttempts = (2 * Cap + 1) * Candidates.Num();
    while (Cap >= 1 && Attempts < MaxAttempts && Budget >= MinCost)
    {
        int32 Total = 0;
        for (const ArenaWaveCandidate& Candidate : Candidates)
        {
            Total += Candidate.Cost <= Budget ? Candidate.Weight : 0;
        }
        if (Total < 1)
        {
            break;
        }
        ++Attempts;
        // The roll lies between 0 and Total - 1, so the walk below reaches a negative value within
        // the affordable candidates. Both loops must skip the same ones.
        int32 Roll = RandomStream.RandHelper(Total);
        const ArenaWaveCandidate* Chosen = nullptr;
        for (const ArenaWaveCandidate& Candidate : Candidates)
        {
            if (Candidate.Cost > Budget)
            {
                continue;
            }
            Roll -= Candidate.Weight;
            if (Roll < 0)
            {
                Chosen = &Candidate;
                break;
            }
        }
        USpawnInstanceCharacterAI* Spawner = Chosen ? CreateSpawnInstance(Chosen->Class) : nullptr;
        if (!Spawner)
        {
            continue;
        }
        SpawnParameter& Entry = Drawn.AddDefaulted_GetRef();
        Entry.SpawnAmount = 1;
        Entry.Spawner = Spawner;
        Entry.SpawnAnimMontage = Chosen->SpawnAnimMontage;
        Budget -= Chosen->Cost;
        if (Drawn.Num() >= Cap)
        {
            break;
        }
    }
    return Drawn;
}

// Lists the elites in a fixed order, on which the round robin in BuildEliteWave depends: the elite
// room entries first, then the wave entries that spawn alone. The pointers lead into the config's
// own arrays, so they are valid only while those arrays stay unchanged.
TArray<const RoguelikeEnemyEntry*> UArenaSpawnDirectorComponent::CollectEliteCandidates() const
{
    TArray<const RoguelikeEnemyEntry*> Elites;
    if (!CombatConfig)
    {
        return Elites;
    }
    for (const RoguelikeEnemyEntry& Entry : CombatConfig->EliteRoomEnemies)
    {
        if (ClassDefault(Entry.CharacterAIClass))
        {
            Elites.Add(&Entry);
        }
    }
    for (const RoguelikeEnemyEntry& Entry : CombatConfig->WaveEnemies)
    {
        if (!Entry.bSpawnsAlone || !ClassDefault(Entry.CharacterAIClass))
        {
            continue;
        }
        // A class already listed keeps its first entry, so the elite room's montage, intro and
        // token bonus win over those of the wave list.
        const bool bListed = Elites.ContainsByPredicate([&Entry](const RoguelikeEnemyEntry* Listed)
                                                        { return Listed->CharacterAIClass == Entry.CharacterAIClass; });
        if (!bListed)
        {
            Elites.Add(&Entry);
        }
    }
    return Elites;
}

int32 UArenaSpawnDirectorComponent::BuildEliteWave()
{
    PendingSpawnQueue.Reset();
    if (!CombatConfig)
    {
        return 0;
    }
    const TArray<const RoguelikeEnemyEntry*> Elites = CollectEliteCandidates();
    if (Elites.IsEmpty())
    {
        return 0;
    }
    // Takes the elites in turn: with three of them the cursor gives 0, 1, 2 and then 3 % 3 = 0.
    // The modulo also keeps the index valid if the list has become shorter.
    const int32 Index = EliteCursor % Elites.Num();
    // Moved on before the spawn object is made, so an entry that fails does not hold up the ones
    // after it.
    EliteCursor = Index + 1;
    const RoguelikeEnemyEntry& Chosen = *Elites[Index];
    USpawnInstanceCharacterAI* Spawner = CreateSpawnInstance(Chosen.CharacterAIClass);
    if (!Spawner)
    {
        return 0;
    }
    TArray<SpawnParameter> Entries;
    SpawnParameter& Entry = Entries.AddDefaulted_GetRef();
    Entry.SpawnAmount = 1;
    Entry.Spawner = Spawner;
    Entry.SpawnAnimMontage = Chosen.SpawnAnimMontage;
    Entry.IntroLevelSequence = Chosen.IntroLevelSequence;
    AssignSpawnLocations(Entries);
    PendingSpawnQueue = MoveTemp(Entries);
    // Kept until the elite dies, because the death handler receives only the character and not its
    // config entry.
    EliteTokensAddedOnDeath = Chosen.TokensAddedOnDeath;
    EliteTokenCooldownRemovedOnDeath = Chosen.TokenCooldownRemovedOnDeath;
    return 1;
}

// Spreads the entries over consecutive rows from a random start, so a row repeats only when there
// are more entries than rows. With 4 rows, start 2 and 5 entries the rows are 2, 3, 0, 1, 2.
// Destinations rotate the same way from their own start.
void UArenaSpawnDirectorComponent::AssignSpawnLocations(TArray<SpawnParameter>& Entries)
{
    const AEndlessCombatRoom* Room = GetOwningArenaRoom();
    if (!Room || Room->CombatRoomData.bUseSpawnPointActor || Room->CombatRoomData.SpawnTransforms.IsEmpty())
    {
        return;
    }
    const int32 Rows = Room->CombatRoomData.SpawnTransforms.Num();
    const int32 Destinations = Room->CombatRoomData.AIDestinations.Num();
    const int32 Start = RandomStream.RandHelper(Rows);
    const int32 DestinationStart = Destinations >= 1 ? RandomStream.RandHelper(Destinations) : 0;
    for (int32 Index = 0; Index < Entries.Num(); ++Index)
    {
        Entries[Index].SpawnLocationID = FName(*FString::FromInt((Start + Index) % Rows));
        if (Destinations >= 1)
        {
            Entries[Index].DestinationID = FName(*FString::FromInt((DestinationStart + Index) % Destinations));
        }
    }
}

// ---- Spawning -----------------------------------------------------------------------------------

void UArenaSpawnDirectorComponent::ClearPendingSpawnQueue()
{
    PendingSpawnQueue.Reset();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(SpawnTimer);
    }
}

void UArenaSpawnDirectorComponent::SpawnNextQueuedEntry()
{
    UWorld* World = GetWorld();
    if (!bActive || PendingSpawnQueue.IsEmpty())
    {
        if (World)
        {
            World->GetTimerManager().ClearTimer(SpawnTimer);
        }
        return;
    }
    // Compares with the hard limit and not the wave's cap, which BuildNormalWave has already
    // applied.
    if (LivingMemberCount >= HardMaxEnemyCount)
    {
        // The rest of the wave is dropped, not deferred.
        ClearPendingSpawnQueue();
        return;
    }
    const SpawnParameter Next = PendingSpawnQueue[0];
    PendingSpawnQueue.RemoveAt(0);
    SpawnQueuedEntry(Next);
    // Stops the timer together with the last entry, which saves one idle call.
    if (PendingSpawnQueue.IsEmpty() && World)
    {
        World->GetTimerManager().ClearTimer(SpawnTimer);
    }
}

// Turns the entry's location name into a valid row. With 4 rows, "7" becomes 3 and a name that is
// no number becomes 0; -1 means the room has no rows.
int32 UArenaSpawnDirectorComponent::SpawnRowOf(const SpawnParameter& Entry) const
{
    const AEndlessCombatRoom* Room = GetOwningArenaRoom();
    const int32 Rows = Room ? Room->CombatRoomData.SpawnTransforms.Num() : 0;
    return Rows > 0 ? FMath::Clamp(RowNumberOf(Entry.SpawnLocationID), 0, Rows - 1) : -1;
}

// Spawns one entry from the room's pool and puts it under tracking. Callers take the entry off the
// queue first, so a null result means that enemy is skipped and not tried again.
ACharacterAIBase* UArenaSpawnDirectorComponent::SpawnQueuedEntry(const SpawnParameter& Entry)
{
    AEndlessCombatRoom* Room = GetOwningArenaRoom();
    USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
    ACharacterPoolActor* Pool = Room && Room->PoolComponent ? Room->PoolComponent->GetPoolActor() : nullptr;
    if (!Room || !Spawner || !Pool)
    {
        return nullptr;
    }
    const int32 Rows = Room->CombatRoomData.SpawnTransforms.Num();
    const int32 Start = SpawnRowOf(Entry);
    if (Start < 0)
    {
        return nullptr;
    }
    FTransform Local;
    bool bFound = false;
    // Starts at the entry's own row and tries each row at most once, wrapping at the end: 2, 3, 0,
    // 1 for 4 rows and start 2.
    for (int32 Step = 0; Step < Rows && !bFound; ++Step)
    {
        int32 Drawn = -1;
        bFound = Room->CombatRoomData.GetSpawnTransformByIndex((Start + Step) % Rows, Local, Drawn);
    }
    if (!bFound)
    {
        return nullptr;
    }
    const USceneComponent* Root = Room->GetRootComponent();
    // Rows are relative to the room, so the local transform stands on the left and the room's is
    // applied after it.
    const FTransform SpawnTransform = Root ? Local * Root->GetComponentTransform() : Local;
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Spawner->SpawnCharacter(Pool, SpawnTransform));
    if (!Enemy)
    {
        return nullptr;
    }
    MemberIntroCutscene Intro;
    const bool bHasIntro = MemberIntroLookup::Find(Enemy, Entry, Intro);
    if (Entry.SpawnAnimMontage || bHasIntro)
    {
        Enemy->SetActorHiddenInGame(true);
        // Registered without a target, so the director does not set the enemy on the player during
        // its entrance. PlaySpawnMontage or its end handler assigns the target later.
        RegisterMember(Enemy, FVector::ZeroVector, false);
        // Registering runs the enemy's room entry and outside listeners, so the hidden state is
        // set again before the montage takes its first pose.
        Enemy->SetActorHiddenInGame(true);
        if (bHasIntro)
        {
            // IntroCutscenePlayer holds a single player, so the earlier cutscene has to be stopped
            // before its pointer is overwritten.
            StopIntroCutscene();
            PlaceForIntroCutscene(Enemy, Entry);
            PlaySpawnMontage(Enemy, Entry.SpawnAnimMontage);
            IntroCutscenePlayer = UCutSceneManager::PlayMemberIntroCutscene(Enemy, Intro);
        }
        else
        {
            PlaySpawnMontage(Enemy, Entry.SpawnAnimMontage);
        }
    }
    else
    {
        RegisterMember(Enemy, FVector::ZeroVector, true);
    }
    // Counts the new enemy straight away. Otherwise LivingMemberCount would be out of date for the
    // limit check of the next queued spawn.
    SyncTrackedMembers();
    return Enemy;
}

// Brings an enemy into the arena once: null, dead and already registered enemies give false and
// are left untouched. Tracking is separate, so callers follow up with SyncTrackedMembers.
bool UArenaSpawnDirectorComponent::RegisterMember(ACharacterAIBase* Enemy, const FVector& Destination,
                                                  bool bAssignTarget)
{
    if (!Enemy || Enemy->IsDead())
    {
        return false;
    }
    SpawnedMembers.RemoveAll([](const TWeakObjectPtr<ACharacterAIBase>& Entry) { return !Entry.IsValid(); });
    if (SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Enemy)))
    {
        return false;
    }
    if (AEndlessCombatRoom* Room = GetOwningArenaRoom())
    {
        if (Room->CrowdPositioningComp)
        {
            // The pool can hand out an actor that was in this room before, so positioning data
            // kept under its key is dropped first.
            Room->CrowdPositioningComp->ForgetMember(UCrowdPositioningComponent::KeyOf(Enemy));
        }
        if (bAssignTarget)
        {
            Enemy->SetAttackingTarget(Room->AttackingCharacter.Get());
        }
    }
    Enemy->OnInvaderEnterCombatRoom(Destination);
    // Arena kills give no run experience, and the members' animation-driven cutscenes stay off.
    Enemy->ExpMultiplier = 0.0f;
    Enemy->bAllowNotifyCutscenes = false;
    // A reused enemy already carries the component from an earlier spawn, and a second one must
    // not be added.
    if (!Enemy->FindComponentByClass<UShadowComponent>())
    {
        UShadowComponent* Shadow = NewObject<UShadowComponent>(Enemy);
        Shadow->RegisterComponent();
    }
    // Added before the broadcast, so listeners find the enemy already in the list.
    SpawnedMembers.Add(Enemy);
    ACombatRoom::OnAnyEnemySpawned().Broadcast(Enemy, nullptr);
    return true;
}

void UArenaSpawnDirectorComponent::PlaySpawnMontage(ACharacterAIBase* Enemy, UAnimMontage* Montage)
{
    if (IsGone(Enemy) || Enemy->IsDead())
    {
        return;
    }
    USkeletalMeshComponent* Mesh = Enemy->GetMesh();
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    // With nothing to play, no end event would come to finish the entrance, so the enemy is shown
    // and given its target at once.
    if (!Montage || !Anim)
    {
        Enemy->SetActorHiddenInGame(false);
        AssignAttackTarget(Enemy);
        return;
    }
    // The montage's first pose is taken while hidden, so the enemy shows up already in it.
    const EVisibilityBasedAnimTickOption Saved = Mesh->VisibilityBasedAnimTickOption;
    Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
    Anim->Montage_Play(Montage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
    // The forced pose update is needed for the play call only; the mesh gets its own setting back
    // before the enemy is shown.
    Mesh->VisibilityBasedAnimTickOption = Saved;
    Enemy->SetActorHiddenInGame(false);
    PendingSpawnMontages.Add({Enemy, Montage});
    // The unique form avoids a second binding on an animation instance that is still bound.
    Anim->OnMontageEnded.AddUniqueDynamic(this, &UArenaSpawnDirectorComponent::HandleSpawnMontageEnded);
    SpawnCommand->Initialize(Montage);
    Enemy->OnExecuteCommand.Broadcast(SpawnCommand);
}

// The event names the montage but not the enemy, so the pending entries are searched for one that
// uses it and no longer plays it. If two enemies share a montage, the end of the first leaves the
// second waiting. An interrupted montage counts as finished, so the enemy still gets its target.
void UArenaSpawnDirectorComponent::HandleSpawnMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    // Walks backwards so that RemoveAt does not shift entries still to be visited.
    for (int32 Index = PendingSpawnMontages.Num() - 1; Index >= 0; --Index)
    {
        const ArenaPendingSpawnMontage Pending = PendingSpawnMontages[Index];
        ACharacterAIBase* Enemy = Pending.Member.Get();
        if (!Enemy)
        {
            PendingSpawnMontages.RemoveAt(Index);
            continue;
        }
        if (Pending.Montage.Get() != Montage)
        {
            continue;
        }
        UAnimInstance* Anim = Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
        if (Anim && Anim->Montage_IsPlaying(Montage))
        {
            continue;
        }
        if (Anim)
        {
            Anim->OnMontageEnded.RemoveDynamic(this, &UArenaSpawnDirectorComponent::HandleSpawnMontageEnded);
        }
        PendingSpawnMontages.RemoveAt(Index);
        if (bActive && !Enemy->IsDead())
        {
            AssignAttackTarget(Enemy);
        }
    }
}

void UArenaSpawnDirectorComponent::AssignAttackTarget(ACharacterAIBase* Enemy)
{
    const AEndlessCombatRoom* Room = GetOwningArenaRoom();
    if (Room && Enemy)
    {
        Enemy->SetAttackingTarget(Room->AttackingCharacter.Get());
    }
}

// Moves the enemy, and the player if there is one, to the cutscene positions of the entry's row.
// These are relative to the room, like the spawn rows, and a row without the override leaves both
// where they stand.
void UArenaSpawnDirectorComponent::PlaceForIntroCutscene(ACharacterAIBase* Enemy, const SpawnParameter& Entry)
{
    const AEndlessCombatRoom* Room = GetOwningArenaRoom();
    const int32 Row = SpawnRowOf(Entry);
    if (!Room || !Enemy || Row < 0)
    {
        return;
    }
    const AISpawnPoints& Points = Room->CombatRoomData.SpawnTransforms[Row];
    if (!Points.bOverrideCutsceneTransforms)
    {
        return;
    }
    const USceneComponent* Root = Room->GetRootComponent();
    const FTransform RoomTransform = Root ? Root->GetComponentTransform() : FTransform::Identity;
    const FTransform EnemyAt = Points.EliteCutsceneTransform * RoomTransform;
    Enemy->TeleportTo(EnemyAt.GetLocation(), EnemyAt.Rotator());
    if (ACharacterBase* Player = Room->AttackingCharacter.Get())
    {
        const FTransform PlayerAt = Points.PlayerCutsceneTransform * RoomTransform;
        Player->TeleportTo(PlayerAt.GetLocation(), PlayerAt.Rotator());
    }
}

void UArenaSpawnDirectorComponent::StopIntroCutscene()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->StopCutsceneIfActorPlaying(Cast<AActor>(IntroCutscenePlayer.Get()));
    }
    IntroCutscenePlayer.Reset();
}

void UArenaSpawnDirectorComponent::ClearPendingSpawnMontages()
{
    // Only unbinds and forgets: an enemy caught in its spawn montage gets no target from here,
    // since the run is ending.
    for (const ArenaPendingSpawnMontage& Pending : PendingSpawnMontages)
    {
        const ACharacterAIBase* Enemy = Pending.Member.Get();
        if (UAnimInstance* Anim = Enemy && Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr)
        {
            Anim->OnMontageEnded.RemoveDynamic(this, &UArenaSpawnDirectorComponent::HandleSpawnMontageEnded);
        }
    }
    PendingSpawnMontages.Reset();
}

// ---- Tracking -----------------------------------------------------------------------------------

void UArenaSpawnDirectorComponent::SyncTrackedMembers()
{
    // Brings TrackedMembers in line with SpawnedMembers. Calling it often does no harm, because
    // known members are skipped and the handler is bound uniquely.
    SpawnedMembers.RemoveAll([](const TWeakObjectPtr<ACharacterAIBase>& Entry) { return !Entry.IsValid(); });
    TrackedMembers.RemoveAll([](const TWeakObjectPtr<ACharacterAIBase>& Entry) { return !Entry.IsValid(); });
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : SpawnedMembers)
    {
        ACharacterAIBase* Member = Entry.Get();
        if (IsGone(Member) || Member->IsDead() || TrackedMembers.Contains(Entry))
        {
            continue;
        }
        Member->OnCharacterDead.AddUniqueDynamic(this, &UArenaSpawnDirectorComponent::HandleMemberDied);
        TrackedMembers.Add(Entry);
        // Stays set for the rest of the wave, even after all its members die; the tick needs it to
        // start the next wave.
        bMemberTrackedThisWave = true;
    }
    RefreshTrackedMembers();
}

// Recounts from scratch instead of subtracting one per death, so a repeated or missed death event
// cannot make the count drift. Gone, dead and duplicate entries are dropped on the way.
void UArenaSpawnDirectorComponent::RefreshTrackedMembers()
{
    int32 Living = 0;
    TArray<TWeakObjectPtr<ACharacterAIBase>> Seen;
    for (int32 Index = TrackedMembers.Num() - 1; Index >= 0; --Index)
    {
        const TWeakObjectPtr<ACharacterAIBase> Entry = TrackedMembers[Index];
        ACharacterAIBase* Member = Entry.Get();
        if (IsGone(Member) || Seen.Contains(Entry))
        {
            TrackedMembers.RemoveAt(Index);
            continue;
        }
        Seen.Add(Entry);
        if (Member->IsDead())
        {
            // A dead actor may return from the pool; unbinding here lets SyncTrackedMembers treat
            // it as new when it does.
            Member->OnCharacterDead.RemoveDynamic(this, &UArenaSpawnDirectorComponent::HandleMemberDied);
            TrackedMembers.RemoveAt(Index);
            continue;
        }
        ++Living;
    }
    LivingMemberCount = TrackedMembers.IsEmpty() ? 0 : Living;
}

// Lets go of registered enemies that are not being tracked: their AI is switched off and listeners
// are told they left. The actors themselves are not destroyed here.
void UArenaSpawnDirectorComponent::PruneUntrackedMembers()
{
    bool bPruned = false;
    for (int32 Index = SpawnedMembers.Num() - 1; Index >= 0; --Index)
    {
        ACharacterAIBase* Member = SpawnedMembers[Index].Get();
        if (IsGone(Member) || TrackedMembers.Contains(SpawnedMembers[Index]))
        {
            continue;
        }
        Member->SetAIControlEnabled(false);
        SpawnedMembers.RemoveAt(Index);
        ACombatRoom::OnAnyEnemyLeft().Broadcast(Member, nullptr);
        bPruned = true;
    }
    if (bPruned)
    {
        RefreshTrackedMembers();
    }
}

void UArenaSpawnDirectorComponent::HandleMemberDied(ACharacterBase* Character, bool bHit)
{
    (void)bHit;
    if (!bActive)
    {
        return;
    }
    // Sent before the bonus and the lists change, so listeners still find the character among the
    // spawned members.
    OnMemberDied.Broadcast(Character);
    // Bonuses add up over the run: elites worth 2 and 1 tokens leave 3 extra. Resetting
    // CurrentElite makes sure one death pays only once.
    if (Character && CurrentElite.Get() == Character)
    {
        ExtraTokenAmount += EliteTokensAddedOnDeath;
        CurrentElite.Reset();
        TokenCooldownReduction += EliteTokenCooldownRemovedOnDeath;
        ApplyTokenBonus();
    }
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Character))
    {
        // The count returned by Remove limits the broadcast to characters that were still
        // registered, so a second event for the same death announces nothing.
        if (SpawnedMembers.Remove(TWeakObjectPtr<ACharacterAIBase>(Enemy)) > 0)
        {
            ACombatRoom::OnAnyEnemyLeft().Broadcast(Enemy, nullptr);
        }
    }
    // The next wave is not started here; the tick does that once the queue is empty as well.
    RefreshTrackedMembers();
}

int32 UArenaSpawnDirectorComponent::AdoptMembersInArea()
{
    const AEndlessCombatRoom* Room = GetOwningArenaRoom();
    UWorld* World = GetWorld();
    if (!Room || !World)
    {
        return 0;
    }
    int32 Adopted = 0;
    for (ACharacterAIBase* Enemy : TActorRange<ACharacterAIBase>(World))
    {
        // Idle pool members (hidden, without collision) are not in the arena.
        const bool bIdleInPool = Enemy && Enemy->IsHidden() && !Enemy->GetActorEnableCollision();
        if (IsGone(Enemy) || Enemy->IsDead() || bIdleInPool ||
            SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Enemy)) ||
            !Room->IsLocationInsideArea(Enemy->GetActorLocation()))
        {
            continue;
        }
        // Adopted enemies are already in view, so they get their target immediately.
        Adopted += RegisterMember(Enemy, FVector::ZeroVector, true) ? 1 : 0;
    }
    // Updates LivingMemberCount before StartWave works out how many slots are free.
    SyncTrackedMembers();
    return Adopted;
}

void UArenaSpawnDirectorComponent::WarmUpEnemyPools()
{
    const AEndlessCombatRoom* Room = GetOwningArenaRoom();
    ACharacterPoolActor* Pool = Room && Room->PoolComponent ? Room->PoolComponent->GetPoolActor() : nullptr;
    if (!Pool || !CombatConfig)
    {
        return;
    }
    TArray<TSubclassOf<ACharacterAIBase>> Classes;
    for (const TArray<RoguelikeEnemyEntry>* List : {&CombatConfig->WaveEnemies, &CombatConfig->EliteRoomEnemies})
    {
        for (const RoguelikeEnemyEntry& Entry : *List)
        {
            // A class named in both lists, or twice in one, is warmed up once.
            if (Entry.CharacterAIClass && !Classes.Contains(Entry.CharacterAIClass))
            {
                Classes.Add(Entry.CharacterAIClass);
            }
        }
    }
    for (const TSubclassOf<ACharacterAIBase>& Class : Classes)
    {
        Pool->PrewarmPool(Class.Get(), 1);
    }
}

// Works from the manager's defaults and not its current values, so repeated calls do not stack.
// With a default of 3, 4 extra and a maximum of 5 the amount is 5; a default of 6 stays 6, as the
// maximum never lowers it. The cooldown stops at 0.
void UArenaSpawnDirectorComponent::ApplyTokenBonus()
{
    UTokenManagerSubsystem* Manager = Tokens(this);
    if (!Manager)
    {
        return;
    }
    const int32 Amount = Manager->DefaultTokenAmount;
    const float Cooldown = Manager->DefaultTokenCooldown;
    Manager->SetTokenAmount(FMath::Min(Amount + ExtraTokenAmount, FMath::Max(MaxTokenAmount, Amount)));
    Manager->SetTokenCooldown(FMath::Max(Cooldown - TokenCooldownReduction, 0.0f));
}

// ---- Stop, tick, end of play --------------------------------------------------------------------

void UArenaSpawnDirectorComponent::StopDirector()
{
    // Only a running director has changed the token values, so a second stop must not reset them
    // again.
    if (bActive)
    {
        if (UTokenManagerSubsystem* Manager = Tokens(this))
        {
            Manager->ResetTokenAmount();
            Manager->ResetTokenCooldown();
        }
    }
    bActive = false;
    bWaveTransitionPending = false;
    ClearPendingSpawnQueue();
    StopIntroCutscene();
    ClearPendingSpawnMontages();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(NextWaveTimer);
    }
    // Enemies still alive stay in the world and in SpawnedMembers; the director merely stops
    // listening for their deaths.
    UntrackAll();
    LivingMemberCount = 0;
}

void UArenaSpawnDirectorComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bActive || bWaveTransitionPending)
    {
        return;
    }
    // Also catches members that were destroyed without a death event, which would otherwise keep
    // the wave open.
    SyncTrackedMembers();
    // The wave goes on while entries wait or anyone lives. Testing the queue too prevents an early
    // finish when the first enemies die before the rest have spawned.
    if (!PendingSpawnQueue.IsEmpty() || LivingMemberCount >= 1)
    {
        return;
    }
    if (bMemberTrackedThisWave)
    {
        ScheduleNextWave(NextWaveDelay);
        return;
    }
    if (bWaveQueuedSpawns)
    {
        // Every spawn of the wave failed: nothing will ever be tracked, so the next-wave test above
        // would never pass. End the mode as a wave without enemies does.
        bWaveQueuedSpawns = false;
        AEndlessCombatRoom* Room = GetOwningArenaRoom();
        UE_LOG(LogArenaSpawnDirector, Warning,
               TEXT("%s: every spawn of wave %d failed (no usable spawn row or pool actor); the endless mode ends without a result"),
               Room ? *Room->GetName() : TEXT("Arena"), WaveNumber);
        if (Room)
        {
            Room->EndEndlessMode();
        }
        else
        {
            // With no room to end the mode, the director has to shut itself down.
            StopDirector();
        }
    }
}

void UArenaSpawnDirectorComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(SpawnTimer);
        World->GetTimerManager().ClearTimer(NextWaveTimer);
    }
    // The cutscene is stopped only when the component's actor or level is taken away; for other
    // reasons just the pointer is dropped.
    if (EndPlayReason == EEndPlayReason::Destroyed || EndPlayReason == EEndPlayReason::RemovedFromWorld)
    {
        StopIntroCutscene();
    }
    IntroCutscenePlayer.Reset();
    ClearPendingSpawnMontages();
    if (bActive)
    {
        // The token values live outside this component, so an unfinished run has to hand them back
        // or its bonuses would stay in force.
        if (UTokenManagerSubsystem* Manager = Tokens(this))
        {
            Manager->ResetTokenAmount();
            Manager->ResetTokenCooldown();
        }
    }
    Super::EndPlay(EndPlayReason);
}
