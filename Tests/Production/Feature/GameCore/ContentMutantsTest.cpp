// Mutants of the shipped content: one field of an asset or a map made nonsense (a count below
// zero, a chance above one, a list emptied that others name, a class left out) is named when the
// content loads, each with its asset or actor and its field; out-of-range values fall back to their
// defaults. Each mutant runs on a copy of the project's Config/ and Content/ in memory.
#include "ProductionProjectDir.h"

#include "Engine/MapDescription.h"
#include "EngineLoop.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace
{
using FJson = nlohmann::json;

// Reads with the standard streams because the fixture has already put a file system in memory in
// place of the usual one. Binary mode keeps the bytes as they are on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadDiskFile(const std::filesystem::path& Path)
{
    std::ifstream Stream(Path, std::ios::binary);
    std::ostringstream Text;
    Text << Stream.rdbuf();
    return Text.str();
}

// The properties of the map's actor of that name.
FJson& PropertiesOf(FJson& Map, const char* Actor)
{
    // Returns a reference into the document, so that a mutator's assignment changes the map itself
    // and not a copy. The non-const operator[] of the JSON library adds a missing key as null; a
    // map without "Actors" therefore loops over nothing and ends in the failure below.
    for (FJson& Entry : Map["Actors"])
    {
        if (Entry["Name"] == Actor)
        {
            return Entry["Properties"];
        }
    }
    ADD_FAILURE() << "no actor " << Actor;
    // A reference has to be returned even when the actor is missing. ADD_FAILURE records the
    // failure without stopping, and the mutator then writes into this spare value instead of into
    // the map.
    static FJson None;
    return None;
}

// One row of the tables below. File is relative to Content/ and must end in ".json", since the map
// tests cut five characters off it to get the package name.
struct FMutant
{
    const char* Name;
    // The file under Content/ that is changed.
    const char* File;
    // Edits the parsed document in place; the fixture writes the result out again as text before
    // it is loaded.
    std::function<void(FJson&)> Mutate;
    // The warning the load writes (a part of its line).
    const char* Warning;
};

class ContentMutants : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the line below replaces it, as TearDown has to put the old directory back
        // for later tests in the same process.
        PreviousSavedDir = FPaths::ProjectSavedDir();
        FPaths::SetSavedDir(TEXT("/Saved/"));
        // The project's files on disk, at the paths the game reads them from in the test.
        const std::filesystem::path Project(*GetProductionProjectDir());
        for (const char* Folder : {"Content", "Config"})
        {
            // Walks every level below the folder. Directories are entries too and are skipped,
            // since only regular files have text to copy.
            for (const auto& Entry : std::filesystem::recursive_directory_iterator(Project / Folder))
            {
                if (Entry.is_regular_file())
                {
                    // The path is taken relative to the project and written with forward slashes
                    // on every platform, for example Content/Maps/CombatRoom.json. Put behind
                    // FPaths::ProjectDir() it is the path at which the content is later read back.
                    const FString Relative(std::filesystem::relative(Entry.path(), Project).generic_string());
                    ASSERT_TRUE(Files.SaveStringToFile(FString(ReadDiskFile(Entry.path())),
                                                       FPaths::ProjectDir() + Relative));
                }
            }
        }
    }

    void TearDown() override
    {
        // Null when no map was started or when the test has already reset it. A loop that is still
        // held is shut down before the collection below.
        if (Loop.IsValid())
        {
            Loop->Exit();
        }
        for (UObject* Object : Loaded)
        {
            Object->MarkAsGarbage();
        }
        CollectGarbage();
        // The saved directory is global state that outlives the fixture.
        FPaths::SetSavedDir(PreviousSavedDir);
    }

    // Parses the copy in memory afresh on each call. The mutated documents are never saved over
    // the originals, so one mutant's change cannot reach the next, even when both start from the
    // same file.
    FJson ReadContent(const char* File)
    {
        FString Text;
        EXPECT_TRUE(Files.LoadFileToString(Text, FPaths::ProjectContentDir() + File)) << File;
        return FJson::parse(Text.ToStdString());
    }

    // An asset's mutant is loaded as an asset of its own (Test/Mutants/<Name>), so that no copy
    // loaded before stands in for it.
    void LoadAssetMutant(const FMutant& Mutant)
    {
        FJson Document = ReadContent(Mutant.File);
        Mutant.Mutate(Document);
        const FString Name = FString(Mutant.Name);
        // The mutant's name becomes both the file name and the object name, so names in the asset
        // table must differ from each other. DT_MinionIdle is saved as
        // Test/Mutants/DT_MinionIdle.json and loaded as
        // /Game/Test/Mutants/DT_MinionIdle.DT_MinionIdle, which is also the path its warning
        // shows.
        ASSERT_TRUE(Files.SaveStringToFile(FString(Document.dump()), FPaths::ProjectContentDir() +
                                                                         TEXT("Test/Mutants/") + Name +
                                                                         TEXT(".json")));
        FString Error;
        UObject* Object = FAssetRegistry::Get().LoadAsset(
            FSoftObjectPath(FString::Printf(TEXT("/Game/Test/Mutants/%s.%s"), *Name, *Name)), &Error);
        // A mutant must still load: these faults are warned about, not refused. The error text is
        // printed if it does not.
        ASSERT_NE(Object, nullptr) << *Error;
        Loaded.Add(Object);
    }

    // A map's mutant replaces the map of its name for the test and the game starts in it.
    void StartInMapMutant(const FMutant& Mutant)
    {
        FJson Document = ReadContent(Mutant.File);
        Mutant.Mutate(Document);
        // Cuts the five characters of ".json": "Maps/CombatRoom.json" gives /Game/Maps/CombatRoom.
        // The tests build the same string again to unregister the map, so the two must stay alike.
        const FString Package = FString(TEXT("/Game/")) + FString(Mutant.File).LeftChop(5);
        FMapDescription Description;
        FString Error;
        ASSERT_TRUE(
            FMapDescriptionLoader::LoadFromString(FString(Document.dump()), Package, Description, Error))
            << *Error;
        // The map is registered before the loop is initialised, since Init is given only the
        // package name to start in. The description is moved away here and must not be read
        // afterwards.
        ASSERT_TRUE(FMapRegistry::Get().Register(MoveTemp(Description)));
        Loop = MakeUnique<FEngineLoop>();
        FEngineLoopInitParams Params;
        Params.GameInstanceClass = UProductionGameInstance::StaticClass();
        Params.StartMap = Package;
        Params.bUseConfiguredStartMap = false;
        ASSERT_TRUE(Loop->Init(Params));
        // Runs two frames, so that play has begun before the caller looks at the log.
        Loop->TickFrames(2);
    }

    // Must stay above Installed, which refers to it and has to be destroyed first.
    FMemoryFileSystem Files;
    FScopedFileSystem Installed{Files};
    FScopedLogCapture Log;
    FString PreviousSavedDir;
    TUniquePtr<FEngineLoop> Loop;
    TArray<UObject*> Loaded;
};

