/*
 * Static helpers for direction and screen tests, spawning, ground and path traces, chapter lookup,
 * level loading and save versions. They take the world from a context object, and settings,
 * chapters and progress from the game config, the chapter asset and the game instance. The save
 * functions build on each other: version strings are normalized, then compared, the comparison
 * gives a status, and the status decides whether a slot is purged, migrated or opened. Missing
 * input usually ends in an empty, null or false result, so callers have to check what they get
 * back.
 */
#include "Feature/GameCore/GameLibrarySystem.h"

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
#include "Feature/Combat/LockableInterface.h"
#include "Feature/Combat/WitchTimeSubsystem.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameLibraryMath.h"
#include "Feature/GameCore/Level/LevelScriptActorBase.h"
#include "Feature/GameCore/Level/LoadingSharedObjectPool.h"
#include "Feature/GameCore/MainSaveGame.h"
#include "Feature/GameCore/ProductionGameInstance.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Math/Box.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileSystem.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "PoolFunctionLibrary.h"
#include "PooledActor.h"
#include "SaveGame/SaveGameSlots.h"
#include "SaveGame/SaveGameTypes.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

// GetViewportZOrderIndex hands out the numeric value of a layer as its Z order, and a higher Z
// order is drawn on top. Reordering the enum therefore changes which widget covers which.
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

// The names in braces follow the order of the C++ parameters, so a parameter that is added, moved
// or removed needs the same change here. Functions flagged Pure become nodes without execution
// pins, while the others run when execution reaches them.
IMPLEMENT_CLASS(UGameLibrarySystem, "/Script/Production")
{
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
    // Registered as callable and not as pure because the result is random. A pure node is
    // evaluated again for each node that reads it, so two readers would get two different aims.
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
    REFLECT_STATIC_FUNCTION(Class, GetStalkerManager, {"WorldContextObject"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, TryGetGroundLocation,
                            {"WorldContextObject", "GroundCollisionChannels", "TraceStartPosition",
                             "TraceLength", "IgnoredActors", "OutLocation", "bShowDebug"},
                            FUNC_BlueprintCallable);
    // The overload with bShowDebug is the reflected one.
    Class.StaticFunction(TEXT("IsOnGround"),
                         static_cast<bool (*)(const UObject*, const TArray<ECollisionChannel>&, const FVector&,
                                              float, const TArray<AActor*>&, bool)>(&UGameLibrarySystem::IsOnGround),
                            {"WorldContextObject", "GroundCollisionChannels", "TraceStartPosition",
                             "TraceLength", "IgnoredActors", "bShowDebug"},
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

// An actor's place and axes: its root component's, or the world origin and axes without one.
FVector ActorLocation(const AActor* Actor)
{
    // A null actor and an actor without a root component take the same fallback. The direction
    // helpers can therefore skip null checks, but a missing actor then counts as standing at the
    // world origin.
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
FVector ActorForward(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
}
FVector ActorRight(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
}
FVector ActorUp(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetUpVector() : FVector(0.0, 0.0, 1.0);
}

// The world's first player controller when it is the game's own.
AControllerPlayerBase* GamePlayerController(const UObject* WorldContextObject)
{
    // Resolving the world with ReturnNull first means a context object without a world ends here
    // with null. The cast below also gives null when player 0 uses another controller class, so
    // callers need a single check.
    if (!WorldContextObject || !GEngine ||
        !GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull))
    {
        return nullptr;
    }
    return Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(WorldContextObject, 0));
}

// The borders count as inside. In a 1920 by 1080 viewport the points (0, 0) and (1920, 1080) pass,
// while (-1, 500) fails.
bool IsInside(const FVector2D& Position, double Width, double Height)
{
    return Position.X >= 0.0 && Position.X <= Width && Position.Y >= 0.0 && Position.Y <= Height;
}

// Projects through player 0's controller and tells whether the point lands inside its viewport.
bool ProjectsInside(const APlayerController* Controller, const FVector& WorldLocation)
{
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    FVector2D Screen;
    // The projection result is tested first because it fails for points that have no place on the
    // screen, such as those behind the camera. Screen is meaningful only after a successful
    // projection.
    return Controller->ProjectWorldLocationToScreen(WorldLocation, Screen, false) &&
           IsInside(Screen, Width, Height);
}

// The bounds of an actor's colliding shape components (child actors excluded).
FBox CollidingBounds(const AActor* Actor)
{
    // ForceInit makes an invalid, empty box, so the first shape added sets it instead of
    // stretching it from the world origin. It stays invalid if no registered, colliding shape is
    // found, which the caller can see in bIsValid.
    FBox Bounds(ForceInit);
    for (const UActorComponent* Component : Actor->GetComponents())
    {
        const UShapeComponent* Shape = Cast<UShapeComponent>(Component);
        if (Shape && Shape->IsRegistered() && Shape->IsCollisionEnabled())
        {
            Bounds += Shape->CalcWorldBounds();
        }
    }
    return Bounds;
}

// The pool that spawns of Owner draw from: its own, else the level's loading pool.
USharedObjectPool* FindSpawnPool(const UObject* WorldContextObject, const AActor* Owner)
{
    // The owner is optional. The search goes on to the level when the owner is null or carries no
    // pool component, and it ends in null when the level script or its pool actor is of another
    // class.
    if (Owner)
    {
        if (USharedObjectPool* OwnPool = Owner->FindComponentByClass<USharedObjectPool>())
        {
            return OwnPool;
        }
    }
    const ALevelScriptActorBase* LevelScript = UGameLibrarySystem::GetLevelScriptActor(WorldContextObject);
    const ALoadingSharedObjectPool* LevelPool =
        LevelScript ? Cast<ALoadingSharedObjectPool>(LevelScript->GetLoadingSharedObjectPool()) : nullptr;
    return LevelPool ? LevelPool->GetSharedObjectPoolComponent() : nullptr;
}

// Lets an effect keep normal speed during witch time when asked and the world has witch time.
void ApplyWitchTimeOptOut(UNiagaraComponent* Component, const UObject* WorldContextObject,
                          bool bIgnoreWitchTime, bool bAttached)
{
    // A spawn may give no component, and then there is nothing to register. bAttached is only
    // passed through: false from the spawn at a location, true from the attached spawn.
    if (!bIgnoreWitchTime || !Component)
    {
        return;
    }
    if (UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(WorldContextObject))
    {
        WitchTime->RegisterIgnoreWitchTime(Component, bAttached);
    }
}

// The tag of the capsule path sweeps.
const FName CapsulePathQueryTag(TEXT("CapsulePathQuery"));

// Whether a hit of the capsule path sweep stops the character.
bool BlocksCapsulePath(const FHitResult& Hit, const UCapsuleComponent& Capsule,
                       const UCharacterMovementComponent& Movement, const FVector& Direction)
{
    // A hit counts as an obstacle after passing a chain of tests: it has a component, does not
    // belong to a pawn, collides with the capsule in both directions and cannot be walked on. For
    // a sweep that starts inside geometry the movement direction decides: with normal (-1, 0, 0)
    // and direction (1, 0, 0) the dot product is -1 and the hit blocks, while moving the other way
    // gives 1 and it does not.
    const UPrimitiveComponent* Component = Hit.GetComponent();
    if (!Component)
    {
        return false;
    }
    const AActor* HitActor = Hit.GetActor();
    // Pawns are left out whatever their collision settings are, so other characters standing on
    // the path never make it count as blocked.
    if (HitActor && HitActor->IsA<APawn>())
    {
        return false;
    }
    // Blocking has to be mutual, as in the engine's own movement: if either side ignores or merely
    // overlaps the other's object type, the character passes through.
    if (Component->GetCollisionResponseToChannel(Capsule.GetCollisionObjectType()) != ECR_Block ||
        Capsule.GetCollisionResponseToChannel(Component->GetCollisionObjectType()) != ECR_Block)
    {
        return false;
    }
    // Hits of an object-type query are not flagged as blocking; the responses above say they block.
    FHitResult AsBlocking = Hit;
    AsBlocking.bBlockingHit = true;
    // With a walkable floor Z of 0.71, a wall whose normal has Z 0 is an obstacle and a flat floor
    // with Z 1 is not. IsWalkable can still refuse a surface that passes this slope test, for
    // instance through a slope override on the component, and it refuses hits that are not flagged
    // as blocking.
    const bool bNotWalkable = Hit.Normal.Z < Movement.GetWalkableFloorZ() || !Movement.IsWalkable(AsBlocking);
    if (!bNotWalkable)
    {
        return false;
    }
    // A sweep that starts inside a wall is stopped only when it moves further in.
    return !Hit.bStartPenetrating || (Hit.Normal | Direction) < -UE_KINDA_SMALL_NUMBER;
}

// The push that a simple damage direction gives: away from the attacker's side.
FVector PushFromSimpleDirection(ESimpleDirection Direction, const AActor* HitActor)
{
    // Forward, None and values without a case of their own share the default and push the actor
    // backwards along its own forward axis.
    switch (Direction)
    {
    case ESimpleDirection::Backward:
        return ActorForward(HitActor);
    case ESimpleDirection::Left:
        return ActorRight(HitActor);
    case ESimpleDirection::Right:
        return -ActorRight(HitActor);
    default:
        return -ActorForward(HitActor);
    }
}

// The load, exists, save and delete calls below must pass the same user index, or they would
// address different saves under one slot name.
constexpr int32 MainSaveUserIndex = 0;
constexpr int32 VersionParts = 4;
constexpr int32 ComparedVersionParts = 3;
// A project version may carry this text in place of a build number. NormalizeGameVersion turns it
// into 0, so that such a version still compares.
constexpr const TCHAR* BuildPlaceholder = TEXT("{build}");

// One code-defined migration: applied to saves older than Version (three parts) when the game
// is at least that version.
struct FCodeMigrationStep
{
    // RunSaveMigration appends ".0" to get the four parts that CompareGameVersions accepts, so a
    // version written here with four parts would be rejected as invalid. An entry with a null
    // Version is skipped.
    const TCHAR* Version;
    // Returning false stops the migration and marks the save as failed. The step changes the save
    // object in memory; writing it to the slot is up to MigrateSave.
    bool (*Migrate)(UMainSaveGame& Save);
};
// None so far: the data-driven steps of the migration pipeline do the resets.
constexpr FCodeMigrationStep CodeMigrationSteps[] = {{nullptr, nullptr}};

// An on-screen report (development builds show them).
void ReportInvalidVersion(const FString& Message)
{
    // Key -1 adds a new message instead of replacing an earlier one, so the reports on versions A
    // and B can both stay on screen for their 10 seconds.
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(-1, 10.0f, FColor::Red, Message);
    }
}

// A chapter that passes this test has at least one level, which lets callers take Levels.Last() or
// Levels.Num() - 1 without a further check.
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
    // Get() finds the asset if it is already in memory. The synchronous load below runs only when
    // it is not, and it blocks the calling thread until the asset is there.
    UChaptersDataAsset* Catalogue = Config->ChaptersDataAsset.Get();
    if (!Catalogue)
    {
        Catalogue = Config->ChaptersDataAsset.LoadSynchronous();
    }
    if (!Catalogue)
    {
        return nullptr;
    }
    // The maps have to be in memory because GetChapterInfo compares Level.Get() with a world
    // pointer, and Get() gives null for a map that is not loaded. The first call can therefore
    // take long, while later ones find the maps resolved as long as they stay loaded.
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

// The cast turns a slot that holds another save class into null, so a failed load and a foreign
// save look the same to callers.
UMainSaveGame* LoadMainSave(const FString& SlotName)
{
    return Cast<UMainSaveGame>(FSaveGameSlots::LoadGameFromSlot(SlotName, MainSaveUserIndex));
}
} // namespace

