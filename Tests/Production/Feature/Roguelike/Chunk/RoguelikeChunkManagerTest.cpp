/*
 * Checks how a run's chunks are chosen, remembered and placed. The fixture builds a biome with a
 * small chooser table and starts a manager on it; the tests then set the manager's public state by
 * hand (history, placed chunks, attach point), call one step and read the state back. A pick
 * filters the table's rows by chunk type, leaves out recent ids and non-positive weights, draws by
 * weight and records the result in the history. Placement takes the previous chunk's exit as the
 * attach point for the next one. Tests that change the settings object put its old values back,
 * since it is shared by the whole process.
 */
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "ChooserTable.h"
#include "Feature/Roguelike/RoguelikeChunkData.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A biome whose chooser offers the chunks A, B and C as combat chunks (weights given per test),
// and a manager without a world: chunks are chosen and recorded, never streamed.
class RoguelikeChunkChoice : public ::testing::Test
{
protected:
    // Biome and Manager are held here by raw pointers, so both are added to the root set to keep
    // garbage collection from taking them during a test; TearDown has to undo exactly these two.
    void SetUp() override
    {
        Biome = NewObject<URoguelikeBiomeConfig>();
        Biome->AddToRoot();
        Table = NewObject<UChooserTable>(Biome);
        Table->ResultClass = URoguelikeChunkData::StaticClass();
        Table->ParameterStruct = RoguelikeChunkChooserParams::StaticStruct();
        for (const TCHAR* Id : {TEXT("A"), TEXT("B"), TEXT("C")})
        {
            URoguelikeChunkData* Chunk = NewObject<URoguelikeChunkData>(Biome);
            Chunk->ChunkId = Id;
            Chunk->Sublevels.Add(TSoftObjectPtr<UWorld>(
                FSoftObjectPath(FString::Printf(TEXT("/Game/Maps/Chunk_%s.Chunk_%s"), Id, Id))));
            // Each row is offered only when the requested ChunkType equals Combat, compared as a
            // number. A request for another type therefore matches no row.
            FChooserColumnCondition Combat;
            Combat.PropertyName = TEXT("ChunkType");
            Combat.Value = static_cast<double>(ERoguelikeChunkType::Combat);
            Table->AddRow(Chunk).Conditions.Add(Combat);
            Chunks.Add(Chunk);
        }
        Biome->ChunkChooserTable = Table;
        Manager = NewObject<URoguelikeChunkManager>();
        Manager->AddToRoot();
        Manager->BeginRun(Biome, 11);
    }

    void TearDown() override
    {
        Manager->RemoveFromRoot();
        Biome->RemoveFromRoot();
    }

    // A missing key and an empty list read the same here, so tests that must tell them apart look
    // at ChunkHistory itself.
    TArray<FName> History() const
    {
        const TArray<FName>* List = Manager->ChunkHistory.Find(TEXT("Combat"));
        return List ? *List : TArray<FName>();
    }

    URoguelikeBiomeConfig* Biome = nullptr;
    UChooserTable* Table = nullptr;
    // Filled in the order A, B, C, so Chunks[0] is A and Chunks[1] is B.
    TArray<URoguelikeChunkData*> Chunks;
    URoguelikeChunkManager* Manager = nullptr;
};
} // namespace

