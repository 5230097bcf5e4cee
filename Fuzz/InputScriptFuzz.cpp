// Fuzzes the input-script reader: arbitrary text as a script.
// Fuzz-links: EnhancedInput
//
// Checked for every input, beyond "no crash, no sanitizer report": a refused text says why and
// leaves the script as it was; an accepted one holds only valid keys, named actions or console
// lines of a bounded length, in run order (frames before later frames).

#include "InputScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FInputScript Script;
    Script.AddKey(0, EKeys::A, 1.0f);
    FString Error;
    if (!FInputScript::Parse(Text, Script, Error))
    {
        if (Error.IsEmpty() || Script.Lines.Num() != 1)
        {
            std::abort();
        }
        return 0;
    }
    int32 LastFrame = -1;
    for (const FInputScriptLine& Line : Script.Lines)
    {
        if ((!Line.IsAction() && !Line.IsCommand() && !Line.Key.IsValid()) || Line.ToString().IsEmpty() ||
            Line.Command.Len() > 1024)
        {
            std::abort();
        }
        if (Line.Frame >= 0)
        {
            if (Line.Frame < LastFrame)
            {
                std::abort();
            }
            LastFrame = Line.Frame;
        }
    }
    return 0;
}
