/*
 * Streams roguelike chunks in one after another so that a new chunk's entry lands on an exit of
 * the last. LoadNextChunk picks a chunk by history and weight, works out its placement and has
 * SpawnChunk start the level instances; OnChunkLevelShown later marks it Loaded and broadcasts.
 * Retired chunks wait in UnloadQueue, still streamed in, until FlushUnloadQueue. AttachTransform
 * and NextExitId carry the joint between chunks, even while PlacedChunks is empty. BeginRun sets
 * biome and seed, so it comes before a run's first pick; UnloadAll clears the run's state.
 */
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"

#include "ChooserTable.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Feature/Roguelike/RoguelikeChunkData.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeChunks, Log, All);

IMPLEMENT_CLASS(URoguelikeChunkManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BiomeConfig, CPF_Transient);
    // Has to stay reflected under this exact name, because SpawnChunk binds it to the levels'
    // shown event by name.
    REFLECT_FUNCTION(Class, OnChunkLevelShown, {});
    REFLECT_FUNCTION(Class, LoadNextChunk, {"ChunkType"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RetirePlacedChunks, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, FlushUnloadQueue, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UnloadAll, {}, FUNC_BlueprintCallable);
}

namespace
{
// The type comes from the request, not from the asset, so the record carries what the caller asked
// for.
ChunkRecord RecordOf(const URoguelikeChunkData& Data, ERoguelikeChunkType ChunkType)
{
    ChunkRecord Record;
    Record.ChunkId = Data.ChunkId;
    Record.ChunkType = ChunkType;
    Record.Sublevels = Data.Sublevels;
    Record.SubChunkChooserTable = Data.SubChunkChooserTable;
    Record.bOverrideSubChunkHistoryDepth = Data.bOverrideSubChunkHistoryDepth;
    Record.SubChunkHistoryDepthOverride = Data.SubChunkHistoryDepthOverride;
    Record.BakedEntryTransform = Data.BakedEntryTransform;
    Record.BakedExitTransforms = Data.BakedExitTransforms;
    return Record;
}

// The candidates whose identifier is not in the key's history; when that leaves none, the key's
// history is cleared and every candidate stays.
template <class TData>
void FilterByHistory(TArray<TData*>& Candidates, TMap<FName, TArray<FName>>& History, FName Key, int32 Depth,
                     FName TData::*IdMember)
{
    // A depth of 0 or less switches the filter off, even if the key still has a list from earlier
    // picks.
    const TArray<FName>* Recent = Depth > 0 ? History.Find(Key) : nullptr;
    if (!Recent)
    {
        return;
    }
    TArray<TData*> Fresh;
    for (TData* Candidate : Candidates)
    {
        if (!Recent->Contains(Candidate->*IdMember))
        {
            Fresh.Add(Candidate);
        }
    }
    // With chunks A and B and a depth of 2, both are in the list after two picks. The third pick
    // finds nothing fresh, drops the list and draws from A and B again, so a small pool cannot
    // block a run.
    if (Fresh.IsEmpty())
    {
        History.Remove(Key);
        return;
    }
    Candidates = MoveTemp(Fresh);
}

template <class TData>
TArray<TData*> EvaluateAll(const UChooserTable& Table, const FChooserEvaluationContext& Context)
{
    TArray<FChooserResult> Results;
    Table.EvaluateChooser(Context, Results, TData::StaticClass());
    TArray<TData*> Found;
    for (const FChooserResult& Result : Results)
    {
        // Results of another class, or without an object, are dropped here, so callers can read
        // the candidates without null checks.
        if (TData* Data = Cast<TData>(Result.Object))
        {
            Found.Add(Data);
        }
    }
    return Found;
}
} // namespace

// The world comes from the owning subsystem. Under another kind of outer this is null, and
// SpawnChunk then starts no streaming.
UWorld* URoguelikeChunkManager::GetWorld() const
{
    const URoguelikeSubsystem* Owner = Cast<URoguelikeSubsystem>(GetOuter());
    return Owner ? Owner->GetActiveWorld() : nullptr;
}

