/*
 * Gives game code one entry point for loading levels, spawning actors and effects, finding actors
 * in the world, and testing ground and line of sight. The level loading calls all funnel into
 * LoadLevelsOperation, which hands over to FLevelOperations. World lookups and spawning here start
 * from GetCurrentWorld and return null when there is no world. The functions that sort or search
 * actor lists do their work locally, skip null entries and append to the caller's arrays without
 * clearing them.
 */
#include "Feature/Library/GameLibrarySystem.h"

#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/PoolSpawnLibrary.h"
#include "Feature/Level/LevelOperations.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "PooledActor.h"

// Translates the wanted end state into a load operation and continues through LoadLevelsOperation
// with no player given.
void UGameLibrarySystem::LoadLevels(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadState DesiredState, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads, LevelLoad::GetOperationOfState(DesiredState),
                        bShouldDisableInput, DelayQueTime, bCollectGarbage, nullptr);
}

// The shared last step of the loading functions here, and the one to call directly when a player
// has to be passed along.
void UGameLibrarySystem::LoadLevelsOperation(const UObject* WorldContextObject,
                                             const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                             ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                             float DelayQueTime, bool bCollectGarbage,
                                             ACharacterPlayerBase* Player)
{
    FLevelOperations::LoadLevelsOperation(WorldContextObject, LevelsToLoads, LoadOperation,
                                          bShouldDisableInput, DelayQueTime, bCollectGarbage, Player);
}

// Reduces the choice of operation to load or unload. Garbage collection is always requested on
// this path, whereas the other two loading functions leave that to the caller.
void UGameLibrarySystem::LoadCustomLevelSteamings(const UObject* WorldContextObject,
                                                  const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                                  bool bIsUnload, bool bShouldDisableInput,
                                                  float DelayQueTime)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads,
                        bIsUnload ? ELevelLoadOperation::Unload : ELevelLoadOperation::Load,
                        bShouldDisableInput, DelayQueTime, true, nullptr);
}

// Spawns in two stages but completes both before returning, so the caller receives a fully
// constructed actor and has no chance to set properties before its construction runs. Returns null
// without a world or a class.
AActor* UGameLibrarySystem::SpawnActorDeferred(const UObject* ObjectContext, UClass* ClassObject,
                                               const FTransform& Transform)
{
    UWorld* World = GetCurrentWorld(ObjectContext);
    if (!World || !ClassObject)
    {
        return nullptr;
    }
    // With this collision setting a blocked spot doesn't cancel the spawn: the engine tries to
    // shift the actor to a free place, and spawns it anyway if it finds none.
    AActor* Actor =
        World->SpawnActorDeferred<AActor>(ClassObject, Transform, nullptr, nullptr,
                                          ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn,
                                          ESpawnActorScaleMethod::MultiplyWithRoot);
    // The spawn can still fail, for example for an abstract class, so the result is checked before
    // it is used.
    if (Actor)
    {
        // A deferred actor stays incomplete until this call, which runs its construction and lets
        // it begin play. The transform matches the one given at the start, so the actor isn't
        // moved at this point.
        Actor->FinishSpawning(Transform);
    }
    return Actor;
}

APooledActor* UGameLibrarySystem::SpawnActorFromPool(const UObject* WorldContextObject, UClass* Class,
                                                     const FTransform& SpawnTransform, AActor* Owner,
                                                     bool bEnableCollision, bool bSimulatePhysics)
{
    return FPoolSpawnLibrary::SpawnActorFromPool(WorldContextObject, Class, SpawnTransform, Owner, bEnableCollision,
                                                 bSimulatePhysics);
}

UNiagaraComponent* UGameLibrarySystem::SpawnCustomSystemAtLocation(
    const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location, FRotator Rotation,
    FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck,
    bool bIgnoreWitchTime)
{
    return UWitchTimeSubsystem::SpawnCustomSystemAtLocation(WorldContextObject, SystemTemplate, Location,
                                                            Rotation, Scale, bAutoDestroy, bAutoActivate,
                                                            PoolingMethod, bPreCullCheck, bIgnoreWitchTime);
}

