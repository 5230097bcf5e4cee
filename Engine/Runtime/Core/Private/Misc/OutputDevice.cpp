#include "Misc/OutputDevice.h"

#include "Logging/VarargsFormat.h"

void FOutputDevice::Logf(const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = LogImpl::FormatVarargs(Format, Args);
    va_end(Args);
    Serialize(*Message, ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Logf(ELogVerbosity::Type Verbosity, const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = LogImpl::FormatVarargs(Format, Args);
    va_end(Args);
    Serialize(*Message, Verbosity, NAME_None);
}

void FOutputDevice::CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const char* Format,
                                    ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = LogImpl::FormatVarargs(Format, Args);
    va_end(Args);
    Serialize(*Message, Verbosity, Category);
}

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category,
                                           const char* Message)
{
    FString Line;
    if (!Category.IsNone())
    {
        Line.Append(Category.View());
        Line += ": ";
    }
    const auto Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
    if (Level != ELogVerbosity::NoLogging && Level != ELogVerbosity::Log)
    {
        Line += ToString(Level);
        Line += ": ";
    }
    Line += Message;
    return Line;
}

void FStringOutputDevice::Serialize(const char* Message, ELogVerbosity::Type, const FName&)
{
    FString::operator+=(Message);
    if (bAutoEmitLineTerminator)
    {
        FString::operator+=('\n');
    }
}

TArray<FString> FStringOutputDevice::GetLines() const
{
    TArray<FString> Lines;
    ParseIntoArrayLines(Lines, false);
    if (Lines.Num() > 0 && Lines.Last().IsEmpty())
    {
        Lines.Pop();
    }
    return Lines;
}
