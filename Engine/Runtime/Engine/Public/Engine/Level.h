// ULevel: the actors of one level of a world: the persistent level, or a streamed sub-level
// once its streaming level loaded it. Its outer is the world.
//
// Rules a caller must know:
// - Actors holds every actor spawned into the level in spawn order; a destroyed actor leaves it at
//   once, its entry becoming null so that adding and removing cost the same at any level size.
//   Walks of Actors skip nulls; the world drops the holes between frames (CompactActors).
// - A streamed level is visible once the world added it (its actors then take part in play).
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

#include <unordered_map>

class AActor;
class AWorldSettings;
class ALevelScriptActor;
class UWorld;

class ENGINE_API ULevel : public UObject
{
    DECLARE_CLASS(ULevel, UObject)
public:
    TArray<AActor*> Actors;
    AWorldSettings* WorldSettings = nullptr;
    ALevelScriptActor* LevelScriptActor = nullptr;
    NOT_OWNED UWorld* OwningWorld = nullptr;
    // The map package this level was made from ("/Game/Maps/Foo_Sub"); the world's for the
    // persistent level.
    FString PackageName;
    FTransform LevelTransform;
    bool bIsVisible = false;
    bool bIsPersistent = false;

    UWorld* GetWorld() const override { return OwningWorld; }
    bool IsPersistentLevel() const { return bIsPersistent; }
    AWorldSettings* GetWorldSettings() const { return WorldSettings; }
    ALevelScriptActor* GetLevelScriptActor() const { return LevelScriptActor; }

    void AddActor(AActor* Actor);
    void RemoveActor(AActor* Actor);
    // Drops the null entries once they are a good share of Actors (so amortised O(1) per removal),
    // keeping spawn order. Never call it while something walks Actors by index.
    void CompactActors();
    // Initialises every actor not yet initialised (components, post-initialise).
    void RouteActorInitialize();
    // Begin play of every actor that has not begun play (actors added meanwhile included).
    void DispatchBeginPlay(bool bFromLevelStreaming);
    // End play of every actor that has begun play, in reverse spawn order.
    void RouteActorEndPlay(EEndPlayReason::Type EndPlayReason);

private:
    // Where each actor sits in Actors. An entry is trusted only while Actors holds the actor there,
    // so code that empties Actors directly leaves nothing wrong behind.
    NOT_OWNED std::unordered_map<const AActor*, int32> ActorIndices;
    int32 NumActorHoles = 0;
};
