// The host's roguelike run as content: the run "TestRun" loads complete from the project's
// content, its run class is the graph its file holds (the first act's rooms, then the closing act
// with the end), and each chunk's data holds what baking its chunk level gives.
#include "ProductionProjectDir.h"

#include "Blueprint/SMBlueprintUtils.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Roguelike/RoguelikeChunkData.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeNodes.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Feature/RoguelikeBehavior/Chunk/RoguelikeChunkLevelScript.h"
#include "Feature/RoguelikeBehavior/StateMachine/FSMRoguelikeRooms.h"
#include "Instance/SMStateInstance_Base.h"
#include "Misc/FileSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The content under test is the project's real files, so the in-memory file system is turned off.
FEngineTestOptions OnDisk()
{
    FEngineTestOptions Options;
    Options.bMemoryFileSystem = false;
    return Options;
}

// What the run's content loads goes once the test's world is gone (as a content class's assets go
// with the world that loaded them), so that a later test loads it afresh.
struct FRunContentUnloader
{
    ~FRunContentUnloader()
    {
        // These three do not fit the pattern of the loop below, which turns "DA_TestRun" into
        // "/Game/Data/Roguelike/DA_TestRun.DA_TestRun": two lie in another folder, and two name
        // generated classes with the "_C" ending.
        TArray<FString> Paths = {TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion_C"),
                                 TEXT("/Game/Characters/Enemy/BP_Minion.BP_Minion"),
                                 TEXT("/Game/Data/Roguelike/FSM_TestRun.FSM_TestRun_C")};
        for (const TCHAR* Name :
             {TEXT("DA_TestRun"), TEXT("DA_TestRunBiome"), TEXT("DA_TestRunCombat"), TEXT("CT_TestRunChunks"),
              TEXT("DA_RoguelikeRewards"), TEXT("FSM_TestRun"), TEXT("DA_Chunk_Combat_A"), TEXT("DA_Chunk_Combat_B"),
              TEXT("DA_Chunk_Combat_C"), TEXT("DA_Chunk_Transversal"), TEXT("DA_Chunk_Heal"), TEXT("DA_Chunk_Exit")})
        {
            Paths.Add(FString::Printf(TEXT("/Game/Data/Roguelike/%s.%s"), Name, Name));
        }
        for (const FString& Path : Paths)
        {
            // FindObject looks only at what is already in memory, so content that a test never
            // loaded is skipped and not loaded here.
            if (UObject* Loaded = FindObject<UObject>(nullptr, *Path))
            {
                Loaded->GetOutermost()->MarkAsGarbage();
                Loaded->MarkAsGarbage();
            }
        }
    }
};

class RoguelikeTestRunContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Must come before the first Load, because "/Game/..." paths are resolved against this
        // directory.
        FAssetRegistry::Get().SetContentDir(GetProductionProjectDir() + TEXT("/Content"));
    }

    // A failed load is reported together with the engine log but does not end the test, since
    // ASSERT cannot be used in a function that returns a value. Callers must check the result for
    // null before using it.
    template <class T> T* Load(const TCHAR* Path)
    {
        T* Asset = LoadObject<T>(nullptr, Path);
        EXPECT_NE(Asset, nullptr) << Path << ": " << *Game.Log().Text();
        return Asset;
    }

    // Destroyed after the game (declared before it).
    FRunContentUnloader Unloader;
    FEngineTestFixture Game{OnDisk()};
};
} // namespace

TEST_F(RoguelikeTestRunContent, TheTestRunIsCompleteAndItsGraphLeadsFromTheEntryIntoTheCombatPath)
{
    const URoguelikeRunConfig* Run =
        Load<URoguelikeRunConfig>(TEXT("/Game/Data/Roguelike/DA_TestRun.DA_TestRun"));
    ASSERT_NE(Run, nullptr);
    ASSERT_NE(Run->BiomeConfig, nullptr);
    EXPECT_EQ(Run->BiomeConfig->BiomeId, FName(TEXT("TestBiome")));
    EXPECT_FALSE(Run->BiomeConfig->PersistentLevel.IsNull());
    EXPECT_NE(Run->BiomeConfig->ChunkChooserTable, nullptr);
    ASSERT_NE(Run->CombatConfig, nullptr);
    ASSERT_EQ(Run->CombatConfig->WaveEnemies.Num(), 1);
    EXPECT_NE(Run->CombatConfig->WaveEnemies[0].CharacterAIClass.Get(), nullptr) << "the pooled minion";
    EXPECT_EQ(Run->CombatConfig->Difficulties.Num(), 2);

    UClass* RunClass = Run->RunClass.LoadSynchronous();
    ASSERT_NE(RunClass, nullptr) << *Game.Log().Text();
    ASSERT_TRUE(RunClass->IsChildOf(UFSMRoguelikeRun::StaticClass()));
    // A graph can load with some rows left out, which shows only in the log, so this is checked
    // after the class has been loaded.
    EXPECT_FALSE(Game.Log().Contains(TEXT("skipped")))
        << "every row of the graph fits: " << *Game.Log().Text();

    // The context is a bare UObject, so the states entered here must work without a roguelike
    // subsystem as their context.
    UObject* Context = NewObject<UObject>();
    UFSMRoguelikeRun* Machine =
        Cast<UFSMRoguelikeRun>(USMBlueprintUtils::CreateStateMachineInstance(RunClass, Context, true));
    ASSERT_NE(Machine, nullptr);
    // Set before Start, so anything the entry states draw from the run's random stream is
    // repeatable.
    Machine->SetRunSeed(7);
    Machine->Start();
    // Start alone enters the act; the room inside it is looked at only after an update.
    const UFSMRoguelikeActStandard* Act = Cast<UFSMRoguelikeActStandard>(Machine->GetCurrentAct());
    ASSERT_NE(Act, nullptr) << "the root's entry is an act";
    EXPECT_EQ(Act->GetNodeName(), FString(TEXT("FirstAct")));
    EXPECT_TRUE(Act->IsFirstAct());
    EXPECT_EQ(Machine->GetNextRoomType(), ERoguelikeRoomType::Charm)
        << "the first act's entry set its room type";
    Machine->Update(0.1f);
    // Passing true searches nested graphs as well, so the result is the room within the act and
    // not the act itself.
    const USMStateInstance_Base* Room = Machine->GetSingleActiveStateInstance(true);
    ASSERT_NE(Room, nullptr);
    EXPECT_EQ(Room->GetNodeName(), FString(TEXT("CombatPath")));
    const UFSMRoguelikeRoomPath* Path = Cast<UFSMRoguelikeRoomPath>(Room);
    ASSERT_NE(Path, nullptr);
    EXPECT_EQ(Path->WaveDifficulties, (TArray<int32>{1, 2}));
    Machine->Stop();
    Machine->MarkAsGarbage();
}

