/*
 * Runs chunk streaming, the way back closing, anchor baking, combat room binding and the debug
 * overlay inside a started test game. The fixture builds a biome in memory, begins a run on it
 * with seed 17 and counts two signals: the chunk manager's loaded event and the subsystem's ready
 * event that follows. LoadNextChunk only starts the streaming, so tests tick frames until a
 * counter moves before they look at levels or rooms. Tests that need special actors register a map
 * description first and then place a chunk made of that map. Teardown takes the delegates off
 * before it unloads the chunks and releases the objects.
 */
#include "../../Level/LevelTestSupport.h"
#include "../RoguelikeTestRun.h"
#include "ChooserTable.h"
#include "DrawDebugHelpers.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Camera/Volume/LimitPathByCameraBlock.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeAnchor.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeChunkData.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/Chunk/RoguelikeChunkLevelScript.h"
#include "Feature/RoguelikeBehavior/Chunk/RoguelikeUnloadTrigger.h"
#include "UObject/Package.h"
#include "UObject/PackageDirty.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

#include <gtest/gtest.h>

namespace
{
// Counts calls of a script delegate. Such a delegate binds to an object and a function name, so a
// lambda will not do and the counter has to be a UObject with a reflected function.
class URoguelikeCombatEndCounter : public UObject
{
    DECLARE_CLASS(URoguelikeCombatEndCounter, UObject)
public:
    int32 Ended = 0;
    void HandleEnded() { ++Ended; }
};
IMPLEMENT_CLASS(URoguelikeCombatEndCounter, "/Script/ProductionTests")
{
    // Makes the function findable under the name that BindUFunction is given; without it the
    // binding by name has nothing to call.
    REFLECT_FUNCTION(Class, HandleEnded, {});
}

class URoguelikeChunksReadyCounter : public UObject
{
    DECLARE_CLASS(URoguelikeChunksReadyCounter, UObject)
public:
    int32 Ready = 0;
    // Raised by the lambda that SetUp adds to OnChunkLoaded, while Ready is raised through the
    // reflected handler. Two numbers let a test tell the manager's event from the subsystem's.
    int32 Loaded = 0;
    void HandleChunksReady() { ++Ready; }
};
IMPLEMENT_CLASS(URoguelikeChunksReadyCounter, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleChunksReady, {});
}

