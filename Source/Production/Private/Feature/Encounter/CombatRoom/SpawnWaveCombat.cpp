/*
 * Spawns the enemies of one combat room wave, entry by entry, with a delay between spawns. Create
 * copies the wave data and arms the counters through ResetWave; TickWave then drives everything,
 * finding the next entry that can spawn, placing one enemy, giving it a destination and
 * registering it with the room. The spawn transform has to be chosen before the destination,
 * because GetAIDestination reads the index that GetSpawnLocationTransform stored. The token,
 * condition and filter getters return the wave's value where its override flag is set and the
 * caller's default otherwise.
 */
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

#include <cstdlib>

DEFINE_LOG_CATEGORY_STATIC(LogSpawnWave, Log, All);

IMPLEMENT_CLASS(USpawnWaveCombat, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CombatZoneController, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, Wave, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, IsActive, {}, Pure);
    REFLECT_FUNCTION(Class, CanSpawnDuringCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, IsOverrideWaveMode, {}, Pure);
    REFLECT_FUNCTION(Class, GetWaveMode, {}, Pure);
    REFLECT_FUNCTION(Class, GetTokenAmount, {"DefaultTokenAmount"}, Pure);
    REFLECT_FUNCTION(Class, GetTokenCooldown, {"DefaultTokenCooldown"}, Pure);
    REFLECT_FUNCTION(Class, GetNextWaveConditionAmount, {"DefaultAmount"}, Pure);
    REFLECT_FUNCTION(Class, GetFilterMap, {"DefaultFilterMap"}, Pure);
}

// The wave has to be copied in before ResetWave runs, because ResetWave loads the first delay from
// Wave.SpawnDelay. The room is also the outer of the new object.
USpawnWaveCombat* USpawnWaveCombat::Create(ACombatRoom* InCombatZoneController, const ::Wave& InWave)
{
    USpawnWaveCombat* Result = NewObject<USpawnWaveCombat>(InCombatZoneController);
    Result->CombatZoneController = InCombatZoneController;
    Result->Wave = InWave;
    Result->ResetWave();
    return Result;
}

void USpawnWaveCombat::ResetWave()
{
    SpawnTimer = Wave.SpawnDelay;
    CurrentEntryIndex = 0;
    SpawnedInEntry = 0;
    LastDestinationIndex = 0;
    bActive = true;
}

// Entries before the current one are finished, so the scan starts there, and only the current
// entry has spawns to subtract. With amounts 2, 0, 3 and two spawned in entry 0, entries 0 and 1
// have nothing left and entry 2 gives true. The spawner is not looked at, so an entry that
// TickWave will skip still counts as pending until it is passed.
bool USpawnWaveCombat::HasPendingSpawns() const
{
    if (!bActive)
    {
        return false;
    }
    const TArray<SpawnParameter>& Entries = Wave.SpawnParameters;
    for (int32 Index = FMath::Max(CurrentEntryIndex, 0); Index < Entries.Num(); ++Index)
    {
        const int32 Spawned = Index == CurrentEntryIndex ? SpawnedInEntry : 0;
        if (Entries[Index].SpawnAmount > Spawned)
        {
            return true;
        }
    }
    return false;
}

// An ID that parses as a list index picks its row directly; other IDs are looked up by name. The
// drawn index, or -1, is kept for GetAIDestination. The result is relative to the room, so the
// room root is applied after it to reach world space.
FTransform USpawnWaveCombat::GetSpawnLocationTransform(::CombatRoomData& InCombatRoomData,
                                                       FName SpawnLocationID)
{
    FTransform Relative = FTransform::Identity;
    int32 DrawnIndex = -1;
    int32 Row = 0;
    if (ParseCombatRoomListIndex(SpawnLocationID, Row))
    {
        InCombatRoomData.GetSpawnTransformByIndex(Row, Relative, DrawnIndex);
    }
    else
    {
        SpawnParameter ByName;
        ByName.SpawnLocationID = SpawnLocationID;
        InCombatRoomData.GetSpawnTransformByID(ByName, Relative, DrawnIndex);
    }
    LastSpawnTransformIndex = DrawnIndex;
    const ACombatRoom* Room = CombatZoneController.Get();
    return Room ? Relative * Room->GetRoomRootTransform() : Relative;
}

// A spawn point found by the room wins over the room's transform lists. Without a room there is no
// frame to place the entry in, and the identity comes back.
FTransform USpawnWaveCombat::GetEntrySpawnTransform(const SpawnParameter& Entry)
{
    ACombatRoom* Room = CombatZoneController.Get();
    if (!Room)
    {
        return FTransform::Identity;
    }
    FTransform AtPoint;
    if (Room->GetSpawnPointTransformForEntry(Entry, AtPoint))
    {
        return AtPoint;
    }
    return GetSpawnLocationTransform(Room->CombatRoomData, Entry.SpawnLocationID);
}

int32 USpawnWaveCombat::GetTokenAmount(int32 DefaultTokenAmount) const
{
    return Wave.bOverrideTokenAmount ? Wave.TokenAmount : DefaultTokenAmount;
}

