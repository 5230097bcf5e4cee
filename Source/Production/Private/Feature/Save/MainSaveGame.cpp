/*
 * Holds the main save's data and registers its fields and accessors with the reflection system
 * under their member names. The level progress accessors work on one map keyed by level: an entry
 * has to be added before it can be overwritten, and reading an unknown level gives default data.
 * The time functions stamp the save with the current world's real time, which falls back to zero
 * when there is no world. LoadFromSlot is the typed way in from a slot name.
 */
#include "Feature/Save/MainSaveGame.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMainSaveGame, "/Script/Production")
{
    constexpr EPropertyFlags Saved = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsNewGameSave, Saved);
    REFLECT_PROPERTY(Class, CharacterProgressionData, Saved);
    REFLECT_PROPERTY(Class, ProgressLevelData, Saved);
    REFLECT_PROPERTY(Class, CurrentLevelProgressionSaveData, Saved);
    REFLECT_PROPERTY(Class, ChapterProgressionSaveData, Saved);
    REFLECT_PROPERTY(Class, LevelsProgressionSaveData, Saved);
    REFLECT_PROPERTY(Class, CutScenesID, Saved);
    REFLECT_PROPERTY(Class, ObjectUniqueID, Saved);
    REFLECT_PROPERTY(Class, TutorialFlags, Saved);
    REFLECT_PROPERTY(Class, DiscoveredMapArea, Saved);
    REFLECT_PROPERTY(Class, PlayedTime, Saved);
    REFLECT_PROPERTY(Class, TotalCutsceneTime, Saved);
    REFLECT_PROPERTY(Class, StartTimeStamp, Saved);
    REFLECT_PROPERTY(Class, DemoPlayTime, Saved);
    REFLECT_PROPERTY(Class, SaveGameVersion, Saved);
    REFLECT_PROPERTY(Class, bMigrationFailed, Saved);
    REFLECT_PROPERTY(Class, ArenaSaveData, Saved);
    REFLECT_PROPERTY(Class, RoguelikeBestTimeByRunId, Saved);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // Pure repeats FUNC_BlueprintCallable because a pure function is still a callable one. The
    // getters and the Has and Is checks below use it; the functions that change the save use
    // Callable.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // The braces list the parameter names, so a changed signature needs a changed list here.
    // AddLevelsProgressionSaveData takes a level and a value and lists two names;
    // SetStartTimeStamp takes nothing, as it reads the clock itself, and lists none.
    REFLECT_FUNCTION(Class, AddCutSceneUniqueID, {"UniqueID"}, Callable);
    REFLECT_FUNCTION(Class, HasCutSceneUniqueID, {"UniqueID"}, Pure);
    REFLECT_FUNCTION(Class, RemoveCutSceneUniqueID, {"UniqueID"}, Callable);
    REFLECT_FUNCTION(Class, ClearCutSceneSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, AddObjectUniqueID, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, HasObjectUniqueID, {"InUniqueID"}, Pure);
    REFLECT_FUNCTION(Class, RemoveObjectUniqueID, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, AddTutorialFlag, {"TutorialFlag"}, Callable);
    REFLECT_FUNCTION(Class, HasTutorialFlag, {"TutorialFlag"}, Pure);
    REFLECT_FUNCTION(Class, RemoveTutorialFlag, {"TutorialFlag"}, Callable);
    REFLECT_FUNCTION(Class, ResetAllTutorialFlags, {}, Callable);
    REFLECT_FUNCTION(Class, AddLevelsProgressionSaveData, {"TargetLevel", "NewValue"}, Callable);
    REFLECT_FUNCTION(Class, SetLevelsProgressionSaveData, {"TargetLevel", "NewValue"}, Callable);
    REFLECT_FUNCTION(Class, GetLevelsProgressionSaveData, {"TargetLevel"}, Pure);
    REFLECT_FUNCTION(Class, GetAllLevelsProgressionSaveData, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterProgressionData, {}, Pure);
    REFLECT_FUNCTION(Class, SetCharacterProgressionData, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentLevelProgressionSaveData, {}, Pure);
    REFLECT_FUNCTION(Class, SetCurrentLevelProgressionSaveData, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, ResetCurrentLevelProgressionSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, GetChapterProgressionSaveData, {}, Pure);
    REFLECT_FUNCTION(Class, SetChapterProgressionSaveData, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, GetProgressLevelData, {}, Pure);
    REFLECT_FUNCTION(Class, SetProgressLevelData, {"Level"}, Callable);
    REFLECT_FUNCTION(Class, AddPlayTime, {"Time"}, Callable);
    REFLECT_FUNCTION(Class, GetPlayedTime, {}, Pure);
    REFLECT_FUNCTION(Class, SetPlayedTime, {"Time"}, Callable);
    REFLECT_FUNCTION(Class, GetTotalCutsceneTime, {}, Pure);
    REFLECT_FUNCTION(Class, SetTotalCutsceneTime, {"Time"}, Callable);
    REFLECT_FUNCTION(Class, GetStartTimeStamp, {}, Pure);
    REFLECT_FUNCTION(Class, SetStartTimeStamp, {}, Callable);
    REFLECT_FUNCTION(Class, GetPreviousDemoPlayTime, {}, Pure);
    REFLECT_FUNCTION(Class, SetDemoPlayTime, {"Time"}, Callable);
    REFLECT_FUNCTION(Class, ResetDemoPlayTime, {}, Callable);
    REFLECT_FUNCTION(Class, IsNewGameSave, {}, Pure);
    REFLECT_FUNCTION(Class, SetIsNewGameSave, {"bIsNewGame"}, Callable);
    REFLECT_FUNCTION(Class, GetSaveGameVersion, {}, Pure);
    REFLECT_FUNCTION(Class, SetSaveGameVersion, {"NewVersion"}, Callable);
    REFLECT_FUNCTION(Class, IsMigrationFailed, {}, Pure);
    REFLECT_FUNCTION(Class, SetMigrationFailed, {"bFailed"}, Callable);
    REFLECT_FUNCTION(Class, GetArenaSaveData, {}, Pure);
}

