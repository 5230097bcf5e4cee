// Output devices: where log lines and command output go. A device receives each message as its
// text (no line end), verbosity and category, and decides how to write it.
//
// Rules a caller must know:
// - Log/Logf send a message with Log verbosity and no category, the way console commands print
//   their answers to the device they were given.
// - FormatLogLine is the one layout of a log line: "LogFoo: Warning: text", "LogFoo: text" for
//   Log verbosity, and no "LogFoo: " part for a message without a category.
// - FStringOutputDevice collects everything it is sent; it is an FString itself. Unless told
//   otherwise it ends each message with "\n".
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class CORE_API FOutputDevice
{
public:
    FOutputDevice() = default;
    virtual ~FOutputDevice() = default;
    FOutputDevice(const FOutputDevice&) = default;
    FOutputDevice& operator=(const FOutputDevice&) = default;

    virtual void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
    virtual void Flush() {}
    // Called when the device is removed for good (at shutdown): flush and close.
    virtual void TearDown() {}
    // Whether the device may be called from threads other than the game thread.
    virtual bool CanBeUsedOnAnyThread() const { return false; }

    void SetAutoEmitLineTerminator(bool bInAutoEmit) { bAutoEmitLineTerminator = bInAutoEmit; }
    bool GetAutoEmitLineTerminator() const { return bAutoEmitLineTerminator; }

    void Log(const char* Message) { Serialize(Message, ELogVerbosity::Log, NAME_None); }
    void Log(const FString& Message) { Log(*Message); }
    void Log(ELogVerbosity::Type Verbosity, const FString& Message)
    {
        Serialize(*Message, Verbosity, NAME_None);
    }
    void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Message)
    {
        Serialize(*Message, Verbosity, Category);
    }
    void Logf(const char* Format, ...) __attribute__((format(printf, 2, 3)));
    void Logf(ELogVerbosity::Type Verbosity, const char* Format, ...) __attribute__((format(printf, 3, 4)));
    void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const char* Format, ...)
        __attribute__((format(printf, 4, 5)));

protected:
    bool bAutoEmitLineTerminator = true;
};

struct CORE_API FOutputDeviceHelper
{
    // "LogFoo: Warning: text" (see the header comment).
    static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const char* Message);
};

// Discards everything.
class CORE_API FOutputDeviceNull : public FOutputDevice
{
public:
    void Serialize(const char*, ELogVerbosity::Type, const FName&) override {}
};

// Collects the text of every message (without category or verbosity), each followed by "\n"
// unless SetAutoEmitLineTerminator(false).
class CORE_API FStringOutputDevice : public FString, public FOutputDevice
{
public:
    FStringOutputDevice() = default;
    explicit FStringOutputDevice(const char* InitialText) : FString(InitialText) {}

    void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;

    // The collected text split into lines (no empty last line).
    TArray<FString> GetLines() const;
};
