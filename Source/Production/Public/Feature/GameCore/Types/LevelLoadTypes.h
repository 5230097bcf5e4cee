// Streaming vocabulary shared by the level records of the main save and the level scripts.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots: never renumber them.
// - A level reference names its map by package: the object path cut at the first ".".
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class UWorld;
class ULevelStreaming;

// The state a streaming level is kept in.
enum class ELevelLoadState : uint8
{
    // Loaded and visible.
    Load = 0,
    // Not loaded.
    Unload = 1,
    // Loaded, not visible.
    Hide = 2,
};
DECLARE_ENUM(ELevelLoadState)

// What a streaming request asks of a level.
enum class ELevelLoadOperation : uint8
{
    Load = 0,
    Unload = 1,
    Hide = 2,
    // Hide, but only a level that is visible.
    PrepareToUnload = 3,
};
DECLARE_ENUM(ELevelLoadOperation)

// One queued streaming request.
struct PRODUCTION_API FLevelToLoad
{
    DECLARE_STRUCT(FLevelToLoad)
    TSoftObjectPtr<UWorld> LevelToLoad;
    ELevelLoadOperation LoadOperation = ELevelLoadOperation::Load;
    // Seconds of game time before the request starts.
    float DelayLoadUnLoad = 0.5f;
    // Collect garbage when the queue runs empty after this request.
    bool bCollectGarbage = true;
};

// The request in progress.
struct PRODUCTION_API FLoadLevelData
{
    DECLARE_STRUCT(FLoadLevelData)
    TWeakObjectPtr<ULevelStreaming> LevelToLoad;
    ELevelLoadState PreviousState = ELevelLoadState::Unload;
    ELevelLoadState DesiredState = ELevelLoadState::Load;
    bool bCollectGarbage = true;
};

// An owner sub-level and the sub-levels that follow it and reload when the player respawns.
struct PRODUCTION_API FLevelsToReloadWhenPlayerRespawn
{
    DECLARE_STRUCT(FLevelsToReloadWhenPlayerRespawn)
    TSoftObjectPtr<UWorld> OwnerLevel;
    TArray<TSoftObjectPtr<UWorld>> LevelsToReload;
};

namespace LevelLoad
{
// The state an operation leaves the level in, as recorded in the save (PrepareToUnload: Unload).
PRODUCTION_API ELevelLoadState GetStateOfOperation(ELevelLoadOperation Operation);
// The operation that brings a level back into a saved state.
PRODUCTION_API ELevelLoadOperation GetOperationOfState(ELevelLoadState State);
// The package of a level reference ("/Game/Maps/Foo" of "/Game/Maps/Foo.Foo"); empty when unset.
PRODUCTION_API FString GetPackageName(const TSoftObjectPtr<UWorld>& Level);
// The state of a streaming level: Load when loaded and visible, Hide when loaded, else Unload.
PRODUCTION_API ELevelLoadState GetStreamingState(const ULevelStreaming& Streaming);
// Whether a request of Operation has anything to do for a level in State.
PRODUCTION_API bool NeedsWork(ELevelLoadOperation Operation, ELevelLoadState State);
} // namespace LevelLoad
