// UGameLibrarySystem: the static helpers of the game that every subsystem calls (versions,
// cultures, world queries, effects). Every function is stateless and answers a neutral value
// (empty, false, nothing done) when its inputs, the engine or the world are missing.
#pragma once

#include "CoreMinimal.h"
#include "Engine/AttachLocation.h"
#include "Engine/EngineTypes.h"
#include "Feature/Combat/CombatTypes.h"
#include "Feature/GameCore/DirectionTypes.h"
#include "Feature/GameCore/GameCoreTypes.h"
#include "Feature/GameCore/LevelLoadTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector2D.h"

class AActor;
class ACharacter;
class AStalkerManager;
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

    // Delivers every event, in order and at once, to an actor that implements the tagged-event
    // interface (its script body when its class has one, else the native one); nothing otherwise.
    static void ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events);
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
    // The engine's effect spawns; with bIgnoreWitchTime the effect keeps normal speed during
    // witch time in a world that has it.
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
    // The ground point straight below TraceStartPosition within TraceLength; bShowDebug does nothing.
    static bool TryGetGroundLocation(const UObject* WorldContextObject,
                                     const TArray<ECollisionChannel>& GroundCollisionChannels,
                                     const FVector& TraceStartPosition, float TraceLength,
                                     const TArray<AActor*>& IgnoredActors, FVector& OutLocation,
                                     bool bShowDebug);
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
