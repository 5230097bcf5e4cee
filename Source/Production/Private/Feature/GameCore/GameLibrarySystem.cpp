#include "Feature/GameCore/GameLibrarySystem.h"

#include "Engine/Engine.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Level/LevelScriptActorBase.h"
#include "Feature/GameCore/MainSaveGame.h"
#include "Feature/GameCore/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibrarySystem, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, GetProjectVersion, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsStandalone, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByVoiceLanguage, {"Language"}, Pure);
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_STATIC_FUNCTION(Class, GetChapter, {"ChapterID"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CheckChapter, {"ChapterID"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetNextChapter, {"InChapterID", "CurrentChapterID"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetPreviousChapter, {"CurrentChapterID"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetPreviousLevelIndex,
                            {"CurrentChapterID", "CurrentLevelIndex", "OutLevelIndex"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetPreviousLevelName,
                            {"CurrentChapterID", "CurrentLevelIndex", "OutLevelName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetSoftObjectWorldName, {"SoftObjectWorld"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSubLevelsInWorld, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetLevelLoadOperation, {"LoadState"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetLevelLoadState, {"LoadOperation"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetAllSaveSlotName, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, AddObjectToCurrentLevelProgressionSaveData, {"ObjectName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, HasObjectInCurrentLevelProgressionSaveData, {"ObjectName"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, RemoveObjectFromCurrentLevelProgressionSaveData, {"ObjectName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, AddHubObjectNameAndSave, {"ObjectName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, HasHubObjectName, {"ObjectName"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, RemoveHubObjectNameAndSave, {"ObjectName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetGameVersionLabel, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, LoadAndContinueSave, {"SlotName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, GetSaveSlotName, {"SlotNum"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetLastTagSegment, {"Tag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSaveMigrationStatus, {"Save"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, PurgeObsoleteSave, {"SlotName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, MigrateSave, {"SlotName"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, TryMigrateSave, {"SlotName", "bRetryMigration"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, LoadLevels,
                            {"WorldContextObject", "LevelsToLoads", "DesiredState", "bShouldDisableInput",
                             "DelayQueTime", "bCollectGarbage"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, LoadLevelsOperation,
                            {"WorldContextObject", "LevelsToLoads", "LoadOperation", "bShouldDisableInput",
                             "DelayQueTime", "bCollectGarbage", "Player"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(
        Class, LoadCustomLevelSteamings,
        {"WorldContextObject", "LevelsToLoads", "bIsUnload", "bShouldDisableInput", "DelayQueTime"},
        FUNC_BlueprintCallable);
}

DEFINE_LOG_CATEGORY_STATIC(LogSaveVersion, Log, All);

namespace
{
// Culture codes in the order of the language enumerations (English to PortugueseBrazil).
constexpr const TCHAR* SubtitleCultureCodes[] = {TEXT("en"), TEXT("th"),   TEXT("zh"), TEXT("fr"),
                                                 TEXT("es"), TEXT("ru"),   TEXT("it"), TEXT("de"),
                                                 TEXT("ja"), TEXT("pt-BR")};
// Voices are recorded in English, Thai and Chinese only.
constexpr int32 NumVoiceCultures = 3;

constexpr int32 MainSaveUserIndex = 0;
constexpr int32 VersionParts = 4;
constexpr int32 ComparedVersionParts = 3;
constexpr const TCHAR* BuildPlaceholder = TEXT("{build}");

// One code-defined migration: applied to saves older than Version (three parts) when the game
// is at least that version.
struct FCodeMigrationStep
{
    const TCHAR* Version;
    bool (*Migrate)(UMainSaveGame& Save);
};
// None so far: the data-driven steps of the migration pipeline do the resets.
constexpr FCodeMigrationStep CodeMigrationSteps[] = {{nullptr, nullptr}};

// An on-screen report (development builds show them).
void ReportInvalidVersion(const FString& Message)
{
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(-1, 10.0f, FColor::Red, Message);
    }
}

bool IsUsableChapter(const LevelInChapter& Chapter)
{
    return !Chapter.ChapterName.IsNone() && !Chapter.Levels.IsEmpty();
}

// The catalogue asset with every level's map resolved, or null.
UChaptersDataAsset* LoadChapterCatalogue()
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || Config->ChaptersDataAsset.IsNull())
    {
        return nullptr;
    }
    UChaptersDataAsset* Catalogue = Config->ChaptersDataAsset.Get();
    if (!Catalogue)
    {
        Catalogue = Config->ChaptersDataAsset.LoadSynchronous();
    }
    if (!Catalogue)
    {
        return nullptr;
    }
    for (const LevelInChapter& Chapter : Catalogue->Chapters)
    {
        for (const LevelProperty& Level : Chapter.Levels)
        {
            if (!Level.Level.IsNull() && !Level.Level.Get())
            {
                Level.Level.LoadSynchronous();
            }
        }
    }
    return Catalogue;
}

UMainSaveGame* LoadMainSave(const FString& SlotName)
{
    return Cast<UMainSaveGame>(FSaveGameSlots::LoadGameFromSlot(SlotName, MainSaveUserIndex));
}
} // namespace

FString UGameLibrarySystem::GetProjectVersion()
{
    FString Version;
    if (!GConfig || !GConfig->GetString(ProjectSettingsSection, ProjectVersionKey, Version, GGameIni))
    {
        return FString();
    }
    return Version;
}

bool UGameLibrarySystem::IsStandalone()
{
    const UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    return World && World->IsGameWorld() && !World->IsPlayInEditor();
}

FString UGameLibrarySystem::GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= static_cast<int32>(ESubtitleLanguageSelector::Max))
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

FString UGameLibrarySystem::GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= NumVoiceCultures)
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

void UGameLibrarySystem::RefreshEffectComponentsInWorld(const UObject* WorldContextObject)
{
    if (!GEngine || !WorldContextObject)
    {
        return;
    }
    const UWorld* World =
        GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
    if (!World)
    {
        return;
    }
    // The engine layer has no effect components yet: with none in the world there is nothing to
    // restart.
}

// ---- Save versions --------------------------------------------------------------------------------

bool UGameLibrarySystem::IsVersionPartNumeric(const FString& Part)
{
    if (Part.IsEmpty())
    {
        return false;
    }
    for (const TCHAR Character : Part)
    {
        if (Character < '0' || Character > '9')
        {
            return false;
        }
    }
    return true;
}

FString UGameLibrarySystem::NormalizeGameVersion(const FString& Version)
{
    TArray<FString> Parts;
    Version.ParseIntoArray(Parts, TEXT("."), false);
    if (Parts.Num() != VersionParts)
    {
        return FString();
    }
    for (int32 Index = 0; Index < ComparedVersionParts; ++Index)
    {
        if (!IsVersionPartNumeric(Parts[Index]))
        {
            return FString();
        }
    }
    FString& Build = Parts[VersionParts - 1];
    if (!IsVersionPartNumeric(Build))
    {
        if (!Build.Equals(BuildPlaceholder, ESearchCase::IgnoreCase))
        {
            return FString();
        }
        Build = TEXT("0");
    }
    return FString::Join(Parts, TEXT("."));
}

EVersionCompareResult UGameLibrarySystem::CompareGameVersions(const FString& A, const FString& B)
{
    const FString NormalizedA = NormalizeGameVersion(A);
    const FString NormalizedB = NormalizeGameVersion(B);
    if (NormalizedA.IsEmpty())
    {
        ReportInvalidVersion(
            FString::Printf(TEXT("[CompareGameVersions] Invalid version string A: \"%s\""), *A));
    }
    if (NormalizedB.IsEmpty())
    {
        ReportInvalidVersion(
            FString::Printf(TEXT("[CompareGameVersions] Invalid version string B: \"%s\""), *B));
    }
    if (NormalizedA.IsEmpty() || NormalizedB.IsEmpty())
    {
        return EVersionCompareResult::Invalid;
    }
    TArray<FString> PartsA;
    TArray<FString> PartsB;
    NormalizedA.ParseIntoArray(PartsA, TEXT("."), true);
    NormalizedB.ParseIntoArray(PartsB, TEXT("."), true);
    for (int32 Index = 0; Index < ComparedVersionParts; ++Index)
    {
        // Parts are digit runs: compare them as numbers of any length, without overflow.
        FString PartA = PartsA[Index];
        FString PartB = PartsB[Index];
        while (PartA.Len() > 1 && PartA[0] == '0')
        {
            PartA.RemoveAt(0);
        }
        while (PartB.Len() > 1 && PartB[0] == '0')
        {
            PartB.RemoveAt(0);
        }
        if (PartA.Len() != PartB.Len())
        {
            return PartA.Len() < PartB.Len() ? EVersionCompareResult::Older : EVersionCompareResult::Newer;
        }
        const int32 Order = PartA.Compare(PartB, ESearchCase::CaseSensitive);
        if (Order != 0)
        {
            return Order < 0 ? EVersionCompareResult::Older : EVersionCompareResult::Newer;
        }
    }
    return EVersionCompareResult::Same;
}

bool UGameLibrarySystem::IsVersionOlderThan(const FString& A, const FString& B)
{
    if (NormalizeGameVersion(B).IsEmpty())
    {
        return false;
    }
    if (NormalizeGameVersion(A).IsEmpty())
    {
        return true;
    }
    return CompareGameVersions(A, B) == EVersionCompareResult::Older;
}

FText UGameLibrarySystem::GetVersionDisplayText(const FString& Version)
{
    TArray<FString> Parts;
    Version.ParseIntoArray(Parts, TEXT("."), true);
    if (Parts.IsEmpty())
    {
        return NSLOCTEXT("SaveMigration", "UnknownVersion", "Unknown");
    }
    while (Parts.Num() > ComparedVersionParts)
    {
        Parts.RemoveAt(Parts.Num() - 1);
    }
    return FText::FromString(TEXT("v") + FString::Join(Parts, TEXT(".")));
}

bool UGameLibrarySystem::IsObsoleteSaveVersion(const FString& Version)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !Config->bForceDeleteOlderVersion ||
        NormalizeGameVersion(Config->OlderVersionToDelete).IsEmpty() ||
        NormalizeGameVersion(Version).IsEmpty())
    {
        return false;
    }
    return CompareGameVersions(Version, Config->OlderVersionToDelete) == EVersionCompareResult::Older;
}

ESaveMigrationStatus UGameLibrarySystem::GetSaveMigrationStatus(const UMainSaveGame* Save)
{
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[GetSaveMigrationStatus] Save is null"));
        return ESaveMigrationStatus::SaveInvalid;
    }
    if (IsObsoleteSaveVersion(Save->SaveGameVersion))
    {
        return ESaveMigrationStatus::Obsolete;
    }
    switch (CompareGameVersions(Save->SaveGameVersion, GetProjectVersion()))
    {
    case EVersionCompareResult::Same:
        return ESaveMigrationStatus::UpToDate;
    case EVersionCompareResult::Older:
        return Save->bMigrationFailed ? ESaveMigrationStatus::MigrationFailed
                                      : ESaveMigrationStatus::NeedsMigration;
    case EVersionCompareResult::Newer:
        return ESaveMigrationStatus::NewerVersion;
    default:
        return ESaveMigrationStatus::SaveInvalid;
    }
}

FString UGameLibrarySystem::GetLibraryBackupFilePath(const FString& SlotName)
{
    return FSaveGameSlots::GetSlotFilePath(SlotName) + LibraryBackupSuffix;
}

bool UGameLibrarySystem::PurgeObsoleteSave(const FString& SlotName)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !Config->bForceDeleteOlderVersion ||
        !FSaveGameSlots::DoesSaveGameExist(SlotName, MainSaveUserIndex))
    {
        return false;
    }
    const UMainSaveGame* Save = LoadMainSave(SlotName);
    if (!Save)
    {
        return false;
    }
    if (!IsObsoleteSaveVersion(Save->SaveGameVersion))
    {
        if (NormalizeGameVersion(Save->SaveGameVersion).IsEmpty())
        {
            // An empty or unreadable version does not tell how old the save is: keep it.
            UE_LOG(LogSaveVersion, Warning,
                   TEXT("[PurgeObsoleteSave] Kept slot \"%s\": its version \"%s\" cannot be read"), *SlotName,
                   *Save->SaveGameVersion);
        }
        return false;
    }
    if (!FSaveGameSlots::DeleteGameInSlot(SlotName, MainSaveUserIndex))
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[PurgeObsoleteSave] Failed to delete slot \"%s\""), *SlotName);
        return false;
    }
    IFileSystem::Get().Delete(GetLibraryBackupFilePath(SlotName), false, false, true);
    UE_LOG(LogSaveVersion, Log, TEXT("[PurgeObsoleteSave] Deleted slot \"%s\" (version \"%s\" < \"%s\")"),
           *SlotName, *Save->SaveGameVersion, *Config->OlderVersionToDelete);
    return true;
}

bool UGameLibrarySystem::RunSaveMigration(UMainSaveGame* Save, const FString& CurrentGameVersion)
{
    if (!Save)
    {
        return false;
    }
    const FString SaveVersion = NormalizeGameVersion(Save->SaveGameVersion);
    if (SaveVersion.IsEmpty())
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[RunSaveMigration] Invalid SaveVersion: \"%s\""),
               *Save->SaveGameVersion);
        return false;
    }
    switch (CompareGameVersions(SaveVersion, CurrentGameVersion))
    {
    case EVersionCompareResult::Invalid:
        UE_LOG(LogSaveVersion, Warning,
               TEXT("[RunSaveMigration] Version comparison failed between SaveVersion \"%s\" and "
                    "CurrentGameVersion \"%s\""),
               *SaveVersion, *CurrentGameVersion);
        return false;
    case EVersionCompareResult::Same:
        return true;
    case EVersionCompareResult::Newer:
        UE_LOG(LogSaveVersion, Warning,
               TEXT("[RunSaveMigration] Save is from a newer version (%s > %s). Refusing to migrate."),
               *SaveVersion, *CurrentGameVersion);
        return false;
    default:
        break;
    }
    for (const FCodeMigrationStep& Step : CodeMigrationSteps)
    {
        if (!Step.Version || !Step.Migrate)
        {
            continue;
        }
        const FString StepVersion = FString(Step.Version) + TEXT(".0");
        if (CompareGameVersions(StepVersion, SaveVersion) == EVersionCompareResult::Newer &&
            CompareGameVersions(StepVersion, CurrentGameVersion) != EVersionCompareResult::Newer &&
            !Step.Migrate(*Save))
        {
            Save->bMigrationFailed = true;
            return false;
        }
    }
    Save->SaveGameVersion = CurrentGameVersion;
    Save->bMigrationFailed = false;
    return true;
}