// Without a config or the key the result is empty. CompareGameVersions then answers Invalid, so
// GetSaveMigrationStatus reports a save that is not obsolete as SaveInvalid.
FString UGameLibrarySystem::GetProjectVersion()
{
    FString Version;
    if (!GConfig || !GConfig->GetString(ProjectSettingsSection, ProjectVersionKey, Version, GGameIni))
    {
        return FString();
    }
    return Version;
}

// Tells whether the game runs outside the editor's play mode. It does not look at the net mode, so
// the answer says nothing about being offline or a server.
bool UGameLibrarySystem::IsStandalone()
{
    const UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    return World && World->IsGameWorld() && !World->IsPlayInEditor();
}

// The value indexes the culture code table directly: 0 gives "en" and 2 gives "zh". The bound is
// Max and not the size of the table, so a language added before Max must get its code in the table
// in the same change.
FString UGameLibrarySystem::GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= static_cast<int32>(ESubtitleLanguageSelector::Max))
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

// Shares the subtitle table, since both enumerations begin with the same languages, but stops at
// NumVoiceCultures: index 2 gives "zh" and index 3 an empty string. A new voice culture must sit
// directly after the existing ones for a raised limit to cover it.
FString UGameLibrarySystem::GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= NumVoiceCultures)
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

// Runs the events in array order on one target. The Execute_ form is needed because the interface
// may be implemented in a Blueprint, where a direct C++ cast to the interface finds nothing.
void UGameLibrarySystem::ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events)
{
    if (!TargetActor || !TargetActor->Implements<UTaggedEventInterface>())
    {
        return;
    }
    for (const TaggedEvent& Event : Events)
    {
        ITaggedEventInterface::Execute_ExecuteTaggedEvent(TargetActor, Event);
    }
}

// ---- Save versions --------------------------------------------------------------------------------

bool UGameLibrarySystem::IsVersionPartNumeric(const FString& Part)
{
    // An empty part has to be refused here, because the loop would not run for it and the function
    // would return true.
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
    // Empty parts are kept, so that "1..3.4" splits into four parts and then fails the digit test
    // on its second one. Dropping them would let "1..2.3.4" pass as 1.2.3.4.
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
        // The build part alone may hold the placeholder, in any letter case. Any other text that
        // is not a number makes the whole version invalid.
        if (!Build.Equals(BuildPlaceholder, ESearchCase::IgnoreCase))
        {
            return FString();
        }
        Build = TEXT("0");
    }
    return FString::Join(Parts, TEXT("."));
}

// Tells how A stands to B, so Older means that A is the older one. Parts are compared from left to
// right and the first difference decides. If either string cannot be normalized, the result is
// Invalid and each bad string gets its own on-screen report, which is why callers that expect bad
// versions test NormalizeGameVersion first.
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
    // Both strings are normalized and hold four parts without an empty one, so the indexes 0 to 2
    // used in the loop exist in both arrays.
    NormalizedA.ParseIntoArray(PartsA, TEXT("."), true);
    NormalizedB.ParseIntoArray(PartsB, TEXT("."), true);
    for (int32 Index = 0; Index < ComparedVersionParts; ++Index)
    {
        // Parts are digit runs: compare them as numbers of any length, without overflow.
        FString PartA = PartsA[Index];
        FString PartB = PartsB[Index];
        // Leading zeros go because the length test below treats a longer part as the larger
        // number: "007" becomes "7". The last digit is kept, so "000" ends as "0" and not as an
        // empty string.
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
        // At equal length the text order of digits is also their numeric order: "12" sorts before
        // "15", which gives Older.
        const int32 Order = PartA.Compare(PartB, ESearchCase::CaseSensitive);
        if (Order != 0)
        {
            return Order < 0 ? EVersionCompareResult::Older : EVersionCompareResult::Newer;
        }
    }
    return EVersionCompareResult::Same;
}

