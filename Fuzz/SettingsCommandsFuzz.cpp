// Fuzzes the settings screen's console commands (UI.Settings, UI.Settings.Click, UI.Settings.Select,
// UI.Prompt) the way the host runs them: each input is a few console lines for the engine loop's exec
// path, in a game world with a player character, each followed by a frame. Nothing typed may crash
// the game, and Cancel always takes the screen away again.
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Feature/GameOptions/WidgetGameSettings.h"
#include "FuzzPlayerWorld.h"
#include "Misc/OutputDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/SettingsCommandsFuzz");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
    {
        return 0;
    }
    FFuzzPlayerWorld& Game = GetFuzzPlayerWorld(Map);
    const FString Input(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    TArray<FString> Lines;
    Input.ParseIntoArray(Lines, TEXT("\n"), true);
    for (const FString& Line : Lines)
    {
        FStringOutputDevice Output;
        Game.Loop.Exec(Line, Output);
        Game.Loop.TickFrames(1);
    }
    // Each input starts with the screen closed.
    if (UWidgetGameSettings* Shown = UWidgetGameSettings::GetShown())
    {
        Shown->OnButtonCancelClicked();
        Game.Loop.TickFrames(1);
        if (UWidgetGameSettings::GetShown())
        {
            std::abort();
        }
    }
    return 0;
}