bool UGameLibrarySystem::MigrateSave(const FString& SlotName)
{
    UMainSaveGame* Save = LoadMainSave(SlotName);
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to load save: \"%s\""), *SlotName);
        return false;
    }
    const FString ProjectVersion = GetProjectVersion();
    if (CompareGameVersions(Save->SaveGameVersion, ProjectVersion) != EVersionCompareResult::Older)
    {
        return false;
    }
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString SavePath = FSaveGameSlots::GetSlotFilePath(SlotName);
    const FString BackupPath = GetLibraryBackupFilePath(SlotName);
    if (!FileSystem.FileExists(SavePath))
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Save file not found for backup: \"%s\""),
               *SavePath);
        return false;
    }
    if (!FileSystem.Copy(BackupPath, SavePath, true))
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to create backup: \"%s\""), *BackupPath);
        return false;
    }
    if (RunSaveMigration(Save, ProjectVersion))
    {
        if (FSaveGameSlots::SaveGameToSlot(Save, SlotName, MainSaveUserIndex))
        {
            return true;
        }
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to save migrated slot: \"%s\""),
               *SlotName);
    }
    // Roll back to the backup just made, then mark the save as failed.
    if (FileSystem.FileExists(BackupPath) && !FileSystem.Copy(SavePath, BackupPath, true))
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to restore backup: \"%s\""), *BackupPath);
        return false;
    }
    if (UMainSaveGame* Restored = LoadMainSave(SlotName))
    {
        Restored->bMigrationFailed = true;
        if (!FSaveGameSlots::SaveGameToSlot(Restored, SlotName, MainSaveUserIndex))
        {
            UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to save restored slot: \"%s\""),
                   *SlotName);
        }
    }
    else
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to load backup save: \"%s\""), *SlotName);
    }
    return false;
}