// Each row changes one field and expects the whole warning, with the asset's path, the field, the
// value held and the default used instead: MaxIdleTime -20 falls back to 20. The two rows that
// erase a key have no value to replace, so their warnings tell what follows from the lack. The
// lowest 32-bit integer is written as -2147483647 - 1 because 2147483648 does not fit an int, and
// the minus sign is applied only after the literal is read.
const FMutant AssetMutants[] = {
    {"DA_PoolMinCount", "Data/DA_CombatRoomEnemyPool.json",
     [](FJson& D) { D["Properties"]["Difficulties"][1]["EnemyCount"]["Min"] = -2147483647 - 1; },
     "[/Game/Test/Mutants/DA_PoolMinCount.DA_PoolMinCount] Difficulties[1].EnemyCount.Min held -2147483648, "
     "outside its range; the default 0 is used"},
    {"DA_PoolMaxCount", "Data/DA_CombatRoomEnemyPool.json",
     [](FJson& D) { D["Properties"]["Difficulties"][0]["EnemyCount"]["Max"] = -1; },
     "[/Game/Test/Mutants/DA_PoolMaxCount.DA_PoolMaxCount] Difficulties[0].EnemyCount.Max held -1, outside "
     "its "
     "range; the default 1 is used"},
    {"DA_PoolBudget", "Data/DA_CombatRoomEnemyPool.json",
     [](FJson& D) { D["Properties"]["Difficulties"][0]["SpawnBudget"] = -2; },
     "[/Game/Test/Mutants/DA_PoolBudget.DA_PoolBudget] Difficulties[0].SpawnBudget held -2, outside its "
     "range; "
     "the default 0 is used"},
    {"DA_ArenaNoClass", "Data/DA_EndlessArenaCombat.json",
     [](FJson& D) { D["Properties"]["WaveEnemies"][0].erase("CharacterAIClass"); },
     "[/Game/Test/Mutants/DA_ArenaNoClass.DA_ArenaNoClass] WaveEnemies[0].CharacterAIClass is not set: the "
     "entry "
     "never spawns"},
    {"DA_ArenaTokens", "Data/DA_EndlessArenaCombat.json",
     [](FJson& D) { D["Properties"]["EliteRoomEnemies"][0]["TokensAddedOnDeath"] = -1; },
     "[/Game/Test/Mutants/DA_ArenaTokens.DA_ArenaTokens] EliteRoomEnemies[0].TokensAddedOnDeath held -1, "
     "outside "
     "its range; the default 0 is used"},
    {"DT_MinionAttackRange", "Data/DT_AIMinionData.json",
     [](FJson& D) { D["Properties"]["Rows"][0]["AttackRange"] = -300; },
     "[/Game/Test/Mutants/DT_MinionAttackRange.DT_MinionAttackRange] row \"Minion\": AttackRange held -300, "
     "outside "
     "its range; the default 300 is used"},
    {"DT_MinionIdle", "Data/DT_AIMinionData.json",
     [](FJson& D) { D["Properties"]["Rows"][0]["MaxIdleTime"] = -20; },
     "[/Game/Test/Mutants/DT_MinionIdle.DT_MinionIdle] row \"Minion\": MaxIdleTime held -20, outside its "
     "range; the "
     "default 20 is used"},
    {"DT_MinionQiDrainChance", "Data/DT_AIMinionData.json",
     [](FJson& D) { D["Properties"]["Rows"][0]["QiDrainActivateChance"] = 1.5; },
     "[/Game/Test/Mutants/DT_MinionQiDrainChance.DT_MinionQiDrainChance] row \"Minion\": "
     "QiDrainActivateChance held "
     "1.5, outside its range; the default 1 is used"},
    {"BP_MinionNoDefaults", "Characters/Enemy/BP_Minion.json",
     [](FJson& D) { D["Properties"].erase("Defaults"); },
     "/Game/Test/Mutants/BP_MinionNoDefaults.BP_MinionNoDefaults has no \"Defaults\": its class is its "
     "parent class "
     "with nothing set"},
};