float USpawnWaveCombat::GetTokenCooldown(float DefaultTokenCooldown) const
{
    return Wave.bOverrideTokenCooldown ? Wave.TokenCooldown : DefaultTokenCooldown;
}

int32 USpawnWaveCombat::GetNextWaveConditionAmount(int32 DefaultAmount) const
{
    return Wave.bOverrideNextWaveConditionAmount ? Wave.NextWaveConditionAmount : DefaultAmount;
}

TMap<FGameplayTag, FilterContainer>
USpawnWaveCombat::GetFilterMap(const TMap<FGameplayTag, FilterContainer>& DefaultFilterMap) const
{
    return Wave.bOverrideFilter ? Wave.FilterMap : DefaultFilterMap;
}

void USpawnWaveCombat::TickWave(float DeltaSeconds)
{
    if (!bActive)
    {
        return;
    }
    const TArray<SpawnParameter>& Entries = Wave.SpawnParameters;
    if (CurrentEntryIndex >= Entries.Num())
    {
        bActive = false;
        return;
    }
    // The timer is tested before it is reduced, so the tick that brings it to zero does not spawn.
    // With a delay of 1.0 and ticks of 0.5, two ticks count down and the third spawns. A delay of
    // zero gives one enemy per tick, as a tick spawns at most one.
    if (SpawnTimer > 0.0f)
    {
        SpawnTimer -= DeltaSeconds;
        return;
    }
    // Move on from finished entries. An entry with nothing to spawn, and one whose spawner cannot
    // spawn an enemy, would hold the wave forever: they are passed over.
    while (CurrentEntryIndex < Entries.Num())
    {
        const SpawnParameter& Entry = Entries[CurrentEntryIndex];
        const bool bEnemySpawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner) != nullptr;
        if (SpawnedInEntry < Entry.SpawnAmount && bEnemySpawner)
        {
            break;
        }
        if (SpawnedInEntry < Entry.SpawnAmount)
        {
            const ACombatRoom* Room = CombatZoneController.Get();
            UE_LOG(LogSpawnWave, Warning, TEXT("%s: spawn entry %d has %s; it is skipped"),
                   Room ? *Room->GetCombatRoomUniqueID().ToString() : TEXT("(no room)"), CurrentEntryIndex,
                   Entry.Spawner ? TEXT("a spawner that spawns no enemy") : TEXT("no spawner"));
        }
        CurrentEntryIndex += 1;
        SpawnedInEntry = 0;
    }
    if (CurrentEntryIndex >= Entries.Num())
    {
        return; // the next frame ends the wave
    }

    const SpawnParameter& Entry = Entries[CurrentEntryIndex];
    // The loop above stops only at an entry whose spawner passes this cast, so Spawner is not null
    // here.
    USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
    ACombatRoom* Room = CombatZoneController.Get();
    if (Room)
    {
        FTransform SpawnTransform = GetEntrySpawnTransform(Entry);
        // Scale from the spawn point or the room root must not carry over to the character.
        SpawnTransform.SetScale3D(FVector::OneVector);
        const FVector Destination = GetAIDestination(Room->CombatRoomData, Entry);
        if (ACharacterPoolActor* Pool = Room->GetPoolCharacter())
        {
            if (ACharacterAIBase* Enemy =
                    Cast<ACharacterAIBase>(Spawner->SpawnCharacter(Pool, SpawnTransform)))
            {
                Room->RegisterSpawnedMember(Enemy, Entry, Destination, true);
            }
        }
    }
    // The attempt counts even if there was no room, pool or enemy, so a failed spawn cannot hold
    // the wave on this entry.
    SpawnedInEntry += 1;
    SpawnTimer = Wave.SpawnDelay;
}

// Picks a destination other than the one sharing the index of the spawn transform, when the list
// has more than one. An unknown ID or an empty list gives the zero vector and leaves
// LastDestinationIndex at -1.
FVector USpawnWaveCombat::GetAIDestination(const ::CombatRoomData& RoomData, const SpawnParameter& Entry)
{
    const int32 Base = LastSpawnTransformIndex;
    LastDestinationIndex = -1;
    const AIDestinationPoints* List = nullptr;
    int32 Row = 0;
    if (ParseCombatRoomListIndex(Entry.DestinationID, Row))
    {
        List = RoomData.AIDestinations.IsValidIndex(Row) ? &RoomData.AIDestinations[Row] : nullptr;
    }
    else
    {
        List = RoomData.AIDestinations.FindByPredicate(
            [&Entry](const AIDestinationPoints& Points)
            { return Points.ID == Entry.DestinationID && !Points.Locations.IsEmpty(); });
    }
    if (!List || List->Locations.IsEmpty())
    {
        return FVector::ZeroVector;
    }
    const int32 Count = List->Locations.Num();
    // The offset runs from 1 to Count - 1, so it cannot wrap back to the base. With four locations
    // and base 1, the offsets 1, 2, 3 give 2, 3, 0. With a single location the modulo always gives
    // 0.
    const int32 Offset = Count > 1 ? 1 + std::rand() % (Count - 1) : 1;
    // A base of -1 (no transform drawn) still lands inside the list.
    const int32 Index = ((Base + Offset) % Count + Count) % Count;
    LastDestinationIndex = Index;
    return List->Locations[Index];
}