// A game in the level test map whose roguelike chunk manager has a biome with one combat chunk
// (the sub-levels A and B) and a sub-chunk (the linked sub-level).
class RoguelikeChunkStreaming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.Runs().GameInstance());
        ASSERT_NE(Roguelike, nullptr);
        Chunks = Roguelike->GetChunkManager();
        ASSERT_NE(Chunks, nullptr);
        Biome = NewObject<URoguelikeBiomeConfig>();
        // The fixture is no UObject, so the garbage collector does not see its pointers. The root
        // set keeps the biome until TearDown releases it.
        Biome->AddToRoot();
        UChooserTable* Table = NewObject<UChooserTable>(Biome);
        Chunk = NewObject<URoguelikeChunkData>(Biome);
        Chunk->ChunkId = TEXT("Glade");
        Chunk->Sublevels = {LevelRef(LevelTestMaps::SubA), LevelRef(LevelTestMaps::SubB)};
        // The entry lies off the origin on purpose, so that a placement which ignores it gives a
        // different position.
        Chunk->BakedEntryTransform = FTransform(FVector(100.0, 0.0, 0.0));
        Table->AddRow(Chunk);
        UChooserTable* SubTable = NewObject<UChooserTable>(Biome);
        URoguelikeSubChunkData* Sub = NewObject<URoguelikeSubChunkData>(Biome);
        Sub->SubChunkId = TEXT("Ruins");
        Sub->Sublevels = {LevelRef(LevelTestMaps::Linked)};
        SubTable->AddRow(Sub);
        Chunk->SubChunkChooserTable = SubTable;
        Biome->ChunkChooserTable = Table;
        // Comes after the tables are filled. The seed is fixed because the first streaming test
        // replays the same random stream to predict the chunk's seed.
        Chunks->BeginRun(Biome, 17);
        Counter = NewObject<URoguelikeChunksReadyCounter>();
        Counter->AddToRoot();
        FScriptDelegate Ready;
        Ready.BindUFunction(Counter, TEXT("HandleChunksReady"));
        Roguelike->OnChunksReady.AddUnique(Ready);
        Chunks->OnChunkLoaded.AddLambda([this] { ++Counter->Loaded; });
    }

    void TearDown() override
    {
        Chunks->OnChunkLoaded.RemoveAll(this);
        // The counting lambda is not tied to an object, so removing by object cannot find it, and
        // it captures this fixture. Clear takes it out, but takes the subsystem's own handler with
        // it, which is why that one is bound again on the next line.
        Chunks->OnChunkLoaded.Clear();
        Chunks->OnChunkLoaded.AddUObject(Roguelike, &URoguelikeSubsystem::HandleChunksLoaded);
        Roguelike->OnChunksReady.RemoveAll(Counter);
        RoguelikeTestRun::SetRunning(*Roguelike, false);
        Chunks->UnloadAll();
        // Released last, once the delegate no longer points at the counter and the chunks have
        // been unloaded.
        Counter->RemoveFromRoot();
        Biome->RemoveFromRoot();
    }

    // Places one combat chunk made of the map alone and runs the frames until it is ready.
    void PlaceCombatChunkOf(const TCHAR* Map)
    {
        Chunk->Sublevels = {LevelRef(Map)};
        // Without this the sub-chunk's level would be streamed in too, and the chunk would no
        // longer consist of Map alone.
        Chunk->SubChunkChooserTable = nullptr;
        Chunks->LoadNextChunk(ERoguelikeChunkType::Combat);
        // The limit of ten frames keeps a chunk that never gets ready from hanging the test. The
        // helper reports nothing itself, so callers check that Ready is 1. Map has to be
        // registered before the call.
        for (int32 Frame = 0; Frame < 10 && Counter->Ready == 0; ++Frame)
        {
            Game.TickFrames(1);
        }
    }

    FLevelTestGame Game;
    URoguelikeSubsystem* Roguelike = nullptr;
    URoguelikeChunkManager* Chunks = nullptr;
    URoguelikeBiomeConfig* Biome = nullptr;
    URoguelikeChunkData* Chunk = nullptr;
    URoguelikeChunksReadyCounter* Counter = nullptr;
};
} // namespace

