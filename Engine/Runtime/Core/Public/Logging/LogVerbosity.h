// Log verbosity levels. A message is shown when its verbosity is at or below the verbosity of
// its category (lower numbers are more important). Fatal messages abort the program after they
// are written; NoLogging as a category's verbosity silences everything but Fatal.
#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
enum Type : uint8
{
    NoLogging = 0,
    Fatal,
    Error,
    Warning,
    Display,
    Log,
    Verbose,
    VeryVerbose,

    All = VeryVerbose,
    NumVerbosity,
    VerbosityMask = 0xf,
};
}

// The level's name as written in log lines and on the command line ("Warning", "VeryVerbose").
CORE_API const char* ToString(ELogVerbosity::Type Verbosity);

// Reads a level name, ignoring case. Besides the level names it accepts "All" (VeryVerbose),
// "Off" and "None" (NoLogging). Returns false and leaves Out unchanged for anything else.
CORE_API bool TryParseLogVerbosity(const char* Text, ELogVerbosity::Type& Out);
