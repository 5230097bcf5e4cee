// UGameLibrarySystem: the static helpers of the game that every subsystem calls (versions,
// cultures, world queries, effects). Every function is stateless and answers a neutral value
// (empty, false, nothing done) when its inputs, the engine or the world are missing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/GameCoreTypes.h"
#include "Feature/GameCore/LevelLoadTypes.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "GameplayTagContainer.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UMainSaveGame;
class UWorld;
struct LevelInChapter;
class ACharacterPlayerBase;

class UGameLibrarySystem : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibrarySystem, UBlueprintFunctionLibrary)
public:
    // The configuration section and key of the project version.
    static constexpr const TCHAR* ProjectSettingsSection =
        TEXT("/Script/EngineSettings.GeneralProjectSettings");
    static constexpr const TCHAR* ProjectVersionKey = TEXT("ProjectVersion");

    // "ProjectVersion" of the game configuration; empty when it is not set.
    static FString GetProjectVersion();
    // The engine's current world exists and is a game world (not play-in-editor).
    static bool IsStandalone();
    // Culture codes ("en", "pt-BR"); empty for Max and values outside the enumeration.
    static FString GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language);
    // Culture codes of the voice languages with recorded voices ("en", "th", "zh"); empty otherwise.
    static FString GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language);
    // Restarts the active effect components of the object's world (native only).
    static void RefreshEffectComponentsInWorld(const UObject* WorldContextObject);

    // ---- Chapters and levels ------------------------------------------------------------------
    // The catalogue's chapters, every level's map resolved; a shared empty array without one.
    static const TArray<LevelInChapter>& GetAllChapters();
    // A copy of the first chapter of that name (levels resolved), or an empty record.
    static LevelInChapter GetChapter(FName ChapterID);
    static bool CheckChapter(FName ChapterID);
    // The chapter after the first chapter named CurrentChapterID whose successor is usable (has
    // a name and levels); InChapterID is written only on success.
    static bool GetNextChapter(FName& InChapterID, FName CurrentChapterID);
    // A copy of the usable chapter before CurrentChapterID, or an empty record.
    static LevelInChapter GetPreviousChapter(FName CurrentChapterID);
    // The level before a position: the previous level of the chapter, else the last level of the
    // previous chapter. Outputs are written only on success.
    static bool GetPreviousLevelIndex(FName CurrentChapterID, int32 CurrentLevelIndex, int32& OutLevelIndex);
    static bool GetPreviousLevelName(FName CurrentChapterID, int32 CurrentLevelIndex, FName& OutLevelName);
    // The chapter and index of a loaded world, by identity with the levels' loaded maps.
    static bool GetChapterInfo(const UWorld* CurrentLevel, FName& InChapterID, int32& InLevelIndex);
    // The first level (chapters and levels in order) whose map's package is the given one, any
    // case; native.
    static bool FindChapterByLevelName(const FString& LevelPackageName, FName& OutChapterID,
                                       int32& OutLevelIndex);
    // The asset name at the end of the reference's path; empty without one.
    static FString GetSoftObjectWorldName(const TSoftObjectPtr<UWorld>& SoftObjectWorld);
    // The world assets of the world's streaming levels, in the world's order.
    static TArray<TSoftObjectPtr<UWorld>> GetSubLevelsInWorld(const UObject* WorldContextObject);
    // Between the two streaming enums: PrepareToUnload is Unload; values outside either are Load.
    static ELevelLoadOperation GetLevelLoadOperation(ELevelLoadState LoadState);
    static ELevelLoadState GetLevelLoadState(ELevelLoadOperation LoadOperation);

    // ---- Objects of the current level and of the hub -------------------------------------------
    // Through the game instance; nothing (false) without one.
    static void AddObjectToCurrentLevelProgressionSaveData(FName ObjectName);
    static bool HasObjectInCurrentLevelProgressionSaveData(FName ObjectName);
    static void RemoveObjectFromCurrentLevelProgressionSaveData(FName ObjectName);
    // Through the game instance's stage-run subsystem; nothing (false) without either.
    static void AddHubObjectNameAndSave(FName ObjectName);
    static bool HasHubObjectName(FName ObjectName);
    static void RemoveHubObjectNameAndSave(FName ObjectName);
    // UConfigGame::GameVersionLabel; empty without the settings object.
    static FString GetGameVersionLabel();

    // Loads the slot and continues the game from it (a stage run first, else the chapter
    // position); only an up-to-date save is continued. Each refusal is logged and changes nothing.
    static void LoadAndContinueSave(FName SlotName);

    // ---- Save slots and tags ------------------------------------------------------------------
    static TArray<FName> GetAllSaveSlotName();
    // The configured slot name at SlotNum; none outside the list.
    static FName GetSaveSlotName(uint8 SlotNum);
    // The text after the tag's last dot (empty when it ends with one); the tag's name without dots.
    static FName GetLastTagSegment(const FGameplayTag& Tag);

    // ---- Save versions ------------------------------------------------------------------------
    // The backup of the library migration: the slot file plus this.
    static constexpr const TCHAR* LibraryBackupSuffix = TEXT(".bak");

    // Four dot-separated parts, the first three numeric, the fourth numeric or "{build}" (any
    // case, becomes "0"); empty for anything else.
    static FString NormalizeGameVersion(const FString& Version);
    // True when the text is a non-empty run of the digits 0-9.
    static bool IsVersionPartNumeric(const FString& Part);
    // A compared with B on the first three parts; Invalid (with an on-screen report per invalid
    // string) when either does not normalise.
    static EVersionCompareResult CompareGameVersions(const FString& A, const FString& B);
    // B valid and (A invalid or A older than B).
    static bool IsVersionOlderThan(const FString& A, const FString& B);
    // "v" and the first three parts, or "Unknown" for a version without parts.
    static FText GetVersionDisplayText(const FString& Version);
    // The configured purge applies to the version: the purge is on, OlderVersionToDelete is a
    // valid version and Version is a valid version older than it. An empty or unreadable
    // version is never obsolete (it says nothing about the save's age).
    static bool IsObsoleteSaveVersion(const FString& Version);

    static ESaveMigrationStatus GetSaveMigrationStatus(const UMainSaveGame* Save);
    // Deletes the slot (and its library backup) when its save is obsolete; true when deleted.
    static bool PurgeObsoleteSave(const FString& SlotName);
    // In memory: the code-defined steps between the save's version and CurrentGameVersion.
    static bool RunSaveMigration(UMainSaveGame* Save, const FString& CurrentGameVersion);
    // Backs the slot file up, migrates and writes; rolls back from the backup on failure.
    static bool MigrateSave(const FString& SlotName);
    static ESaveMigrationStatus TryMigrateSave(const FString& SlotName, bool bRetryMigration);
    // The library backup of a slot: its slot file plus ".bak".
    static FString GetLibraryBackupFilePath(const FString& SlotName);
    // ---- Sub-levels (fire and forget, through the map's streaming queue) ----------------------
    static void LoadLevels(const UObject* WorldContextObject,
                           const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads, ELevelLoadState DesiredState,
                           bool bShouldDisableInput, float DelayQueTime, bool bCollectGarbage);
    // Without a player the player character of index 0 is taken; without either nothing is queued.
    static void LoadLevelsOperation(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage, ACharacterPlayerBase* Player);
    static void LoadCustomLevelSteamings(const UObject* WorldContextObject,
                                         const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads, bool bIsUnload,
                                         bool bShouldDisableInput, float DelayQueTime);
};
