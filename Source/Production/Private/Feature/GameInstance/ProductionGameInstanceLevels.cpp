/*
 * Keeps the player's place in the chapter list and the records of the level being played, and
 * passes both to the save object. The advancing methods read the place through
 * GetBaseChapterPosition and write it through SetAdvancedPosition, and they refuse while a chapter
 * is opening or the stage run subsystem blocks progress. Checkpoints, combat zones, doors and
 * rooms collect in CurrentLevelProgressionSaveData, which is wiped when chapter progress is saved.
 * Object and cutscene IDs kept in CurrentSaveGameData are dropped while no save object exists.
 */
#include "Feature/GameInstance/ProductionGameInstance.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Demo/DemoEndSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"

// ---- Chapter position ---------------------------------------------------------------------------

bool UProductionGameInstance::SetChapterProgressData(FName ChapterID, int32 LevelIndex)
{
    CurrentChapterProgressionSaveData.ChapterName = ChapterID;
    CurrentChapterProgressionSaveData.LevelIndex = LevelIndex;
    // A position set directly replaces any earlier advance, so its markers go too. If
    // ChapterAdvancedWorld stayed, AdvanceChapterProgressFromCurrentLevel would refuse to move on
    // in this world, and a stale record could become the base of the next step.
    ChapterAdvancedWorld.Reset();
    RecordedAdvanceWorld.Reset();
    RecordedAdvanceChapterName = NAME_None;
    RecordedAdvanceLevelIndex = 0;
    bHasRecordedAdvance = false;
    return true;
}

// Gives a null soft pointer when there is no config, no chapter, or an index outside the chapter.
// The level itself is not loaded here.
TSoftObjectPtr<UWorld> UProductionGameInstance::GetLevelFromCurrentChapter() const
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || CurrentChapterProgressionSaveData.ChapterName.IsNone())
    {
        return TSoftObjectPtr<UWorld>();
    }
    const TArray<LevelProperty> Levels =
        Config->GetLevelPropertiesInChapter(CurrentChapterProgressionSaveData.ChapterName);
    const int32 Index = CurrentChapterProgressionSaveData.LevelIndex;
    return Levels.IsValidIndex(Index) ? Levels[Index].Level : TSoftObjectPtr<UWorld>();
}

// Commits the chapter position and starts an empty level record. The refusals come before any
// change, because the reset below discards the checkpoint, doors and zones of the running level.
bool UProductionGameInstance::SaveChapterProgressData()
{
    if (!CurrentSaveGameData || CurrentChapterProgressionSaveData.ChapterName.IsNone() ||
        bIsOpeningNextChapter || IsChapterProgressBlocked(TEXT("SaveChapterProgressData")))
    {
        return false;
    }
    CurrentSaveGameData->SetChapterProgressionSaveData(CurrentChapterProgressionSaveData);
    FName PreviousLevelName;
    if (FGameCoreLibrary::GetPreviousLevelName(CurrentChapterProgressionSaveData.ChapterName,
                                               CurrentChapterProgressionSaveData.LevelIndex,
                                               PreviousLevelName))
    {
        CurrentCharacterProgressionData.UnlockedLevelID.AddUnique(PreviousLevelName);
    }
    bool bWritten = SaveOnlyCurrentSaveGameData();
    ResetCurrentLevelProgressionSaveData();
    CurrentSaveGameData->ClearCutSceneSaveData();
    // The save call stands left of && so that it runs even after an earlier write failed; with
    // bWritten first, one failure would skip the writes that follow. The result is true when the
    // three writes succeeded.
    bWritten = SaveCurrentLevelProgressionSaveData() && bWritten;
    bWritten = SaveCharacterProgressionData() && bWritten;
    return bWritten;
}

bool UProductionGameInstance::IsStageRunInProgress() const
{
    const UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>();
    return StageRun && StageRun->IsRunActive();
}

// Asks whether a named operation must be held back, whereas IsStageRunInProgress asks whether a
// run is active. Without the subsystem both answer false, so chapter progress goes on.
bool UProductionGameInstance::IsChapterProgressBlocked(const TCHAR* OperationName) const
{
    const UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>();
    return StageRun && StageRun->ShouldBlockChapterProgress(OperationName);
}

