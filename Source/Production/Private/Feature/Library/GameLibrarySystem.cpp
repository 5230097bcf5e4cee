/*
 * Acts as the static entry point through which Blueprint graphs and game code reach saves,
 * versions, chapters, streaming levels and spline managers. Many functions only forward to a core
 * helper, the game instance or a subsystem. The longest logic here is save migration:
 * TryMigrateSave classifies a slot, MigrateSave backs up, rewrites and if needed restores its
 * file, and RunSaveMigration upgrades the loaded object. LoadAndContinueSave accepts only a save
 * that is up to date, so migration has to come before it.
 */
#include "Feature/Library/GameLibrarySystem.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/BulletSplineManager.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Library/GameLibraryMath.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Math/Box.h"
#include "Misc/FileSystem.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "PoolFunctionLibrary.h"
#include "PooledActor.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGame/SaveGameTypes.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EWidgetLayer, "/Script/Production")
{
    Enum.Value(EWidgetLayer::Background, "Background");
    Enum.Value(EWidgetLayer::First, "First");
    Enum.Value(EWidgetLayer::Second, "Second");
    Enum.Value(EWidgetLayer::Third, "Third");
    Enum.Value(EWidgetLayer::HeadUpDisplay, "HeadUpDisplay");
    Enum.Value(EWidgetLayer::BuildMark, "BuildMark");
    Enum.Value(EWidgetLayer::Subtitle, "Subtitle");
    Enum.Value(EWidgetLayer::CutSceneMovie, "CutSceneMovie");
    Enum.Value(EWidgetLayer::CutSceneSubtitle, "CutSceneSubtitle");
    Enum.Value(EWidgetLayer::LoadingScene, "LoadingScene");
}

