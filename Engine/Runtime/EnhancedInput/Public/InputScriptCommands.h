// The console's input commands and the host's scripted input. One driver serves the console:
//   Input.Key <Key> [Value [Y]]   sends one key value now (1 press, 0 release; axes: the value)
//   Input.Play <File>             plays an input script file (see InputScript.h)
//   Input.Stop                    stops the script and releases its keys
#pragma once

#include "Containers/UnrealString.h"

class FScriptedInputDriver;

namespace InputScriptCommands
{
// Loads and plays a script file on the console's driver. False, with OutError, when the file
// cannot be read or parsed (nothing plays then).
ENHANCEDINPUT_API bool PlayFile(const FString& Path, FString& OutError);
ENHANCEDINPUT_API void Stop();
ENHANCEDINPUT_API FScriptedInputDriver& GetDriver();
} // namespace InputScriptCommands