ESaveMigrationStatus UGameLibrarySystem::TryMigrateSave(const FString& SlotName, bool bRetryMigration)
{
    if (PurgeObsoleteSave(SlotName))
    {
        return ESaveMigrationStatus::Obsolete;
    }
    const UMainSaveGame* Save = LoadMainSave(SlotName);
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[TryMigrateSave] Failed to load save: \"%s\""), *SlotName);
        return ESaveMigrationStatus::SaveInvalid;
    }
    const ESaveMigrationStatus Status = GetSaveMigrationStatus(Save);
    const bool bMigrate = Status == ESaveMigrationStatus::NeedsMigration ||
                          (Status == ESaveMigrationStatus::MigrationFailed && bRetryMigration);
    if (!bMigrate)
    {
        return Status;
    }
    if (MigrateSave(SlotName))
    {
        UE_LOG(LogSaveVersion, Log, TEXT("[TryMigrateSave] Migration success"));
        return ESaveMigrationStatus::UpToDate;
    }
    UE_LOG(LogSaveVersion, Warning, TEXT("[TryMigrateSave] Migration failed"));
    return ESaveMigrationStatus::MigrationFailed;
}

// ---- Chapters and levels ---------------------------------------------------------------------------

const TArray<LevelInChapter>& UGameLibrarySystem::GetAllChapters()
{
    static const TArray<LevelInChapter> NoChapters;
    const UChaptersDataAsset* Catalogue = LoadChapterCatalogue();
    return Catalogue ? Catalogue->Chapters : NoChapters;
}

