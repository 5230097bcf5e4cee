// FCommandLine: the process's command line as one string, the way the engine keeps it
// ("-Frames=60 -ExecCmds=\"stat fps;quit\" -Unattended"). The host sets it from argv at start-up;
// everything else reads it with FParse (Misc/Parse.h).
//
// Rules a caller must know:
// - Get returns a pointer that stays valid until the next Set or Append.
// - Set and Append are for start-up and tests (not thread-safe against readers).
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class CORE_API FCommandLine
{
public:
    static void Set(const char* NewCommandLine);
    static const char* Get();
    // Adds text at the end; the caller supplies the separating space.
    static void Append(const char* AppendString);
    static bool IsInitialized();

    // Joins argv[1..] with spaces. An argument holding whitespace is quoted: -Key=a b becomes
    // -Key="a b", anything else is wrapped whole. Arguments that already hold a quote are kept.
    static FString BuildFromArgV(int32 ArgC, const char* const* ArgV);

    // Splits a command line into tokens (quotes group) and switches (tokens starting with '-' or
    // '/', without that character).
    static void Parse(const char* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches);
};