TEST_F(RoguelikeChunkChoice, TheHistoryKeepsRecentChunksOutUntilNoneIsLeft)
{
    EXPECT_EQ(URoguelikeChunkManager::GetChunkHistoryKey(ERoguelikeChunkType::Combat), FName(TEXT("Combat")));
    Biome->ChunkHistoryDepthOverride.Add(ERoguelikeChunkType::Combat, 2);
    // The list is newest first: B was picked last, A before it. With depth 2 both are blocked.
    Manager->ChunkHistory.Add(TEXT("Combat"), {TEXT("B"), TEXT("A")});
    for (int32 Round = 0; Round < 5; ++Round)
    {
        EXPECT_EQ(Manager->PickChunk(ERoguelikeChunkType::Combat).ChunkId, FName(TEXT("C")))
            << "after A and B only C is eligible";
        // The pick above put C in front and pushed A out, which would make A the only eligible
        // chunk in the next round. Writing the list back gives each round the same start.
        Manager->ChunkHistory.Add(TEXT("Combat"), {TEXT("B"), TEXT("A")});
    }
    // From {B, A} the pick can only be C, giving {C, B, A}, cut to {C, B}. That frees A, so the
    // pick after this one is certain too.
    Manager->PickChunk(ERoguelikeChunkType::Combat);
    EXPECT_EQ(History(), TArray<FName>({TEXT("C"), TEXT("B")})) << "newest first, cut to the depth";
    const ChunkRecord Next = Manager->PickChunk(ERoguelikeChunkType::Combat);
    EXPECT_EQ(Next.ChunkId, FName(TEXT("A")));
    EXPECT_EQ(Next.ChunkType, ERoguelikeChunkType::Combat);
    EXPECT_EQ(Next.Sublevels, Chunks[0]->Sublevels);

    // Every candidate recent: the key is cleared and all are eligible again.
    Biome->ChunkHistoryDepthOverride.Add(ERoguelikeChunkType::Combat, 3);
    // Depth 3 blocks all three chunks. The history afterwards holds just the new pick, which shows
    // that the old entries were dropped and not merely ignored.
    Manager->ChunkHistory.Add(TEXT("Combat"), {TEXT("A"), TEXT("B"), TEXT("C")});
    const FName Chosen = Manager->PickChunk(ERoguelikeChunkType::Combat).ChunkId;
    EXPECT_FALSE(Chosen.IsNone());
    EXPECT_EQ(History(), TArray<FName>({Chosen}));

    // Depth 0 keeps no history at all; a type no row offers gives an empty record.
    Biome->ChunkHistoryDepthOverride.Add(ERoguelikeChunkType::Combat, 0);
    // Emptied first, so that an empty map after the pick proves that nothing was recorded, not
    // even a key with an empty list.
    Manager->ChunkHistory.Reset();
    Manager->PickChunk(ERoguelikeChunkType::Combat);
    EXPECT_TRUE(Manager->ChunkHistory.IsEmpty());
    EXPECT_TRUE(Manager->PickChunk(ERoguelikeChunkType::Boss).ChunkId.IsNone());
}

TEST_F(RoguelikeChunkChoice, HistoryDepthComesFromTheBiomeThenTheSettings)
{
    // This is the class default object, which outlives the test, so both depths are saved here and
    // written back at the end.
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    const TMap<ERoguelikeChunkType, int32> SavedDepths = Settings->DefaultChunkHistoryDepth;
    const int32 SavedSubDepth = Settings->DefaultSubChunkHistoryDepth;
    Settings->DefaultChunkHistoryDepth = {{ERoguelikeChunkType::Combat, 4}};
    Settings->DefaultSubChunkHistoryDepth = 6;
    EXPECT_EQ(Manager->GetChunkHistoryDepth(ERoguelikeChunkType::Combat), 4);
    // Heal is in neither the biome's map nor the settings' map, and a type without a depth counts
    // as 0, which means no history.
    EXPECT_EQ(Manager->GetChunkHistoryDepth(ERoguelikeChunkType::Heal), 0);
    Biome->ChunkHistoryDepthOverride.Add(ERoguelikeChunkType::Combat, 1);
    EXPECT_EQ(Manager->GetChunkHistoryDepth(ERoguelikeChunkType::Combat), 1);

    // Sub-chunk depth has three levels, the nearest winning: the settings give 6, the biome's
    // override makes it 2, the chunk's own makes it 3. Each override takes effect through its
    // flag.
    PlacedChunk Chunk;
    EXPECT_EQ(Manager->GetSubChunkHistoryDepth(Chunk), 6);
    Biome->bOverrideSubChunkHistoryDepth = true;
    Biome->SubChunkHistoryDepthOverride = 2;
    EXPECT_EQ(Manager->GetSubChunkHistoryDepth(Chunk), 2);
    Chunk.bOverrideSubChunkHistoryDepth = true;
    Chunk.SubChunkHistoryDepthOverride = 3;
    EXPECT_EQ(Manager->GetSubChunkHistoryDepth(Chunk), 3);
    Settings->DefaultChunkHistoryDepth = SavedDepths;
    Settings->DefaultSubChunkHistoryDepth = SavedSubDepth;
}

