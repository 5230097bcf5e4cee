// FGameCoreLibrary: the plain helpers of the game that the layers below the function library need
// (the project version, the world kind, culture codes, the chapter list, the character
// configuration, hit directions, ground traces, capsule paths, tagged events, effect refreshes,
// springs, projectile aiming).
// The function libraries offer each of them to content under the same name; code below them calls them here. Every
// function is stateless and answers a neutral value (empty, false, nothing done) when its inputs, the engine
// or the world are missing.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector4.h"

class USharedObjectPool;
class AActor;
class ACharacter;
class UCharacterDataAsset;
class UWorld;
struct FHitResult;
struct TaggedEvent;

struct PRODUCTION_API FGameCoreLibrary
{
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

    // ---- Chapters and levels ------------------------------------------------------------------
    // The catalogue's chapters, every level's map resolved; a shared empty array without one.
    static const TArray<LevelInChapter>& GetAllChapters();
    // A copy of the first chapter of that name (levels resolved), or an empty record.
    static LevelInChapter GetChapter(FName ChapterID);
    // The first chapter of that name in the catalogue, or null (no catalogue, no such chapter).
    static const LevelInChapter* FindChapterData(FName ChapterName);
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

    // The world of the context object; null without one or without the engine.
    static UWorld* GetCurrentWorld(const UObject* WorldContextObject);

    // ---- Characters, directions and the ground ------------------------------------------------
    // The character data asset that the project configuration names, loaded.
    static UCharacterDataAsset* GetCharacterConfig();
    // An actor's place and axes: its root component's, or the world origin and axes without one.
    static FVector ActorLocation(const AActor* Actor);
    static FVector ActorForward(const AActor* Actor);
    static FVector ActorRight(const AActor* Actor);
    static FVector ActorUp(const AActor* Actor);
    // Side of AttackedActor on which AttackingActor stands.
    static ESimpleDirection CalculateHitDirection(const AActor* AttackingActor, const AActor* AttackedActor);
    // As CalculateHitDirection, by the sectors the four angles (degrees) bound: Forward within
    // AngleFrontRight to the right or -AngleFrontLeft to the left, Backward within 180 - AngleBackRight
    // and 180 + AngleBackLeft, Right and Left between.
    static ESimpleDirection CalculateCustomHitDirection(const AActor* AttackingActor,
                                                        const AActor* AttackedActor, float AngleFrontLeft,
                                                        float AngleFrontRight, float AngleBackLeft,
                                                        float AngleBackRight);

    // Unit push direction of the hit actor for the hit's direction; zero without an actor.
    static FVector CalculatePushDirection(const DamageProperty& DamageProperty, const AActor* HitActor);
    static EHitDirection CalculateHitDirectionFromHitResult(const FHitResult& HitResult,
                                                            const AActor* HitActor, bool bIsHitFromBackward);
    // A blocking hit straight below Point within Length on one of the trace channels, ignoring the
    // listed actors.
    static bool IsOnGround(const UObject* WorldContextObject,
                           const TArray<ECollisionChannel>& CollisionChannels, const FVector& Point,
                           float Length, const TArray<AActor*>& ActorsToIgnore);
    // A straight downward trace from TraceStartPosition over TraceLength against objects of the
    // channels, ignoring the listed actors: true with the hit point, else false with zero.
    static bool TryGetGroundLocation(const UObject* WorldContextObject,
                                     const TArray<ECollisionChannel>& GroundCollisionChannels,
                                     const FVector& TraceStartPosition, float TraceLength,
                                     const TArray<AActor*>& IgnoredActors, FVector& OutLocation);

    // ---- Capsule paths ------------------------------------------------------------------------
    // The first hit that blocks the character's capsule (shrunk by RadiusTolerance, lifted over
    // steps when bUseStepHeight) on its way from Start to End; other pawns and walkable floor never
    // block. One multi sweep; false (OutHit untouched) when nothing blocks or inputs are missing.
    static bool FindCapsulePathHit(const ACharacter* Character, const FVector* Start, const FVector* End,
                                   float RadiusTolerance, bool bUseStepHeight,
                                   const TArray<ECollisionChannel>& ObjectTypes,
                                   const TArray<AActor*>& IgnoredActors, FHitResult& OutHit);
    // Floor for the character straight below Point between the heights TopZ and BottomZ: the first
    // hit whose actor is valid, not a pawn and blocks the capsule both ways decides; true (and
    // OutHit) when the movement finds it walkable. One multi line trace; false when inputs are
    // missing.
    static bool FindCapsulePathFloor(const ACharacter* Character, const FVector& Point, double TopZ,
                                     double BottomZ, const TArray<ECollisionChannel>& ObjectTypes,
                                     const TArray<AActor*>& IgnoredActors, FHitResult& OutHit);

    // ---- Player 0's view ------------------------------------------------------------------------
    // The forward of the camera of the character's player controller; zero without one.
    static FVector PlayerCameraDirection(const AActor* Character);
    // The actor's location projects inside player 0's viewport.
    static bool IsInPlayerViewport(const AActor* TargetActor);
    // At least RequiredPercent (0 to 1) of the eight corners of the bounds of the actor's colliding
    // shapes project inside player 0's viewport.
    static bool IsInPlayerViewportUsingBounds(const AActor* TargetActor, float RequiredPercent);
    // The size in pixels of the viewport of the world's first player controller; (0, 0) without a
    // world or a player controller.
    static FVector2D GetViewportSize(const UObject* WorldContextObject);
    // Projects WorldLocation through the world's first player controller into OutViewportPosition
    // and tells whether it lands within 0..ViewportSize on both axes (edges included); false without
    // a world or controller, or when the point does not project (behind the camera).
    static bool IsInCameraView(const UObject* WorldContextObject, const FVector& WorldLocation,
                               const FVector2D& ViewportSize, FVector2D& OutViewportPosition);