// Treats an unreadable A as older than any valid B, while an unreadable B makes the answer false.
// Both are tested before the comparison, so bad input gets a definite answer and no on-screen
// report.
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

// The obsolete test comes before the comparison with the project version, because an obsolete save
// is also an older one and would otherwise be offered for migration.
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
    // bMigrationFailed matters only for an older save, where it separates one never migrated from
    // one that was tried and rolled back. An invalid version on either side ends in the default,
    // SaveInvalid.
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

// The backup lies beside the slot file under the same name plus a suffix. MigrateSave writes it
// and PurgeObsoleteSave deletes it, so both must take the path from here.
FString UGameLibrarySystem::GetLibraryBackupFilePath(const FString& SlotName)
{
    return FSaveGameSlots::GetSlotFilePath(SlotName) + LibraryBackupSuffix;
}

// Returns true only if the slot was really deleted. The save has to be loaded first, because its
// version is stored inside it; a slot that cannot be loaded is left alone.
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
    // The backup goes only after the slot has been deleted, so a failed deletion leaves both files
    // in place. The result of this call is not used: the purge counts as done once the slot is
    // gone.
    IFileSystem::Get().Delete(GetLibraryBackupFilePath(SlotName), false, false, true);
    UE_LOG(LogSaveVersion, Log, TEXT("[PurgeObsoleteSave] Deleted slot \"%s\" (version \"%s\" < \"%s\")"),
           *SlotName, *Save->SaveGameVersion, *Config->OlderVersionToDelete);
    return true;
}

// Works on the save object in memory and writes nothing to disk. True means that the save is now
// at the current version, which includes one that already was and is left untouched. On false a
// step may have changed the object in part, so the caller should drop it and load the slot again.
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
    // The save's version was found valid above, so Invalid at this point means that
    // CurrentGameVersion cannot be read. Older is the one result that leaves the switch and goes
    // on to the steps.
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
    // Steps run in array order, so they have to be listed from the oldest version to the newest
    // for each to find the save as the one before left it. The entry with null pointers is
    // skipped; it is there because a C++ array cannot have zero elements.
    for (const FCodeMigrationStep& Step : CodeMigrationSteps)
    {
        if (!Step.Version || !Step.Migrate)
        {
            continue;
        }
        const FString StepVersion = FString(Step.Version) + TEXT(".0");
        // A step runs when its version lies above the save's and not above the game's. With a save
        // at 1.1.0 and a game at 1.3.0, a step for 1.2.0 runs and one for 1.4.0 does not. The
        // order of the conditions matters: Migrate is called last, after both version tests have
        // passed.
        if (CompareGameVersions(StepVersion, SaveVersion) == EVersionCompareResult::Newer &&
            CompareGameVersions(StepVersion, CurrentGameVersion) != EVersionCompareResult::Newer &&
            !Step.Migrate(*Save))
        {
            Save->bMigrationFailed = true;
            return false;
        }
    }
    // The new version is set after the last step has succeeded. Set earlier, it would make a
    // half-migrated save look up to date and keep it from being tried again.
    Save->SaveGameVersion = CurrentGameVersion;
    Save->bMigrationFailed = false;
    return true;
}

// Copies the slot file to a backup, migrates the loaded save in memory and writes it to the slot.
// If the migration or the write fails, the backup is copied back and the restored save is marked
// as failed, so the slot keeps its old content and version. Returns true only for a migration that
// was written, so a save that is already current gives false. The backup file stays in place after
// success.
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
    // The destination is the first path and the source the second. Only a Durable result lets the
    // migration go on, because the rollback below depends on this copy being on disk before the
    // slot is overwritten.
    if (FileSystem.CopyFileDurably(BackupPath, SavePath, BackupPath + SaveGameFormat::TempSuffix) !=
        EReplaceResult::Durable)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to create backup: \"%s\""), *BackupPath);
        return false;
    }
    // The migration and the write share one rollback path: either failing falls through to the
    // code below, while success of both returns at once.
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
    if (FileSystem.FileExists(BackupPath) &&
        FileSystem.CopyFileDurably(SavePath, BackupPath, SavePath + SaveGameFormat::TempSuffix) ==
            EReplaceResult::NotReplaced)
    {
        UE_LOG(LogSaveVersion, Warning, TEXT("[MigrateSave] Failed to restore backup: \"%s\""), *BackupPath);
        return false;
    }
    // The slot is loaded again because the object in Save may already carry changes from the
    // migration. The fresh copy has the old version, so with the flag set its status becomes
    // MigrationFailed instead of NeedsMigration.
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

// Entry point for a slot whose state is unknown: it purges, then reads the status, then migrates
// if that is called for, and returns the status the slot ends in. The purge has to come first,
// since a deleted slot could no longer be loaded and would be reported as SaveInvalid instead of
// Obsolete.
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
    // An earlier failure is not repeated unless the caller asks for it. Without bRetryMigration
    // such a slot returns MigrationFailed at once and its files are not touched.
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
    // The function returns a reference, so the empty fallback must be static; a local array would
    // be gone by the time the caller reads it. In the normal case the reference points into the
    // chapter asset, so it should not be kept beyond the current use.
    static const TArray<LevelInChapter> NoChapters;
    const UChaptersDataAsset* Catalogue = LoadChapterCatalogue();
    return Catalogue ? Catalogue->Chapters : NoChapters;
}

// Returns a copy. An unknown ID gives a default chapter, which callers recognize with
// IsUsableChapter; CheckChapter answers whether the ID exists without copying the level list.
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

// Writes InChapterID only on success; despite its name it is the output. The last chapter has no
// successor, and the loop bound Index + 1 < Num keeps the look ahead within the array.
bool UGameLibrarySystem::GetNextChapter(FName& InChapterID, FName CurrentChapterID)
{
    const TArray<LevelInChapter>& Chapters = GetAllChapters();
    for (int32 Index = 0; Index + 1 < Chapters.Num(); ++Index)
    {
        // The next entry must have a name and levels. If it does not, the chapter counts as having
        // no successor, and the search does not move on to the chapter after that.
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
    // Starts at 1 because the first chapter has nothing before it. Asking for the predecessor of
    // the first chapter therefore gives the same empty chapter as an unknown ID.
    for (int32 Index = 1; Index < Chapters.Num(); ++Index)
    {
        if (Chapters[Index].ChapterName == CurrentChapterID)
        {
            return IsUsableChapter(Chapters[Index - 1]) ? Chapters[Index - 1] : LevelInChapter();
        }
    }
    return LevelInChapter();
}

// Steps back one level and crosses into the previous chapter at index 0 or below. From index 2 the
// result is 1; from index 0, with a previous chapter of three levels, it is 2, which belongs to
// that chapter and not to CurrentChapterID. OutLevelIndex is left unchanged on failure.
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

// Takes the same path as GetPreviousLevelIndex but reads the name from the level list. It
// therefore also checks that CurrentLevelIndex - 1 exists in the chapter, and gives false if it
// does not.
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

// Finds the chapter and level index of a loaded world. Both outputs are written together on a
// match and left alone otherwise, and the first match wins if a map is listed twice.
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
            // This compares object pointers, so it works only because GetAllChapters has loaded
            // the listed maps before returning.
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

// Matches by package name instead of by world pointer, which suits callers that have just a path.
// Letter case is ignored, but the full package path has to be given, since a short map name
// matches nothing.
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

// Lists the streaming levels known to the world, whether they are loaded at the moment or not. The
// persistent level is not among them.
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

// Anything other than Unload and Hide counts as Load, so a state added to the enum later would
// load levels until it gets a case here.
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

// Two operations map to one state, so going there and back loses detail: PrepareToUnload becomes
// the state Unload, and GetLevelLoadOperation turns that into the operation Unload.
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

// SlotNum is a zero-based index into the configured names. An index past the end gives NAME_None,
// which LoadAndContinueSave rejects before trying to load.
FName UGameLibrarySystem::GetSaveSlotName(uint8 SlotNum)
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config && Config->SaveSlotNames.IsValidIndex(SlotNum) ? Config->SaveSlotNames[SlotNum] : NAME_None;
}

