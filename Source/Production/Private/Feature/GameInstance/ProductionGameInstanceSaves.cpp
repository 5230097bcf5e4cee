/*
 * Keeps the working progression records in memory in step with a save object and its slot on disk.
 * Loading copies fields from the save object into the working records; saving copies them back,
 * stamps the project version and writes the whole object. CurrentSlotName picks the file: while it
 * is none, saves still update the object and report success, but nothing reaches the disk. Level
 * records are keyed by the level found through the current chapter, so the chapter has to be set
 * or loaded before them. Slots are also created, copied and deleted here, and a main slot's side
 * slots are deleted along with it.
 */
#include "Feature/GameInstance/ProductionGameInstance.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstanceLog.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGame/SaveGameSlots.h"

namespace
{

// The slot-name rule of the game's save slots; a refused name (not none) is logged with the reason.
bool AcceptSlotName(const TCHAR* Operation, FName SlotName)
{
    FString Reason;
    if (FProductionSaveSlots::CheckSlotName(SlotName, Reason))
    {
        return true;
    }
    if (!SlotName.IsNone())
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[%s] Refused slot name: %s"), Operation, *Reason);
    }
    return false;
}
} // namespace

// ---- Main save slots ---------------------------------------------------------------------------

FName UProductionGameInstance::FindFirstEmptySaveSlot() const
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config)
    {
        return NAME_None;
    }
    // Names are tried in config order: with A, B and C configured and only A on disk, the answer
    // is B. NAME_None stands for both a missing config and a full set of slots.
    for (const FName SlotName : Config->SaveSlotNames)
    {
        if (!SlotName.IsNone() && !FProductionSaveSlots::DoesSlotExist(SlotName.ToString()))
        {
            return SlotName;
        }
    }
    return NAME_None;
}

// Builds a new save, makes it current and writes it. The checks up to the start level come before
// any member changes, so a refusal there leaves the running game as it was. True means that both
// the main write and the chapter save succeeded.
bool UProductionGameInstance::CreateNewGameInSlot(FName SlotName)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !AcceptSlotName(TEXT("CreateNewGameInSlot"), SlotName))
    {
        return false;
    }
    UMainSaveGame* NewSave =
        Cast<UMainSaveGame>(UGameplayStatics::CreateSaveGameObject(UMainSaveGame::StaticClass()));
    if (!NewSave)
    {
        return false;
    }
    const TArray<LevelProperty> StartLevels =
        Config->StartChapterName.IsNone() ? TArray<LevelProperty>()
                                          : Config->GetLevelPropertiesInChapter(Config->StartChapterName);
    if (StartLevels.IsEmpty() || StartLevels[0].Level.IsNull())
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[CreateNewGameInSlot] No start chapter \"%s\""),
               *Config->StartChapterName.ToString());
        return false;
    }

    // What a failed write puts back.
    const FName PreviousSlotName = CurrentSlotName;
    UMainSaveGame* const PreviousSave = CurrentSaveGameData;
    const ::CharacterProgressionData PreviousProgression = CurrentCharacterProgressionData;
    const ::CurrentLevelProgressionSaveData PreviousLevel = CurrentLevelProgressionSaveData;
    const ::LevelsProgressionSaveData PreviousLevels = LevelsProgressionSaveData;
    const ::ChapterProgressionSaveData PreviousChapter = CurrentChapterProgressionSaveData;

    // SaveAllGameData finds its level through this chapter record, so it must be set before the
    // write. Index 0 matches StartLevels[0], whose level gets the empty record below.
    CurrentChapterProgressionSaveData.ChapterName = Config->StartChapterName;
    CurrentChapterProgressionSaveData.LevelIndex = 0;
    ResetChapterAdvance();
    // SetCurrentSaveGameData resets the stage run only when the slot name changes, so a new game
    // in the slot already in use needs the reset here.
    if (UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>())
    {
        StageRun->ResetRunState();
    }
    SetCurrentSaveGameData(NewSave, SlotName);
    // Set after SetCurrentSaveGameData, because the load inside it can replace this record with
    // the one from the save object.
    CurrentCharacterProgressionData = Config->MakeNewCharacterProgression();
    NewSave->AddLevelsProgressionSaveData(StartLevels[0].Level, ::LevelsProgressionSaveData());

    if (!SaveAllGameData(true, true))
    {
        UE_LOG(LogProductionGameInstance, Warning,
               TEXT("[CreateNewGameInSlot] The new save could not be written to %s"), *SlotName.ToString());
        // Assigned directly: going through SetCurrentSaveGameData would load the records from the
        // previous save object and lose progress that had not been saved yet.
        CurrentSlotName = PreviousSlotName;
        CurrentSaveGameData = PreviousSave;
        CurrentCharacterProgressionData = PreviousProgression;
        CurrentLevelProgressionSaveData = PreviousLevel;
        LevelsProgressionSaveData = PreviousLevels;
        CurrentChapterProgressionSaveData = PreviousChapter;
        return false;
    }
    SaveOptionSetting();
    const bool bChapterSaved = SaveChapterProgressData();
    // The new playthrough is on disk: runs of the slot's old playthrough go with it.
    DeleteSideSlots(SlotName.ToString());
    // A failed chapter save is reported but does not undo the new game, which is already written.
    return bChapterSaved;
}