    // ---- Shared pool ---------------------------------------------------------------------------
    // The level's shared pool: the level script's reflected "LoadingSharedObjectPool" actor and
    // its pool component (the level scripts sit above the game's features); null without them.
    static USharedObjectPool* FindLevelSharedPool(const UWorld& World);
    // The actor that holds it (the level's ALoadingSharedObjectPool); null without one.
    static AActor* FindLevelSharedPoolActor(const UWorld& World);

    // ---- Tagged events ------------------------------------------------------------------------
    // Delivers every event, in order and at once, to an actor that implements the tagged-event
    // interface (its script body when its class has one, else the native one); nothing otherwise.
    static void ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events);

    // ---- Effects ------------------------------------------------------------------------------
    // Restarts the active effect components of the object's world and of no other (native only).
    static void RefreshEffectComponentsInWorld(const UObject* WorldContextObject);

    // ---- Springs ------------------------------------------------------------------------------
    // One step of a critically damped spring from Current toward Target at InterpSpeed: with
    // x = DeltaTime x InterpSpeed + 1, Velocity <- (Velocity - (Current - Target) x DeltaTime x
    // InterpSpeed^2) / x^2, written back; the result is Current + Velocity x DeltaTime. A MaxVelocity
    // above 0 limits the scalar velocity from above only (min), the vector and quaternion
    // velocities by their length (a limit below 0.0001 stops them); 0 or below: no limit.
    static float FloatSpringInterpCD(float Current, float Target, float& Velocity, float DeltaTime,
                                     float InterpSpeed, float MaxVelocity);
    static FVector VectorSpringInterpCD(const FVector& Current, const FVector& Target, FVector& Velocity,
                                        float DeltaTime, float InterpSpeed, float MaxVelocity);
    // The spring on a quaternion's four components, toward the target's nearer sign.
    static FQuat QuatSpringInterpCD(const FQuat& Current, const FQuat& Target, FVector4& Velocity,
                                    float DeltaTime, float InterpSpeed, float MaxVelocity);
    // The quaternion spring applied to rotations; the velocity is a quaternion's four components.
    static FRotator RotatorSpringInterpCD(const FRotator& Current, const FRotator& Target, FVector4& Velocity,
                                          float DeltaTime, float InterpSpeed, float MaxVelocity);

    // ---- Weighted draws -----------------------------------------------------------------------
    // The index a weighted draw lands on for Fraction (a draw in [0, 1) of the caller's generator):
    // the first whose running sum of weights exceeds Fraction x the total, else the last one (so
    // one weight always gives 0 and all-zero weights the last index); -1 without weights.
    static int32 PickWeightedIndex(const TArray<float>& SampleWeights, float Fraction);
    // NumTotal flags of which min(NumSelect, NumTotal) are set, every such subset equally likely
    // (the process-wide random fraction); negative counts count as 0.
    static TArray<bool> GetRandomSelectorArray(int32 NumSelect, int32 NumTotal);

    // ---- Angles -------------------------------------------------------------------------------
    // The dot product of two unit vectors Degree apart: cos(Degree).
    static float DegreeToDotProductByCos(float Degree);

    // ---- Projectiles --------------------------------------------------------------------------
    // Launch velocity that covers Distance along Direction's plane at ForwardSpeed and rises
    // Height under Gravity (negative down) on the way; the vertical part is 0 when the speed or
    // the distance is 0.
    static FVector CalculateProjectileVelocity(float ForwardSpeed, float Gravity, float Height,
                                               float Distance, const FVector& Direction);
    // Direction for a pursuer at b with speed sB to meet a target leaving a with velocity vA.
    // False (Result zero) when no meeting ahead exists or the pursuer cannot move.
    static bool InterceptionDirection(const FVector& a, const FVector& b, const FVector& vA, float sB,
                                      FVector& Result);
    // Planar aim direction from StartLocation toward a target moving at InVelocity, for a
    // projectile of speed Acceleration, with a lead drawn between the two accuracy percentages
    // (one FMath::FRand draw per call); the target itself when no meeting exists.
    static FVector GetPredictDirection(const FVector& StartLocation, const FVector& TargetLocation,
                                       float Acceleration, const FVector& InVelocity,
                                       float MaxAccuracyPercentages, float MinAccuracyPercentages);
    // The linear cone threshold: 1 - 2 x min(|Degree| / 180, 1) (0 degrees gives 1, 90 gives 0,
    // 180 or more gives -1).
    static float DegreeToDotProduct(float Degree);

    // ---- Saved objects ------------------------------------------------------------------------
    // The key a placed object is saved under: "<map>_<object>_<32 hex digits>". For an object its
    // map places the digits are derived from the map and object names, so it keeps its key from
    // load to load; a spawned object gets new random digits.
    static FName MakeObjectUniqueID(const AActor* Actor);

    // ---- Interaction cones --------------------------------------------------------------------
    // The facing test of interactables: with F the interactor's forward and D the direction from
    // the interactor to Location, both flattened to the horizontal plane and normalised (a
    // horizontal vector shorter than 1e-4 counts as zero), true when F.D > 0 and
    // F.D > DegreeToDotProduct(ConeDegree). False without an interactor.
    static bool CheckInteractLocation(const AActor* Interactor, const FVector& Location, float ConeDegree);
    // The same test by an override half-angle (no front-half-plane condition):
    // DegreeToDotProduct(Degree) < F.D.
    static bool IsFacingWithin(const AActor* Interactor, const FVector& Location, float Degree);
};
