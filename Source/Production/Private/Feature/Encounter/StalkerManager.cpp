/*
 * Decides in which combat zones of a level a stalker may appear and plays the sequences around its
 * visit. BeginPlay picks zones at random on a new level and stores them in the level progression
 * record. ShouldSpawnStalker later looks up the zone given to SetCurrentCombatZone in that record,
 * so the zone must be set before asking.
 */
#include "Feature/Encounter/StalkerManager.h"

#include "Audio/SoundBase.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogStalkerManager, Log, All);

IMPLEMENT_CLASS(AStalkerManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DefaultSceneRoot, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StalkerSpawnLimit, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StalkerClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StalkerBackgroundMusic, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StartStalkerLevelSequence, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndStalkerLevelSequence, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CombatZoneUniqueIDs, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentCombatZone, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCurrentCombatZone, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentStalker, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AStalkerManager::AStalkerManager() : AStalkerManager(FObjectInitializer::Get()) {}

AStalkerManager::AStalkerManager(const FObjectInitializer& ObjectInitializer)
{
    (void)ObjectInitializer;
    DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
    SetRootComponent(DefaultSceneRoot);
}

ACombatRoom* AStalkerManager::GetCurrentCombatZone() const
{
    return CurrentCombatZone.Get();
}

ACharacterAIBase* AStalkerManager::GetCurrentStalker() const
{
    return CurrentStalker.Get();
}

// Marks the first StalkerSpawnLimit slots, shuffles the marks and returns the IDs under them. With
// four IDs and a limit of 2, marks 1,1,0,0 may become 0,1,0,1, which picks the second and fourth.
// A limit at or above the count picks every slot, and one of 0 or less picks none.
TArray<FName> AStalkerManager::PickStalkerCombatZones() const
{
    const int32 Count = CombatZoneUniqueIDs.Num();
    TArray<bool> Flags;
    Flags.Reserve(Count);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Flags.Add(Index < StalkerSpawnLimit);
    }
    // Fisher-Yates: position I swaps with one of the positions from I on.
    for (int32 I = 0; I + 1 < Count; ++I)
    {
        const int32 Remaining = Count - I;
        // The upper bound matters if the random number is exactly 1: the product would then equal
        // Remaining and point past the end.
        const int32 J = FMath::Min(FMath::FloorToInt(FMath::FRand() * float(Remaining)), Remaining - 1);
        Swap(Flags[I], Flags[I + J]);
    }
    TArray<FName> Zones;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // Unnamed and repeated IDs are dropped after the shuffle, so the result can be shorter
        // than the limit.
        if (Flags[Index] && !CombatZoneUniqueIDs[Index].IsNone())
        {
            Zones.AddUnique(CombatZoneUniqueIDs[Index]);
        }
    }
    return Zones;
}

void AStalkerManager::BeginPlay()
{
    Super::BeginPlay();
    const UWorld* World = GetWorld();
    IProductionGameInstance* GameInstance =
        World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
    if (!GameInstance)
    {
        UE_LOG(LogStalkerManager, Warning,
               TEXT("%s: no game instance of the game; no stalker zones recorded"), *GetName());
        return;
    }
    ::CurrentLevelProgressionSaveData& LevelRecord = GameInstance->GetCurrentLevelProgressionSaveData();
    // A record whose checkpoint already belongs to this map keeps its zones, so resuming the level
    // does not reroll them. LevelRecord is a reference, so the new pick lands directly in the data
    // saved below.
    if (LevelRecord.CheckPointData.LevelName != FName(*World->GetMapName()))
    {
        LevelRecord.StalkerCombatZoneUniqueIDs = PickStalkerCombatZones();
    }
    GameInstance->SaveCurrentLevelProgressionSaveData();
}

void AStalkerManager::SetCurrentCombatZone(ACombatRoom* Room)
{
    CurrentCombatZone = Room;
}

// False without a current zone. A zone that forces the spawn is answered first and needs neither
// save data nor a unique ID.
bool AStalkerManager::ShouldSpawnStalker() const
{
    const ACombatRoom* Zone = CurrentCombatZone.Get();
    if (!Zone)
    {
        return false;
    }
    if (Zone->GetStalkerSpawnPolicy() == EStalkerSpawnPolicy::ForceSpawn)
    {
        return true;
    }
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // A zone without an ID cannot be looked up, and PickStalkerCombatZones leaves unnamed IDs out
    // as well.
    if (!GameInstance || !GameInstance->GetCurrentSaveGameData() || Zone->GetCombatRoomUniqueID().IsNone())
    {
        return false;
    }
    return GameInstance->GetCurrentLevelProgressionSaveData().StalkerCombatZoneUniqueIDs.Contains(
        Zone->GetCombatRoomUniqueID());
}

namespace
{
// Shared by the start and end sequences. The manager is checked first so that the sequence is not
// loaded when nothing could play it; the load itself blocks until the asset is in memory.
void PlayStalkerSequence(AStalkerManager& Manager, const TSoftObjectPtr<ULevelSequence>& Sequence)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(&Manager);
    if (!Cutscenes)
    {
        return;
    }
    InstanceCutsceneContext Context;
    Context.bIsSkipOtherCutSceneInBuffer = true;
    Context.bIsUseLastActor = false;
    Cutscenes->PlayInstantLevelSequence(Sequence.LoadSynchronous(), Context);
}
} // namespace

void AStalkerManager::PlayStartStalkerSequence()
{
    PlayStalkerSequence(*this, StartStalkerLevelSequence);
}

void AStalkerManager::PlayEndStalkerSequence()
{
    PlayStalkerSequence(*this, EndStalkerLevelSequence);
}