// Makes SaveData the current save and fills the working records from it, not from the disk. A null
// save or a refused name changes nothing.
void UProductionGameInstance::SetCurrentSaveGameData(UMainSaveGame* SaveData, FName SlotName)
{
    if (!SaveData || !AcceptSlotName(TEXT("SetCurrentSaveGameData"), SlotName))
    {
        return;
    }
    // Must come before the slot and save object change, since a write made afterwards would go to
    // the new slot.
    FlushSelectedLoadoutSave();
    // Run state belongs to the slot it was started in, so it is dropped on a change of slot and
    // kept when the same slot is chosen again.
    if (SlotName != CurrentSlotName)
    {
        URoguelikeSubsystem* Roguelike = GetSubsystem<URoguelikeSubsystem>();
        if (Roguelike && Roguelike->HasLiveRunState())
        {
            Roguelike->EndRun();
        }
        if (UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>())
        {
            StageRun->ResetRunState();
        }
    }
    CurrentSlotName = SlotName;
    CurrentSaveGameData = SaveData;
    // The result is ignored on purpose of the new-game path: a save without a chapter name stops
    // the load early and the working records stay as they are.
    LoadGameDataFromSaveSlot();
}

bool UProductionGameInstance::TryGetCurrentSlotName(FName& OutSlotName) const
{
    // Written in both cases, so after a false answer the caller holds NAME_None.
    OutSlotName = CurrentSlotName;
    return !CurrentSlotName.IsNone();
}

// Takes over the slot name remembered in the option setting without loading anything. A remembered
// name that is none, refused or the editor's own slot clears the current slot, and later saves
// then stay in memory. Without a save object or option setting the current name is kept.
void UProductionGameInstance::UpdateCurrentSaveData()
{
    if (!CurrentSaveGameData || !CurrentSaveOptionSetting)
    {
        return;
    }
    const FName Remembered = CurrentSaveOptionSetting->CurrentSaveSlotName;
    const UConfigGame* Config = UConfigGame::Get();
    if (Remembered.IsNone() || (Config && Remembered == Config->EditorSaveDataName) ||
        !AcceptSlotName(TEXT("UpdateCurrentSaveData"), Remembered))
    {
        CurrentSlotName = NAME_None;
        return;
    }
    CurrentSlotName = Remembered;
}

bool UProductionGameInstance::IsNewGameSave() const
{
    // Having no save object counts as a new game.
    return !CurrentSaveGameData || CurrentSaveGameData->IsNewGameSave();
}

void UProductionGameInstance::DeleteSideSlots(const FString& SlotName) const
{
    for (const FString& SideSlot :
         {UStageRunSubsystem::GetSideSlotName(SlotName), URoguelikeSubsystem::GetSideSlotName(SlotName)})
    {
        if (FProductionSaveSlots::DoesSlotExist(SideSlot))
        {
            FProductionSaveSlots::DeleteSlot(SideSlot);
        }
    }
}

// The side slots go first, even when the main slot turns out to hold no loadable save. In that
// case the answer is false although side slots may have been deleted.
bool UProductionGameInstance::DeleteGameSaveData(FName SlotName)
{
    if (!AcceptSlotName(TEXT("DeleteGameSaveData"), SlotName))
    {
        return false;
    }
    const FString Name = SlotName.ToString();
    DeleteSideSlots(Name);
    if (!FProductionSaveSlots::LoadSlot(Name))
    {
        return false;
    }
    return FProductionSaveSlots::DeleteSlot(Name);
}

