// UGameLibrarySystem: the static helpers of the game that every subsystem calls (versions,
// cultures, world queries, effects). Every function is stateless and answers a neutral value
// (empty, false, nothing done) when its inputs, the engine or the world are missing.
#pragma once

#include "CoreMinimal.h"
#include "Engine/AttachLocation.h"
#include "Engine/EngineTypes.h"
#include "Feature/Combat/CombatTypes.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/SaveMigration/SaveMigrationTypes.h"
#include "Feature/SaveMigration/SaveVersion.h"
#include "GameplayTagContainer.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector2D.h"

class AActor;
class ACharacter;
class AStalkerManager;
class ABulletSplineManager;
class AWaypointActor;
class ATutorialLevelManager;
class ALevelScriptActorBase;
class APooledActor;
class UCharacterDataAsset;
class UNiagaraComponent;
class UNiagaraSystem;
class USceneComponent;
class UWorld;
enum class ENCPoolMethod : uint8;

// The widget layers of the game's user interface, back to front.
enum class EWidgetLayer : uint8
{
    Background = 0,
    First = 1,
    Second = 2,
    Third = 3,
    HeadUpDisplay = 4,
    BuildMark = 5,
    Subtitle = 6,
    CutSceneMovie = 7,
    CutSceneSubtitle = 8,
    LoadingScene = 9,
};
DECLARE_ENUM(EWidgetLayer)
struct FHitResult;
struct TaggedEvent;
class UMainSaveGame;
class UWorld;
struct LevelInChapter;
class ACharacterPlayerBase;
class UCharacterDataAsset;