// For a tag "Stage.Boss.Intro" the last dot is at index 10, and the text from index 11 on,
// "Intro", is returned. A tag without a dot is its own last segment and is returned whole.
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
    // Without a game instance the answer is false, the same as for an object that was never
    // recorded.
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
// Null while no game instance exists or if it has no such subsystem. The three hub functions below
// then do nothing or answer false, so a name added at that moment is not stored.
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

// Opens a save for play and accepts only one that is already at the current version. It does not
// migrate, so an older slot has to go through TryMigrateSave first. A failure before the game
// instance is reached is logged and changes nothing in the running game.
void UGameLibrarySystem::LoadAndContinueSave(FName SlotName)
{
    const FString Slot = SlotName.ToString();
    // The None test is needed because ToString turns that name into the text "None", which would
    // otherwise be looked up as a slot.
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
    // The order matters: the save has to become the current one before the chapter progress is
    // read from it, and the progress has to be in place before a level is chosen at the end.
    GameInstance->SetCurrentSaveGameData(Save, SlotName);
    GameInstance->UpdateChapterProgressDataFromSave();
    GameInstance->SaveOptionSetting();
    UStageRunSubsystem* StageRun = GameInstance->GetSubsystem<UStageRunSubsystem>();
    // Tries the places to continue from in order of priority: an unfinished run, then the hub with
    // a reward still open. The || keeps the hub from being opened when the run was resumed, and
    // the return keeps the next chapter from being opened over either.
    if (StageRun && (StageRun->TryResumeRun() || StageRun->TryOpenHubForPendingReward()))
    {
        return;
    }
    GameInstance->OpenNextChapterFromChapterProgressData();
}

// Takes the wanted end state instead of an operation and passes no player, so LoadLevelsOperation
// falls back to player 0.
void UGameLibrarySystem::LoadLevels(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadState DesiredState, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads, LevelLoad::GetOperationOfState(DesiredState),
                        bShouldDisableInput, DelayQueTime, bCollectGarbage, nullptr);
}

// Hands each level to the level script actor, which does the loading; the loop here only passes on
// the request. It does nothing without a world, a level script of the game's own class or a player
// character, and the caller is not told about it.
void UGameLibrarySystem::LoadLevelsOperation(const UObject* WorldContextObject,
                                             const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                             ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                             float DelayQueTime, bool bCollectGarbage,
                                             ACharacterPlayerBase* Player)
{
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    // Held weakly because OnLoadLevel runs level code that may destroy the actor. The loop asks
    // for it again before each call and skips the remaining levels once it is gone.
    const TWeakObjectPtr<ALevelScriptActorBase> LevelScript =
        World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    if (!LevelScript.IsValid())
    {
        return;
    }
    // An explicit player takes precedence. The fallback, the character of player 0, can be null
    // early in a level, and then no level is requested at all.
    ACharacterPlayerBase* Target =
        Player ? Player : Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Target)
    {
        return;
    }
    // The loop works on its own copy, because the caller's array comes in by reference and could
    // change while OnLoadLevel runs, which would invalidate the iteration.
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

// A short form with just load and unload to choose from. Garbage collection is always requested
// here, unlike in the other two functions, where the caller decides.
void UGameLibrarySystem::LoadCustomLevelSteamings(const UObject* WorldContextObject,
                                                  const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                                  bool bIsUnload, bool bShouldDisableInput,
                                                  float DelayQueTime)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads,
                        bIsUnload ? ELevelLoadOperation::Unload : ELevelLoadOperation::Load,
                        bShouldDisableInput, DelayQueTime, true, nullptr);
}

// Names the side of the attacked actor on which the attacker stands. The direction to the attacker
// is projected on the forward and right axes of the attacked actor, and the axis with the larger
// share decides: 0.6 in front and -0.8 to the side gives Left.
ESimpleDirection UGameLibrarySystem::CalculateHitDirection(const AActor* AttackingActor,
                                                           const AActor* AttackedActor)
{
    const FVector Direction = (ActorLocation(AttackingActor) - ActorLocation(AttackedActor)).GetSafeNormal();
    const double Front = Direction | ActorForward(AttackedActor);
    const double Side = Direction | ActorRight(AttackedActor);
    // At an exact tie the side wins. Two actors at the same place have a zero direction, so both
    // shares are 0 and the result is Left.
    if (FMath::Abs(Front) > FMath::Abs(Side))
    {
        return Front > 0.0 ? ESimpleDirection::Forward : ESimpleDirection::Backward;
    }
    return Side > 0.0 ? ESimpleDirection::Right : ESimpleDirection::Left;
}

// Swaps the roles, so the answer is where the target stands as seen by the attacker, measured on
// the attacker's axes.
ESimpleDirection UGameLibrarySystem::CalculateTargetDirection(const AActor* AttackingActor,
                                                              const AActor* TargetActor)
{
    return CalculateHitDirection(TargetActor, AttackingActor);
}

// Like CalculateHitDirection, but with sectors of free size. The front angles open to the left and
// right of the forward axis and the back angles to both sides of the backward axis, all in
// degrees; what lies between them is Left or Right. The forward test runs first and wins where
// sectors overlap.
ESimpleDirection UGameLibrarySystem::CalculateCustomHitDirection(const AActor* AttackingActor,
                                                                 const AActor* AttackedActor,
                                                                 float AngleFrontLeft, float AngleFrontRight,
                                                                 float AngleBackLeft, float AngleBackRight,
                                                                 bool /*bShowAngleDebug*/)
{
    const FVector Direction = (ActorLocation(AttackingActor) - ActorLocation(AttackedActor)).GetSafeNormal();
    const FVector Forward = ActorForward(AttackedActor);
    // Theta runs from 0 in front through 90 on the right and 180 behind to 270 on the left.
    float Theta =
        float(std::acos(FMath::Clamp(Forward | Direction, -1.0, 1.0))) * UGameLibraryMath::RadiansToDegrees;
    // The arc cosine covers 0 to 180 and cannot tell left from right. The cross product along the
    // up axis is negative for a point on the left, so an angle of 90 on that side becomes 270.
    if ((FVector::CrossProduct(Forward, Direction) | ActorUp(AttackedActor)) < 0.0)
    {
        Theta = 360.f - Theta;
    }
    // With all four angles at 45, Forward covers 0 to 45 and 315 to 360. A theta of 100 is below
    // 135 and gives Right, 250 is above 225 and gives Left, and 180 remains for Backward.
    if (Theta <= AngleFrontRight || Theta >= 360.f - AngleFrontLeft)
    {
        return ESimpleDirection::Forward;
    }
    if (Theta < 180.f - AngleBackRight)
    {
        return ESimpleDirection::Right;
    }
    if (Theta > 180.f + AngleBackLeft)
    {
        return ESimpleDirection::Left;
    }
    return ESimpleDirection::Backward;
}