// Inserts only: a level that already has an entry keeps its old data and NewValue is dropped.
// Calling this again for the same level therefore cannot wipe progress;
// SetLevelsProgressionSaveData is the call that overwrites.
void UMainSaveGame::AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                                 const ::LevelsProgressionSaveData& NewValue)
{
    if (!LevelsProgressionSaveData.Contains(TargetLevel))
    {
        LevelsProgressionSaveData.Add(TargetLevel, NewValue);
    }
}

// Overwrites only: a level without an entry is ignored and nothing is reported. For a new level,
// call AddLevelsProgressionSaveData first; a Set before the Add is lost.
void UMainSaveGame::SetLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                                 const ::LevelsProgressionSaveData& NewValue)
{
    if (::LevelsProgressionSaveData* Entry = LevelsProgressionSaveData.Find(TargetLevel))
    {
        *Entry = NewValue;
    }
}

::LevelsProgressionSaveData
UMainSaveGame::GetLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel) const
{
    // The result is a copy, so changing it does not change the save. A level without an entry
    // gives default data, which a caller cannot tell from an entry that holds default values.
    const ::LevelsProgressionSaveData* Entry = LevelsProgressionSaveData.Find(TargetLevel);
    return Entry ? *Entry : ::LevelsProgressionSaveData();
}

// Writes both choices straight into CharacterProgressionData without a range check on IgniteSlot,
// so the caller answers for the value.
void UMainSaveGame::SetSelectedLoadout(int32 IgniteSlot, EQuickShotProjectileType QuickShotProjectile)
{
    CharacterProgressionData.SelectedIgniteSkillSlot = IgniteSlot;
    CharacterProgressionData.SelectedQuickShotProjectile = QuickShotProjectile;
}

// Static, so it finds the world through the global game instance rather than through a save
// object. Without a game instance or a world it returns 0.0, which then becomes the stamp in
// SetStartTimeStamp.
double UMainSaveGame::GetWorldRealTimeNow()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const UWorld* World = GameInstance ? GameInstance->AsGameInstance()->GetWorld() : nullptr;
    return World ? World->GetRealTimeSeconds() : 0.0;
}

void UMainSaveGame::SetStartTimeStamp()
{
    StartTimeStamp = GetWorldRealTimeNow();
}

// The total and the stamp are reset together: a cleared total with an old stamp would still let
// time from before the reset be measured from that stamp.
void UMainSaveGame::ResetDemoPlayTime()
{
    DemoPlayTime = 0.0;
    SetStartTimeStamp();
}

// The cast gives null when the slot holds a save of another class, so a caller has to check the
// result, as the migration pipeline does.
UMainSaveGame* UMainSaveGame::LoadFromSlot(const FString& SlotName)
{
    return Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(SlotName));
}