::ChapterProgressionSaveData UProductionGameInstance::GetBaseChapterPosition() const
{
    const UWorld* World = GetWorld();
    // After AdvanceChapterProgressFromCurrentLevel the current data already names the next level,
    // so a step in the same world must start from the recorded one. Example: index 2 was advanced
    // to 3; the next step starts at 2 and lands on 3, not 4. World is tested because an empty
    // RecordedAdvanceWorld gives null, which would equal a null world.
    if (bHasRecordedAdvance && World && RecordedAdvanceWorld.Get() == World)
    {
        ::ChapterProgressionSaveData Recorded;
        Recorded.ChapterName = RecordedAdvanceChapterName;
        Recorded.LevelIndex = RecordedAdvanceLevelIndex;
        return Recorded;
    }
    return CurrentChapterProgressionSaveData;
}

// Marks this world as advanced, which makes AdvanceChapterProgressFromCurrentLevel refuse until
// the world changes or SetChapterProgressData clears the mark. The recorded advance is dropped, so
// a caller that wants one sets it afterwards.
void UProductionGameInstance::SetAdvancedPosition(FName ChapterName, int32 LevelIndex)
{
    CurrentChapterProgressionSaveData.ChapterName = ChapterName;
    CurrentChapterProgressionSaveData.LevelIndex = LevelIndex;
    ChapterAdvancedWorld = GetWorld();
    bHasRecordedAdvance = false;
}

// Changes the name alone: the level index and the advance markers stay. A chapter must already be
// set; SetChapterProgressData sets the first one.
bool UProductionGameInstance::SetChapterIDInChapterProgressData(FName ChapterID)
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone())
    {
        return false;
    }
    CurrentChapterProgressionSaveData.ChapterName = ChapterID;
    return true;
}

// The index is stored without a range check; GetLevelFromCurrentChapter and
// OpenNextChapterFromChapterProgressData check it when they use it.
bool UProductionGameInstance::SetLevelIndexInChapterProgressData(int32 LevelIndex)
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone())
    {
        return false;
    }
    CurrentChapterProgressionSaveData.LevelIndex = LevelIndex;
    return true;
}

bool UProductionGameInstance::SetNextLevelIndexInChapterProgressData()
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone() || bIsOpeningNextChapter ||
        IsChapterProgressBlocked(TEXT("SetNextLevelIndexInChapterProgressData")))
    {
        return false;
    }
    const ::ChapterProgressionSaveData Base = GetBaseChapterPosition();
    if (!FGameCoreLibrary::CheckChapter(Base.ChapterName))
    {
        return false;
    }
    const int32 NextIndex = Base.LevelIndex + 1;
    // With three levels the last index is 2: NextIndex becomes 3, 3 >= 3 holds, and the step goes
    // to index 0 of the next chapter. If no chapter follows, the position stays as it was.
    if (NextIndex >= FGameCoreLibrary::GetChapter(Base.ChapterName).Levels.Num())
    {
        FName NextChapter;
        if (!FGameCoreLibrary::GetNextChapter(NextChapter, Base.ChapterName))
        {
            return false;
        }
        SetAdvancedPosition(NextChapter, 0);
        return true;
    }
    SetAdvancedPosition(Base.ChapterName, NextIndex);
    return true;
}

bool UProductionGameInstance::SetNextChapterProgressData()
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone() || bIsOpeningNextChapter ||
        IsChapterProgressBlocked(TEXT("SetNextChapterProgressData")))
    {
        return false;
    }
    // The base chapter matters here too. If an advance from a chapter's last level already moved
    // the data into the next chapter, starting from that data would skip a whole chapter.
    const FName BaseChapter = GetBaseChapterPosition().ChapterName;
    FName NextChapter;
    if (!FGameCoreLibrary::CheckChapter(BaseChapter) ||
        !FGameCoreLibrary::GetNextChapter(NextChapter, BaseChapter))
    {
        return false;
    }
    SetAdvancedPosition(NextChapter, 0);
    return true;
}