// Works on the horizontal plane and can answer None. A direction counts only if it is close enough
// to the forward or right axis, with Degree setting how close; a target on the diagonal between
// narrow sectors matches neither.
ESimpleDirection UGameLibrarySystem::CalculateDirectionBetweenActorsByDegree(const AActor* Owner,
                                                                             const AActor* TargetActor,
                                                                             float Degree)
{
    const FVector Direction = (ActorLocation(TargetActor) - ActorLocation(Owner)).GetSafeNormal2D();
    const float Threshold = UGameLibraryMath::DegreeToDotProduct(Degree);
    const float Front = float(Direction | ActorForward(Owner).GetSafeNormal2D());
    // The front axis is tested before the side, so with wide sectors that overlap, Forward or
    // Backward wins. The absolute value covers both ends of the axis in one test, and the sign
    // then tells which end it is.
    if (FMath::Abs(Front) >= Threshold)
    {
        return std::signbit(Front) ? ESimpleDirection::Backward : ESimpleDirection::Forward;
    }
    const float Side = float(Direction | ActorRight(Owner).GetSafeNormal2D());
    if (FMath::Abs(Side) >= Threshold)
    {
        return std::signbit(Side) ? ESimpleDirection::Left : ESimpleDirection::Right;
    }
    return ESimpleDirection::None;
}

// Only left and right are worked out here, from whether the impact normal points to the right of
// the actor. Front or back is taken from the caller's flag, and a normal exactly between the sides
// counts as left.
EHitDirection UGameLibrarySystem::CalculateHitDirectionFromHitResult(const FHitResult& HitResult,
                                                                     const AActor* HitActor,
                                                                     bool bIsHitFromBackward)
{
    const bool bRight = (HitResult.ImpactNormal | ActorRight(HitActor)) > 0.0;
    if (bIsHitFromBackward)
    {
        return bRight ? EHitDirection::BackRight : EHitDirection::BackLeft;
    }
    return bRight ? EHitDirection::FrontRight : EHitDirection::FrontLeft;
}

// Gives a unit push direction that leads away from the side that was hit: a hit in the back pushes
// forward, a hit on the left pushes right. Without an actor it is the zero vector, so callers must
// not take the result for a unit vector unchecked.
FVector UGameLibrarySystem::CalculatePushDirection(const DamageProperty& DamageProperty,
                                                   const AActor* HitActor)
{
    if (!HitActor)
    {
        return FVector::ZeroVector;
    }
    switch (DamageProperty.HitDirection)
    {
    case EHitDirection::BackRight:
    case EHitDirection::BackLeft:
        return ActorForward(HitActor);
    case EHitDirection::Left:
        return ActorRight(HitActor);
    case EHitDirection::Right:
        return -ActorRight(HitActor);
    case EHitDirection::None:
        // With no detailed hit direction the coarser damage direction decides, and an override on
        // the damage takes its place when its flag is set.
        return PushFromSimpleDirection(DamageProperty.bIsOverrideDamageDirection
                                           ? DamageProperty.OverrideDamageDirection
                                           : DamageProperty.DamageDirection,
                                       HitActor);
    // The front directions end up here, along with values that have no case above, and push the
    // actor backwards.
    default:
        return -ActorForward(HitActor);
    }
}

// Names the side of To on which From lies, judged by yaw alone. Yaw grows to the right, so From at
// 90 and To at 0 gives Right.
ESimpleDirection UGameLibrarySystem::GetSimpleDirectionBetweenVector(const FVector& From, const FVector& To)
{
    double Delta = From.Rotation().Yaw - To.Rotation().Yaw;
    // The difference of two yaws can reach 360 either way, so it is brought back into -180 to 180.
    // Yaws of 170 and -170 differ by 340, which becomes -20 and gives Forward, as the two are only
    // 20 degrees apart.
    if (Delta > 180.0)
    {
        Delta -= 360.0;
    }
    else if (Delta < -180.0)
    {
        Delta += 360.0;
    }
    // The four sectors are 90 degrees wide. Both borders at 45 belong to Forward, and the borders
    // at 135 to Right and Left, so Backward begins beyond 135 on either side.
    if (Delta >= -45.0 && Delta <= 45.0)
    {
        return ESimpleDirection::Forward;
    }
    if (Delta > 45.0 && Delta <= 135.0)
    {
        return ESimpleDirection::Right;
    }
    if (Delta >= -135.0 && Delta < -45.0)
    {
        return ESimpleDirection::Left;
    }
    return ESimpleDirection::Backward;
}

// Needs a character that is controlled by a player controller with a camera manager. Other owners,
// an AI character for example, get the zero vector, which callers can tell apart from a real
// direction.
FVector UGameLibrarySystem::GetCameraDirection(const AActor* Owner)
{
    const ACharacter* Character = Cast<ACharacter>(Owner);
    const APlayerController* Controller = Character ? Character->GetController<APlayerController>() : nullptr;
    if (!Controller || !Controller->PlayerCameraManager)
    {
        return FVector::ZeroVector;
    }
    return ActorForward(Controller->PlayerCameraManager);
}

// Turns the movement input of player 0 into a world direction relative to the camera. Only the
// camera's yaw is used, so looking up or down does not tilt the result or shorten it. Without
// input the result is the zero vector.
FVector UGameLibrarySystem::GetInputDirectionInWorldSpace(const UObject* ObjectContext, bool bUseX,
                                                          bool bUseY)
{
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(ObjectContext, 0));
    if (!Player || !AControllableCharacter::HasInputMovement(Player))
    {
        return FVector::ZeroVector;
    }
    const double Yaw = GetCameraDirection(Player).GetSafeNormal2D().Rotation().Yaw;
    const FVector2D Input = AControllableCharacter::GetInputMovement(Player);
    FVector Gated = FVector::ZeroVector;
    // The threshold prevents a division by zero for input that is almost nothing.
    if (Input.SizeSquared() > UE_DOUBLE_SMALL_NUMBER)
    {
        const double Length = Input.Size();
        // The input is normalized before the axes are masked, so masking shortens the vector.
        // Input (3, 4) has length 5 and becomes (0.6, 0.8); without Y it stays at (0.6, 0) and is
        // not stretched back to length 1.
        Gated = FVector(bUseX ? Input.X / Length : 0.0, bUseY ? Input.Y / Length : 0.0, 0.0);
    }
    return FRotator(0.0, Yaw, 0.0).RotateVector(Gated);
}

// Aims ahead of a moving target, with a random accuracy that scales the target's velocity before
// the interception is computed. At 100 percent the full velocity is used, and at 0 the aim goes to
// where the target is now. The result is horizontal and of length 1, or zero if both places
// coincide on the ground plane.
FVector UGameLibrarySystem::GetPredictDirection(const FVector& StartLocation, const FVector& TargetLocation,
                                                float Acceleration, const FVector& InVelocity,
                                                float MaxAccuracyPercentages, float MinAccuracyPercentages)
{
    // FRand gives a value from 0 to 1 that is mapped between the two limits. With limits 50 and
    // 100 and a draw of 0.5, the accuracy is 75 percent, or 0.75 after the scaling.
    const float Accuracy =
        (FMath::FRand() * (MaxAccuracyPercentages - MinAccuracyPercentages) + MinAccuracyPercentages) * 0.01f;
    FVector Direction;
    // A zero Acceleration (the projectile's speed) cannot intercept: the interception reports
    // failure and the aim falls back to the target itself.
    if (UGameLibraryMath::InterceptionDirection(TargetLocation, StartLocation, InVelocity * double(Accuracy),
                                                Acceleration, Direction))
    {
        return Direction.GetSafeNormal2D();
    }
    return (TargetLocation - StartLocation).GetSafeNormal2D();
}