// Follows one chunk from the request through loading to retirement and unloading.
TEST_F(RoguelikeChunkStreaming, AChunkStreamsItsLevelsAndSubChunkThenTellsOnce)
{
    Chunks->AttachTransform = FTransform(FVector(0.0, 300.0, 0.0));
    Chunks->LoadNextChunk(ERoguelikeChunkType::Combat);
    ASSERT_EQ(Chunks->PlacedChunks.Num(), 1);
    const PlacedChunk& Placed = Chunks->PlacedChunks[0];
    EXPECT_EQ(Placed.LoadState, ERoguelikeChunkLoadState::Loading);
    EXPECT_EQ(Placed.SubChunkId, FName(TEXT("Ruins")));
    ASSERT_EQ(Placed.StreamingLevels.Num(), 3) << "two levels and the sub-chunk's";
    // The chunk's entry is laid on the attach point: (0, 300, 0) minus the baked entry (100, 0, 0)
    // gives (-100, 300, 0).
    EXPECT_TRUE(Placed.PlacementTransform.GetLocation().Equals(FVector(-100.0, 300.0, 0.0)));
    // Replays the run's stream from seed 17. The first draw picks the chunk, even with a single
    // row in the table, and the second becomes the chunk's seed. An extra draw between the two
    // would change the seed of each run.
    FRandomStream Expected(17);
    Expected.GetFraction(); // the chunk's pick
    // Scales a fraction from 0 up to but not including 1 by 2 to the power of 31, so 0.5 becomes
    // 1073741824 and the result stays within int32.
    EXPECT_EQ(Placed.ChunkSeed, static_cast<int32>(Expected.GetFraction() * 2147483648.0f));
    EXPECT_EQ(Counter->Loaded, 0);

    for (int32 Frame = 0; Frame < 10 && Counter->Loaded == 0; ++Frame)
    {
        Game.TickFrames(1);
    }
    // Looks the chunk up again instead of using Placed, because a reference into the array could
    // go stale while frames run.
    EXPECT_EQ(Chunks->PlacedChunks[0].LoadState, ERoguelikeChunkLoadState::Loaded);
    for (const TWeakObjectPtr<ULevelStreaming>& Level : Chunks->PlacedChunks[0].StreamingLevels)
    {
        ASSERT_TRUE(Level.IsValid());
        EXPECT_TRUE(Level->IsLevelVisible());
    }
    // Gives a repeated event time to show up; the loop above stops at the first one.
    Game.TickFrames(3);
    EXPECT_EQ(Counter->Loaded, 1) << "once per chunk";
    EXPECT_EQ(Counter->Ready, 1);
    // A random stream's current seed moves with each draw, so equality also shows that neither
    // manager has drawn anything since it was seeded.
    EXPECT_EQ(Roguelike->GetCombatManager()->RandomStream.GetCurrentSeed(), Chunks->PlacedChunks[0].ChunkSeed)
        << "the managers draw from the first chunk's seed";
    EXPECT_EQ(Roguelike->GetRewardManager()->RandomStream.GetCurrentSeed(),
              Chunks->PlacedChunks[0].ChunkSeed);

    // Retired, then unloaded by the trigger: the levels go.
    const TArray<TWeakObjectPtr<ULevelStreaming>> Levels = Chunks->PlacedChunks[0].StreamingLevels;
    // Retiring moves the chunk from PlacedChunks to the unload queue. The level pointers were
    // copied above because the array is empty afterwards.
    Chunks->RetirePlacedChunks();
    EXPECT_TRUE(Chunks->PlacedChunks.IsEmpty());
    ASSERT_EQ(Chunks->UnloadQueue.Num(), 1);
    Chunks->FlushUnloadQueue();
    EXPECT_TRUE(Chunks->UnloadQueue.IsEmpty());
    // The queue is empty at once, but the levels need some frames to go.
    Game.TickFrames(6);
    for (const TWeakObjectPtr<ULevelStreaming>& Level : Levels)
    {
        // Both outcomes count as gone: the streaming object no longer exists, or it exists without
        // a loaded level.
        EXPECT_TRUE(!Level.IsValid() || !Level->IsLevelLoaded());
    }
}

// None of the chunk's levels can be instanced, so LoadNextChunk drops the record before it returns
// and no frame has to run.
TEST_F(RoguelikeChunkStreaming, AChunkWithoutAnyInstanceIsDropped)
{
    Chunk->Sublevels = {LevelRef(TEXT("/Game/Maps/NoSuchChunk"))};
    Chunk->SubChunkChooserTable = nullptr;
    const FTransform Attach(FVector(7.0, 0.0, 0.0));
    Chunks->AttachTransform = Attach;
    Chunks->LoadNextChunk(ERoguelikeChunkType::Combat);
    EXPECT_TRUE(Chunks->PlacedChunks.IsEmpty());
    // The attach point must not move for a dropped chunk, or the next one would be placed against
    // something that is not there.
    EXPECT_TRUE(Chunks->AttachTransform.Equals(Attach));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("could not be instanced")));
}

