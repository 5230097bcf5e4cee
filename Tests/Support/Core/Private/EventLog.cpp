/*
 * Scans the recorded events in order and leaves them unchanged.
 */
#include "Tests/EventLog.h"

int32 FEventLog::IndexOf(const FString& Event) const
{
    return Events.Find(Event);
}

TArray<FString> FEventLog::Filter(const FString& Prefix) const
{
    TArray<FString> Result;
    for (const FString& Event : Events)
    {
        // Case is given explicitly because StartsWith ignores it by default.
        if (Event.StartsWith(*Prefix, ESearchCase::CaseSensitive))
        {
            Result.Add(Event);
        }
    }
    return Result;
}

FString FEventLog::Join() const
{
    return FString::Join(Events, ", ");
}
