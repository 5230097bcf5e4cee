/*
 * Prints log lines to the console, errors and warnings on stderr and the other levels it accepts
 * on stdout.
 */
#include "Logging/OutputDeviceConsole.h"

#include <cstdio>

void FOutputDeviceConsole::Serialize(const char* Message, ELogVerbosity::Type Verbosity,
                                     const FName& Category)
{
    const auto Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
    if (Level == ELogVerbosity::Fatal)
    {
        // LogFatalf writes the fatal line to stderr itself, so printing it here as well would show
        // it twice.
        return;
    }
    const FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, Message);
    const bool bToStdErr = Level == ELogVerbosity::Error || Level == ELogVerbosity::Warning;
    std::FILE* Stream = bToStdErr ? stderr : stdout;
    if (bToStdErr)
    {
        // Keep warnings in order with the normal lines printed before them.
        std::fflush(stdout);
    }
    std::fputs(*Line, Stream);
    if (bAutoEmitLineTerminator)
    {
        // With the flag off, consecutive messages run together on one line.
        std::fputc('\n', Stream);
    }
    if (bToStdErr)
    {
        std::fflush(stderr);
    }
}

void FOutputDeviceConsole::Flush()
{
    std::fflush(stdout);
    std::fflush(stderr);
}