class PRODUCTION_API UGameLibrarySystem : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibrarySystem, UBlueprintFunctionLibrary)
public:
    // The configuration section and key of the project version.
    static constexpr const TCHAR* ProjectSettingsSection = FGameCoreLibrary::ProjectSettingsSection;
    static constexpr const TCHAR* ProjectVersionKey = FGameCoreLibrary::ProjectVersionKey;

    // FGameCoreLibrary's, under the same names.
    static FString GetProjectVersion();
    static bool IsStandalone();
    static FString GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language);
    static FString GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language);

    // FGameCoreLibrary's.
    static void ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events);
    // ---- Chapters and levels ------------------------------------------------------------------
    // FGameCoreLibrary's, under the same names.
    static const TArray<LevelInChapter>& GetAllChapters();
    static LevelInChapter GetChapter(FName ChapterID);
    static bool CheckChapter(FName ChapterID);
    static const LevelInChapter* FindChapterData(FName ChapterName);
    static bool GetNextChapter(FName& InChapterID, FName CurrentChapterID);
    static LevelInChapter GetPreviousChapter(FName CurrentChapterID);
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
    // Deletes the slot's stage-run side save when there is one; nothing for none.
    static void DeleteStageRunSaveForSlot(FName SlotName);
    // The text after the tag's last dot (empty when it ends with one); the tag's name without dots.
    static FName GetLastTagSegment(const FGameplayTag& Tag);

    // ---- Save versions ------------------------------------------------------------------------
    // The backup of the library migration: the slot file plus this.
    static constexpr const TCHAR* LibraryBackupSuffix = FSaveVersion::LibraryBackupSuffix;

    // FSaveVersion's, under the same names.
    static FString NormalizeGameVersion(const FString& Version);
    static bool IsVersionPartNumeric(const FString& Part);
    static EVersionCompareResult CompareGameVersions(const FString& A, const FString& B);
    static bool IsVersionOlderThan(const FString& A, const FString& B);
    static FText GetVersionDisplayText(const FString& Version);
    static bool IsObsoleteSaveVersion(const FString& Version);

    static ESaveMigrationStatus GetSaveMigrationStatus(const UMainSaveGame* Save);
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

    // ---- Directions and facing (actor axes fall back to the world's without a root) -----------
    // Side of AttackedActor on which AttackingActor stands.
    static ESimpleDirection CalculateHitDirection(const AActor* AttackingActor, const AActor* AttackedActor);
    // Side of AttackingActor on which TargetActor stands.
    static ESimpleDirection CalculateTargetDirection(const AActor* AttackingActor, const AActor* TargetActor);
    // The same with authored half-widths of the front and rear sectors; bShowAngleDebug does nothing.
    static ESimpleDirection CalculateCustomHitDirection(const AActor* AttackingActor,
                                                        const AActor* AttackedActor, float AngleFrontLeft,
                                                        float AngleFrontRight, float AngleBackLeft,
                                                        float AngleBackRight, bool bShowAngleDebug);
    // Planar side of Owner toward TargetActor within a cone of Degree; None when in no cone.
    static ESimpleDirection CalculateDirectionBetweenActorsByDegree(const AActor* Owner,
                                                                    const AActor* TargetActor, float Degree);
    static EHitDirection CalculateHitDirectionFromHitResult(const FHitResult& HitResult,
                                                            const AActor* HitActor, bool bIsHitFromBackward);
    // Unit push direction of the hit actor; zero without an actor.
    static FVector CalculatePushDirection(const DamageProperty& DamageProperty, const AActor* HitActor);
    static ESimpleDirection GetSimpleDirectionBetweenVector(const FVector& From, const FVector& To);
    // Forward axis of the owner's player camera; zero when the owner has none.
    static FVector GetCameraDirection(const AActor* Owner);
    // The player's stick input as a world direction relative to the camera; zero without input.
    static FVector GetInputDirectionInWorldSpace(const UObject* ObjectContext, bool bUseX, bool bUseY);
    // Planar aim direction with a randomised lead (one random draw per call).
    static FVector GetPredictDirection(const FVector& StartLocation, const FVector& TargetLocation,
                                       float Acceleration, const FVector& InVelocity,
                                       float MaxAccuracyPercentages, float MinAccuracyPercentages);
    static bool CheckInteractLocation(const AActor* Interactor, const FVector& Location, float ConeDegree);
    static bool IsPointInsideBesidePerceptionOwner(const AActor* Owner, const FVector& TargetLocation,
                                                   float HaftDegree, float BiasError);
    // The lock-on focus point of an actor that has one, else its location; zero without an actor.
    static FVector GetFocusLocation(AActor* TargetActor);

    // ---- Viewport (player 0's controller; "inside" includes the edges) -----------------------
    // Viewport width and height in pixels; (0, 0) without the game's player controller.
    static FVector2D GetViewportSize(const UObject* WorldContextObject);
    // Horizontal and vertical angles of view in degrees; an output whose de-projection fails
    // keeps its value.
    static void CalculateViewportAngle(const UObject* WorldContextObject, float& OutAngleHorizontal,
                                       float& OutAngleVertical);
    static bool IsInCameraView(const UObject* WorldContextObject, const FVector& WorldLocation,
                               const FVector2D& ViewportSize, FVector2D& OutViewportPosition);
    static bool IsInViewport(const AActor* TargetActor);
    // At least RequiredPercent (a fraction) of the eight corners of the actor's colliding bounds
    // project inside the viewport.
    static bool IsInViewportUsingBounds(const AActor* TargetActor, float RequiredPercent);
    static int32 GetViewportZOrderIndex(EWidgetLayer WidgetLayer);

    // ---- Spawning, pools, effects and level managers -----------------------------------------
    // An actor of ClassObject whose construction finishes at Transform; null without a world.
    static AActor* SpawnActorDeferred(const UObject* ObjectContext, UClass* ClassObject,
                                      const FTransform& Transform);
    // An actor drawn from Owner's own pool, else from the level's loading pool; null without one.
    static APooledActor* SpawnActorFromPool(const UObject* WorldContextObject, UClass* Class,
                                            const FTransform& SpawnTransform, AActor* Owner,
                                            bool bEnableCollision, bool bSimulatePhysics);
    // UWitchTimeSubsystem's, under the same names.
    static UNiagaraComponent* SpawnCustomSystemAtLocation(const UObject* WorldContextObject,
                                                          UNiagaraSystem* SystemTemplate, FVector Location,
                                                          FRotator Rotation, FVector Scale, bool bAutoDestroy,
                                                          bool bAutoActivate, ENCPoolMethod PoolingMethod,
                                                          bool bPreCullCheck, bool bIgnoreWitchTime);
    static UNiagaraComponent*
    SpawnCustomSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
                              FName AttachPointName, FVector Location, FRotator Rotation,
                              EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate,
                              ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime);
    static UWorld* GetCurrentWorld(const UObject* WorldContextObject);
    // The persistent level's script actor when it is the game's; null otherwise.
    static ALevelScriptActorBase* GetLevelScriptActor(const UObject* WorldContextObject);
    static ATutorialLevelManager* GetTutorialLevelManager(const UObject* WorldContextObject);
    // The first stalker manager of the world.
    static AStalkerManager* GetStalkerManager(const UObject* WorldContextObject);
    // The waypoints around Origin, as the enemy AI finds them (FindWaypointsInRange).
    static TArray<AWaypointActor*> FindWaypointsInRange(const UObject* WorldContext,
                                                        const TArray<FName>& Names, FVector Origin,
                                                        float MinRadius, float MaxRadius);
    // The bullet spline managers attached to a target (forwarded to ABulletSplineManager).
    static ABulletSplineManager* GetSplineManager(AActor* TargetActor,
                                                  TSubclassOf<ABulletSplineManager> SplineManagerClass,
                                                  bool bCreateIfNotFound);
    static TArray<ABulletSplineManager*> GetAllSplineManager(AActor* TargetActor);
    // Destroys every spline manager attached directly to TargetActor.
    static void ClearAllSplineManager(AActor* TargetActor);
    // The character data asset that the project configuration names, loaded.
    static UCharacterDataAsset* GetCharacterConfig();
    // Restarts the active effect components of the object's world and of no other (native only).
    static void RefreshEffectComponentsInWorld(const UObject* WorldContextObject);

    // ---- Capsule path, ground traces and actor sorting ----------------------------------------
    // The first hit that blocks the character's capsule (shrunk by RadiusTolerance, lifted over
    // steps when bUseStepHeight) on its way from Start to End; other pawns and walkable floor never
    // block. One multi sweep; false (OutHit untouched) when nothing blocks or inputs are missing.
    static bool FindCapsulePathHit(const ACharacter* Character, const FVector* Start, const FVector* End,
                                   float RadiusTolerance, bool bUseStepHeight,
                                   const TArray<ECollisionChannel>& ObjectTypes,
                                   const TArray<AActor*>& IgnoredActors, FHitResult& OutHit);
    // Walkable floor for the character straight below Point between TopZ and BottomZ (the first
    // hit on a valid non-pawn actor that blocks the capsule decides). One multi line trace.
    static bool FindCapsulePathFloor(const ACharacter* Character, const FVector& Point, double TopZ,
                                     double BottomZ, const TArray<ECollisionChannel>& ObjectTypes,
                                     const TArray<AActor*>& IgnoredActors, FHitResult& OutHit);
    // The ground point straight below TraceStartPosition within TraceLength; bShowDebug does nothing.
    static bool TryGetGroundLocation(const UObject* WorldContextObject,
                                     const TArray<ECollisionChannel>& GroundCollisionChannels,
                                     const FVector& TraceStartPosition, float TraceLength,
                                     const TArray<AActor*>& IgnoredActors, FVector& OutLocation,
                                     bool bShowDebug);
    // A blocking hit straight below Point within Length on one of the trace channels, ignoring the
    // listed actors.
    static bool IsOnGround(const UObject* WorldContextObject,
                           const TArray<ECollisionChannel>& CollisionChannels, const FVector& Point,
                           float Length, const TArray<AActor*>& ActorsToIgnore);
    // A ground point (object types GroundCollisionChannels) below TraceStartPosition within TraceLength.
    static bool IsOnGround(const UObject* WorldContextObject,
                           const TArray<ECollisionChannel>& GroundCollisionChannels,
                           const FVector& TraceStartPosition, float TraceLength,
                           const TArray<AActor*>& IgnoredActors, bool bShowDebug);
    // Appends each actor to the front list when nothing answering ObstacleQuery lies between
    // OwnerActor and it, else to the behind list.
    static void GetActorsPositionByObtacles(const TArray<AActor*>& Actors, const AActor* OwnerActor,
                                            const TArray<ECollisionChannel>& ObstacleQuery,
                                            TArray<AActor*>& OutFrontObstacleActors,
                                            TArray<AActor*>& OutBehindObstacleActors);
    // Appends each actor to the front list when it lies ahead of the plane through Location
    // facing Forward, else (on the plane too) to the behind list.
    static void GetPositionForwardActor(const TArray<AActor*>& Actors, const FVector& Location,
                                        const FVector& Forward, TArray<AActor*>& OutFrontCameraActors,
                                        TArray<AActor*>& OutBehindCameraActors);
    // The nearest actor to Location, the earliest among equals; null for none.
    static AActor* GetNearestActor(const TArray<AActor*>& Actors, const FVector& Location);
};
