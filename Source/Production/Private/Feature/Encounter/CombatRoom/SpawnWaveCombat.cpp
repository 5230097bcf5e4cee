#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpawnWaveCombat, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CombatZoneController, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, Wave, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, IsActive, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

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
