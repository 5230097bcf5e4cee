// Fuzzes the time-effect console commands (Time.*) the way the host runs them: each input is one
// console line for the engine loop's exec path, in a game world with slow time, witch time and a
// player character, followed by a few frames. Nothing typed may crash the game or leave the
// world's dilation outside its range.
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Engine/World.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "FuzzPlayerWorld.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/OutputDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/TimeCommandsFuzz");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
    {
        return 0;
    }
    FFuzzPlayerWorld& Game = GetFuzzPlayerWorld(Map);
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