TEST_F(RoguelikeTestRunContent, EachChunksDataHoldsWhatBakingItsChunkLevelGives)
{
    const URoguelikeRewardConfig* Rewards =
        Load<URoguelikeRewardConfig>(TEXT("/Game/Data/Roguelike/DA_RoguelikeRewards.DA_RoguelikeRewards"));
    ASSERT_NE(Rewards, nullptr);
    EXPECT_EQ(Rewards->CharmWeightPool.Num(), 2);
    for (const ERoguelikeRoomType Type :
         {ERoguelikeRoomType::Charm, ERoguelikeRoomType::Heal, ERoguelikeRoomType::Exp})
    {
        // Find returns null for a room type without an entry, so the pointer is checked before the
        // payload is read.
        const RoguelikeRewardEntry* Entry = Rewards->RewardEntries.Find(Type);
        ASSERT_NE(Entry, nullptr);
        EXPECT_NE(Entry->Payload, nullptr);
    }

    // Each name leads to two files: "Chunk_Heal" gives the asset DA_Chunk_Heal and the level
    // description Maps/Chunks/Chunk_Heal.json.
    for (const TCHAR* Name : {TEXT("Chunk_Combat_A"), TEXT("Chunk_Combat_B"), TEXT("Chunk_Combat_C"),
                              TEXT("Chunk_Transversal"), TEXT("Chunk_Heal"), TEXT("Chunk_Exit")})
    {
        // Names the chunk in any failure message of this pass.
        SCOPED_TRACE(Name);
        const URoguelikeChunkData* Data =
            Load<URoguelikeChunkData>(*FString::Printf(TEXT("/Game/Data/Roguelike/DA_%s.DA_%s"), Name, Name));
        ASSERT_NE(Data, nullptr);
        ASSERT_EQ(Data->Sublevels.Num(), 1);
        // The package name comes from the asset and not from Name, so the level is registered and
        // loaded under the very path the chunk data refers to.
        const FString Package = Data->Sublevels[0].GetLongPackageName();
        FString Text;
        ASSERT_TRUE(IFileSystem::Get().LoadFileToString(
            Text, GetProductionProjectDir() + TEXT("/Content/Maps/Chunks/") + Name + TEXT(".json")));
        FMapDescription Map;
        FString Error;
        ASSERT_TRUE(FMapDescriptionLoader::LoadFromString(Text, Package, Map, Error)) << *Error;
        // The level is loaded by package name, so its description has to be registered first.
        ASSERT_TRUE(FMapRegistry::Get().Register(Map));
        bool bSuccess = false;
        // At the origin and without rotation, level and world transforms coincide, so the
        // placement adds no offset to the baked values.
        ULevelStreamingDynamic* Instance = ULevelStreamingDynamic::LoadLevelInstance(
            Game.World(), Package, FVector::ZeroVector, FRotator::ZeroRotator, bSuccess);
        ASSERT_TRUE(bSuccess);
        // Success above means only that the request was accepted. The level arrives as frames
        // tick, so it is checked afterwards.
        Game.TickFrames(2);
        ASSERT_NE(Instance->GetLoadedLevel(), nullptr);
        ARoguelikeChunkLevelScript* Script =
            Cast<ARoguelikeChunkLevelScript>(Instance->GetLoadedLevel()->GetLevelScriptActor());
        ASSERT_NE(Script, nullptr) << "a chunk level's script bakes it";
        // Baking writes into the script's ChunkData. A fresh object keeps the loaded asset
        // untouched; otherwise the asset would be compared with itself and always match.
        URoguelikeChunkData* Baked = NewObject<URoguelikeChunkData>();
        Script->ChunkData = Baked;
        Script->Bake();
        // Equals allows a small tolerance, so rounding in the stored numbers does not count as a
        // difference.
        EXPECT_TRUE(Baked->BakedEntryTransform.Equals(Data->BakedEntryTransform));
        // The loop below looks only for baked exits in the asset. With equal counts, finding each
        // of them means both maps hold the same names; without this check an extra exit in the
        // asset would go unnoticed.
        ASSERT_EQ(Baked->BakedExitTransforms.Num(), Data->BakedExitTransforms.Num());
        for (const TPair<FName, FTransform>& Exit : Baked->BakedExitTransforms)
        {
            const FTransform* Kept = Data->BakedExitTransforms.Find(Exit.Key);
            ASSERT_NE(Kept, nullptr) << *Exit.Key.ToString();
            EXPECT_TRUE(Kept->Equals(Exit.Value)) << *Exit.Key.ToString();
        }
        // Undoes this pass's registration, so the map does not stay in the shared registry for
        // later tests.
        FMapRegistry::Get().Unregister(Package);
    }
}