void URoguelikeChunkManager::BeginRun(URoguelikeBiomeConfig* InBiomeConfig, int32 Seed)
{
    BiomeConfig = InBiomeConfig;
    // Chunk picks and chunk seeds draw from this one stream, so an extra draw anywhere shifts the
    // later results of the same seed.
    RandomStream.Initialize(Seed);
}

// ---- Histories and the weighted pick ----------------------------------------------------------------

FName URoguelikeChunkManager::GetChunkHistoryKey(ERoguelikeChunkType ChunkType)
{
    // The enumerator's name serves both as the history key and as the text in the log warnings.
    return FName(*StaticEnum<ERoguelikeChunkType>()->GetNameStringByValue(static_cast<int64>(ChunkType)));
}

int32 URoguelikeChunkManager::GetChunkHistoryDepth(ERoguelikeChunkType ChunkType) const
{
    if (BiomeConfig)
    {
        // An override of 0 counts as found and turns the history off for this type; a type missing
        // from the map falls through to the project settings.
        if (const int32* Override = BiomeConfig->ChunkHistoryDepthOverride.Find(ChunkType))
        {
            return *Override;
        }
    }
    return URoguelikeSettings::Get()->GetDefaultChunkHistoryDepth(ChunkType);
}

int32 URoguelikeChunkManager::GetSubChunkHistoryDepth(const PlacedChunk& Chunk) const
{
    // The most specific setting wins: the chunk's own depth, then the biome's, then the project
    // default.
    if (Chunk.bOverrideSubChunkHistoryDepth)
    {
        return Chunk.SubChunkHistoryDepthOverride;
    }
    if (BiomeConfig && BiomeConfig->bOverrideSubChunkHistoryDepth)
    {
        return BiomeConfig->SubChunkHistoryDepthOverride;
    }
    return URoguelikeSettings::Get()->GetDefaultSubChunkHistoryDepth();
}

void URoguelikeChunkManager::PushHistory(TMap<FName, TArray<FName>>& History, FName Key, FName Id,
                                         int32 Depth)
{
    TArray<FName>& List = History.FindOrAdd(Key);
    // Newest first, so cutting the end forgets the oldest. At depth 2, pushing C onto [B, A] gives
    // [C, B, A] and then [C, B].
    List.Insert(Id, 0);
    if (List.Num() > FMath::Max(Depth, 0))
    {
        List.SetNum(FMath::Max(Depth, 0));
    }
}