// True when the location lies inside a horizontal cone in front of the interactor. The direction
// runs from the location to the interactor, so a location straight ahead gives a dot product of -1
// and negative values mean in front.
bool UGameLibrarySystem::CheckInteractLocation(const AActor* Interactor, const FVector& Location,
                                               float ConeDegree)
{
    const FVector Forward = ActorForward(Interactor).GetSafeNormal2D();
    const FVector Direction = (ActorLocation(Interactor) - Location).GetSafeNormal2D();
    const float Facing = float(Direction | Forward);
    // Anything beside or behind the interactor ends here. The test is needed because the
    // comparison below uses the absolute value and would accept a location directly behind as
    // well.
    if (Facing >= 0.f)
    {
        return false;
    }
    return FMath::Abs(Facing) > UGameLibraryMath::DegreeToDotProduct(ConeDegree);
}

// Tests whether a point lies within an angle around the owner's forward axis, with some tolerance.
// The height of the point does not matter, as its direction is flattened.
bool UGameLibrarySystem::IsPointInsideBesidePerceptionOwner(const AActor* Owner,
                                                            const FVector& TargetLocation, float HaftDegree,
                                                            float BiasError)
{
    const FVector Direction = (TargetLocation - ActorLocation(Owner)).GetSafeNormal2D();
    // A positive BiasError lowers the threshold and so widens the cone: a cosine of 0.5 with a
    // bias of 0.1 accepts dot products from 0.4 up. The clamp keeps the threshold within the range
    // a dot product of unit vectors can have.
    const float Threshold =
        FMath::Clamp(UGameLibraryMath::DegreeToDotProductByCos(HaftDegree) - BiasError, -1.f, 1.f);
    return float(Direction | ActorForward(Owner)) >= Threshold;
}

// A lockable actor chooses its own focus point, and others are focused at their root. The call
// goes through Execute_ so that an interface implemented in a Blueprint is reached too.
FVector UGameLibrarySystem::GetFocusLocation(AActor* TargetActor)
{
    if (!TargetActor)
    {
        return FVector::ZeroVector;
    }
    if (TargetActor->Implements<ULockableInterface>())
    {
        return ILockableInterface::Execute_GetFocusLocation(TargetActor);
    }
    return ActorLocation(TargetActor);
}

// The size is in pixels and is (0, 0) without a controller of the game's own class. Callers that
// divide by it have to test for that.
FVector2D UGameLibrarySystem::GetViewportSize(const UObject* WorldContextObject)
{
    const AControllerPlayerBase* Controller = GamePlayerController(WorldContextObject);
    if (!Controller)
    {
        return FVector2D(0.0, 0.0);
    }
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    return FVector2D(Width, Height);
}

// Measures the field of view by casting rays through opposite edges of the viewport and taking the
// angle between them: left to right at half height, top to bottom at half width. The outputs are
// in degrees and keep their old values if there is no controller or a ray cannot be formed, so
// callers should set them beforehand.
void UGameLibrarySystem::CalculateViewportAngle(const UObject* WorldContextObject, float& OutAngleHorizontal,
                                                float& OutAngleVertical)
{
    const AControllerPlayerBase* Controller = GamePlayerController(WorldContextObject);
    if (!Controller)
    {
        return;
    }
    int32 Width = 0;
    int32 Height = 0;
    Controller->GetViewportSize(Width, Height);
    // Deprojection gives a position and a direction for each screen point. Only the directions are
    // compared, which is why both calls can write to the same Location.
    const auto AngleBetween = [Controller](float X1, float Y1, float X2, float Y2, float& OutAngle)
    {
        FVector Location;
        FVector First;
        FVector Second;
        if (Controller->DeprojectScreenPositionToWorld(X1, Y1, Location, First) &&
            Controller->DeprojectScreenPositionToWorld(X2, Y2, Location, Second))
        {
            OutAngle = UGameLibraryMath::GetAngle(First, Second) * UGameLibraryMath::RadiansToDegrees;
        }
    };
    const float W = float(Width);
    const float H = float(Height);
    AngleBetween(0.f, H / 2.f, W, H / 2.f, OutAngleHorizontal);
    AngleBetween(W / 2.f, 0.f, W / 2.f, H, OutAngleVertical);
}

// The position is projected through player 0 but tested against the size the caller passes in, so
// that size must be in the same pixel units as the real viewport. OutViewportPosition is also of
// use after a false result if the point was projected but fell outside the size.
bool UGameLibrarySystem::IsInCameraView(const UObject* WorldContextObject, const FVector& WorldLocation,
                                        const FVector2D& ViewportSize, FVector2D& OutViewportPosition)
{
    if (!WorldContextObject || !GEngine ||
        !GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull))
    {
        return false;
    }
    const APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContextObject, 0);
    if (!Controller || !Controller->ProjectWorldLocationToScreen(WorldLocation, OutViewportPosition, false))
    {
        return false;
    }
    return IsInside(OutViewportPosition, ViewportSize.X, ViewportSize.Y);
}

// Tests one point, the actor's root. A large actor whose root is off the screen therefore counts
// as outside even while part of it can be seen. Walls in between are not considered.
bool UGameLibrarySystem::IsInViewport(const AActor* TargetActor)
{
    const APlayerController* Controller =
        TargetActor ? UGameplayStatics::GetPlayerController(TargetActor, 0) : nullptr;
    return Controller && ProjectsInside(Controller, ActorLocation(TargetActor));
}

