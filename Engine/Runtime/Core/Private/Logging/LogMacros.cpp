/*
 * Turns printf-style log calls into finished messages and hands them to GLog, and defines the log
 * categories below. Logf formats and forwards one line; LogFatalf does the same at Fatal
 * verbosity, then also writes the line to stderr, reports it through the core delegates and aborts
 * the process.
 */
#include "Logging/LogMacros.h"

#include "Logging/OutputDeviceRedirector.h"
#include "Logging/VarargsFormat.h"
#include "Misc/CoreDelegates.h"

#include <cstdio>
#include <cstdlib>

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogInit);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogConsoleResponse);

namespace LogImpl
{
void Logf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatVarargs(Format, Args);
    va_end(Args);
    GLog->Serialize(*Message, Verbosity, Category.GetCategoryName());
}

void LogFatalf(const FLogCategoryBase& Category, const char* File, int32 Line, const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatVarargs(Format, Args);
    va_end(Args);
    GLog->Serialize(*Message, ELogVerbosity::Fatal, Category.GetCategoryName());
    // Must come before the abort below, which runs no destructors: lines still buffered in a
    // device would be lost.
    GLog->Flush();
    const FString Text =
        FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Fatal, Category.GetCategoryName(), *Message);
    std::fprintf(stderr, "%s [%s:%d]\n", *Text, File ? File : "?", static_cast<int>(Line));
    std::fflush(stderr);
    FCoreDelegates::ReportFatalError(
        TEXT("Fatal error: ") + Message,
        FString::Printf(TEXT("%s\n[%s:%d]"), *Message, File ? File : "?", static_cast<int>(Line)));
    std::abort();
}
} // namespace LogImpl