// Moves progress on from the level being played and then saves. A repeated call in the same world
// returns false, so an end of level reported twice counts once.
bool UProductionGameInstance::AdvanceChapterProgressFromCurrentLevel()
{
    UWorld* World = GetWorld();
    if (World && ChapterAdvancedWorld.Get() == World)
    {
        return false;
    }
    if (World)
    {
        FName FoundChapter;
        int32 FoundIndex = 0;
        const FString Package = World->GetOutermost() ? World->GetOutermost()->GetName() : FString();
        // The loaded map wins over the stored position. If the data says index 1 but the world is
        // index 3 of that chapter, the position becomes 3 first and the step then leads to 4, if
        // that level exists. A map found in no chapter leaves the data alone.
        if (FGameCoreLibrary::FindChapterByLevelName(Package, FoundChapter, FoundIndex) &&
            (FoundChapter != CurrentChapterProgressionSaveData.ChapterName ||
             FoundIndex != CurrentChapterProgressionSaveData.LevelIndex))
        {
            SetChapterProgressData(FoundChapter, FoundIndex);
        }
    }
    // Copied after the correction above and before the step overwrites the data, so it names the
    // level being played. It is recorded only after the step, because SetAdvancedPosition clears
    // bHasRecordedAdvance.
    const ::ChapterProgressionSaveData Before = CurrentChapterProgressionSaveData;
    if (!SetNextLevelIndexInChapterProgressData())
    {
        return false;
    }
    RecordedAdvanceWorld = World;
    RecordedAdvanceChapterName = Before.ChapterName;
    RecordedAdvanceLevelIndex = Before.LevelIndex;
    bHasRecordedAdvance = true;
    // The save result is not passed on: true means that the position moved, not that it was
    // written.
    SaveChapterProgressData();
    return true;
}

bool UProductionGameInstance::OpenNextChapterFromChapterProgressData()
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone() || bIsOpeningNextChapter ||
        IsChapterProgressBlocked(TEXT("OpenNextChapterFromChapterProgressData")))
    {
        return false;
    }
    const LevelInChapter Chapter =
        FGameCoreLibrary::GetChapter(CurrentChapterProgressionSaveData.ChapterName);
    const int32 Index = CurrentChapterProgressionSaveData.LevelIndex;
    // IsNull is true for an entry without a path. A level that has a path but is not loaded yet
    // passes, since opening it does the loading.
    if (!Chapter.Levels.IsValidIndex(Index) || Chapter.Levels[Index].Level.IsNull())
    {
        return false;
    }
    // From here the flag turns away further opens, steps and chapter saves, so those calls cannot
    // shift the position during travel.
    bIsOpeningNextChapter = true;
    const UDemoEndSubsystem* DemoEnd = GetSubsystem<UDemoEndSubsystem>();
    // When the demo subsystem takes over, no level is opened here, yet the request counts as
    // handled.
    if (DemoEnd &&
        DemoEnd->ShouldInterceptChapterTravel(CurrentChapterProgressionSaveData.ChapterName, Index))
    {
        return true;
    }
    LoadCurrentLevelProgressionSaveData();
    UGameplayStatics::OpenLevelBySoftObjectPtr(this, Chapter.Levels[Index].Level, true, FString());
    return true;
}

bool UProductionGameInstance::IsInHubRoom() const
{
    const UWorld* World = GetWorld();
    const URoguelikeSettings* Settings = GetDefault<URoguelikeSettings>();
    // Get loads nothing: a hub that is not in memory gives null, which cannot equal the non-null
    // World.
    return World && Settings && !Settings->HubLevel.IsNull() && Settings->HubLevel.Get() == World;
}

bool UProductionGameInstance::IsSkillDiscovered(const FGameplayTag& SkillTag) const
{
    return SkillTag.IsValid() &&
           CurrentCharacterProgressionData.SkillCharacterData.DiscoverySkills.Contains(SkillTag);
}

// ---- Level records ---------------------------------------------------------------------------------

void UProductionGameInstance::AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                                           const ::LevelsProgressionSaveData& NewValue)
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->AddLevelsProgressionSaveData(TargetLevel, NewValue);
    }
}

void UProductionGameInstance::SetCurrentCheckPointData(const ::CheckPointData& CheckPointData)
{
    CurrentLevelProgressionSaveData.CheckPointData = CheckPointData;
    bCheckpointUpdated = true;
}

// Add overwrites the value of an ID already present. SetCurrentCheckPointCollisionData changes
// known IDs and ignores the others.
void UProductionGameInstance::AddCurrentCheckPointCollisionData(FName UniqueID, bool NewValue)
{
    CurrentLevelProgressionSaveData.CheckPointCollisionData.Add(UniqueID, NewValue);
}