// Projects the eight corners of the box around the actor's colliding shapes and compares the share
// that lands on the screen with RequiredPercent. That value is a fraction from 0 to 1 and not a
// number up to 100.
bool UGameLibrarySystem::IsInViewportUsingBounds(const AActor* TargetActor, float RequiredPercent)
{
    const APlayerController* Controller =
        TargetActor ? UGameplayStatics::GetPlayerController(TargetActor, 0) : nullptr;
    if (!Controller)
    {
        return false;
    }
    FVector Origin = FVector::ZeroVector;
    FVector Extent = FVector::ZeroVector;
    const FBox Bounds = CollidingBounds(TargetActor);
    if (Bounds.bIsValid)
    {
        Bounds.GetCenterAndExtents(Origin, Extent);
    }
    // Each row picks one corner by the sign of its offset from the centre on X, Y and Z.
    constexpr double Signs[8][3] = {{1, 1, 1},  {1, -1, 1},  {-1, 1, 1},  {-1, -1, 1},
                                    {1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    int32 Inside = 0;
    for (const auto& Sign : Signs)
    {
        const FVector Corner = Origin + FVector(Sign[0] * Extent.X, Sign[1] * Extent.Y, Sign[2] * Extent.Z);
        Inside += ProjectsInside(Controller, Corner) ? 1 : 0;
    }
    // A requirement of 0.5 is met by four corners, as 4 / 8 is 0.5, and 1 needs all eight. With 0
    // the answer is true even if no corner is on the screen.
    return RequiredPercent <= float(Inside) / 8.f;
}

int32 UGameLibrarySystem::GetViewportZOrderIndex(EWidgetLayer WidgetLayer)
{
    return static_cast<int32>(WidgetLayer);
}

// Spawns and finishes in one call, so the actor that is returned is no longer waiting for
// FinishSpawning and the caller must not call it again. Properties that have to be set before
// construction cannot be set through this function.
AActor* UGameLibrarySystem::SpawnActorDeferred(const UObject* ObjectContext, UClass* ClassObject,
                                               const FTransform& Transform)
{
    UWorld* World = GetCurrentWorld(ObjectContext);
    if (!World || !ClassObject)
    {
        return nullptr;
    }
    // The actor is moved to a free spot if possible and is spawned even if there is none, so a
    // blocked place does not lead to null.
    AActor* Actor =
        World->SpawnActorDeferred<AActor>(ClassObject, Transform, nullptr, nullptr,
                                          ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn,
                                          ESpawnActorScaleMethod::MultiplyWithRoot);
    if (Actor)
    {
        Actor->FinishSpawning(Transform);
    }
    return Actor;
}

// Takes an actor from the pool that FindSpawnPool chooses and gives null if there is no world or
// pool, or if the pool cannot deliver. There is no fallback to a normal spawn, so callers need to
// handle null.
APooledActor* UGameLibrarySystem::SpawnActorFromPool(const UObject* WorldContextObject, UClass* Class,
                                                     const FTransform& SpawnTransform, AActor* Owner,
                                                     bool bEnableCollision, bool bSimulatePhysics)
{
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    USharedObjectPool* Pool = World ? FindSpawnPool(WorldContextObject, Owner) : nullptr;
    if (!Pool)
    {
        return nullptr;
    }
    FPoolSpawnOptions Options;
    Options.CollisionType = EPoolCollisionType::QueryAndPhysics;
    Options.EnableCollision = bEnableCollision;
    Options.SimulatePhysics = bSimulatePhysics;
    Options.ActorTickEnabled = true;
    bool bSuccess = false;
    AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
        World, Pool, Class, Options, SpawnTransform, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner,
        false, bSuccess);
    // The flag decides before the actor is used, and finishing is skipped for a spawn that did not
    // begin. Begin and finish get the same transform.
    if (!bSuccess)
    {
        return nullptr;
    }
    return Cast<APooledActor>(UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, SpawnTransform));
}

// Adds one thing to the engine's spawn function: the effect can be registered to ignore witch
// time. This happens right after the spawn and needs the component that was created, which can be
// null, for instance when the effect was culled before it started.
UNiagaraComponent* UGameLibrarySystem::SpawnCustomSystemAtLocation(
    const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location, FRotator Rotation,
    FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck,
    bool bIgnoreWitchTime)
{
    UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
        WorldContextObject, SystemTemplate, Location, Rotation, Scale, bAutoDestroy, bAutoActivate,
        PoolingMethod, bPreCullCheck);
    ApplyWitchTimeOptOut(Component, WorldContextObject, bIgnoreWitchTime, false);
    return Component;
}

// No separate context object is passed. The attach component takes that part for the witch time
// lookup as well, so it has to be in the world where the effect should play.
UNiagaraComponent* UGameLibrarySystem::SpawnCustomSystemAttached(
    UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
    FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy,
    bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime)
{
    UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAttached(
        SystemTemplate, AttachToComponent, AttachPointName, Location, Rotation, LocationType, bAutoDestroy,
        bAutoActivate, PoolingMethod, bPreCullCheck);
    ApplyWitchTimeOptOut(Component, AttachToComponent, bIgnoreWitchTime, true);
    return Component;
}

// The common way from a context object to its world in this class. ReturnNull makes an object
// without a world give null quietly instead of raising an error in the engine.
UWorld* UGameLibrarySystem::GetCurrentWorld(const UObject* WorldContextObject)
{
    if (!WorldContextObject || !GEngine)
    {
        return nullptr;
    }
    return GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
}

// Null when the level's script actor does not derive from the game's base class, so a level set up
// with a plain script actor behaves as if it had none.
ALevelScriptActorBase* UGameLibrarySystem::GetLevelScriptActor(const UObject* WorldContextObject)
{
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    return World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
}

// The tutorial manager is itself the level's script actor, so this finds it only in levels whose
// script is of that class.
ATutorialLevelManager* UGameLibrarySystem::GetTutorialLevelManager(const UObject* WorldContextObject)
{
    return Cast<ATutorialLevelManager>(GetLevelScriptActor(WorldContextObject));
}

// Returns the first manager the iterator meets. Which one that is among several is not defined, so
// a world should hold a single one.
AStalkerManager* UGameLibrarySystem::GetStalkerManager(const UObject* WorldContextObject)
{
    UWorld* World = GetCurrentWorld(WorldContextObject);
    if (!World)
    {
        return nullptr;
    }
    for (TActorIterator<AStalkerManager> It(World); It; ++It)
    {
        return *It;
    }
    return nullptr;
}

UCharacterDataAsset* UGameLibrarySystem::GetCharacterConfig()
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config ? Config->GetCharacterDataAsset() : nullptr;
}

// Restarts the active effects of one world. It goes through the loaded effect components in
// memory, across worlds, and filters them down to the requested one.
void UGameLibrarySystem::RefreshEffectComponentsInWorld(const UObject* WorldContextObject)
{
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    if (!World)
    {
        return;
    }
    // Collected first: restarting a component may make or free others.
    TArray<UNiagaraComponent*> ToRestart;
    for (TObjectIterator<UNiagaraComponent> It; It; ++It)
    {
        UNiagaraComponent* Component = *It;
        // Besides real components the object iterator also finds class defaults and templates, as
        // well as components of other worlds such as editor previews. Inactive effects are left
        // out, since a reset would start them.
        if (Component->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) || !IsValid(Component) ||
            Component->GetWorld() != World || !Component->IsActive() || !Component->GetAsset())
        {
            continue;
        }
        const AActor* Owner = Component->GetOwner();
        if (Owner && Owner->IsActorBeingDestroyed())
        {
            continue;
        }
        ToRestart.Add(Component);
    }
    for (UNiagaraComponent* Component : ToRestart)
    {
        Component->ResetSystem();
    }
}

