/*
 * Maps log verbosities to names and back through one table, which ToString indexes by level and
 * TryParseLogVerbosity searches by name.
 */
#include "Logging/LogVerbosity.h"

#include "Containers/UnrealString.h"

namespace
{
struct FVerbosityName
{
    const char* Name;
    ELogVerbosity::Type Verbosity;
};

// The entries up to VeryVerbose must stay in the order of the enum's values, since ToString uses
// the level as an index. Aliases such as Off belong after them, where only the name search gets to
// them.
constexpr FVerbosityName VerbosityNames[] = {
    {"NoLogging", ELogVerbosity::NoLogging},
    {"Fatal", ELogVerbosity::Fatal},
    {"Error", ELogVerbosity::Error},
    {"Warning", ELogVerbosity::Warning},
    {"Display", ELogVerbosity::Display},
    {"Log", ELogVerbosity::Log},
    {"Verbose", ELogVerbosity::Verbose},
    {"VeryVerbose", ELogVerbosity::VeryVerbose},
    {"All", ELogVerbosity::All},
    {"Off", ELogVerbosity::NoLogging},
    {"None", ELogVerbosity::NoLogging},
};
} // namespace

const char* ToString(ELogVerbosity::Type Verbosity)
{
    const int32 Level = Verbosity & ELogVerbosity::VerbosityMask;
    if (Level > ELogVerbosity::VeryVerbose)
    {
        return "UnknownVerbosity";
    }
    return VerbosityNames[Level].Name;
}

// Ignores case, and leaves Out untouched when it returns false.
bool TryParseLogVerbosity(const char* Text, ELogVerbosity::Type& Out)
{
    if (Text == nullptr)
    {
        return false;
    }
    for (const FVerbosityName& Entry : VerbosityNames)
    {
        if (FCString::Stricmp(Text, Entry.Name) == 0)
        {
            Out = Entry.Verbosity;
            return true;
        }
    }
    return false;
}