TEST_F(RoguelikeChunkStreaming, TheUnloadTriggerClosesTheWayBackForThePlayerDuringARun)
{
    UWorld* World = Game.World();
    AActor* Wall = World->SpawnActor<AActor>();
    ALimitPathByCameraBlock* Limit = World->SpawnActor<ALimitPathByCameraBlock>();
    FActorSpawnParameters Deferred;
    // The trigger's lists have to be filled before its construction finishes, since by the end of
    // FinishSpawning it has switched off collision on what they name.
    Deferred.bDeferConstruction = true;
    ARoguelikeUnloadTrigger* Trigger = World->SpawnActor<ARoguelikeUnloadTrigger>(Deferred);
    ASSERT_NE(Trigger, nullptr);
    Trigger->BlockingWalls.Add(Wall);
    Trigger->LimitPaths.Add(Limit);
    Trigger->FinishSpawning(FTransform::Identity);
    EXPECT_FALSE(Wall->GetActorEnableCollision()) << "open until the player passes";
    EXPECT_FALSE(Limit->GetActorEnableCollision());

    // Queued by hand so that the trigger has something to flush. The entry has no streaming
    // levels, so only the queue's length is of interest.
    PlacedChunk& Retired = Chunks->UnloadQueue.AddDefaulted_GetRef();
    Retired.ChunkId = TEXT("Behind");
    Retired.Sublevels = Chunk->Sublevels;
    struct FCase
    {
        const char* Name;
        AActor* Actor;
        bool bRunning;
    };
    // Each case breaks just one condition: the first has a run but the wrong actor, the second has
    // the player but no run. Both must leave the trigger unused, the wall open and the queue
    // untouched.
    for (const FCase& Case : {FCase{"not the player", Wall, true}, FCase{"no run", Game.Player(), false}})
    {
        RoguelikeTestRun::SetRunning(*Roguelike, Case.bRunning);
        Trigger->NotifyActorBeginOverlap(Case.Actor);
        EXPECT_FALSE(Trigger->bTriggered) << Case.Name;
        EXPECT_FALSE(Wall->GetActorEnableCollision()) << Case.Name;
        EXPECT_EQ(Chunks->UnloadQueue.Num(), 1) << Case.Name;
    }
    RoguelikeTestRun::SetRunning(*Roguelike, true);
    // The same trigger now works, so the two refused overlaps did not use it up.
    Trigger->NotifyActorBeginOverlap(Game.Player());
    EXPECT_TRUE(Trigger->bTriggered);
    EXPECT_TRUE(Wall->GetActorEnableCollision());
    EXPECT_TRUE(Limit->GetActorEnableCollision());
    EXPECT_TRUE(Chunks->UnloadQueue.IsEmpty());
}

TEST_F(RoguelikeChunkStreaming, BakingReadsTheFirstEntryAndTheFirstExitOfEachId)
{
    UWorld* World = Game.World();
    // Spawns an anchor straight into the test world. A null ExitId becomes NAME_None, which the
    // baked map accepts as a key like any other name.
    const auto Anchor = [World](ERoguelikeAnchorType Type, const TCHAR* ExitId, const FVector& Location)
    {
        ARoguelikeAnchor* Placed = World->SpawnActor<ARoguelikeAnchor>();
        Placed->AnchorType = Type;
        Placed->ExitId = ExitId ? FName(ExitId) : NAME_None;
        Placed->SetActorLocation(Location);
        return Placed;
    };
    // The spawning order matters, because the first anchor wins. Entry 5 beats entry 9 and North
    // at 100 beats North at 200, so five anchors bake into one entry and two exits.
    Anchor(ERoguelikeAnchorType::Exit, TEXT("North"), FVector(0.0, 100.0, 0.0));
    Anchor(ERoguelikeAnchorType::Entry, nullptr, FVector(5.0, 0.0, 0.0));
    Anchor(ERoguelikeAnchorType::Entry, nullptr, FVector(9.0, 0.0, 0.0));
    Anchor(ERoguelikeAnchorType::Exit, TEXT("North"), FVector(0.0, 200.0, 0.0));
    Anchor(ERoguelikeAnchorType::Exit, nullptr, FVector(0.0, -100.0, 0.0));
    ARoguelikeChunkLevelScript* Script = World->SpawnActor<ARoguelikeChunkLevelScript>();
    ASSERT_NE(Script, nullptr);

    // With no ChunkData set there is nowhere to write, so baking only logs a message.
    Script->Bake();
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("has no ChunkData; nothing baked")));
    UPackage* Package = CreatePackage(TEXT("/Game/Roguelike/DA_BakedChunk"));
    URoguelikeChunkData* Data = NewObject<URoguelikeChunkData>(Package, TEXT("DA_BakedChunk"));
    Script->ChunkData = Data;
    // Starts from a clear flag, so that the dirty check further down can only be met by what Bake
    // does.
    ClearPackageDirtyFlag(Package);
    Script->Bake();
    EXPECT_TRUE(Data->BakedEntryTransform.GetLocation().Equals(FVector(5.0, 0.0, 0.0)));
    // Stops the test on a wrong count, since the lookups with square brackets below need their
    // keys to exist.
    ASSERT_EQ(Data->BakedExitTransforms.Num(), 2);
    EXPECT_TRUE(Data->BakedExitTransforms[TEXT("North")].GetLocation().Equals(FVector(0.0, 100.0, 0.0)))
        << "the first of two exits with one id";
    EXPECT_TRUE(Data->BakedExitTransforms[NAME_None].GetLocation().Equals(FVector(0.0, -100.0, 0.0)));
    EXPECT_TRUE(IsPackageDirty(Package));

    // Without an entry anchor the entry is the identity.
    for (AActor* Actor : TArray<AActor*>(World->PersistentLevel->Actors))
    {
        // The loop walks a copy of the actor list, because Destroy changes the level's own array.
        ARoguelikeAnchor* Placed = Cast<ARoguelikeAnchor>(Actor);
        if (Placed && Placed->AnchorType == ERoguelikeAnchorType::Entry)
        {
            Placed->Destroy();
        }
    }
    Script->Bake();
    // The earlier bake left (5, 0, 0) here, so baking must overwrite the old entry and not just
    // skip it.
    EXPECT_TRUE(Data->BakedEntryTransform.Equals(FTransform::Identity));
    ClearPackageDirtyFlag(Package);
}

