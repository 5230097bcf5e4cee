// Fuzzes the map description loader and what loading a map does: arbitrary text read as a map's
// JSON form. Whatever a map file holds, reading it answers true or false with a message, never a
// crash; a text that reads as a map is then loaded into the engine loop's world (its actors are
// spawned and begin play) and played for a few frames, which must not crash either. Seeds cover
// the level script's values and actor references by name (NamedReferences.json).
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Engine/Engine.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/MapDescription.h"
#include "EngineGlobals.h"
#include "EngineLoop.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* FuzzedMap = TEXT("/Game/Maps/Fuzzed");
// Bigger maps only make a run slower: the loader's own limits are tested by reading them.
constexpr int32 MaxPlayedActors = 64;
constexpr int32 MaxPlayedStreamingLevels = 8;
constexpr int32 PlayedFrames = 3;

// The one engine loop of the run, over a saved folder in memory, kept to the end of the process.
struct FFuzzMapLoop
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    FEngineLoop Loop;

    FFuzzMapLoop()
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        FEngineLoopInitParams Params;
        Params.StartMap = FMapRegistry::UntitledMapPackage;
        Params.bUseConfiguredStartMap = false;
        if (!Loop.Init(Params) || !GEngine)
        {
            std::abort();
        }
    }
};

FFuzzMapLoop& GetLoop()
{
    static FFuzzMapLoop* Game = new FFuzzMapLoop(); // lives to the end of the process
    return *Game;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FMapDescription Map;
    FString Error;
    if (!FMapDescriptionLoader::LoadFromString(Text, FuzzedMap, Map, Error))
    {
        if (Error.IsEmpty())
        {
            __builtin_trap();
        }
        return 0;
    }
    if (Map.Actors.Num() > MaxPlayedActors || Map.StreamingLevels.Num() > MaxPlayedStreamingLevels)
    {
        return 0;
    }
    FFuzzMapLoop& Game = GetLoop();
    FMapRegistry::Get().Register(Map);
    FString LoadError;
    if (!GEngine->LoadMap(FURL(FString(FuzzedMap)), LoadError) && LoadError.IsEmpty())
    {
        __builtin_trap();
    }
    Game.Loop.TickFrames(PlayedFrames);
    return 0;
}