LevelInChapter UGameLibrarySystem::GetChapter(FName ChapterID)
{
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        if (Chapter.ChapterName == ChapterID)
        {
            return Chapter;
        }
    }
    return LevelInChapter();
}

bool UGameLibrarySystem::CheckChapter(FName ChapterID)
{
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        if (Chapter.ChapterName == ChapterID)
        {
            return true;
        }
    }
    return false;
}

bool UGameLibrarySystem::GetNextChapter(FName& InChapterID, FName CurrentChapterID)
{
    const TArray<LevelInChapter>& Chapters = GetAllChapters();
    for (int32 Index = 0; Index + 1 < Chapters.Num(); ++Index)
    {
        if (Chapters[Index].ChapterName == CurrentChapterID && IsUsableChapter(Chapters[Index + 1]))
        {
            InChapterID = Chapters[Index + 1].ChapterName;
            return true;
        }
    }
    return false;
}

LevelInChapter UGameLibrarySystem::GetPreviousChapter(FName CurrentChapterID)
{
    const TArray<LevelInChapter>& Chapters = GetAllChapters();
    for (int32 Index = 1; Index < Chapters.Num(); ++Index)
    {
        if (Chapters[Index].ChapterName == CurrentChapterID)
        {
            return IsUsableChapter(Chapters[Index - 1]) ? Chapters[Index - 1] : LevelInChapter();
        }
    }
    return LevelInChapter();
}