TEST_F(RoguelikeChunkChoice, OnlyPositiveWeightsAreChosen)
{
    // One stream can serve all cases, because none of the expected results depends on the number
    // drawn.
    const FRandomStream Stream(5);
    struct FCase
    {
        const char* Name;
        TArray<float> Weights;
        // An index into the whole weight array, skipped entries included: {0, -1, 2} gives 2, not
        // 0. INDEX_NONE means that no weight was positive.
        int32 Expected;
    };
    const FCase Cases[] = {
        {"one positive", {0.0f, -1.0f, 2.0f}, 2},
        {"all zero", {0.0f, 0.0f}, INDEX_NONE},
        {"negative sum", {-3.0f}, INDEX_NONE},
        {"none", {}, INDEX_NONE},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(URoguelikeChunkManager::PickWeighted(Case.Weights, Stream), Case.Expected) << Case.Name;
    }
    // The pick follows the stream: a fraction below the first weight's share picks the first.
    FRandomStream Probe(5);
    // Probe and Again start from the same seed, so this is the number PickWeighted will draw.
    // Scaled to the weight sum of 2, a fraction of 0.3 becomes 0.6 and falls in the first weight's
    // share, while 0.7 becomes 1.4 and falls in the second's.
    const float Fraction = Probe.GetFraction();
    const FRandomStream Again(5);
    EXPECT_EQ(URoguelikeChunkManager::PickWeighted({1.0f, 1.0f}, Again), Fraction * 2.0f <= 1.0f ? 0 : 1);

    // A single draw could miss A by luck, hence the many rounds.
    Chunks[0]->Weight = 0.0f;
    for (int32 Round = 0; Round < 40; ++Round)
    {
        EXPECT_NE(Manager->PickChunk(ERoguelikeChunkType::Combat).ChunkId, FName(TEXT("A")));
    }
}

TEST_F(RoguelikeChunkChoice, NothingChosenPlacesNothingAndRestoresTheAttachPoint)
{
    // A reference into the array: LoadNextChunk can append and move the elements, so Previous must
    // not be used after a chunk has been placed.
    PlacedChunk& Previous = Manager->PlacedChunks.AddDefaulted_GetRef();
    Previous.ChunkId = TEXT("Earlier");
    Previous.Sublevels = Chunks[0]->Sublevels;
    Previous.BakedExitTransforms.Add(NAME_None, FTransform(FVector(50.0, 0.0, 0.0)));
    const FTransform Attach(FVector(1.0, 2.0, 3.0));
    // Distinct values make a lost restore visible: had the attach point advanced, it would sit at
    // Previous's none exit, (50, 0, 0), with NextExitId cleared.
    Manager->AttachTransform = Attach;
    Manager->NextExitId = TEXT("Gate");
    for (URoguelikeChunkData* Chunk : Chunks)
    {
        Chunk->Weight = 0.0f;
    }
    Manager->LoadNextChunk(ERoguelikeChunkType::Combat);
    EXPECT_EQ(Manager->PlacedChunks.Num(), 1);
    EXPECT_TRUE(Manager->AttachTransform.Equals(Attach));
    EXPECT_EQ(Manager->NextExitId, FName(TEXT("Gate")));

    // A chunk is chosen: without a world it is recorded, not streamed.
    Chunks[1]->Weight = 1.0f;
    // B alone has a positive weight, so the choice is certain. Placing a chunk uses up NextExitId,
    // which must be set again before the next chunk if a named exit is wanted.
    Manager->LoadNextChunk(ERoguelikeChunkType::Combat);
    ASSERT_EQ(Manager->PlacedChunks.Num(), 2);
    EXPECT_EQ(Manager->PlacedChunks[1].ChunkId, FName(TEXT("B")));
    EXPECT_EQ(Manager->PlacedChunks[1].LoadState, ERoguelikeChunkLoadState::Unloaded);
    EXPECT_TRUE(Manager->NextExitId.IsNone()) << "the attach point advanced";
    EXPECT_TRUE(Manager->AttachTransform.GetLocation().Equals(FVector(50.0, 0.0, 0.0)))
        << "the earlier chunk has no exit named Gate: its none exit";
}

TEST_F(RoguelikeChunkChoice, TheNextChunkAttachesToTheNamedExitElseTheNoneExitElseTheOrigin)
{
    PlacedChunk Chunk;
    // Exit transforms are relative to the chunk, so the placement is added to them: East at x 10
    // in a chunk placed at z 100 lies at (10, 0, 100).
    Chunk.PlacementTransform = FTransform(FVector(0.0, 0.0, 100.0));
    Chunk.BakedExitTransforms.Add(TEXT("East"), FTransform(FVector(10.0, 0.0, 0.0)));
    Manager->NextExitId = TEXT("East");
    EXPECT_TRUE(Manager->GetExitWorldTransform(Chunk).GetLocation().Equals(FVector(10.0, 0.0, 100.0)));
    Manager->NextExitId = TEXT("West");
    EXPECT_TRUE(Manager->GetExitWorldTransform(Chunk).GetLocation().Equals(FVector(0.0, 0.0, 100.0)))
        << "no such exit and no none exit: the chunk's origin";
    Chunk.BakedExitTransforms.Add(NAME_None, FTransform(FVector(0.0, 20.0, 0.0)));
    EXPECT_TRUE(Manager->GetExitWorldTransform(Chunk).GetLocation().Equals(FVector(0.0, 20.0, 100.0)));
}