UNiagaraComponent* UGameLibrarySystem::SpawnCustomSystemAttached(
    UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
    FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy,
    bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime)
{
    return UWitchTimeSubsystem::SpawnCustomSystemAttached(
        SystemTemplate, AttachToComponent, AttachPointName, Location, Rotation, LocationType, bAutoDestroy,
        bAutoActivate, PoolingMethod, bPreCullCheck, bIgnoreWitchTime);
}

UWorld* UGameLibrarySystem::GetCurrentWorld(const UObject* WorldContextObject)
{
    return FGameCoreLibrary::GetCurrentWorld(WorldContextObject);
}

// Asked without a level, the engine answers for the world's current level, so the scripts of other
// streamed levels aren't searched. The cast gives null when that script is of another class.
ALevelScriptActorBase* UGameLibrarySystem::GetLevelScriptActor(const UObject* WorldContextObject)
{
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    return World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
}

// Narrows the result of GetLevelScriptActor, so null can mean no world, no level script, or a
// level that isn't a tutorial. Callers can't tell these apart.
ATutorialLevelManager* UGameLibrarySystem::GetTutorialLevelManager(const UObject* WorldContextObject)
{
    return Cast<ATutorialLevelManager>(GetLevelScriptActor(WorldContextObject));
}

// The leading :: selects the free function of the same name. Without it the call would resolve to
// this member and recurse without end.
TArray<AWaypointActor*> UGameLibrarySystem::FindWaypointsInRange(const UObject* WorldContext,
                                                                 const TArray<FName>& Names, FVector Origin,
                                                                 float MinRadius, float MaxRadius)
{
    return ::FindWaypointsInRange(WorldContext, Names, Origin, MinRadius, MaxRadius);
}

AStalkerManager* UGameLibrarySystem::GetStalkerManager(const UObject* WorldContextObject)
{
    UWorld* World = GetCurrentWorld(WorldContextObject);
    // The actor iterator below needs a valid world, so this check has to come first.
    if (!World)
    {
        return nullptr;
    }
    // The loop body returns at once, so only the first manager found is used. If a world holds
    // several, which one comes first is up to the engine's iteration order, and callers shouldn't
    // rely on it.
    for (TActorIterator<AStalkerManager> It(World); It; ++It)
    {
        return *It;
    }
    return nullptr;
}

UCharacterDataAsset* UGameLibrarySystem::GetCharacterConfig()
{
    return FGameCoreLibrary::GetCharacterConfig();
}

void UGameLibrarySystem::RefreshEffectComponentsInWorld(const UObject* WorldContextObject)
{
    FGameCoreLibrary::RefreshEffectComponentsInWorld(WorldContextObject);
}

bool UGameLibrarySystem::FindCapsulePathHit(const ACharacter* Character, const FVector* Start,
                                            const FVector* End, float RadiusTolerance, bool bUseStepHeight,
                                            const TArray<ECollisionChannel>& ObjectTypes,
                                            const TArray<AActor*>& IgnoredActors, FHitResult& OutHit)
{
    return FGameCoreLibrary::FindCapsulePathHit(Character, Start, End, RadiusTolerance, bUseStepHeight,
                                                ObjectTypes, IgnoredActors, OutHit);
}

bool UGameLibrarySystem::FindCapsulePathFloor(const ACharacter* Character, const FVector& Point, double TopZ,
                                              double BottomZ, const TArray<ECollisionChannel>& ObjectTypes,
                                              const TArray<AActor*>& IgnoredActors, FHitResult& OutHit)
{
    return FGameCoreLibrary::FindCapsulePathFloor(Character, Point, TopZ, BottomZ, ObjectTypes, IgnoredActors,
                                                  OutHit);
}

bool UGameLibrarySystem::IsOnGround(const UObject* WorldContextObject,
                                    const TArray<ECollisionChannel>& CollisionChannels, const FVector& Point,
                                    float Length, const TArray<AActor*>& ActorsToIgnore)
{
    return FGameCoreLibrary::IsOnGround(WorldContextObject, CollisionChannels, Point, Length, ActorsToIgnore);
}

