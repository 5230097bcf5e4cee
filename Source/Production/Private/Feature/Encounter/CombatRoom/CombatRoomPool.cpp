// The combat room's pool set-up: how many enemies of each class it pre-warms, the enemies placed
// in its area that become its pre-placed members, and the spawn points in its area.
#include "Components/BoxComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/SpawnPoint/SpawnPointActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/GaugeRules.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomPool, Log, All);

namespace
{
// Overlap queries report primitive components only, so an actor without one cannot be found by
// them.
bool HasPrimitive(const AActor& Actor)
{
    for (const UActorComponent* Component : Actor.GetComponents())
    {
        if (Cast<UPrimitiveComponent>(Component))
        {
            return true;
        }
    }
    return false;
}
} // namespace

// Returns the actors in the area box, without this room and without duplicates. The overlap finds
// actors through their collision; bWithMarkers adds those that own no primitive component, judged
// by their root's location. The result is empty without a world or an area.
TArray<AActor*> ACombatRoom::GetActorsInCombatRoomArea(bool bWithMarkers) const
{
    TArray<AActor*> Found;
    UWorld* World = GetWorld();
    if (!World || !CombatRoomArea)
    {
        return Found;
    }
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, CombatRoomArea->GetComponentLocation(),
                                    CombatRoomArea->GetComponentQuat(),
                                    FCollisionObjectQueryParams(FCollisionObjectQueryParams::AllObjects),
                                    FCollisionShape::MakeBox(CombatRoomArea->GetScaledBoxExtent()),
                                    FCollisionQueryParams(FName(TEXT("CombatRoomArea")), false, this));
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        // An actor with several overlapping components is reported once for each of them, hence
        // the Contains test.
        if (Actor && Actor != this && !Found.Contains(Actor))
        {
            Found.Add(Actor);
        }
    }
    if (!bWithMarkers)
    {
        return Found;
    }
    // This walks all actors of the world, so it is kept for callers that need markers.
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        const USceneComponent* Root = Actor->GetRootComponent();
        if (Actor != this && Root && !HasPrimitive(*Actor) && !Found.Contains(Actor) &&
            IsLocationInsideCombatRoomArea(Root->GetComponentLocation()))
        {
            Found.Add(Actor);
        }
    }
    return Found;
}

// Works out how many characters of each class to prewarm, then collects the spawn points.
// Pre-placed enemies are gathered first, so their number per class is the floor that the wave
// entries can only raise.
void ACombatRoom::SetupCharacterPool()
{
    ACharacterPoolActor* Pool = PoolCharacter.Get();
    if (!IsValid(Pool))
    {
        return;
    }
    TMap<TSubclassOf<ACharacter>, int32> ClassCounts;
    GatherPrePlacedMembers(ClassCounts);
    for (int32 WaveIndex = 0; WaveIndex < CombatRoomData.WaveList.Num(); ++WaveIndex)
    {
        const TArray<SpawnParameter>& Entries = CombatRoomData.WaveList[WaveIndex].SpawnParameters;
        for (int32 EntryIndex = 0; EntryIndex < Entries.Num(); ++EntryIndex)
        {
            const USpawnInstanceCharacterAI* Spawner =
                Cast<USpawnInstanceCharacterAI>(Entries[EntryIndex].Spawner);
            if (!Spawner)
            {
                continue;
            }
            if (!Spawner->CharacterAIClass)
            {
                UE_LOG(LogCombatRoomPool, Warning,
                       TEXT("%s: wave %d, entry %d names no enemy class; nothing is pooled for it"),
                       *UniqueID.ToString(), WaveIndex, EntryIndex);
                continue;
            }
            int32& Count = ClassCounts.FindOrAdd(Spawner->CharacterAIClass.Get());
            // The largest single demand counts, not the sum. With NextWaveConditionAmount 2 and
            // entries of 3 and 5 for one class, the count goes to 5 and then 7, while 8 pre-placed
            // enemies would keep it at 8. The saturating addition stops huge amounts from wrapping
            // round to a negative count.
            Count = FMath::Max(Count, GaugeRules::SaturatingAdd<int32>(CombatRoomData.NextWaveConditionAmount,
                                                                       Entries[EntryIndex].SpawnAmount));
        }
    }
    for (const auto& Pair : ClassCounts)
    {
        Pool->PrewarmPool(Pair.Key, Pair.Value);
    }
    GatherSpawnPointActors();
}

// Turns the enemies standing in the area into spawn entries and destroys the originals;
// SpawnPendingMembers later brings them back at the same transform. Enemies that already refer to
// a combat room are left alone.
void ACombatRoom::GatherPrePlacedMembers(TMap<TSubclassOf<ACharacter>, int32>& ClassCounts)
{
    if (!GetWorld() || !PoolCharacter.IsValid())
    {
        return;
    }
    for (AActor* Actor : GetActorsInCombatRoomArea(false))
    {
        ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Actor);
        if (!Enemy || Enemy->GetCombatRoomReference())
        {
            continue;
        }
        SpawnParameter Entry;
        Entry.Spawner = USpawnInstanceCharacterAI::CreateSpawnInstanceFromCharacter(this, Enemy);
        const USceneComponent* Root = Enemy->GetRootComponent();
        Entry.StartInGameTransform = Root ? Root->GetComponentTransform() : Enemy->GetActorTransform();
        Entry.UniqueID = Enemy->GetEnemyUniqueID();
        // Runs before the entry is stored and counted, so a change made to Entry reaches both the
        // member list and the prewarm count.
        if (ActiveLoopSettings.OverrideBossSpawnClass(Entry))
        {
            bLoopBossApplied = true;
        }
        CombatMemberInWorld.Add(Entry);
        if (const USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner))
        {
            ++ClassCounts.FindOrAdd(Spawner->CharacterAIClass.Get());
        }
        // Comes last because the spawner, transform and ID are all read from this actor.
        Enemy->Destroy();
    }
}

// Asks for markers too, since a spawn point without a primitive component would not show up in the
// overlap. AddUnique keeps a repeated call from listing a point twice.
void ACombatRoom::GatherSpawnPointActors()
{
    if (!GetWorld() || !PoolCharacter.IsValid())
    {
        return;
    }
    for (AActor* Actor : GetActorsInCombatRoomArea(true))
    {
        if (ASpawnPointActor* Point = Cast<ASpawnPointActor>(Actor))
        {
            SpawnPointActors.AddUnique(Point);
        }
    }
}