bool UGameLibrarySystem::GetPreviousLevelIndex(FName CurrentChapterID, int32 CurrentLevelIndex,
                                               int32& OutLevelIndex)
{
    if (CurrentLevelIndex > 0)
    {
        if (!IsUsableChapter(GetChapter(CurrentChapterID)))
        {
            return false;
        }
        OutLevelIndex = CurrentLevelIndex - 1;
        return true;
    }
    const LevelInChapter Previous = GetPreviousChapter(CurrentChapterID);
    if (!IsUsableChapter(Previous))
    {
        return false;
    }
    OutLevelIndex = Previous.Levels.Num() - 1;
    return true;
}

bool UGameLibrarySystem::GetPreviousLevelName(FName CurrentChapterID, int32 CurrentLevelIndex,
                                              FName& OutLevelName)
{
    if (CurrentLevelIndex > 0)
    {
        const LevelInChapter Chapter = GetChapter(CurrentChapterID);
        if (!IsUsableChapter(Chapter) || !Chapter.Levels.IsValidIndex(CurrentLevelIndex - 1))
        {
            return false;
        }
        OutLevelName = Chapter.Levels[CurrentLevelIndex - 1].LevelName;
        return true;
    }
    const LevelInChapter Previous = GetPreviousChapter(CurrentChapterID);
    if (!IsUsableChapter(Previous))
    {
        return false;
    }
    OutLevelName = Previous.Levels.Last().LevelName;
    return true;
}