bool UGameLibrarySystem::TryGetGroundLocation(const UObject* WorldContextObject,
                                              const TArray<ECollisionChannel>& GroundCollisionChannels,
                                              const FVector& TraceStartPosition, float TraceLength,
                                              const TArray<AActor*>& IgnoredActors, FVector& OutLocation,
                                              bool /*bShowDebug*/)
{
    return FGameCoreLibrary::TryGetGroundLocation(WorldContextObject, GroundCollisionChannels,
                                                  TraceStartPosition, TraceLength, IgnoredActors,
                                                  OutLocation);
}

// Answers the same question as the other overload but by way of TryGetGroundLocation, dropping the
// location it finds. The extra bool argument is what selects this version, so adding or removing
// it at a call site changes which FGameCoreLibrary function does the work.
bool UGameLibrarySystem::IsOnGround(const UObject* WorldContextObject,
                                    const TArray<ECollisionChannel>& GroundCollisionChannels,
                                    const FVector& TraceStartPosition, float TraceLength,
                                    const TArray<AActor*>& IgnoredActors, bool bShowDebug)
{
    FVector Location;
    return TryGetGroundLocation(WorldContextObject, GroundCollisionChannels, TraceStartPosition, TraceLength,
                                IgnoredActors, Location, bShowDebug);
}

// Splits the actors by whether a straight line from the owner to each one is blocked: clear lines
// go to the front list, blocked ones to the behind list. Front and behind here refer to the
// obstacle, not to where the owner is facing. With no actors or no world, both lists are left as
// they were.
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
    // The trace starts at the owner's own location, so without this its own collision could be
    // reported as the obstacle for every actor.
    Params.AddIgnoredActor(OwnerActor);
    // The owner's location is read once, so all the traces share the same starting point.
    const FVector From = FGameCoreLibrary::ActorLocation(OwnerActor);
    for (AActor* Actor : Actors)
    {
        if (!Actor)
        {
            continue;
        }
        // A fresh result for each actor keeps a hit from the previous trace from carrying over
        // into this one.
        FHitResult Hit;
        // The trace tests object types, not a trace channel, so ObstacleQuery alone decides what
        // can block. It ends at the actor's location, and anything beyond that point has no
        // influence.
        const bool bBlocked = World->LineTraceSingleByObjectType(
                                  Hit, From, FGameCoreLibrary::ActorLocation(Actor), ObjectParams, Params) &&
                              Hit.bBlockingHit;
        (bBlocked ? OutBehindObstacleActors : OutFrontObstacleActors).Add(Actor);
    }
}

// Splits the actors by the plane that passes through Location at right angles to Forward. Distance
// and viewing angle play no part, so an actor in the front list may still be far off screen.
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
        // Only the sign counts, so Forward needn't have unit length. With Forward (1, 0, 0), an
        // offset of (50, 200, 0) scores about 0.24 and is in front. An offset of (0, 100, 0)
        // scores 0 and goes behind, as does an actor exactly at Location.
        const float Facing =
            float((FGameCoreLibrary::ActorLocation(Actor) - Location).GetSafeNormal() | Forward);
        (Facing > 0.f ? OutFrontCameraActors : OutBehindCameraActors).Add(Actor);
    }
}

// Finds the closest actor with a single pass over the list. Returns null when the list is empty or
// holds only null entries.
AActor* UGameLibrarySystem::GetNearestActor(const TArray<AActor*>& Actors, const FVector& Location)
{
    AActor* Nearest = nullptr;
    // Starting from the largest float lets the first valid actor take the lead without a special
    // case.
    float Best = UE_MAX_FLT;
    for (AActor* Actor : Actors)
    {
        if (!Actor)
        {
            continue;
        }
        // Squared distances rank in the same order as real ones and save a square root per actor.
        // Best therefore holds a squared value too and must not be compared with a plain distance.
        const float DistanceSquared =
            float(FVector::DistSquared(FGameCoreLibrary::ActorLocation(Actor), Location));
        // The strict comparison keeps the earlier actor on a tie. Distances of 300, 200 and 200
        // compare as 90000, 40000 and 40000, and the second actor is returned.
        if (DistanceSquared < Best)
        {
            Best = DistanceSquared;
            Nearest = Actor;
        }
    }
    return Nearest;
}
