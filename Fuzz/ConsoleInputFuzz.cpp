// Fuzzes console input the way the host runs it: each line goes through the engine loop's exec
// path (console variables and commands, the engine's own commands, then the exec functions of the
// controller, game mode and game instance, UEngine::Exec), and is also called by name, forced, on
// an object whose reflected functions take a parameter of every common kind. Nothing typed at the
// console may crash the game.
// Fuzz-links: Core CoreUObject Engine

#include "Engine/GameInstance.h"
#include "EngineLoop.h"
#include "HAL/IConsoleManager.h"
#include "Math/Vector.h"
#include "Misc/FileSystem.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

// A game instance with console (exec) functions, reached through UEngine::Exec.
class UFuzzConsoleGameInstance : public UGameInstance
{
    DECLARE_CLASS(UFuzzConsoleGameInstance, UGameInstance)
public:
    // Unsigned, so that any typed number adds without overflow.
    uint32 Total = 0;
    void AddNumber(int32 Amount) { Total += static_cast<uint32>(Amount); }
    void SetLabel(const FString& Text, FName Tag, bool bFlag)
    {
        Total += static_cast<uint32>(Text.Len()) + (Tag.IsNone() ? 0 : 1) + (bFlag ? 1 : 0);
    }
    void MoveTo(FVector Where, float Speed)
    {
        Total += static_cast<uint32>(Where.IsNearlyZero()) + (Speed > 0.0f ? 1u : 0u);
    }
    void TakeList(const TArray<int32>& Values) { Total += static_cast<uint32>(Values.Num()); }
};
IMPLEMENT_CLASS(UFuzzConsoleGameInstance, "/Script/Fuzz")
{
    REFLECT_FUNCTION(Class, AddNumber, {"Amount"}, FUNC_Exec);
    REFLECT_FUNCTION(Class, SetLabel, {"Text", "Tag", "bFlag"}, FUNC_Exec);
    REFLECT_FUNCTION(Class, MoveTo, {"Where", "Speed"}, FUNC_Exec);
    REFLECT_FUNCTION(Class, TakeList, {"Values"});
}

namespace
{
TAutoConsoleVariable<int32> GFuzzInt(TEXT("Fuzz.Int"), 1, TEXT("An int variable."));
TAutoConsoleVariable<float> GFuzzFloat(TEXT("Fuzz.Float"), 1.0f, TEXT("A float variable."));
TAutoConsoleVariable<bool> GFuzzBool(TEXT("Fuzz.Bool"), true, TEXT("A bool variable."));
TAutoConsoleVariable<FString> GFuzzString(TEXT("Fuzz.String"), TEXT("x"), TEXT("A string variable."));
FAutoConsoleCommand
    GFuzzCommand(TEXT("Fuzz.Command"), TEXT("A command with arguments."),
                 FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {}));

// One engine loop for the whole run, over a saved folder in memory.
struct FFuzzGame
{
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
    FEngineLoop Loop;

    FFuzzGame()
    {
        FPaths::SetSavedDir(TEXT("/Saved/"));
        FEngineLoopInitParams Params;
        Params.GameInstanceClass = UFuzzConsoleGameInstance::StaticClass();
        Params.bUseConfiguredStartMap = false;
        if (!Loop.Init(Params))
        {
            __builtin_trap();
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
    IConsoleManager::ParseConsoleArguments(Line);
    if (UGameInstance* GameInstance = Game.Loop.GetGameInstance())
    {
        GameInstance->CallFunctionByNameWithArguments(*Line, /*bForceCallWithNonExec=*/true);
    }
    return 0;
}
