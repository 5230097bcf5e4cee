// UMainSaveGame: the record of one playthrough, one object per main save slot: the character's
// permanent progression, the chapter position, the level being played, the one-off objects,
// cutscenes and tutorials done, the play-time counters, the version that wrote it and the best
// arena and roguelike results. Records are in Feature/GameCore/MainSaveGameTypes.h.
//
// Rules a caller must know:
// - Written and read whole through the engine's save-game slots by the game instance; every
//   write stamps SaveGameVersion with the project version first.
// - Cutscene identifiers may repeat; object identifiers, tutorial flags and map areas are kept
//   unique. A level entry is added only when the level has none and set only when it has one;
//   reading a missing entry gives a default record.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "SaveGame/SaveGame.h"

class UWorld;

class PRODUCTION_API UMainSaveGame : public USaveGame
{
    DECLARE_CLASS(UMainSaveGame, USaveGame)
public:
    // ---- Saved fields, in save order ----------------------------------------------------------
    bool bIsNewGameSave = true;
    ::CharacterProgressionData CharacterProgressionData;
    TSoftObjectPtr<UWorld> ProgressLevelData;
    ::CurrentLevelProgressionSaveData CurrentLevelProgressionSaveData;
    ::ChapterProgressionSaveData ChapterProgressionSaveData;
    TMap<TSoftObjectPtr<UWorld>, ::LevelsProgressionSaveData> LevelsProgressionSaveData;
    TArray<FName> CutScenesID;
    TArray<FName> ObjectUniqueID;
    TArray<FName> TutorialFlags;
    TSet<FName> DiscoveredMapArea;
    float PlayedTime = 0.0f;
    float TotalCutsceneTime = 0.0f;
    double StartTimeStamp = 0.0;
    double DemoPlayTime = 0.0;
    FString SaveGameVersion;
    bool bMigrationFailed = false;
    ::ArenaSaveData ArenaSaveData;
    TMap<FName, float> RoguelikeBestTimeByRunId;

    // ---- Cutscenes, objects, tutorials, map areas ---------------------------------------------
    void AddCutSceneUniqueID(FName UniqueID) { CutScenesID.Add(UniqueID); }
    bool HasCutSceneUniqueID(FName UniqueID) const { return CutScenesID.Contains(UniqueID); }
    void RemoveCutSceneUniqueID(FName UniqueID) { CutScenesID.Remove(UniqueID); }
    void ClearCutSceneSaveData() { CutScenesID.Reset(); }
    void AddObjectUniqueID(FName InUniqueID) { ObjectUniqueID.AddUnique(InUniqueID); }
    bool HasObjectUniqueID(FName InUniqueID) const { return ObjectUniqueID.Contains(InUniqueID); }
    void RemoveObjectUniqueID(FName InUniqueID) { ObjectUniqueID.Remove(InUniqueID); }
    void AddTutorialFlag(FName TutorialFlag) { TutorialFlags.AddUnique(TutorialFlag); }
    bool HasTutorialFlag(FName TutorialFlag) const { return TutorialFlags.Contains(TutorialFlag); }
    void RemoveTutorialFlag(FName TutorialFlag) { TutorialFlags.Remove(TutorialFlag); }
    void ResetAllTutorialFlags() { TutorialFlags.Reset(); }
    void AddDiscoveredMapArea(FName AreaKey) { DiscoveredMapArea.Add(AreaKey); }
    bool HasDiscoveredMapArea(FName AreaKey) const { return DiscoveredMapArea.Contains(AreaKey); }

    // ---- Level entries ------------------------------------------------------------------------
    // Adds the entry only when the level has none.
    void AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                      const ::LevelsProgressionSaveData& NewValue);
    // Replaces the entry only when the level has one.
    void SetLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                      const ::LevelsProgressionSaveData& NewValue);
    // A copy of the level's entry, or a default record.
    ::LevelsProgressionSaveData GetLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel) const;
    TMap<TSoftObjectPtr<UWorld>, ::LevelsProgressionSaveData> GetAllLevelsProgressionSaveData() const
    {
        return LevelsProgressionSaveData;
    }

    // ---- Whole records ------------------------------------------------------------------------
    ::CharacterProgressionData& GetCharacterProgressionData() { return CharacterProgressionData; }
    void SetCharacterProgressionData(const ::CharacterProgressionData& NewValue)
    {
        CharacterProgressionData = NewValue;
    }
    ::CurrentLevelProgressionSaveData& GetCurrentLevelProgressionSaveData()
    {
        return CurrentLevelProgressionSaveData;
    }
    void SetCurrentLevelProgressionSaveData(const ::CurrentLevelProgressionSaveData& NewValue)
    {
        CurrentLevelProgressionSaveData = NewValue;
    }
    void ResetCurrentLevelProgressionSaveData()
    {
        CurrentLevelProgressionSaveData = ::CurrentLevelProgressionSaveData();
    }
    ::ChapterProgressionSaveData GetChapterProgressionSaveData() const { return ChapterProgressionSaveData; }
    void SetChapterProgressionSaveData(const ::ChapterProgressionSaveData& NewValue)
    {
        ChapterProgressionSaveData = NewValue;
    }
    TSoftObjectPtr<UWorld> GetProgressLevelData() const { return ProgressLevelData; }
    void SetProgressLevelData(const TSoftObjectPtr<UWorld>& Level) { ProgressLevelData = Level; }
    ::ArenaSaveData& GetArenaSaveData() { return ArenaSaveData; }
    void SetArenaSaveData(const ::ArenaSaveData& NewValue) { ArenaSaveData = NewValue; }
    // The loadout of the deferred loadout save.
    void SetSelectedLoadout(int32 IgniteSlot, EQuickShotProjectileType QuickShotProjectile);

    // ---- Time ---------------------------------------------------------------------------------
    void AddPlayTime(float Time) { PlayedTime += Time; }
    float GetPlayedTime() const { return PlayedTime; }
    void SetPlayedTime(float Time) { PlayedTime = Time; }
    float GetTotalCutsceneTime() const { return TotalCutsceneTime; }
    void SetTotalCutsceneTime(float Time) { TotalCutsceneTime = Time; }
    double GetStartTimeStamp() const { return StartTimeStamp; }
    // StartTimeStamp = the real-time seconds of the game instance's world now (0 without one).
    void SetStartTimeStamp();
    double GetPreviousDemoPlayTime() const { return DemoPlayTime; }
    void SetDemoPlayTime(double Time) { DemoPlayTime = Time; }
    void ResetDemoPlayTime();

    // ---- Status -------------------------------------------------------------------------------
    bool IsNewGameSave() const { return bIsNewGameSave; }
    void SetIsNewGameSave(bool bIsNewGame) { bIsNewGameSave = bIsNewGame; }
    FString GetSaveGameVersion() const { return SaveGameVersion; }
    void SetSaveGameVersion(const FString& NewVersion) { SaveGameVersion = NewVersion; }
    bool IsMigrationFailed() const { return bMigrationFailed; }
    void SetMigrationFailed(bool bFailed) { bMigrationFailed = bFailed; }

    // The real-time seconds of the game instance's world now; 0 without one.
    static double GetWorldRealTimeNow();
    // The main save of the slot, or null when the slot holds none (or something else).
    static UMainSaveGame* LoadFromSlot(const FString& SlotName);
};