bool UGameLibrarySystem::GetChapterInfo(const UWorld* CurrentLevel, FName& InChapterID, int32& InLevelIndex)
{
    if (!CurrentLevel)
    {
        return false;
    }
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        if (!IsUsableChapter(Chapter))
        {
            continue;
        }
        for (int32 Index = 0; Index < Chapter.Levels.Num(); ++Index)
        {
            if (Chapter.Levels[Index].Level.Get() == CurrentLevel)
            {
                InChapterID = Chapter.ChapterName;
                InLevelIndex = Index;
                return true;
            }
        }
    }
    return false;
}

bool UGameLibrarySystem::FindChapterByLevelName(const FString& LevelPackageName, FName& OutChapterID,
                                                int32& OutLevelIndex)
{
    if (LevelPackageName.IsEmpty())
    {
        return false;
    }
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        for (int32 Index = 0; Index < Chapter.Levels.Num(); ++Index)
        {
            if (Chapter.Levels[Index].Level.GetLongPackageName().Equals(LevelPackageName,
                                                                        ESearchCase::IgnoreCase))
            {
                OutChapterID = Chapter.ChapterName;
                OutLevelIndex = Index;
                return true;
            }
        }
    }
    return false;
}

FString UGameLibrarySystem::GetSoftObjectWorldName(const TSoftObjectPtr<UWorld>& SoftObjectWorld)
{
    return SoftObjectWorld.GetAssetName();
}

TArray<TSoftObjectPtr<UWorld>> UGameLibrarySystem::GetSubLevelsInWorld(const UObject* WorldContextObject)
{
    TArray<TSoftObjectPtr<UWorld>> SubLevels;
    const UWorld* World =
        GEngine && WorldContextObject
            ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
            : nullptr;
    if (!World)
    {
        return SubLevels;
    }
    for (const ULevelStreaming* Streaming : World->GetStreamingLevels())
    {
        if (Streaming)
        {
            SubLevels.Add(Streaming->GetWorldAsset());
        }
    }
    return SubLevels;
}

ELevelLoadOperation UGameLibrarySystem::GetLevelLoadOperation(ELevelLoadState LoadState)
{
    switch (LoadState)
    {
    case ELevelLoadState::Unload:
        return ELevelLoadOperation::Unload;
    case ELevelLoadState::Hide:
        return ELevelLoadOperation::Hide;
    default:
        return ELevelLoadOperation::Load;
    }
}

ELevelLoadState UGameLibrarySystem::GetLevelLoadState(ELevelLoadOperation LoadOperation)
{
    switch (LoadOperation)
    {
    case ELevelLoadOperation::Unload:
    case ELevelLoadOperation::PrepareToUnload:
        return ELevelLoadState::Unload;
    case ELevelLoadOperation::Hide:
        return ELevelLoadState::Hide;
    default:
        return ELevelLoadState::Load;
    }
}

// ---- Save slots and tags -----------------------------------------------------------------------------

TArray<FName> UGameLibrarySystem::GetAllSaveSlotName()
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config ? Config->SaveSlotNames : TArray<FName>();
}

FName UGameLibrarySystem::GetSaveSlotName(uint8 SlotNum)
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config && Config->SaveSlotNames.IsValidIndex(SlotNum) ? Config->SaveSlotNames[SlotNum] : NAME_None;
}

FName UGameLibrarySystem::GetLastTagSegment(const FGameplayTag& Tag)
{
    const FString Name = Tag.GetTagName().ToString();
    int32 Dot = INDEX_NONE;
    if (!Name.FindLastChar('.', Dot))
    {
        return Tag.GetTagName();
    }
    const FString Segment = Name.Mid(Dot + 1);
    return Segment.IsEmpty() ? NAME_None : FName(*Segment);
}

// ---- Objects of the current level and of the hub ------------------------------------------------

void UGameLibrarySystem::AddObjectToCurrentLevelProgressionSaveData(FName ObjectName)
{
    if (UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        GameInstance->AddObjectToCurrentLevelProgressionSaveData(ObjectName);
    }
}

