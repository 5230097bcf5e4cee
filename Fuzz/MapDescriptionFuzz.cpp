// Fuzzes the map description loader: arbitrary text read as a map's JSON form. Whatever a map
// file holds, loading it must answer true or false with a message, never crash.
// Fuzz-links: Engine

#include "Engine/MapDescription.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FMapDescription Map;
    FString Error;
    if (!FMapDescriptionLoader::LoadFromString(Text, TEXT("/Game/Maps/Fuzzed"), Map, Error) &&
        Error.IsEmpty())
    {
        __builtin_trap();
    }
    return 0;
}