bool UProductionGameInstance::DeleteCurrentSaveSlot()
{
    // A pending loadout save is dropped before the slot goes, so that it cannot write to it later.
    CancelSelectedLoadoutSave();
    if (CurrentSlotName.IsNone())
    {
        return false;
    }
    const FString Name = CurrentSlotName.ToString();
    // Cleared before the deletion, so that later saves find no slot name and do not create the
    // file again. The save object itself stays in memory.
    CurrentSlotName = NAME_None;
    DeleteSideSlots(Name);
    if (!FProductionSaveSlots::LoadSlot(Name))
    {
        return false;
    }
    return FProductionSaveSlots::DeleteSlot(Name);
}

// Copies what is on disk, so progress not yet saved is not part of the copy. An existing
// destination save is replaced; the side slots are not copied and the current slot does not
// change.
bool UProductionGameInstance::CopySaveSlot(FName SrcSlotName, FName DestSlotName)
{
    if (!AcceptSlotName(TEXT("CopySaveSlot"), SrcSlotName) ||
        !AcceptSlotName(TEXT("CopySaveSlot"), DestSlotName))
    {
        return false;
    }
    const FString Source = SrcSlotName.ToString();
    const FString Destination = DestSlotName.ToString();
    UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(Source);
    if (!Save)
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[CopySaveSlot] No save in slot: %s"), *Source);
        return false;
    }
    // A copy keeps the version it was written with, so that migration still sees how old it is.
    if (!FProductionSaveSlots::WriteSlot(Save, Destination))
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[CopySaveSlot] Failed to copy %s => %s"), *Source,
               *Destination);
        return false;
    }
    UE_LOG(LogProductionGameInstance, Log, TEXT("[CopySaveSlot] Copied %s => %s"), *Source, *Destination);
    return true;
}

void UProductionGameInstance::AddInitialCodexEntries()
{
    const UConfigGame* Config = UConfigGame::Get();
    UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(GetWorld());
    if (!Config || !Codex)
    {
        return;
    }
    for (const FGameplayTag& CodexTag : Config->InitialUnlockCodex)
    {
        Codex->SetCodexState(CodexTag, ECodexState::Unveiled, false);
    }
}

// ---- Loading and copying from the save ----------------------------------------------------------

bool UProductionGameInstance::LoadCurrentSlotIntoSave()
{
    // Replaces the whole save object, dropping changes that were held only in the old one. After a
    // failed load it is null, and the save functions return false until a save is set again.
    CurrentSaveGameData = UMainSaveGame::LoadFromSlot(CurrentSlotName.ToString());
    return CurrentSaveGameData != nullptr;
}

// Fills the working records from the save object. The chapter comes first because the level is
// looked up through it, and the level in turn is the key of the levels record. If no level is
// found, the chapter has already been replaced but the other records have not.
bool UProductionGameInstance::LoadGameDataFromSaveSlot()
{
    if (CurrentSlotName.IsNone())
    {
        return false;
    }
    // The disk is read only when no save object is held, unlike the narrower loaders below, which
    // read the slot on each call.
    if (!CurrentSaveGameData && !LoadCurrentSlotIntoSave())
    {
        return false;
    }
    if (!UpdateChapterProgressDataFromSave())
    {
        return false;
    }
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    LevelsProgressionSaveData = CurrentSaveGameData->GetLevelsProgressionSaveData(Level);
    CurrentLevelProgressionSaveData = CurrentSaveGameData->CurrentLevelProgressionSaveData;
    CurrentCharacterProgressionData = CurrentSaveGameData->CharacterProgressionData;
    // Needs the character record just copied, and may write the slot if it clears a temporary
    // progression.
    CheckStrayTemporaryProgression();
    return true;
}

bool UProductionGameInstance::LoadCharacterProgressionData()
{
    if (CurrentSlotName.IsNone())
    {
        return false;
    }
    // Rereading the slot replaces the save object, so a pending loadout change has to be written
    // before that or the load would bring back the older loadout.
    FlushSelectedLoadoutSave();
    if (!LoadCurrentSlotIntoSave())
    {
        return false;
    }
    CurrentCharacterProgressionData = CurrentSaveGameData->CharacterProgressionData;
    CheckStrayTemporaryProgression();
    return true;
}

// Rereads the slot but refreshes only the current level's record; the other working records keep
// their values even if the file differs.
bool UProductionGameInstance::LoadCurrentLevelProgressionSaveData()
{
    if (CurrentSlotName.IsNone() || !LoadCurrentSlotIntoSave())
    {
        return false;
    }
    CurrentLevelProgressionSaveData = CurrentSaveGameData->CurrentLevelProgressionSaveData;
    return true;
}