bool UGameLibrarySystem::HasObjectInCurrentLevelProgressionSaveData(FName ObjectName)
{
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    return GameInstance && GameInstance->HasObjectInCurrentLevelProgressionSaveData(ObjectName);
}

void UGameLibrarySystem::RemoveObjectFromCurrentLevelProgressionSaveData(FName ObjectName)
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (GameInstance && GameInstance->HasObjectInCurrentLevelProgressionSaveData(ObjectName))
    {
        GameInstance->RemoveObjectFromCurrentLevelProgressionSaveData(ObjectName);
    }
}

namespace
{
UStageRunSubsystem* GetStageRunSubsystem()
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    return GameInstance ? GameInstance->GetSubsystem<UStageRunSubsystem>() : nullptr;
}
} // namespace

void UGameLibrarySystem::AddHubObjectNameAndSave(FName ObjectName)
{
    if (UStageRunSubsystem* StageRun = GetStageRunSubsystem())
    {
        StageRun->AddHubObjectName(ObjectName);
    }
}

bool UGameLibrarySystem::HasHubObjectName(FName ObjectName)
{
    const UStageRunSubsystem* StageRun = GetStageRunSubsystem();
    return StageRun && StageRun->HasHubObjectName(ObjectName);
}

void UGameLibrarySystem::RemoveHubObjectNameAndSave(FName ObjectName)
{
    if (UStageRunSubsystem* StageRun = GetStageRunSubsystem())
    {
        StageRun->RemoveHubObjectName(ObjectName);
    }
}

FString UGameLibrarySystem::GetGameVersionLabel()
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config ? Config->GameVersionLabel : FString();
}

void UGameLibrarySystem::LoadAndContinueSave(FName SlotName)
{
    const FString Slot = SlotName.ToString();
    UMainSaveGame* Save = SlotName.IsNone() ? nullptr : LoadMainSave(Slot);
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[LoadAndContinueSave] Failed to load save: \"%s\""), *Slot);
        return;
    }
    if (GetSaveMigrationStatus(Save) != ESaveMigrationStatus::UpToDate)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[LoadAndContinueSave] Save status is not up to date: \"%s\""),
               *Slot);
        return;
    }
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[LoadAndContinueSave] GameInstance is null"));
        return;
    }
    GameInstance->SetCurrentSaveGameData(Save, SlotName);
    GameInstance->UpdateChapterProgressDataFromSave();
    GameInstance->SaveOptionSetting();
    UStageRunSubsystem* StageRun = GameInstance->GetSubsystem<UStageRunSubsystem>();
    if (StageRun && (StageRun->TryResumeRun() || StageRun->TryOpenHubForPendingReward()))
    {
        return;
    }
    GameInstance->OpenNextChapterFromChapterProgressData();
}

void UGameLibrarySystem::LoadLevels(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadState DesiredState, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads, LevelLoad::GetOperationOfState(DesiredState),
                        bShouldDisableInput, DelayQueTime, bCollectGarbage, nullptr);
}

void UGameLibrarySystem::LoadLevelsOperation(const UObject* WorldContextObject,
                                             const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                             ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                             float DelayQueTime, bool bCollectGarbage,
                                             ACharacterPlayerBase* Player)
{
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    const TWeakObjectPtr<ALevelScriptActorBase> LevelScript =
        World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    if (!LevelScript.IsValid())
    {
        return;
    }
    ACharacterPlayerBase* Target =
        Player ? Player : Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Target)
    {
        return;
    }
    const TArray<TSoftObjectPtr<UWorld>> Levels = LevelsToLoads;
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        if (ALevelScriptActorBase* Script = LevelScript.Get())
        {
            Script->OnLoadLevel(Level, LoadOperation, Target, bShouldDisableInput, DelayQueTime,
                                bCollectGarbage);
        }
    }
}

void UGameLibrarySystem::LoadCustomLevelSteamings(const UObject* WorldContextObject,
                                                  const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                                  bool bIsUnload, bool bShouldDisableInput,
                                                  float DelayQueTime)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads,
                        bIsUnload ? ELevelLoadOperation::Unload : ELevelLoadOperation::Load,
                        bShouldDisableInput, DelayQueTime, true, nullptr);
}