// These warnings are matched from the actor's name on, leaving out how the line starts. Three rows
// put a number out of range in the same component. The last empties SpawnTransforms while a wave
// still asks for the location "Ahead", so the fault lies between two fields and no default can
// mend it.
const FMutant MapMutants[] = {
    {"EliteWaveTriggerChance", "Maps/EndlessArena.json",
     [](FJson& D)
     {
         // The component has a "Properties" object of its own inside the actor's, so the path goes
         // through that key twice: once in PropertiesOf and once here.
         PropertiesOf(
             D, "EndlessArenaRoom")["SpawnDirectorComponent"]["Properties"]["EliteWaveTriggerChance"] = 2.0;
     },
     "EndlessArenaRoom.SpawnDirectorComponent] EliteWaveTriggerChance held 2, outside its range; the default "
     "0.5 is "
     "used"},
    {"HardMaxEnemyCount", "Maps/EndlessArena.json",
     [](FJson& D) {
         PropertiesOf(D, "EndlessArenaRoom")["SpawnDirectorComponent"]["Properties"]["HardMaxEnemyCount"] =
             -8;
     },
     "EndlessArenaRoom.SpawnDirectorComponent] HardMaxEnemyCount held -8, outside its range; the default 15 "
     "is used"},
    {"SpawnInterval", "Maps/EndlessArena.json",
     [](FJson& D)
     { PropertiesOf(D, "EndlessArenaRoom")["SpawnDirectorComponent"]["Properties"]["SpawnInterval"] = -0.5; },
     "EndlessArenaRoom.SpawnDirectorComponent] SpawnInterval held -0.5, outside its range; the default 0.2 "
     "is used"},
    {"SpawnTransforms", "Maps/CombatRoom.json",
     [](FJson& D) { PropertiesOf(D, "TwoWaveRoom")["CombatRoomData"]["SpawnTransforms"] = FJson::array(); },
     "TwoWaveRoom: CombatRoomData.WaveList[0].SpawnParameters[0].SpawnLocationID names \"Ahead\", which no "
     "list of "
     "CombatRoomData.SpawnTransforms (0) with a transform has: its enemy has no place to spawn"},
};
} // namespace

