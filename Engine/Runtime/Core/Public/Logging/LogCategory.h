// Log categories. A category has a name ("LogFoo"), a default verbosity and a compile-time
// maximum: messages above the compile-time maximum are removed by the compiler, messages above
// the runtime verbosity are dropped before any text is formatted.
//
// Rules a caller must know:
// - Declare categories with the macros in Logging/LogMacros.h, not by hand.
// - SetVerbosity may be called from any thread; it is clamped to the compile-time maximum.
// - Every category registers itself with FLogCategoryRegistry while it lives, so that the command
//   line (-LogCmds="LogFoo Verbose, LogBar Off") and console commands can change it by name.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

class CORE_API FLogCategoryBase
{
public:
    FLogCategoryBase(const char* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
                     ELogVerbosity::Type InCompileTimeVerbosity);
    ~FLogCategoryBase();

    FLogCategoryBase(const FLogCategoryBase&) = delete;
    FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

    // True when a message of this verbosity would be dropped. Fatal is never suppressed.
    bool IsSuppressed(ELogVerbosity::Type MessageVerbosity) const
    {
        const ELogVerbosity::Type Level =
            static_cast<ELogVerbosity::Type>(MessageVerbosity & ELogVerbosity::VerbosityMask);
        return Level != ELogVerbosity::Fatal && Level > GetVerbosity();
    }

    const FName& GetCategoryName() const { return CategoryName; }
    ELogVerbosity::Type GetVerbosity() const { return Verbosity.load(std::memory_order_relaxed); }
    ELogVerbosity::Type GetDefaultVerbosity() const { return DefaultVerbosity; }
    ELogVerbosity::Type GetCompileTimeVerbosity() const { return MaxVerbosity; }

    // Sets the runtime verbosity, clamped to the compile-time maximum.
    void SetVerbosity(ELogVerbosity::Type NewVerbosity);
    void ResetToDefaultVerbosity() { SetVerbosity(DefaultVerbosity); }

private:
    FName CategoryName;
    ELogVerbosity::Type DefaultVerbosity;
    ELogVerbosity::Type MaxVerbosity;
    std::atomic<ELogVerbosity::Type> Verbosity;
};

// A category whose levels are known to the compiler, so that UE_LOG can drop messages above the
// compile-time maximum without generating code for them.
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
    static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

    explicit FLogCategory(const char* InCategoryName)
        : FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
    {
    }
};

// Every live category, by name. Verbosities set for a name that has no category yet are kept
// and applied when such a category is created.
class CORE_API FLogCategoryRegistry
{
public:
    static FLogCategoryRegistry& Get();

    // Sets the verbosity of every category with this name (and of ones created later).
    void SetVerbosity(const FName& CategoryName, ELogVerbosity::Type Verbosity);
    // Sets the verbosity of every live category.
    void SetAllVerbosities(ELogVerbosity::Type Verbosity);
    // Restores every category's default and forgets verbosities kept for later categories.
    void ResetAllToDefault();

    // The first live category with this name, or null.
    FLogCategoryBase* Find(const FName& CategoryName) const;
    // Names of the live categories, sorted.
    TArray<FName> GetCategoryNames() const;

    // Applies a list like "LogFoo Verbose, LogBar Off, Global Warning" (Global = every
    // category). Returns false when an entry is malformed; well-formed entries are still applied.
    bool ApplyLogCommands(const FString& Commands);
    // Applies -LogCmds="..." from the command line text, when present.
    bool ApplyCommandLine(const char* CommandLine);

    // Called by FLogCategoryBase.
    void Register(FLogCategoryBase* Category);
    void Unregister(FLogCategoryBase* Category);

private:
    FLogCategoryRegistry() = default;
    struct FImpl;
    FImpl& Impl() const;
};