// Returns an index drawn in proportion to the weights, or INDEX_NONE when none is positive. For
// weights {1, 0, 3} and a fraction of 0.5 the sum is 4 and Remaining starts at 2; index 0 leaves
// 1, index 1 is skipped, and index 2 takes it to -2 and is returned.
int32 URoguelikeChunkManager::PickWeighted(const TArray<float>& Weights, const FRandomStream& Stream)
{
    float Sum = 0.0f;
    for (const float Weight : Weights)
    {
        if (Weight > 0.0f)
        {
            Sum += Weight;
        }
    }
    if (!(Sum > 0.0f))
    {
        return INDEX_NONE;
    }
    float Remaining = Stream.GetFraction() * Sum;
    for (int32 Index = 0; Index < Weights.Num(); ++Index)
    {
        // Same test as in the sum. Without it a fraction of 0 could return a leading entry of
        // weight 0.
        if (!(Weights[Index] > 0.0f))
        {
            continue;
        }
        Remaining -= Weights[Index];
        if (Remaining <= 0.0f)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

// ---- Choosing -------------------------------------------------------------------------------------

UChooserTable* URoguelikeChunkManager::GetChunkChooserTable() const
{
    // Without a biome, or with one that names no table, the project's fallback table is used; that
    // can be null too, which PickChunk checks.
    if (BiomeConfig && BiomeConfig->ChunkChooserTable)
    {
        return BiomeConfig->ChunkChooserTable;
    }
    return URoguelikeSettings::Get()->GetFallbackChunkChooserTable();
}

// Draws one chunk of the type and records it in the history. Each failure returns an empty record,
// whose missing sublevels make LoadNextChunk undo the placement.
ChunkRecord URoguelikeChunkManager::PickChunk(ERoguelikeChunkType ChunkType)
{
    const UChooserTable* Table = GetChunkChooserTable();
    if (!Table)
    {
        UE_LOG(LogRoguelikeChunks, Warning, TEXT("[PickChunk] No chunk chooser for a %s chunk"),
               *GetChunkHistoryKey(ChunkType).ToString());
        return ChunkRecord();
    }
    RoguelikeChunkChooserParams Params;
    Params.ChunkType = ChunkType;
    FChooserEvaluationContext Context(this);
    Context.AddStructParam(Params);
    TArray<URoguelikeChunkData*> Candidates = EvaluateAll<URoguelikeChunkData>(*Table, Context);
    const FName Key = GetChunkHistoryKey(ChunkType);
    if (Candidates.IsEmpty())
    {
        UE_LOG(LogRoguelikeChunks, Warning, TEXT("[PickChunk] %s chooses no %s chunk"), *Table->GetName(),
               *Key.ToString());
        return ChunkRecord();
    }
    const int32 Depth = GetChunkHistoryDepth(ChunkType);
    // Filtering comes before the weights are gathered, so that an index into Weights is also an
    // index into Candidates.
    FilterByHistory(Candidates, ChunkHistory, Key, Depth, &URoguelikeChunkData::ChunkId);
    TArray<float> Weights;
    for (const URoguelikeChunkData* Candidate : Candidates)
    {
        Weights.Add(Candidate->Weight);
    }
    const int32 Chosen = PickWeighted(Weights, RandomStream);
    if (Chosen == INDEX_NONE)
    {
        UE_LOG(LogRoguelikeChunks, Warning, TEXT("[PickChunk] No %s chunk of %s has a positive weight"),
               *Key.ToString(), *Table->GetName());
        return ChunkRecord();
    }
    // Skipped at depth 0, where a push would only leave an empty list under the key.
    if (Depth > 0)
    {
        PushHistory(ChunkHistory, Key, Candidates[Chosen]->ChunkId, Depth);
    }
    return RecordOf(*Candidates[Chosen], ChunkType);
}

// Adds optional extra levels to a chunk; an empty result is not an error. SpawnChunk must have
// filled in the record and ChunkSeed first, because the table, the history key and the draw depend
// on them.
TArray<TSoftObjectPtr<UWorld>> URoguelikeChunkManager::PickSubChunk(PlacedChunk& Chunk)
{
    if (!Chunk.SubChunkChooserTable)
    {
        return {};
    }
    FChooserEvaluationContext Context(this);
    Context.AddStructParam(RoguelikeSubChunkChooserParams());
    TArray<URoguelikeSubChunkData*> Candidates =
        EvaluateAll<URoguelikeSubChunkData>(*Chunk.SubChunkChooserTable, Context);
    if (Candidates.IsEmpty())
    {
        return {};
    }
    const int32 Depth = GetSubChunkHistoryDepth(Chunk);
    FilterByHistory(Candidates, SubChunkHistory, Chunk.ChunkId, Depth, &URoguelikeSubChunkData::SubChunkId);
    TArray<float> Weights;
    for (const URoguelikeSubChunkData* Candidate : Candidates)
    {
        Weights.Add(Candidate->Weight);
    }
    // A stream of its own, seeded from the chunk, keeps this draw from advancing RandomStream.
    // Editing a sub-chunk table therefore leaves the run's later chunk draws where they were.
    const FRandomStream SubStream(Chunk.ChunkSeed);
    const int32 Chosen = PickWeighted(Weights, SubStream);
    if (Chosen == INDEX_NONE)
    {
        return {};
    }
    if (Depth > 0)
    {
        PushHistory(SubChunkHistory, Chunk.ChunkId, Candidates[Chosen]->SubChunkId, Depth);
    }
    // Kept on the chunk so that LoadNextChunk can name the sub-chunk in its notice.
    Chunk.SubChunkId = Candidates[Chosen]->SubChunkId;
    return Candidates[Chosen]->Sublevels;
}

// ---- Placing and streaming ----------------------------------------------------------------------

FTransform URoguelikeChunkManager::GetExitWorldTransform(const PlacedChunk& Chunk) const
{
    // The requested exit is tried first, then the unnamed one. With neither, the chunk's own
    // origin serves as the exit.
    const FTransform* Exit = Chunk.BakedExitTransforms.Find(NextExitId);
    if (!Exit)
    {
        Exit = Chunk.BakedExitTransforms.Find(NAME_None);
    }
    // The exit is local to the chunk, so it goes on the left. An exit at X 1000 in an unrotated
    // chunk placed at X 500 comes out at X 1500.
    return (Exit ? *Exit : FTransform::Identity) * Chunk.PlacementTransform;
}

void URoguelikeChunkManager::LoadNextChunk(ERoguelikeChunkType ChunkType)
{
    // Both values are overwritten before it is known whether the new chunk can be placed, so they
    // are kept for the way back.
    const FTransform SavedAttach = AttachTransform;
    const FName SavedExitId = NextExitId;
    // With no chunk placed, AttachTransform is used as it stands: identity after UnloadAll, or the
    // last exit after RetirePlacedChunks.
    if (!PlacedChunks.IsEmpty())
    {
        AttachTransform = GetExitWorldTransform(PlacedChunks.Last());
        // Cleared after GetExitWorldTransform has read it, since an exit choice is good for one
        // joint.
        NextExitId = NAME_None;
    }
    const ChunkRecord Record = PickChunk(ChunkType);
    // Undoing the entry offset first puts the entry, not the chunk's origin, on the joint. With
    // the entry at X 200 and the joint at X 1500, unrotated, the chunk goes to X 1300 and its
    // entry lands on 1500.
    const FTransform Placement = Record.BakedEntryTransform.Inverse() * AttachTransform;
    PlacedChunk& Placed = PlacedChunks.AddDefaulted_GetRef();
    SpawnChunk(Placed, Record, Placement);
    // Empty sublevels are the sign that nothing was placed. The slot and the joint are put back,
    // so the caller can ask again from the same exit; random draws already made are not taken
    // back.
    if (PlacedChunks.Last().Sublevels.IsEmpty())
    {
        PlacedChunks.Pop();
        AttachTransform = SavedAttach;
        NextExitId = SavedExitId;
        return;
    }
    FRoguelikeRunNotice Notice;
    Notice.Kind = ERoguelikeRunNotice::ChunkPlaced;
    Notice.Name = PlacedChunks.Last().ChunkId;
    Notice.Other = PlacedChunks.Last().SubChunkId;
    // The saved id is sent because NextExitId may have been cleared above.
    Notice.Exit = SavedExitId;
    Notice.Value = static_cast<int32>(ChunkType);
    FRoguelikeRunEvents::Broadcast(Cast<URoguelikeSubsystem>(GetOuter()), Notice);
}

void URoguelikeChunkManager::SpawnChunk(PlacedChunk& Chunk, const ChunkRecord& Record,
                                        const FTransform& Placement)
{
    UWorld* World = GetWorld();
    if (Record.Sublevels.IsEmpty() || !World)
    {
        Chunk.CopyRecord(Record);
        Chunk.LoadState = ERoguelikeChunkLoadState::Unloaded;
        return;
    }
    Chunk.CopyRecord(Record);
    Chunk.PlacementTransform = Placement;
    // The fraction stays below 1, so the product stays below 2^31 and fits an int32; 0.5 gives
    // 1073741824.
    Chunk.ChunkSeed = static_cast<int32>(RandomStream.GetFraction() * 2147483648.0f);
    Chunk.LoadState = ERoguelikeChunkLoadState::Loading;
    Chunk.StreamingLevels.Reset();
    // Works on a copy, so the sub-chunk's levels are streamed with the chunk but do not enter its
    // own sublevel list.
    TArray<TSoftObjectPtr<UWorld>> Levels = Record.Sublevels;
    Levels.Append(PickSubChunk(Chunk));
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        if (Level.IsNull())
        {
            continue;
        }
        bool bSuccess = false;
        ULevelStreamingDynamic* Instance = ULevelStreamingDynamic::LoadLevelInstance(
            World, Level.GetLongPackageName(), Placement.GetLocation(), Placement.Rotator(), bSuccess);
        // One failed level does not stop the others; the chunk goes on with those that could be
        // instanced.
        if (!bSuccess || !Instance)
        {
            UE_LOG(LogRoguelikeChunks, Warning, TEXT("[SpawnChunk] %s of chunk %s could not be instanced"),
                   *Level.ToString(), *Record.ChunkId.ToString());
            continue;
        }
        FScriptDelegate Shown;
        Shown.BindUFunction(this, TEXT("OnChunkLevelShown"));
        Instance->OnLevelShown.AddUnique(Shown);
        Chunk.StreamingLevels.Add(Instance);
    }
    // With no instance there would be no shown event, and the chunk would stay Loading. Resetting
    // it empties Sublevels, which tells LoadNextChunk to roll back.
    if (Chunk.StreamingLevels.IsEmpty())
    {
        Chunk = PlacedChunk();
    }
}

// The event does not say which level was shown, so the placed chunks still Loading are checked
// again. A chunk with three levels stays Loading through the first two events and turns Loaded on
// the third.
void URoguelikeChunkManager::OnChunkLevelShown()
{
    int32 Finished = 0;
    for (PlacedChunk& Chunk : PlacedChunks)
    {
        if (Chunk.LoadState != ERoguelikeChunkLoadState::Loading || Chunk.Sublevels.IsEmpty())
        {
            continue;
        }
        bool bAllShown = true;
        for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Chunk.StreamingLevels)
        {
            const ULevelStreaming* Level = Streaming.Get();
            // A level that no longer exists is not waited for, otherwise its chunk could not
            // finish.
            if (Level && !(Level->IsLevelLoaded() && Level->IsLevelVisible()))
            {
                bAllShown = false;
                break;
            }
        }
        if (bAllShown)
        {
            Chunk.LoadState = ERoguelikeChunkLoadState::Loaded;
            ++Finished;
        }
    }
    // Told after the walk: a listener may place or retire chunks.
    for (int32 Index = 0; Index < Finished; ++Index)
    {
        OnChunkLoaded.Broadcast();
    }
}