void UProductionGameInstance::SetCurrentCheckPointCollisionData(FName UniqueID, bool NewValue)
{
    if (bool* Value = CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(UniqueID))
    {
        *Value = NewValue;
    }
}

// Gives the character's checkpoint component the transform for both normal and falling respawns,
// then fills the level record from the character's present state. Without a character, world or
// component nothing changes. Unless bInstantSave is set, the result stays in memory.
void UProductionGameInstance::SaveCheckPointAt(ACharacterPlayerBase* PlayerCharacter,
                                               const FTransform& SpawnTransform, FName UniqueID,
                                               bool bInstantSave)
{
    UWorld* World = PlayerCharacter ? PlayerCharacter->GetWorld() : nullptr;
    UCheckPointComponent* CheckPoint = PlayerCharacter ? PlayerCharacter->GetCheckPointComponent() : nullptr;
    if (!World || !CheckPoint)
    {
        return;
    }
    const FRotator Rotation = SpawnTransform.Rotator();
    CheckPoint->UpdateSpawnLocation(SpawnTransform.GetLocation());
    CheckPoint->UpdateSpawnRotation(Rotation);
    CheckPoint->UpdateFallingSpawnLocation(SpawnTransform.GetLocation());
    CheckPoint->UpdateFallingSpawnRotation(Rotation);
    if (PlayerCharacter->IsActorBeginningPlay())
    {
        if (UPlayerCurrencyComponent* Currency = PlayerCharacter->GetPlayerCurrencyComponent())
        {
            Currency->SaveToProgression(CurrentCharacterProgressionData);
        }
    }
    ::CheckPointData& Record = CurrentLevelProgressionSaveData.CheckPointData;
    Record.LevelName = FName(*World->GetMapName());
    Record.UniqueID = UniqueID;
    Record.CurrentPlayerTransform = SpawnTransform;
    Record.CurrentPlayerHP = PlayerCharacter->GetHitPoint();
    Record.CurrentPlayerQi = static_cast<float>(PlayerCharacter->GetQiValue());
    Record.CurrentPlayerIgniteGauge = PlayerCharacter->GetIgniteGaugeRawValue();
    bCheckpointUpdated = true;
    // Marks a registered trigger as used; an ID missing from the map is not added.
    if (bool* Collision = CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(UniqueID))
    {
        *Collision = true;
    }
    if (bInstantSave && CurrentSaveGameData)
    {
        // The save object holds its own copy of the level record, so the new one is copied over
        // before the writes.
        CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
        SaveCurrentLevelProgressionSaveData();
        SaveCharacterProgressionData();
    }
}

void UProductionGameInstance::AddCurrentLevelCheckPointTriggerBox(FName UniqueID,
                                                                  ACheckPointTriggerBox* CheckPointTriggerBox)
{
    CurrentLevelCheckPointTriggerBox.Add(UniqueID, CheckPointTriggerBox);
}

// Gives null for an unknown ID and also for a destroyed box, since the map holds weak pointers and
// keeps no box alive.
ACheckPointTriggerBox* UProductionGameInstance::GetCurrentLevelCheckPointTriggerBoxByID(FName UniqueID) const
{
    const TWeakObjectPtr<ACheckPointTriggerBox>* Box = CurrentLevelCheckPointTriggerBox.Find(UniqueID);
    return Box ? Box->Get() : nullptr;
}

TMap<FName, ACheckPointTriggerBox*> UProductionGameInstance::GetAllCurrentLevelCheckPointTriggerBox() const
{
    TMap<FName, ACheckPointTriggerBox*> Boxes;
    for (const auto& Entry : CurrentLevelCheckPointTriggerBox)
    {
        if (ACheckPointTriggerBox* Box = Entry.Value.Get())
        {
            Boxes.Add(Entry.Key, Box);
        }
    }
    return Boxes;
}

void UProductionGameInstance::AddCurrentCombatZoneData(FName UniqueID,
                                                       const ::CombatRoomSaveData& CombatRoomSaveData)
{
    CurrentLevelProgressionSaveData.CombatZoneData.Add(UniqueID, CombatRoomSaveData);
}