TEST_F(RoguelikeChunkStreaming, TheCombatManagerFillsTheFirstCombatRoomOfTheLoadedChunk)
{
    FMapDescription Arena;
    Arena.PackageName = TEXT("/Game/Maps/RoguelikeTest_Arena");
    FMapActorDescription RoomActor;
    RoomActor.Class = ACombatRoom::StaticClass();
    RoomActor.Name = FName(TEXT("ArenaRoom"));
    // Setup is handed the actor as a plain AActor. The cast holds because Class above names
    // ACombatRoom, so the two have to be changed together.
    RoomActor.Setup = [](AActor* Actor)
    {
        AISpawnPoints Points;
        Points.ID = TEXT("Gate");
        static_cast<ACombatRoom*>(Actor)->CombatRoomData.SpawnTransforms.Add(Points);
    };
    Arena.Actors.Add(RoomActor);
    // Must come before the chunk is placed: the chunk refers to the map by package name only.
    FMapRegistry::Get().Register(Arena);
    PlaceCombatChunkOf(TEXT("/Game/Maps/RoguelikeTest_Arena"));
    ASSERT_EQ(Counter->Ready, 1);

    URoguelikeCombatManager* Combat = Roguelike->GetCombatManager();
    URoguelikeCombatConfig* Config = NewObject<URoguelikeCombatConfig>(Biome);
    RoguelikeEnemyEntry Enemy;
    Enemy.CharacterAIClass = ACharacterAIBase::StaticClass();
    Config->WaveEnemies = {Enemy};
    RoguelikeDifficultyEntry Easy;
    // Equal limits take the chance out of the enemy count, so a wave of this difficulty has two
    // enemies.
    Easy.EnemyCount.Min = 2;
    Easy.EnemyCount.Max = 2;
    Easy.SpawnBudget = 4.0f;
    // Easy keeps its default difficulty level of 1. That is why level 1 finds an entry in the
    // calls below and level 7 does not.
    Config->Difficulties = {Easy};
    Combat->CombatConfig = Config;
    EXPECT_FALSE(Combat->BuildRoomWaves({1}, false, false, false)) << "no room bound yet";

    Combat->BindCombatRoom(Chunks->PlacedChunks);
    ACombatRoom* Room = Combat->BoundCombatRoom.Get();
    ASSERT_NE(Room, nullptr);
    // The first room without first-room enemies falls back to the difficulty waves and stays
    // pending for the next room.
    EXPECT_TRUE(Combat->BuildRoomWaves({1, 1, 7}, false, true, false));
    // Stays set because no first-room enemies were configured; only a wave built from that list
    // clears it.
    EXPECT_TRUE(Combat->bFirstRoomPending);
    // Levels 1, 1 and 7 give three waves. An unknown level yields an empty wave and is not left
    // out, so the positions still match the list passed in.
    ASSERT_EQ(Room->CombatRoomData.WaveList.Num(), 3);
    EXPECT_EQ(Room->CombatRoomData.WaveList[0].SpawnParameters.Num(), 2);
    EXPECT_TRUE(Room->CombatRoomData.WaveList[2].SpawnParameters.IsEmpty()) << "an unknown difficulty";
    EXPECT_EQ(Room->CombatRoomData.WaveList[0].SpawnParameters[0].SpawnLocationID, FName(TEXT("Gate")));
    EXPECT_EQ(Room->SpawnWaves.Num(), 3) << "the room's runtime waves are made from the drawn ones";
    // With this list filled, the same call builds the first room's own wave, and the three waves
    // from before are replaced by one.
    Config->FirstCombatRoomEnemies = {ACharacterAIBase::StaticClass()};
    EXPECT_TRUE(Combat->BuildRoomWaves({1}, false, true, false));
    EXPECT_FALSE(Combat->bFirstRoomPending);
    EXPECT_EQ(Room->CombatRoomData.WaveList.Num(), 1);
    // Once a wave has started the drawn waves no longer replace the room's.
    Room->CurrentWaveIndex = 0;
    // Still answers true although nothing is replaced: two levels were asked for, yet the list
    // keeps its single wave.
    EXPECT_TRUE(Combat->BuildRoomWaves({1, 1}, false, false, false));
    EXPECT_EQ(Room->CombatRoomData.WaveList.Num(), 1);
    // Back to the index of a room where no wave has started.
    Room->CurrentWaveIndex = -1;

    URoguelikeCombatEndCounter* Ends = NewObject<URoguelikeCombatEndCounter>();
    FScriptDelegate Ended;
    Ended.BindUFunction(Ends, TEXT("HandleEnded"));
    Combat->OnCombatRoomEnded.AddUnique(Ended);
    // The room's own event is raised by hand. The manager passes it on through OnCombatRoomEnded,
    // which is where the counter listens.
    Room->OnCombatRoomEnd.Broadcast();
    EXPECT_EQ(Ends->Ended, 1);
    Combat->UnbindCombatRoom();
    Room->OnCombatRoomEnd.Broadcast();
    EXPECT_EQ(Ends->Ended, 1) << "unbound";
    Combat->OnCombatRoomEnded.RemoveAll(Ends);
    // The config was created inside the biome, which teardown releases, so the manager should not
    // keep pointing at it.
    Combat->CombatConfig = nullptr;
}

