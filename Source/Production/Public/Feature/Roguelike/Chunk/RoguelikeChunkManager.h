// URoguelikeChunkManager: chooses the run's level chunks from the biome's chooser by chunk type
// (avoiding recently used chunks through a history per type), adds a sub-chunk chosen the same
// way, streams their levels in as level instances placed so that each chunk's entry lies on the
// previous chunk's exit, tells when they are visible, and unloads the chunks left behind.
//
// Rules a caller must know:
// - Owned by the roguelike subsystem, which answers its world queries (GetWorld).
// - Draws come from RandomStream (seeded with the run seed at run start); a sub-chunk is drawn
//   from a stream of its chunk's own seed, so it does not advance RandomStream.
// - A chunk that ends up with no level instance is dropped again and the attach point restored.
// - OnChunkLoaded fires once for each chunk whose levels have all become visible (or gone).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Math/RandomStream.h"
#include "Math/Transform.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class UChooserTable;
class ULevelStreaming;
class URoguelikeBiomeConfig;
class URoguelikeChunkData;
class UWorld;

// One chunk asset's fields as chosen; an empty record has no identifier and no sub-levels.
struct PRODUCTION_API ChunkRecord
{
    FName ChunkId;
    ERoguelikeChunkType ChunkType = ERoguelikeChunkType::Combat;
    TArray<TSoftObjectPtr<UWorld>> Sublevels;
    UChooserTable* SubChunkChooserTable = nullptr;
    bool bOverrideSubChunkHistoryDepth = false;
    int32 SubChunkHistoryDepthOverride = 0;
    FTransform BakedEntryTransform = FTransform::Identity;
    TMap<FName, FTransform> BakedExitTransforms;
};

// A chunk placed in the world, with its level instances.
struct PRODUCTION_API PlacedChunk : public ChunkRecord
{
    ERoguelikeChunkLoadState LoadState = ERoguelikeChunkLoadState::Unloaded;
    int32 ChunkSeed = 0;
    // None when no sub-chunk was added.
    FName SubChunkId;
    TArray<TWeakObjectPtr<ULevelStreaming>> StreamingLevels;
    FTransform PlacementTransform = FTransform::Identity;

    void CopyRecord(const ChunkRecord& Record) { static_cast<ChunkRecord&>(*this) = Record; }
};

DECLARE_MULTICAST_DELEGATE(FOnRoguelikeChunkLoaded);

class PRODUCTION_API URoguelikeChunkManager : public UObject
{
    DECLARE_CLASS(URoguelikeChunkManager, UObject)
public:
    FOnRoguelikeChunkLoaded OnChunkLoaded;
    URoguelikeBiomeConfig* BiomeConfig = nullptr;
    FRandomStream RandomStream;
    // The chunks of the current room, in placement order.
    TArray<PlacedChunk> PlacedChunks;
    // Chunks retired by the last room change, waiting to be unloaded.
    TArray<PlacedChunk> UnloadQueue;
    // Where the next chunk's entry goes.
    FTransform AttachTransform = FTransform::Identity;
    // The exit of the last placed chunk the next chunk attaches to; none: the exit kept under none.
    FName NextExitId;
    // Chunk-type key -> chunk identifiers, most recent first.
    TMap<FName, TArray<FName>> ChunkHistory;
    // Chunk identifier -> sub-chunk identifiers, most recent first.
    TMap<FName, TArray<FName>> SubChunkHistory;

    // The run starts: its biome, and the stream from the run seed.
    void BeginRun(URoguelikeBiomeConfig* InBiomeConfig, int32 Seed);

    // Chooses, places and starts loading one chunk of that type.
    void LoadNextChunk(ERoguelikeChunkType ChunkType);
    // With chunks placed, the attach point moves to the newest one's exit; every placed chunk
    // then waits in the unload queue.
    void RetirePlacedChunks();
    // Asks the level instances of every queued chunk to unload and go; the queue is emptied.
    void FlushUnloadQueue();
    // Everything unloaded and forgotten: chunks, attach point, exit, histories, biome.
    void UnloadAll();
    // Bound to every level instance's shown event.
    void OnChunkLevelShown();

    // ---- The steps (public for the run's tools and tests) ---------------------------------------
    // The history key of a chunk type: its enumerator's reflected name.
    static FName GetChunkHistoryKey(ERoguelikeChunkType ChunkType);
    int32 GetChunkHistoryDepth(ERoguelikeChunkType ChunkType) const;
    int32 GetSubChunkHistoryDepth(const PlacedChunk& Chunk) const;
    // Inserts at the front of the key's list, then cuts it to Depth.
    static void PushHistory(TMap<FName, TArray<FName>>& History, FName Key, FName Id, int32 Depth);
    // Over the positive weights: the index chosen by one draw of Stream, or INDEX_NONE when the
    // sum is not positive or rounding leaves the draw unspent.
    static int32 PickWeighted(const TArray<float>& Weights, const FRandomStream& Stream);
    ChunkRecord PickChunk(ERoguelikeChunkType ChunkType);
    TArray<TSoftObjectPtr<UWorld>> PickSubChunk(PlacedChunk& Chunk);
    void SpawnChunk(PlacedChunk& Chunk, const ChunkRecord& Record, const FTransform& Placement);
    // The exit of a placed chunk the next one attaches to, carried into the world.
    FTransform GetExitWorldTransform(const PlacedChunk& Chunk) const;
    // The chooser of the biome, else the settings' fallback.
    UChooserTable* GetChunkChooserTable() const;

    UWorld* GetWorld() const override;

private:
    // Asks a chunk's level instances to unload and go; the chunk is reset.
    static void UnloadChunk(PlacedChunk& Chunk);
};