// Updates a zone that AddCurrentCombatZoneData has registered; an unknown ID is ignored, so
// registration must come first.
void UProductionGameInstance::SetCurrentCombatZoneData(FName UniqueID,
                                                       const ::CombatRoomSaveData& CombatRoomSaveData)
{
    if (::CombatRoomSaveData* Record = CurrentLevelProgressionSaveData.CombatZoneData.Find(UniqueID))
    {
        *Record = CombatRoomSaveData;
    }
}

void UProductionGameInstance::ClearCombatZoneProgressData(FName CombatZoneUniqueID)
{
    if (CombatZoneUniqueID.IsNone())
    {
        return;
    }
    ::CombatRoomSaveData* Record = CurrentLevelProgressionSaveData.CombatZoneData.Find(CombatZoneUniqueID);
    if (!Record)
    {
        return;
    }
    // Two flags are lowered, while the entry and its other fields stay, so
    // SetCurrentCombatZoneData still finds the zone.
    Record->bIsPass = false;
    Record->bSummonCacheMonster = false;
    SaveCurrentLevelProgressionSaveData();
}

// The first call for a door wins: a repeat with the other IsFontDoor value leaves the record
// unchanged.
void UProductionGameInstance::AddDoorID(FName DoorID, bool IsFontDoor)
{
    if (HasDoorID(DoorID))
    {
        return;
    }
    ::DoorSaveData& Door = CurrentLevelProgressionSaveData.DoorID.AddDefaulted_GetRef();
    Door.UniqueID = DoorID;
    Door.bIsOpenFontDoor = IsFontDoor;
}

bool UProductionGameInstance::HasDoorID(FName DoorID) const
{
    return !DoorID.IsNone() && CurrentLevelProgressionSaveData.DoorID.ContainsByPredicate(
                                   [DoorID](const ::DoorSaveData& Door) { return Door.UniqueID == DoorID; });
}

::DoorSaveData UProductionGameInstance::GetDoorData(FName DoorID) const
{
    const ::DoorSaveData* Door = CurrentLevelProgressionSaveData.DoorID.FindByPredicate(
        [DoorID](const ::DoorSaveData& Record) { return Record.UniqueID == DoorID; });
    // An unknown door yields a default record, so use HasDoorID to tell whether the door was
    // recorded.
    return Door ? *Door : ::DoorSaveData();
}

void UProductionGameInstance::AddIndependentRoomID(FName IndependentRoomID)
{
    if (!IndependentRoomID.IsNone())
    {
        CurrentLevelProgressionSaveData.IndependentRoomID.AddUnique(IndependentRoomID);
    }
}

bool UProductionGameInstance::HasIndependentRoomID(FName IndependentRoomID) const
{
    return !IndependentRoomID.IsNone() &&
           CurrentLevelProgressionSaveData.IndependentRoomID.Contains(IndependentRoomID);
}

void UProductionGameInstance::RemoveIndependentRoomID(FName IndependentRoomID)
{
    if (!IndependentRoomID.IsNone())
    {
        CurrentLevelProgressionSaveData.IndependentRoomID.Remove(IndependentRoomID);
    }
}

// These IDs belong to the level record and vanish with ResetCurrentLevelProgressionSaveData,
// whereas AddObjectUniqueID stores its IDs in the save object.
void UProductionGameInstance::AddObjectToCurrentLevelProgressionSaveData(FName UniqueID)
{
    if (!UniqueID.IsNone())
    {
        CurrentLevelProgressionSaveData.ObjectID.AddUnique(UniqueID);
    }
}

bool UProductionGameInstance::HasObjectInCurrentLevelProgressionSaveData(FName UniqueID) const
{
    return !UniqueID.IsNone() && CurrentLevelProgressionSaveData.ObjectID.Contains(UniqueID);
}

void UProductionGameInstance::RemoveObjectFromCurrentLevelProgressionSaveData(FName UniqueID)
{
    if (!UniqueID.IsNone())
    {
        CurrentLevelProgressionSaveData.ObjectID.Remove(UniqueID);
    }
}

void UProductionGameInstance::AddObjectUniqueID(FName InUniqueID)
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->AddObjectUniqueID(InUniqueID);
    }
}