TEST_F(RoguelikeChunkChoice, AChunksEntryLandsOnTheAttachPoint)
{
    // In Unreal, A * B applies A first, so Entry * (Entry.Inverse() * Exit) comes back to Exit.
    // Here the placement turns by 30 - 90 = -60 degrees and moves to about (950, 586.6), which
    // carries the entry point (100, 0, 0) to (1000, 500, 0). Swapping the factors would break
    // this.
    const FTransform Entry(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0));
    const FTransform Exit(FRotator(0.0, 30.0, 0.0), FVector(1000.0, 500.0, 0.0));
    const FTransform Placement = Entry.Inverse() * Exit;
    const FTransform Landed = Entry * Placement;
    EXPECT_TRUE(Landed.GetLocation().Equals(FVector(1000.0, 500.0, 0.0), 1e-3));
    EXPECT_TRUE(Landed.GetRotation().Equals(Exit.GetRotation(), 1e-3));
    // A vanishing scale inverts to the identity.
    const FTransform Flat(FQuat::Identity, FVector(5.0, 0.0, 0.0), FVector(1e-9, 0.0, -1e-9));
    EXPECT_TRUE(Flat.Inverse().Equals(FTransform::Identity));
}

TEST_F(RoguelikeChunkChoice, ASubChunkIsDrawnFromItsChunksSeedNotTheRunStream)
{
    UChooserTable* SubTable = NewObject<UChooserTable>(Biome);
    SubTable->ResultClass = URoguelikeSubChunkData::StaticClass();
    for (const TCHAR* Id : {TEXT("S1"), TEXT("S2")})
    {
        URoguelikeSubChunkData* Sub = NewObject<URoguelikeSubChunkData>(Biome);
        Sub->SubChunkId = Id;
        Sub->Sublevels.Add(
            TSoftObjectPtr<UWorld>(FSoftObjectPath(FString::Printf(TEXT("/Game/Maps/%s.%s"), Id, Id))));
        // The rows get no conditions, so both are offered for whatever is asked.
        SubTable->AddRow(Sub);
    }
    PlacedChunk Chunk;
    Chunk.ChunkId = TEXT("A");
    Chunk.ChunkSeed = 321;
    Chunk.SubChunkChooserTable = SubTable;
    // The chunk's own override decides the depth, so the biome and the settings have no say in
    // this test.
    Chunk.bOverrideSubChunkHistoryDepth = true;
    Chunk.SubChunkHistoryDepthOverride = 1;
    // A stream's current seed changes with each draw. If it is equal before and after, picking a
    // sub-chunk cannot shift the chunk choices that follow in the run.
    const int32 RunSeed = Manager->RandomStream.GetCurrentSeed();
    const TArray<TSoftObjectPtr<UWorld>> First = Manager->PickSubChunk(Chunk);
    ASSERT_EQ(First.Num(), 1);
    EXPECT_EQ(Manager->RandomStream.GetCurrentSeed(), RunSeed) << "the run's stream is not advanced";
    const FName FirstId = Chunk.SubChunkId;
    // Repeats the draw with the chunk's seed and two equal weights, so the expected id is worked
    // out and not hard-coded.
    const FRandomStream Expected(321);
    EXPECT_EQ(FirstId, URoguelikeChunkManager::PickWeighted({1.0f, 1.0f}, Expected) == 0 ? FName(TEXT("S1"))
                                                                                         : FName(TEXT("S2")));
    EXPECT_EQ(Manager->SubChunkHistory.FindRef(TEXT("A")), TArray<FName>({FirstId}));
    // The history is kept under the chunk's id. With one of the two ids blocked by depth 1, only
    // the other is left, whatever number is drawn.
    Manager->PickSubChunk(Chunk);
    EXPECT_NE(Chunk.SubChunkId, FirstId) << "depth 1 keeps the last sub-chunk out";
}