TEST_F(ContentMutants, AssetMutantsAreNamedWithTheirFieldWhenTheyLoad)
{
    for (const FMutant& Mutant : AssetMutants)
    {
        SCOPED_TRACE(Mutant.Name);
        // Cleared for each mutant, so that the count below covers this load only.
        Log.Clear();
        LoadAssetMutant(Mutant);
        // Exactly one: a warning that is missing fails, and so does one that is written twice for
        // the same load.
        EXPECT_EQ(Log.Count(Mutant.Warning), 1) << *Log.Text();
    }
}

TEST_F(ContentMutants, MapMutantsAreNamedWithTheirActorAndFieldWhenThePlayBegins)
{
    for (const FMutant& Mutant : MapMutants)
    {
        SCOPED_TRACE(Mutant.Name);
        Log.Clear();
        StartInMapMutant(Mutant);
        EXPECT_EQ(Log.Count(Mutant.Warning), 1) << *Log.Text();
        // The game is shut down before its loop is destroyed, and both come before the map is
        // taken out of the registry.
        Loop->Exit();
        Loop.Reset();
        // Several mutants share Maps/EndlessArena.json and so register under the same package
        // name. It is freed here before the next one claims it.
        FMapRegistry::Get().Unregister(FString(TEXT("/Game/")) + FString(Mutant.File).LeftChop(5));
    }
}

// The shipped content itself gives none of these warnings.
TEST_F(ContentMutants, TheShippedMapsStartWithoutAContentWarning)
{
    for (const char* Map : {"Maps/EndlessArena.json", "Maps/CombatRoom.json"})
    {
        SCOPED_TRACE(Map);
        Log.Clear();
        // A mutator that does nothing sends the shipped map down the same path as the mutants. The
        // name and the warning are left as fillers, since StartInMapMutant reads only the file and
        // the mutator.
        StartInMapMutant({"Shipped", Map, [](FJson&) {}, ""});
        // These are fragments that the warnings in the tables above have in common, so one search
        // covers any field or actor.
        EXPECT_FALSE(Log.Contains(TEXT("outside its range"))) << *Log.Text();
        EXPECT_FALSE(Log.Contains(TEXT("is not set:"))) << *Log.Text();
        EXPECT_FALSE(Log.Contains(TEXT("no place to spawn"))) << *Log.Text();
        Loop->Exit();
        Loop.Reset();
        FMapRegistry::Get().Unregister(FString(TEXT("/Game/")) + FString(Map).LeftChop(5));
    }
}