void UProductionGameInstance::RemoveObjectUniqueID(FName InUniqueID)
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->RemoveObjectUniqueID(InUniqueID);
    }
}

bool UProductionGameInstance::HasObjectUniqueID(FName InUniqueID) const
{
    return CurrentSaveGameData && CurrentSaveGameData->HasObjectUniqueID(InUniqueID);
}

void UProductionGameInstance::AddObjectUniqueIDAndSave(FName InUniqueID)
{
    AddObjectUniqueID(InUniqueID);
    // Without a slot name there is no target to write to, so the ID then stays in the save object
    // in memory.
    if (CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StampAndWriteCurrentSave();
    }
}

void UProductionGameInstance::RemoveObjectUniqueIDAndSave(FName InUniqueID)
{
    RemoveObjectUniqueID(InUniqueID);
    if (CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StampAndWriteCurrentSave();
    }
}

void UProductionGameInstance::AddCutsceneUniqueID(FName CutsceneUniqueID)
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->AddCutSceneUniqueID(CutsceneUniqueID);
    }
}

bool UProductionGameInstance::HasCutsceneUniqueID(FName CutsceneUniqueID) const
{
    // Two lists count. ClearCutsceneSaveData does not touch the one in the character data, so a
    // cutscene marked by MarkCutscenePlayedOncePerPlaythrough is still reported as played after a
    // level reset.
    return CurrentCharacterProgressionData.PlayedOncePerPlaythroughCutsceneIDs.Contains(CutsceneUniqueID) ||
           (CurrentSaveGameData && CurrentSaveGameData->HasCutSceneUniqueID(CutsceneUniqueID));
}

void UProductionGameInstance::ClearCutsceneSaveData()
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->ClearCutSceneSaveData();
    }
}

// Searches by AreaKey, not by row name, and the first match wins. The row belongs to the data
// table, so the pointer must not outlive it. Null covers a missing table as well as a missing key.
const MapAreaData*
UProductionGameInstance::FindAreaDiscoveryRow(const ::AreaDiscoveryData& AreaDiscoveryData) const
{
    if (AreaDiscoveryData.MapDataTable.IsNull())
    {
        return nullptr;
    }
    const UDataTable* Table = AreaDiscoveryData.MapDataTable.Get();
    if (!Table)
    {
        // The synchronous load blocks the caller until the table is in memory, which is why a
        // loaded one is tried first.
        Table = AreaDiscoveryData.MapDataTable.LoadSynchronous();
    }
    if (!Table)
    {
        return nullptr;
    }
    TArray<MapAreaData*> Rows;
    Table->GetAllRows<MapAreaData>(TEXT("FindAreaDiscoveryRow"), Rows);
    for (const MapAreaData* Row : Rows)
    {
        if (Row && Row->AreaKey == AreaDiscoveryData.AreaKey)
        {
            return Row;
        }
    }
    return nullptr;
}

void UProductionGameInstance::ShowAreaNotification(const ::AreaDiscoveryData& AreaDiscoveryData)
{
    const UWorld* World = GetWorld();
    AControllerPlayerBase* Controller =
        World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
    if (!Controller)
    {
        return;
    }
    // The call is made even when no row was found, and the controller then receives null.
    Controller->ShowAreaDiscovery(FindAreaDiscoveryRow(AreaDiscoveryData),
                                  AreaDiscoveryData.bShowIgnoreCheckKey);
}

// Updates the live character data and then the save object's copy; nothing is written to disk
// until a later save.
void UProductionGameInstance::MarkCutscenePlayedOncePerPlaythrough(FName CutsceneUniqueID)
{
    CurrentCharacterProgressionData.PlayedOncePerPlaythroughCutsceneIDs.AddUnique(CutsceneUniqueID);
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->CharacterProgressionData = GetProgressionForSaving();
    }
}

void UProductionGameInstance::ResetCurrentLevelProgressionSaveData()
{
    // The leading :: names the type, since inside the class the plain name means the member.
    // Assigning a default object clears checkpoint, zones, doors, rooms and object IDs in one
    // step.
    CurrentLevelProgressionSaveData = ::CurrentLevelProgressionSaveData();
    bCheckpointUpdated = false;
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->ResetCurrentLevelProgressionSaveData();
        CurrentSaveGameData->ClearCutSceneSaveData();
    }
}