// Sweeps a capsule a little smaller than the character's from Start to End and reports the first
// hit that would stop it. Start and End are positions of the capsule's centre and both have to be
// given. OutHit is written only when true is returned, and false also covers missing input, so it
// does not prove that a path is free.
bool UGameLibrarySystem::FindCapsulePathHit(const ACharacter* Character, const FVector* Start,
                                            const FVector* End, float RadiusTolerance, bool bUseStepHeight,
                                            const TArray<ECollisionChannel>& ObjectTypes,
                                            const TArray<AActor*>& IgnoredActors, FHitResult& OutHit)
{
    const UWorld* World = Character ? Character->GetWorld() : nullptr;
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!World || !Capsule || !Movement || !Start || !End || ObjectTypes.IsEmpty())
    {
        return false;
    }
    // The component's scale is applied by hand to the unscaled size. The smaller of the two
    // horizontal scales sets the radius: 34 with scales 1 and 0.5 gives 17.
    const FVector Scale = Capsule->GetComponentTransform().GetScale3D();
    const float Radius = Capsule->GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
    const float HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * float(Scale.Z);
    // The tolerance lets the sweep slide past walls the character merely touches. The lower limit
    // of 1 keeps the radius positive if the tolerance is larger than the capsule.
    const float QueryRadius = FMath::Max(Radius - RadiusTolerance, 1.f);
    const float StepAllowance = bUseStepHeight ? Movement->MaxStepHeight : 0.f;
    // A capsule cannot be shorter than its two round ends, so the half height never goes below the
    // radius. With a half height of 88 and a step height of 45 it becomes 65.5, and the lift below
    // is 22.5: the top stays at 88 above the centre, and the bottom moves from 88 to 43 below it,
    // which is 45 higher.
    const float QueryHalfHeight = FMath::Max(HalfHeight - StepAllowance / 2.f, QueryRadius);
    // The query capsule keeps the character's top; its bottom sits the step allowance higher.
    const FVector Lift(0.0, 0.0, HalfHeight - QueryHalfHeight);

    // The character is ignored along with the listed actors; otherwise the sweep would begin
    // inside the character's own capsule. False selects simple collision instead of testing single
    // triangles.
    FCollisionQueryParams Params(CapsulePathQueryTag, false, Character);
    Params.AddIgnoredActors(IgnoredActors);
    TArray<FHitResult> Hits;
    World->SweepMultiByObjectType(Hits, *Start + Lift, *End + Lift, FQuat::Identity,
                                  FCollisionObjectQueryParams(ObjectTypes),
                                  FCollisionShape::MakeCapsule(QueryRadius, QueryHalfHeight), Params);
    const FVector Direction = (*End - *Start).GetSafeNormal();
    // A sweep for several hits is needed because the nearest one may be a floor or a pawn that
    // does not stop the character. The loop passes over those and takes the first that does.
    for (const FHitResult& Hit : Hits)
    {
        if (BlocksCapsulePath(Hit, *Capsule, *Movement, Direction))
        {
            OutHit = Hit;
            return true;
        }
    }
    return false;
}

// This overload traces by channel, so a surface counts through its response to the given channels.
// The overload with bShowDebug asks for object types instead, and the same list can give different
// answers in the two.
bool UGameLibrarySystem::IsOnGround(const UObject* WorldContextObject,
                                    const TArray<ECollisionChannel>& CollisionChannels, const FVector& Point,
                                    float Length, const TArray<AActor*>& ActorsToIgnore)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActors(ActorsToIgnore);
    const FVector End = Point - FVector(0.0, 0.0, Length);
    // One trace per channel, and the first that hits settles the answer. An empty channel list
    // gives false.
    for (const ECollisionChannel Channel : CollisionChannels)
    {
        FHitResult Hit;
        if (World->LineTraceSingleByChannel(Hit, Point, End, Channel, Params))
        {
            return true;
        }
    }
    return false;
}

// Traces straight down and returns the point where the ground was hit. OutLocation is reset first,
// so after a failure it holds the zero vector and not an old value; zero can also be a real
// location, so the return value has to be checked.
bool UGameLibrarySystem::TryGetGroundLocation(const UObject* WorldContextObject,
                                              const TArray<ECollisionChannel>& GroundCollisionChannels,
                                              const FVector& TraceStartPosition, float TraceLength,
                                              const TArray<AActor*>& IgnoredActors, FVector& OutLocation,
                                              bool /*bShowDebug*/)
{
    OutLocation = FVector::ZeroVector;
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActors(IgnoredActors);
    FHitResult Hit;
    // TraceLength is a distance downwards: a start at Z 100 with a length of 150 ends at Z -50. A
    // negative length would trace upwards.
    const FVector End = TraceStartPosition - FVector(0.0, 0.0, TraceLength);
    if (!World->LineTraceSingleByObjectType(Hit, TraceStartPosition, End,
                                            FCollisionObjectQueryParams(GroundCollisionChannels), Params) ||
        !Hit.bBlockingHit)
    {
        return false;
    }
    OutLocation = Hit.ImpactPoint;
    return true;
}

// The ground query reduced to yes or no: the location that TryGetGroundLocation finds is dropped.
bool UGameLibrarySystem::IsOnGround(const UObject* WorldContextObject,
                                    const TArray<ECollisionChannel>& GroundCollisionChannels,
                                    const FVector& TraceStartPosition, float TraceLength,
                                    const TArray<AActor*>& IgnoredActors, bool bShowDebug)
{
    FVector Location;
    return TryGetGroundLocation(WorldContextObject, GroundCollisionChannels, TraceStartPosition, TraceLength,
                                IgnoredActors, Location, bShowDebug);
}

// Sorts actors by whether an obstacle lies on the straight line from the owner to them. Results
// are added to the output arrays without clearing them, so callers that reuse arrays must empty
// them first. Null entries are left out of both lists.
void UGameLibrarySystem::GetActorsPositionByObtacles(const TArray<AActor*>& Actors, const AActor* OwnerActor,
                                                     const TArray<ECollisionChannel>& ObstacleQuery,
                                                     TArray<AActor*>& OutFrontObstacleActors,
                                                     TArray<AActor*>& OutBehindObstacleActors)
{
    const UWorld* World = OwnerActor ? OwnerActor->GetWorld() : nullptr;
    if (Actors.IsEmpty() || !World)
    {
        return;
    }
    const FCollisionObjectQueryParams ObjectParams(ObstacleQuery);
    FCollisionQueryParams Params;
    // The line starts inside the owner, so without this the owner's own collision could count as
    // an obstacle for each of the actors.
    Params.AddIgnoredActor(OwnerActor);
    const FVector From = ActorLocation(OwnerActor);
    for (AActor* Actor : Actors)
    {
        if (!Actor)
        {
            continue;
        }
        FHitResult Hit;
        const bool bBlocked =
            World->LineTraceSingleByObjectType(Hit, From, ActorLocation(Actor), ObjectParams, Params) &&
            Hit.bBlockingHit;
        (bBlocked ? OutBehindObstacleActors : OutFrontObstacleActors).Add(Actor);
    }
}

// Splits the actors by the plane through Location that is perpendicular to Forward. As with the
// obstacle version, the results are appended to whatever the arrays already hold.
void UGameLibrarySystem::GetPositionForwardActor(const TArray<AActor*>& Actors, const FVector& Location,
                                                 const FVector& Forward,
                                                 TArray<AActor*>& OutFrontCameraActors,
                                                 TArray<AActor*>& OutBehindCameraActors)
{
    for (AActor* Actor : Actors)
    {
        if (!Actor)
        {
            continue;
        }
        // An actor exactly on the plane, or at Location itself, has a dot product of 0 and goes to
        // the behind list. Only the sign is used, so Forward does not have to be of unit length.
        const float Facing = float((ActorLocation(Actor) - Location).GetSafeNormal() | Forward);
        (Facing > 0.f ? OutFrontCameraActors : OutBehindCameraActors).Add(Actor);
    }
}

// Gives null for an empty array or one that holds nothing but null entries.
AActor* UGameLibrarySystem::GetNearestActor(const TArray<AActor*>& Actors, const FVector& Location)
{
    AActor* Nearest = nullptr;
    float Best = UE_MAX_FLT;
    for (AActor* Actor : Actors)
    {
        if (!Actor)
        {
            continue;
        }
        // Squared distances sort the same way as real ones and save the square root: offsets of 3
        // and 4 on two axes give 25, which is compared directly.
        const float DistanceSquared = float(FVector::DistSquared(ActorLocation(Actor), Location));
        // The strict comparison keeps the earlier actor when two are equally far away, so the
        // order of the array settles ties.
        if (DistanceSquared < Best)
        {
            Best = DistanceSquared;
            Nearest = Actor;
        }
    }
    return Nearest;
}