// A combat chunk whose map holds no combat room (its actors left out) binds nothing, and says so
// with the chunk and its maps: the run's room could never end.
TEST_F(RoguelikeChunkStreaming, ACombatChunkWithoutACombatRoomIsNamed)
{
    FMapDescription Empty;
    Empty.PackageName = TEXT("/Game/Maps/RoguelikeTest_Empty");
    FMapRegistry::Get().Register(Empty);
    PlaceCombatChunkOf(TEXT("/Game/Maps/RoguelikeTest_Empty"));
    ASSERT_EQ(Counter->Ready, 1);
    URoguelikeCombatManager* Combat = Roguelike->GetCombatManager();
    // The count below has to be exactly one, so whatever was logged while the chunk loaded is
    // dropped first.
    Game.Runs().Log().Clear();
    Combat->BindCombatRoom(Chunks->PlacedChunks);
    EXPECT_EQ(Combat->BoundCombatRoom.Get(), nullptr);
    // Glade is the ChunkId from SetUp. Counting the full text instead of searching for it also
    // catches a message logged twice.
    EXPECT_EQ(
        Game.Runs().Log().Count(TEXT("[BindCombatRoom] no combat room in the placed chunks' maps (Glade "
                                     "(/Game/Maps/RoguelikeTest_Empty)): the room can never end")),
        1)
        << *Game.Runs().Log().Text();
}

