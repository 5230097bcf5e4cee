// Fuzzes the time-effect console commands (Time.*) the way the host runs them: each input is one
// console line for the engine loop's exec path, in a game world with slow time, witch time and a
// player character, followed by a few frames. Nothing typed may crash the game or leave the
// world's dilation outside its range.
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/FileSystem.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/TimeCommandsFuzz");

// One engine loop for the whole run, over a saved folder in memory.
struct FFuzzGame
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    FEngineLoop Loop;

    FFuzzGame()
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        FMapDescription Description;
        Description.PackageName = Map;
        Description.WorldSettingsClass = AGameWorldSettings::StaticClass();
        FMapRegistry::Get().Register(Description);
        FEngineLoopInitParams Params;
        Params.StartMap = Map;
        Params.bUseConfiguredStartMap = false;
        if (!Loop.Init(Params) || !Loop.GetWorld())
        {
            std::abort();
        }
        ACharacterPlayerBase* Player = Loop.GetWorld()->SpawnActor<ACharacterPlayerBase>();
        if (APlayerController* Controller = Loop.GetWorld()->GetFirstPlayerController())
        {
            Controller->Possess(Player);
        }
    }
};

FFuzzGame& GetGame()
{
    static FFuzzGame* Game = new FFuzzGame(); // lives to the end of the process
    return *Game;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
    {
        return 0;
    }
    FFuzzGame& Game = GetGame();
    const FString Line(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FStringOutputDevice Output;
    Game.Loop.Exec(Line, Output);
    Game.Loop.TickFrames(3);
    const float Dilation = UGameplayStatics::GetGlobalTimeDilation(Game.Loop.GetWorld());
    if (!(Dilation > 0.0f) || Dilation > 20.0f)
    {
        std::abort();
    }
    // Each input starts from normal time.
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(Game.Loop.GetWorld()))
    {
        SlowTime->DisableSlowTime(nullptr);
    }
    Game.Loop.TickFrames(60);
    return 0;
}