bool UProductionGameInstance::LoadLevelsProgressionData()
{
    if (CurrentSlotName.IsNone() || !LoadCurrentSlotIntoSave())
    {
        return false;
    }
    // The key comes from the chapter in memory, not from the chapter in the save just read.
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    LevelsProgressionSaveData = CurrentSaveGameData->GetLevelsProgressionSaveData(Level);
    return true;
}

bool UProductionGameInstance::UpdateChapterProgressDataFromSave()
{
    // A chapter name of none means that the save holds no chapter yet. Stopping here keeps the
    // chapter that CreateNewGameInSlot has already set from being overwritten with an empty one.
    if (!CurrentSaveGameData || CurrentSaveGameData->ChapterProgressionSaveData.ChapterName.IsNone())
    {
        return false;
    }
    CurrentChapterProgressionSaveData = CurrentSaveGameData->ChapterProgressionSaveData;
    return true;
}

void UProductionGameInstance::UpdateLevelsProgressionSaveDataFromSave(
    const TSoftObjectPtr<UWorld>& TargetLevel)
{
    if (!CurrentSaveGameData)
    {
        return;
    }
    // A level without an entry leaves the working record untouched.
    if (const ::LevelsProgressionSaveData* Entry =
            CurrentSaveGameData->LevelsProgressionSaveData.Find(TargetLevel))
    {
        LevelsProgressionSaveData = *Entry;
    }
}

// Copies from the working record into the save object, not the other way round, and writes nothing
// to disk.
void UProductionGameInstance::UpdateCurrentLevelProgressionSaveData()
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
    }
}

// ---- Writing ------------------------------------------------------------------------------------

bool UProductionGameInstance::StampAndWriteCurrentSave()
{
    // The save object is used without a test, so callers must have checked it for null.
    CurrentSaveGameData->SetSaveGameVersion(FGameCoreLibrary::GetProjectVersion());
    // Having no slot is not a failure: the data stays in the save object and is written once a
    // slot is set and a save succeeds.
    if (CurrentSlotName.IsNone())
    {
        return true;
    }
    if (!FProductionSaveSlots::WriteSlot(CurrentSaveGameData, CurrentSlotName.ToString()))
    {
        UE_LOG(LogProductionGameInstance, Warning,
               TEXT("[SaveOnlyCurrentSaveGameData] Failed to write slot %s"), *CurrentSlotName.ToString());
        return false;
    }
    return true;
}

bool UProductionGameInstance::SaveOnlyCurrentSaveGameData()
{
    return CurrentSaveGameData && StampAndWriteCurrentSave();
}

::CharacterProgressionData UProductionGameInstance::GetProgressionForSaving() const
{
    ::CharacterProgressionData Progression = CurrentCharacterProgressionData;
    // Works on a copy, so the temporary progression in play goes on while the save gets the
    // restored one. World is tested before the comparison because an expired RecordedAdvanceWorld
    // yields null and would equal a null World. Once another level is running the two differ, and
    // a temporary record is saved as it is.
    const UWorld* World = GetWorld();
    if (Progression.bUseTemporaryProgression && World && RecordedAdvanceWorld.Get() == World)
    {
        // The chapter advanced from this level: the save keeps the permanent progression.
        Progression.RestoreFromTemporary();
    }
    return Progression;
}

// Adds the time since the start stamp to the stored play time. With 100 stored, a start of 40 and
// a present time of 70, the result is 100 + 30 = 130. A negative start means that no clock is
// running, which gives 0. The caller must have checked the save object.
void UProductionGameInstance::FoldDemoPlayTime()
{
    const double StartTimeStamp = CurrentSaveGameData->GetStartTimeStamp();
    const double Stretch = UMainSaveGame::GetWorldRealTimeNow() - StartTimeStamp;
    CurrentSaveGameData->SetDemoPlayTime(
        StartTimeStamp < 0.0 ? 0.0 : CurrentSaveGameData->GetPreviousDemoPlayTime() + Stretch);
    // Restarts the clock, so that the next call does not count the same stretch again.
    CurrentSaveGameData->SetStartTimeStamp();
}