TEST_F(RoguelikeChunkStreaming, TheDebugOverlayMarksEveryExitOfTheLoadedChunksWhileOn)
{
    FMapDescription Exits;
    Exits.PackageName = TEXT("/Game/Maps/RoguelikeTest_Exits");
    // Returns a description here and not an actor. Setup runs later, when the map is instanced, so
    // it captures Type and At by value; references would point at parameters that no longer exist.
    const auto Anchor = [](ERoguelikeAnchorType Type, const FVector& At, const TCHAR* Name)
    {
        FMapActorDescription Actor;
        Actor.Class = ARoguelikeAnchor::StaticClass();
        Actor.Name = FName(Name);
        Actor.Setup = [Type, At](AActor* Made)
        {
            static_cast<ARoguelikeAnchor*>(Made)->AnchorType = Type;
            Made->SetActorLocation(At);
        };
        return Actor;
    };
    Exits.Actors = {Anchor(ERoguelikeAnchorType::Entry, FVector(0.0, 0.0, 0.0), TEXT("In")),
                    Anchor(ERoguelikeAnchorType::Exit, FVector(100.0, 0.0, 0.0), TEXT("OutA")),
                    Anchor(ERoguelikeAnchorType::Exit, FVector(0.0, 300.0, 0.0), TEXT("OutB"))};
    FMapRegistry::Get().Register(Exits);
    Chunk->Sublevels = {LevelRef(TEXT("/Game/Maps/RoguelikeTest_Exits"))};
    Chunk->SubChunkChooserTable = nullptr;
    Chunks->LoadNextChunk(ERoguelikeChunkType::Combat);
    for (int32 Frame = 0; Frame < 10 && Counter->Ready == 0; ++Frame)
    {
        Game.TickFrames(1);
    }
    ASSERT_EQ(Counter->Ready, 1);

    // Collects the centres of the debug shapes currently recorded for the world, read afresh at
    // each call.
    const auto Marked = [this]
    {
        TArray<FVector> Centres;
        for (const FRecordedDebugShape& Shape : GetRecordedDebugShapes(Game.World()))
        {
            Centres.Add(Shape.Center);
        }
        return Centres;
    };
    // The run is already on for the first check, so the overlay flag is the one thing that differs
    // between no markers and two.
    RoguelikeTestRun::SetRunning(*Roguelike, true);
    Game.TickFrames(1);
    EXPECT_TRUE(Marked().IsEmpty()) << "the overlay is off";
    Roguelike->bDebugOverlay = true;
    Game.TickFrames(1);
    const TArray<FVector> Centres = Marked();
    ASSERT_EQ(Centres.Num(), 2) << "the exits, not the entry";
    // The expected positions are read from the loaded levels and not from the description, because
    // placing a chunk can move its actors.
    TArray<FVector> ExitsAt;
    for (const PlacedChunk& Placed : Chunks->PlacedChunks)
    {
        for (const TWeakObjectPtr<ULevelStreaming>& Streaming : Placed.StreamingLevels)
        {
            // A streaming pointer that is stale or has no loaded level yet contributes an empty
            // list instead of being followed.
            for (AActor* Actor : Streaming.IsValid() && Streaming->GetLoadedLevel() ? Streaming->GetLoadedLevel()->Actors
                                                                                     : TArray<AActor*>())
            {
                const ARoguelikeAnchor* Found = Cast<ARoguelikeAnchor>(Actor);
                if (Found && Found->AnchorType == ERoguelikeAnchorType::Exit)
                {
                    ExitsAt.Add(Found->GetActorLocation());
                }
            }
        }
    }
    // Guards the two indexed reads that follow.
    ASSERT_EQ(ExitsAt.Num(), 2);
    EXPECT_TRUE(Centres.Contains(ExitsAt[0]) && Centres.Contains(ExitsAt[1])) << "a marker at each exit";
    Game.TickFrames(1);
    // Two and not four: markers of the frame before must not pile up.
    EXPECT_EQ(Marked().Num(), 2) << "each frame draws its own markers";
    Roguelike->SetDebugOverlay(false);
    Game.TickFrames(1);
    // One frame after switching off, the old markers have to be gone as well.
    EXPECT_TRUE(Marked().IsEmpty());
}