// ---- Retiring and unloading ---------------------------------------------------------------------

void URoguelikeChunkManager::RetirePlacedChunks()
{
    if (!PlacedChunks.IsEmpty())
    {
        // The joint is worked out while the last chunk is still in the list; afterwards
        // AttachTransform is the one record of where the next chunk goes.
        AttachTransform = GetExitWorldTransform(PlacedChunks.Last());
        NextExitId = NAME_None;
    }
    // This just moves the records. The levels stay in the world until FlushUnloadQueue, so the old
    // chunks can remain while the next one loads.
    UnloadQueue.Append(MoveTemp(PlacedChunks));
    PlacedChunks.Reset();
}

void URoguelikeChunkManager::UnloadChunk(PlacedChunk& Chunk)
{
    Chunk.LoadState = ERoguelikeChunkLoadState::Unloading;
    for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Chunk.StreamingLevels)
    {
        if (ULevelStreaming* Level = Streaming.Get())
        {
            // This is a request; the engine takes the level out later, not within this call.
            Level->SetIsRequestingUnloadAndRemoval(true);
        }
    }
    // Clearing the record empties Sublevels, which the callers test, so the same chunk is not
    // unloaded twice.
    Chunk = PlacedChunk();
}

void URoguelikeChunkManager::FlushUnloadQueue()
{
    for (PlacedChunk& Chunk : UnloadQueue)
    {
        if (!Chunk.Sublevels.IsEmpty())
        {
            UnloadChunk(Chunk);
        }
    }
    UnloadQueue.Reset();
}

void URoguelikeChunkManager::UnloadAll()
{
    // Chunks retired earlier are no longer in PlacedChunks, so the queue has to be emptied as
    // well.
    FlushUnloadQueue();
    for (PlacedChunk& Chunk : PlacedChunks)
    {
        if (!Chunk.Sublevels.IsEmpty())
        {
            UnloadChunk(Chunk);
        }
    }
    PlacedChunks.Reset();
    // The next run starts at the world origin with no picks remembered. RandomStream keeps its
    // position until BeginRun seeds it.
    AttachTransform = FTransform::Identity;
    NextExitId = NAME_None;
    ChunkHistory.Reset();
    SubChunkHistory.Reset();
    BiomeConfig = nullptr;
}