IMPLEMENT_CLASS(UGameLibrarySystem, "/Script/Production")
{
    // The strings in each entry name the parameters in signature order, so a changed signature
    // needs its entry changed as well.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, GetProjectVersion, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCharacterConfig, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsStandalone, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByVoiceLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateHitDirection, {"AttackingActor", "AttackedActor"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateTargetDirection, {"AttackingActor", "TargetActor"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateCustomHitDirection,
                            {"AttackingActor", "AttackedActor", "AngleFrontLeft", "AngleFrontRight",
                             "AngleBackLeft", "AngleBackRight", "bShowAngleDebug"},
                            Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateDirectionBetweenActorsByDegree,
                            {"Owner", "TargetActor", "Degree"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateHitDirectionFromHitResult,
                            {"HitResult", "HitActor", "bIsHitFromBackward"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculatePushDirection, {"DamageProperty", "HitActor"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSimpleDirectionBetweenVector, {"From", "To"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCameraDirection, {"Owner"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetInputDirectionInWorldSpace, {"ObjectContext", "bUseX", "bUseY"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetPredictDirection,
                            {"StartLocation", "TargetLocation", "Acceleration", "InVelocity",
                             "MaxAccuracyPercentages", "MinAccuracyPercentages"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, CheckInteractLocation, {"Interactor", "Location", "ConeDegree"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsPointInsideBesidePerceptionOwner,
                            {"Owner", "TargetLocation", "HaftDegree", "BiasError"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetFocusLocation, {"TargetActor"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetViewportSize, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, CalculateViewportAngle,
                            {"WorldContextObject", "OutAngleHorizontal", "OutAngleVertical"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, IsInCameraView,
                            {"WorldContextObject", "WorldLocation", "ViewportSize", "OutViewportPosition"},
                            Pure);
    REFLECT_STATIC_FUNCTION(Class, IsInViewport, {"TargetActor"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsInViewportUsingBounds, {"TargetActor", "RequiredPercent"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetViewportZOrderIndex, {"WidgetLayer"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, SpawnActorDeferred, {"ObjectContext", "ClassObject", "Transform"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(
        Class, SpawnActorFromPool,
        {"WorldContextObject", "Class", "SpawnTransform", "Owner", "bEnableCollision", "bSimulatePhysics"},
        FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, SpawnCustomSystemAtLocation,
                            {"WorldContextObject", "SystemTemplate", "Location", "Rotation", "Scale",
                             "bAutoDestroy", "bAutoActivate", "PoolingMethod", "bPreCullCheck",
                             "bIgnoreWitchTime"},
                            FUNC_BlueprintCallable);
    // SpawnCustomSystemAttached stays native: the engine layer does not reflect EAttachLocation.
    REFLECT_STATIC_FUNCTION(Class, GetCurrentWorld, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetLevelScriptActor, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetTutorialLevelManager, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, FindWaypointsInRange,
                            {"WorldContext", "Names", "Origin", "MinRadius", "MaxRadius"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, GetStalkerManager, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetSplineManager, {"TargetActor", "SplineManagerClass", "bCreateIfNotFound"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, GetAllSplineManager, {"TargetActor"}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, ClearAllSplineManager, {"TargetActor"}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, TryGetGroundLocation,
                            {"WorldContextObject", "GroundCollisionChannels", "TraceStartPosition",
                             "TraceLength", "IgnoredActors", "OutLocation", "bShowDebug"},
                            FUNC_BlueprintCallable);
    // The overload with bShowDebug is the reflected one.
    Class.StaticFunction(
        TEXT("IsOnGround"),
        static_cast<bool (*)(const UObject*, const TArray<ECollisionChannel>&, const FVector&, float,
                             const TArray<AActor*>&, bool)>(&UGameLibrarySystem::IsOnGround),
        {"WorldContextObject", "GroundCollisionChannels", "TraceStartPosition", "TraceLength",
         "IgnoredActors", "bShowDebug"},
        FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(
        Class, GetActorsPositionByObtacles,
        {"Actors", "OwnerActor", "ObstacleQuery", "OutFrontObstacleActors", "OutBehindObstacleActors"},
        FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(
        Class, GetPositionForwardActor,
        {"Actors", "Location", "Forward", "OutFrontCameraActors", "OutBehindCameraActors"},
        FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, GetNearestActor, {"Actors", "Location"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, ExecuteTaggedEvents, {"TargetActor", "Events"}, FUNC_BlueprintCallable);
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
    REFLECT_STATIC_FUNCTION(Class, DeleteStageRunSaveForSlot, {"SlotName"}, Callable);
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

namespace
{

// One code-defined migration: applied to saves older than Version (three parts) when the game
// is at least that version.
struct FCodeMigrationStep
{
    // Three parts, such as 1.2.3; RunSaveMigration appends ".0" before it compares this with the
    // save and the game version.
    const TCHAR* Version;
    // Changes the save in place. Returning false stops the remaining steps and marks the save as
    // failed.
    bool (*Migrate)(UMainSaveGame& Save);
};
// None so far: the data-driven steps of the migration pipeline do the resets.
constexpr FCodeMigrationStep CodeMigrationSteps[] = {{nullptr, nullptr}};

} // namespace

FString UGameLibrarySystem::GetProjectVersion()
{
    return FGameCoreLibrary::GetProjectVersion();
}

bool UGameLibrarySystem::IsStandalone()
{
    return FGameCoreLibrary::IsStandalone();
}

FString UGameLibrarySystem::GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language)
{
    return FGameCoreLibrary::GetCultureCodeStringByLanguage(Language);
}

FString UGameLibrarySystem::GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language)
{
    return FGameCoreLibrary::GetCultureCodeStringByVoiceLanguage(Language);
}

void UGameLibrarySystem::ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events)
{
    FGameCoreLibrary::ExecuteTaggedEvents(TargetActor, Events);
}

// ---- Save versions --------------------------------------------------------------------------------

bool UGameLibrarySystem::IsVersionPartNumeric(const FString& Part)
{
    return FSaveVersion::IsVersionPartNumeric(Part);
}

FString UGameLibrarySystem::NormalizeGameVersion(const FString& Version)
{
    // RunSaveMigration relies on an empty result to mean that the text is not a usable version.
    return FSaveVersion::NormalizeGameVersion(Version);
}

EVersionCompareResult UGameLibrarySystem::CompareGameVersions(const FString& A, const FString& B)
{
    // Invalid is one of the possible results, so "not older" does not imply "same or newer".
    // Callers should test for the exact result they need, as MigrateSave does with Older.
    return FSaveVersion::CompareGameVersions(A, B);
}

bool UGameLibrarySystem::IsVersionOlderThan(const FString& A, const FString& B)
{
    return FSaveVersion::IsVersionOlderThan(A, B);
}

FText UGameLibrarySystem::GetVersionDisplayText(const FString& Version)
{
    return FSaveVersion::GetVersionDisplayText(Version);
}

bool UGameLibrarySystem::IsObsoleteSaveVersion(const FString& Version)
{
    return FSaveVersion::IsObsoleteSaveVersion(Version);
}

ESaveMigrationStatus UGameLibrarySystem::GetSaveMigrationStatus(const UMainSaveGame* Save)
{
    // TryMigrateSave and LoadAndContinueSave both decide by this status, which keeps them in
    // agreement on what counts as up to date.
    return FSaveVersion::GetSaveMigrationStatus(Save);
}

FString UGameLibrarySystem::GetLibraryBackupFilePath(const FString& SlotName)
{
    // MigrateSave asks for this path once and uses it both as the target of the backup and as the
    // source of the restore.
    return FSaveVersion::GetLibraryBackupFilePath(SlotName);
}

bool UGameLibrarySystem::PurgeObsoleteSave(const FString& SlotName)
{
    return FSaveVersion::PurgeObsoleteSave(SlotName);
}

// Upgrades the save object in memory only; writing it to disk is left to MigrateSave. Returns true
// when the save already has the current version or has been brought up to it, and false for a null
// save, an unreadable version, a newer save or a failed step.
bool UGameLibrarySystem::RunSaveMigration(UMainSaveGame* Save, const FString& CurrentGameVersion)
{
    if (!Save)
    {
        return false;
    }
    // Keeps the version from before any step. The loop below compares against this copy, so every
    // step is judged by where the save started.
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
    // Nothing to upgrade counts as success, and the save is left untouched.
    case EVersionCompareResult::Same:
        return true;
    // A newer save may hold data this build does not know, so it is refused and not rewritten.
    case EVersionCompareResult::Newer:
        UE_LOG(LogSaveVersion, Warning,
               TEXT("[RunSaveMigration] Save is from a newer version (%s > %s). Refusing to migrate."),
               *SaveVersion, *CurrentGameVersion);
        return false;
    // Older is the case that goes on to the steps.
    default:
        break;
    }
    // Steps run in array order, so list them from the oldest version to the newest if one builds
    // on the result of another.
    for (const FCodeMigrationStep& Step : CodeMigrationSteps)
    {
        // Skips the null entry, which is there because a C++ array cannot have zero elements.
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
    // Stamped only after all steps have succeeded. The new version keeps the same steps from
    // running again on the next load, while a failed step leaves the old version in place.
    Save->SaveGameVersion = CurrentGameVersion;
    Save->bMigrationFailed = false;
    return true;
}

// Upgrades one slot on disk. The file is copied to a backup before the loaded object is changed
// and written over the slot; a failure after that point restores the backup and marks the slot as
// failed. True means that the upgraded save has been written.
bool UGameLibrarySystem::MigrateSave(const FString& SlotName)
{
    UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(SlotName);
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to load save: \"%s\""), *SlotName);
        return false;
    }
    const FString ProjectVersion = GetProjectVersion();
    // Same, newer and invalid versions all leave here, before any file is touched.
    if (CompareGameVersions(Save->SaveGameVersion, ProjectVersion) != EVersionCompareResult::Older)
    {
        return false;
    }
    IFileSystem& FileSystem = IFileSystem::Get();
    const FString SavePath = FSaveGameSlots::GetSlotFilePath(SlotName);
    const FString BackupPath = GetLibraryBackupFilePath(SlotName);
    // The save was loaded above, but the backup copies the file itself, so its path is checked
    // separately.
    if (!FileSystem.FileExists(SavePath))
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Save file not found for backup: \"%s\""),
               *SavePath);
        return false;
    }
    // The target comes first, then the source, then a temporary path next to the target. Any
    // result short of Durable stops the migration, because the slot must not be overwritten
    // without a dependable backup.
    if (FileSystem.CopyFileDurably(BackupPath, SavePath, BackupPath + SaveGameFormat::TempSuffix) !=
        EReplaceResult::Durable)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to create backup: \"%s\""), *BackupPath);
        return false;
    }
    // A failed step has changed only the object in memory; the slot file is first written by
    // WriteSlot. Both kinds of failure fall through to the rollback below.
    if (RunSaveMigration(Save, ProjectVersion))
    {
        if (FProductionSaveSlots::WriteSlot(Save, SlotName))
        {
            return true;
        }
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to save migrated slot: \"%s\""),
               *SlotName);
    }
    // Roll back to the backup just made, then mark the save as failed.
    if (FileSystem.FileExists(BackupPath) &&
        FileSystem.CopyFileDurably(SavePath, BackupPath, SavePath + SaveGameFormat::TempSuffix) ==
            EReplaceResult::NotReplaced)
    {
        // Only NotReplaced counts as failure here, while the backup above had to be Durable. Once
        // the slot holds the old contents again, marking it can go ahead.
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to restore backup: \"%s\""), *BackupPath);
        return false;
    }
    // Loads the slot again and does not reuse Save, whose fields a partly finished migration may
    // have changed. Writing the flag is a best effort: the function returns false whether or not
    // it succeeds.
    if (UMainSaveGame* Restored = UMainSaveGame::LoadFromSlot(SlotName))
    {
        Restored->bMigrationFailed = true;
        if (!FProductionSaveSlots::WriteSlot(Restored, SlotName))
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

// Takes a slot through purge, load, status check and migration, and returns the status that holds
// afterwards. UpToDate therefore covers a save that needed nothing as well as one that has just
// been migrated.
ESaveMigrationStatus UGameLibrarySystem::TryMigrateSave(const FString& SlotName, bool bRetryMigration)
{
    // Comes before the load, so a purged slot is reported as Obsolete and not as a save that
    // failed to load.
    if (PurgeObsoleteSave(SlotName))
    {
        return ESaveMigrationStatus::Obsolete;
    }
    const UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(SlotName);
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[TryMigrateSave] Failed to load save: \"%s\""), *SlotName);
        return ESaveMigrationStatus::SaveInvalid;
    }
    const ESaveMigrationStatus Status = GetSaveMigrationStatus(Save);
    // A save that failed before is tried again only when the caller asks for it; otherwise its
    // MigrationFailed status is returned as it is.
    const bool bMigrate = Status == ESaveMigrationStatus::NeedsMigration ||
                          (Status == ESaveMigrationStatus::MigrationFailed && bRetryMigration);
    if (!bMigrate)
    {
        return Status;
    }
    // MigrateSave loads the slot itself, so the object loaded above serves only to read the
    // status.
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
    return FGameCoreLibrary::GetAllChapters();
}

LevelInChapter UGameLibrarySystem::GetChapter(FName ChapterID)
{
    return FGameCoreLibrary::GetChapter(ChapterID);
}

const LevelInChapter* UGameLibrarySystem::FindChapterData(FName ChapterName)
{
    return FGameCoreLibrary::FindChapterData(ChapterName);
}

bool UGameLibrarySystem::CheckChapter(FName ChapterID)
{
    return FGameCoreLibrary::CheckChapter(ChapterID);
}

bool UGameLibrarySystem::GetNextChapter(FName& InChapterID, FName CurrentChapterID)
{
    return FGameCoreLibrary::GetNextChapter(InChapterID, CurrentChapterID);
}

LevelInChapter UGameLibrarySystem::GetPreviousChapter(FName CurrentChapterID)
{
    return FGameCoreLibrary::GetPreviousChapter(CurrentChapterID);
}

bool UGameLibrarySystem::GetPreviousLevelIndex(FName CurrentChapterID, int32 CurrentLevelIndex,
                                               int32& OutLevelIndex)
{
    return FGameCoreLibrary::GetPreviousLevelIndex(CurrentChapterID, CurrentLevelIndex, OutLevelIndex);
}

bool UGameLibrarySystem::GetPreviousLevelName(FName CurrentChapterID, int32 CurrentLevelIndex,
                                              FName& OutLevelName)
{
    return FGameCoreLibrary::GetPreviousLevelName(CurrentChapterID, CurrentLevelIndex, OutLevelName);
}

bool UGameLibrarySystem::GetChapterInfo(const UWorld* CurrentLevel, FName& InChapterID, int32& InLevelIndex)
{
    return FGameCoreLibrary::GetChapterInfo(CurrentLevel, InChapterID, InLevelIndex);
}

bool UGameLibrarySystem::FindChapterByLevelName(const FString& LevelPackageName, FName& OutChapterID,
                                                int32& OutLevelIndex)
{
    return FGameCoreLibrary::FindChapterByLevelName(LevelPackageName, OutChapterID, OutLevelIndex);
}

FString UGameLibrarySystem::GetSoftObjectWorldName(const TSoftObjectPtr<UWorld>& SoftObjectWorld)
{
    // Takes the name from the soft path without loading the world: /Game/Maps/Room.Room gives
    // Room.
    return SoftObjectWorld.GetAssetName();
}

TArray<TSoftObjectPtr<UWorld>> UGameLibrarySystem::GetSubLevelsInWorld(const UObject* WorldContextObject)
{
    TArray<TSoftObjectPtr<UWorld>> SubLevels;
    // Both pointers are tested before use, and ReturnNull makes a context without a world yield
    // null quietly. The caller then gets an empty list.
    const UWorld* World =
        GEngine && WorldContextObject
            ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
            : nullptr;
    if (!World)
    {
        return SubLevels;
    }
    // No filter on load state is applied, so levels that are not loaded are listed too. The
    // entries are soft pointers, and collecting them loads nothing.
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
    // Load and any value without a case of its own end here.
    default:
        return ELevelLoadOperation::Load;
    }
}

// Reverses GetLevelLoadOperation for load, hide and unload. PrepareToUnload has no state of its
// own: it becomes Unload, and converting back gives the Unload operation, so the distinction is
// lost in a round trip.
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
    // Without a config object the caller gets an empty list, the same as when no slots are
    // configured.
    return Config ? Config->SaveSlotNames : TArray<FName>();
}

FName UGameLibrarySystem::GetSaveSlotName(uint8 SlotNum)
{
    const UConfigGame* Config = UConfigGame::Get();
    // SlotNum counts from 0: with three configured names, 2 gives the last one and 3 gives
    // NAME_None. The null check comes first, since the index test reads the config.
    return Config && Config->SaveSlotNames.IsValidIndex(SlotNum) ? Config->SaveSlotNames[SlotNum] : NAME_None;
}

void UGameLibrarySystem::DeleteStageRunSaveForSlot(FName SlotName)
{
    // NAME_None converts to the text "None", which would otherwise be taken for a real slot name.
    if (SlotName.IsNone())
    {
        return;
    }
    // The stage run lives in a side slot whose name is derived from the main slot's name. Only
    // that side slot is deleted here.
    const FString SideSlot = FProductionSaveSlots::GetStageRunSlotName(SlotName.ToString());
    if (FProductionSaveSlots::DoesSlotExist(SideSlot))
    {
        FProductionSaveSlots::DeleteSlot(SideSlot);
    }
}

FName UGameLibrarySystem::GetLastTagSegment(const FGameplayTag& Tag)
{
    const FString Name = Tag.GetTagName().ToString();
    int32 Dot = INDEX_NONE;
    // A tag without a dot is its own last segment.
    if (!Name.FindLastChar('.', Dot))
    {
        return Tag.GetTagName();
    }
    // Starts one past the last dot, so A.B.C gives C.
    const FString Segment = Name.Mid(Dot + 1);
    // A name that ends in a dot leaves an empty segment, which is returned as NAME_None.
    return Segment.IsEmpty() ? NAME_None : FName(*Segment);
}

// ---- Objects of the current level and of the hub ------------------------------------------------

void UGameLibrarySystem::AddObjectToCurrentLevelProgressionSaveData(FName ObjectName)
{
    // Without a game instance the call does nothing, and the caller is not told.
    if (UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        GameInstance->AddObjectToCurrentLevelProgressionSaveData(ObjectName);
    }
}

bool UGameLibrarySystem::HasObjectInCurrentLevelProgressionSaveData(FName ObjectName)
{
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // A missing game instance reads the same as an object that is not recorded.
    return GameInstance && GameInstance->HasObjectInCurrentLevelProgressionSaveData(ObjectName);
}

void UGameLibrarySystem::RemoveObjectFromCurrentLevelProgressionSaveData(FName ObjectName)
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // Removal is requested only for an object that is present, so removing an unknown name has no
    // effect.
    if (GameInstance && GameInstance->HasObjectInCurrentLevelProgressionSaveData(ObjectName))
    {
        GameInstance->RemoveObjectFromCurrentLevelProgressionSaveData(ObjectName);
    }
}

namespace
{
// Looked up on every call and never cached, so no pointer outlives a replaced game instance. The
// hub functions below test the result for null before using it.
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
        // Nothing is written to disk at this level; any saving is up to the subsystem.
        StageRun->AddHubObjectName(ObjectName);
    }
}

