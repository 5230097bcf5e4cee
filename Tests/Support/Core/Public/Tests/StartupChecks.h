// FStartupChecks: checks every test binary runs once before its first test. Each answers the
// problems it found, one line each; the test main prints them and fails the binary when any is
// found. Test-support libraries add theirs from a static registration.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class FStartupChecks
{
public:
    using FCheck = TArray<FString> (*)();

    // Returns true, for static registration.
    static bool Register(const TCHAR* Name, FCheck Check);
    // Runs every check; the problems as "Name: problem".
    static TArray<FString> Run();
};
