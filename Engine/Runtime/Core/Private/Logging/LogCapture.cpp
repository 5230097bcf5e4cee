/*
 * Stores log lines in memory and answers questions about them, with one mutex guarding the entries
 * so that logging and reading may overlap. Text searches run on the formatted lines, not on the
 * bare messages. The scoped variant is attached to GLog for as long as it lives.
 */
#include "Logging/LogCapture.h"

#include "Logging/OutputDeviceRedirector.h"

FString FCapturedLogLine::ToString() const
{
    return FOutputDeviceHelper::FormatLogLine(Verbosity, Category, *Message);
}

void FLogCapture::Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
    FCapturedLogLine Entry;
    Entry.Category = Category;
    // Drops flag bits stored beside the level, which would upset the comparison in CountAtOrAbove.
    Entry.Verbosity = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
    Entry.Message = Message;
    std::lock_guard Lock(Mutex);
    Entries.Add(std::move(Entry));
}

TArray<FCapturedLogLine> FLogCapture::GetEntries() const
{
    std::lock_guard Lock(Mutex);
    // The copy is made before the lock is released.
    return Entries;
}

TArray<FString> FLogCapture::Lines() const
{
    TArray<FString> Result;
    std::lock_guard Lock(Mutex);
    for (const FCapturedLogLine& Entry : Entries)
    {
        Result.Add(Entry.ToString());
    }
    return Result;
}

FString FLogCapture::Text() const
{
    return FString::Join(Lines(), "\n");
}

bool FLogCapture::Contains(const FString& Text) const
{
    return Count(Text) > 0;
}

int32 FLogCapture::Count(const FString& Text) const
{
    int32 Matches = 0;
    for (const FString& Line : Lines())
    {
        // A line counts once, however often it holds the text.
        if (Line.Contains(Text.View(), ESearchCase::CaseSensitive))
        {
            ++Matches;
        }
    }
    return Matches;
}

int32 FLogCapture::CountAtOrAbove(ELogVerbosity::Type Verbosity) const
{
    std::lock_guard Lock(Mutex);
    int32 Matches = 0;
    for (const FCapturedLogLine& Entry : Entries)
    {
        // Lower values are more severe, so a limit of Warning also counts errors. NoLogging is the
        // lowest value and would pass every limit.
        if (Entry.Verbosity != ELogVerbosity::NoLogging && Entry.Verbosity <= Verbosity)
        {
            ++Matches;
        }
    }
    return Matches;
}

int32 FLogCapture::Num() const
{
    std::lock_guard Lock(Mutex);
    return Entries.Num();
}

void FLogCapture::Clear()
{
    std::lock_guard Lock(Mutex);
    Entries.Empty();
}

FScopedLogCapture::FScopedLogCapture()
{
    GLog->AddOutputDevice(this);
}

FScopedLogCapture::~FScopedLogCapture()
{
    GLog->RemoveOutputDevice(this);
}
