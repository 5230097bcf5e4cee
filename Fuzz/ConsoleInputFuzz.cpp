// Fuzzes console input: arbitrary lines against a console holding a variable of each type and
// commands of each signature. Nothing typed at the console may crash the game.
// Fuzz-links: Core

#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

#include <cstddef>
#include <cstdint>

namespace
{
TAutoConsoleVariable<int32> GFuzzInt(TEXT("Fuzz.Int"), 1, TEXT("An int variable."));
TAutoConsoleVariable<float> GFuzzFloat(TEXT("Fuzz.Float"), 1.0f, TEXT("A float variable."));
TAutoConsoleVariable<bool> GFuzzBool(TEXT("Fuzz.Bool"), true, TEXT("A bool variable."));
TAutoConsoleVariable<FString> GFuzzString(TEXT("Fuzz.String"), TEXT("x"), TEXT("A string variable."));
FAutoConsoleCommand GFuzzCommand(TEXT("Fuzz.Command"), TEXT("A command with arguments."),
                                 FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {}));
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Line(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FStringOutputDevice Output;
    IConsoleManager::Get().ProcessUserConsoleInput(*Line, Output, nullptr);
    IConsoleManager::ParseConsoleArguments(Line);
    return 0;
}