bool UGameLibrarySystem::HasHubObjectName(FName ObjectName)
{
    const UStageRunSubsystem* StageRun = GetStageRunSubsystem();
    // False can mean either that the name is not recorded or that the subsystem is unavailable.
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
    // A configured label, separate from GetProjectVersion, which is the version that migration
    // compares against.
    return Config ? Config->GameVersionLabel : FString();
}

// Loads a slot, makes it the current save and opens the place where play goes on: a resumed stage
// run, else the hub for a pending reward, else the next chapter. Each refusal logs a warning and
// returns before the game instance has been changed.
void UGameLibrarySystem::LoadAndContinueSave(FName SlotName)
{
    const FString Slot = SlotName.ToString();
    // NAME_None skips the load and shares the failure branch below, so "None" is not looked up as
    // a slot.
    UMainSaveGame* Save = SlotName.IsNone() ? nullptr : UMainSaveGame::LoadFromSlot(Slot);
    if (!Save)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[LoadAndContinueSave] Failed to load save: \"%s\""), *Slot);
        return;
    }
    // No migration is started here. Run TryMigrateSave on the slot first; a save that still needs
    // it, or whose migration failed, is turned away.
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
    // The order matters: the save must be set before chapter progress is updated from it, and the
    // chapter opened at the end depends on that progress.
    GameInstance->SetCurrentSaveGameData(Save, SlotName);
    GameInstance->UpdateChapterProgressDataFromSave();
    GameInstance->SaveOptionSetting();
    UStageRunSubsystem* StageRun = GameInstance->GetSubsystem<UStageRunSubsystem>();
    // Short-circuiting sets the priority: the hub is tried only if no run was resumed. When either
    // call returns true it has taken over, and opening the next chapter as well would compete with
    // it.
    if (StageRun && (StageRun->TryResumeRun() || StageRun->TryOpenHubForPendingReward()))
    {
        return;
    }
    // Also the path taken when there is no stage run subsystem.
    GameInstance->OpenNextChapterFromChapterProgressData();
}

ABulletSplineManager* UGameLibrarySystem::GetSplineManager(AActor* TargetActor,
                                                           TSubclassOf<ABulletSplineManager> SplineManagerClass,
                                                           bool bCreateIfNotFound)
{
    // The rules for finding and creating managers live in ABulletSplineManager. The three spline
    // functions here hold no list of their own and pass their arguments on unchanged.
    return ABulletSplineManager::FindSplineManager(TargetActor, SplineManagerClass, bCreateIfNotFound);
}

TArray<ABulletSplineManager*> UGameLibrarySystem::GetAllSplineManager(AActor* TargetActor)
{
    return ABulletSplineManager::FindAllSplineManagers(TargetActor);
}

void UGameLibrarySystem::ClearAllSplineManager(AActor* TargetActor)
{
    ABulletSplineManager::ClearAllSplineManagers(TargetActor);
}