// Copies the working records into the save object and writes it. With bIsOverrideSave the save is
// marked as a new game, its level progression is reset if a slot is set, and its times start at
// zero; bSavePlayedTime then has no effect.
bool UProductionGameInstance::SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime)
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    if (bIsOverrideSave && !CurrentSlotName.IsNone())
    {
        // The write below replaces the slot's file in one step, so the old file is not deleted
        // first: a failed write must leave it in place.
        ResetCurrentLevelProgressionSaveData();
    }
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    CurrentSaveGameData->SetIsNewGameSave(bIsOverrideSave);
    CurrentSaveGameData->SetProgressLevelData(Level);
    CurrentSaveGameData->SetLevelsProgressionSaveData(Level, LevelsProgressionSaveData);
    CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
    CurrentSaveGameData->CharacterProgressionData = GetProgressionForSaving();
    FoldDemoPlayTime();
    if (bIsOverrideSave)
    {
        CurrentSaveGameData->SetSaveGameVersion(FGameCoreLibrary::GetProjectVersion());
        CurrentSaveGameData->SetPlayedTime(0.0f);
        CurrentSaveGameData->SetTotalCutsceneTime(0.0f);
    }
    else if (bSavePlayedTime)
    {
        // Without a cutscene manager the save keeps the total it already had.
        if (const UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this))
        {
            CurrentSaveGameData->SetTotalCutsceneTime(CutSceneManager->GetTotalCutsceneTime());
        }
    }
    return SaveOnlyCurrentSaveGameData();
}

// Refreshes only the character record, but writes the whole save object. The other records go to
// disk as they were last copied into it, without newer changes from the working ones.
bool UProductionGameInstance::SaveCharacterProgressionData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    CurrentSaveGameData->CharacterProgressionData = GetProgressionForSaving();
    CurrentSaveGameData->SetIsNewGameSave(false);
    const bool bWritten = StampAndWriteCurrentSave();
    // The loadout is in the record just written (or kept in memory for the next write).
    CancelSelectedLoadoutSave();
    return bWritten;
}

bool UProductionGameInstance::SaveCurrentLevelProgressionSaveData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
    CurrentSaveGameData->SetIsNewGameSave(false);
    if (!StampAndWriteCurrentSave())
    {
        // The checkpoint change stays pending, so the next successful save announces it.
        return false;
    }
    // The flag is cleared before the broadcast, so a listener that saves again does not announce
    // the same checkpoint twice.
    if (bCheckpointUpdated)
    {
        bCheckpointUpdated = false;
        OnCheckpointSaved.Broadcast();
    }
    OnLevelProgressionSaved.Broadcast();
    return true;
}

bool UProductionGameInstance::SaveCombatZoneData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    ::CurrentLevelProgressionSaveData Saved = CurrentSaveGameData->CurrentLevelProgressionSaveData;
    // Starts from the level record already in the save object and replaces only its combat zone
    // part. Other level changes still pending in memory, such as a new checkpoint, are therefore
    // not written here, and no save event is sent.
    Saved.CombatZoneData = CurrentLevelProgressionSaveData.CombatZoneData;
    CurrentSaveGameData->CurrentLevelProgressionSaveData = Saved;
    CurrentSaveGameData->SetIsNewGameSave(false);
    return StampAndWriteCurrentSave();
}

bool UProductionGameInstance::SaveLevelsProgressionData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    CurrentSaveGameData->SetLevelsProgressionSaveData(Level, LevelsProgressionSaveData);
    CurrentSaveGameData->SetIsNewGameSave(false);
    return SaveOnlyCurrentSaveGameData();
}

// Writes the save object as it stands, so the component must have put its data there first; the
// working records are not copied. The world comes from the component or else from its owner, and a
// missing link on the way to the game instance gives false.
bool UProductionGameInstance::PersistCurrentSaveGame(const UActorComponent* Component)
{
    if (!Component)
    {
        return false;
    }
    const UWorld* World = Component->GetWorld();
    if (!World && Component->GetOwner())
    {
        World = Component->GetOwner()->GetWorld();
    }
    UProductionGameInstance* GameInstance =
        World ? Cast<UProductionGameInstance>(World->GetGameInstance()) : nullptr;
    return GameInstance && GameInstance->SaveOnlyCurrentSaveGameData();
}

double UProductionGameInstance::GetPlayTimeInSecond() const
{
    if (!CurrentSaveGameData || CurrentSaveGameData->GetStartTimeStamp() < 0.0)
    {
        return 0.0;
    }
    // The same sum as in FoldDemoPlayTime, but nothing is stored and the clock is not restarted,
    // so it can be asked at any time without changing the total.
    return CurrentSaveGameData->GetPreviousDemoPlayTime() + UMainSaveGame::GetWorldRealTimeNow() -
           CurrentSaveGameData->GetStartTimeStamp();
}

// Updates the play time in the save object only; it reaches the disk with the next write.
void UProductionGameInstance::RecordDemoPlayTime()
{
    if (CurrentSaveGameData)
    {
        FoldDemoPlayTime();
    }
}
