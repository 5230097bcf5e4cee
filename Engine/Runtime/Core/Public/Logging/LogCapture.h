// Log capture for tests: records every message that reaches GLog while it is attached, as
// category, verbosity and text.
//
//   FScopedLogCapture Capture;   // attached for the scope
//   DoThing();
//   EXPECT_TRUE(Capture.Contains("LogFoo: Warning: Could not load"));
//
// Contains and Count search the formatted lines ("LogFoo: Warning: text"), so a test can match
// on the category, the verbosity or just the text. Thread-safe.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>

struct CORE_API FCapturedLogLine
{
    FName Category;
    ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
    FString Message;

    // "LogFoo: Warning: text".
    FString ToString() const;
};

class CORE_API FLogCapture : public FOutputDevice
{
public:
    void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    bool CanBeUsedOnAnyThread() const override { return true; }

    TArray<FCapturedLogLine> GetEntries() const;
    // The formatted lines, in order.
    TArray<FString> Lines() const;
    // The formatted lines joined with "\n" (for failure messages).
    FString Text() const;
    // True when some formatted line contains the text (case-sensitive).
    bool Contains(const FString& Text) const;
    int32 Count(const FString& Text) const;
    // Messages at this verbosity or more important ones (Warning counts errors and warnings).
    int32 CountAtOrAbove(ELogVerbosity::Type Verbosity) const;
    int32 Num() const;
    void Clear();

private:
    mutable std::mutex Mutex;
    TArray<FCapturedLogLine> Entries;
};

// A capture added to GLog for the life of the object.
class CORE_API FScopedLogCapture : public FLogCapture
{
public:
    FScopedLogCapture();
    ~FScopedLogCapture() override;
    FScopedLogCapture(const FScopedLogCapture&) = delete;
    FScopedLogCapture& operator=(const FScopedLogCapture&) = delete;
};
