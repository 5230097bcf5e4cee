/*
 * Holds the verbosity of log categories and a process-wide registry that changes it by name. A
 * category registers itself when built and unregisters when destroyed. A level set by name is also
 * remembered, so it reaches categories that register later. Command line text ends up in the same
 * setters. The registry's mutex guards both of its lists, while each category's level is atomic.
 */
#include "Logging/LogCategory.h"

#include "Misc/Parse.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
// Strips flag bits before comparing, then takes the lower level: VeryVerbose with a maximum of
// Warning gives Warning.
ELogVerbosity::Type Clamp(ELogVerbosity::Type Verbosity, ELogVerbosity::Type Max)
{
    const auto Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
    return std::min(Level, Max);
}

struct FPendingVerbosity
{
    FName CategoryName;
    ELogVerbosity::Type Verbosity;
};
} // namespace

FLogCategoryBase::FLogCategoryBase(const char* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
                                   ELogVerbosity::Type InCompileTimeVerbosity)
    : CategoryName(InCategoryName), MaxVerbosity(Clamp(InCompileTimeVerbosity, ELogVerbosity::VeryVerbose)),
      Verbosity(ELogVerbosity::Log)
{
    // The default is limited by MaxVerbosity, which therefore has to be set before it.
    DefaultVerbosity = Clamp(InDefaultVerbosity, MaxVerbosity);
    Verbosity.store(DefaultVerbosity, std::memory_order_relaxed);
    // Must come last: registering may apply a remembered level, which storing the default
    // afterwards would overwrite.
    FLogCategoryRegistry::Get().Register(this);
}

FLogCategoryBase::~FLogCategoryBase()
{
    FLogCategoryRegistry::Get().Unregister(this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
    // Relaxed order is enough because the level stands alone and announces no other data.
    Verbosity.store(Clamp(NewVerbosity, MaxVerbosity), std::memory_order_relaxed);
}

struct FLogCategoryRegistry::FImpl
{
    mutable std::mutex Mutex;
    // Not owned; each pointer stays valid because a category removes itself in its destructor.
    std::vector<FLogCategoryBase*> Categories;
    std::vector<FPendingVerbosity> Pending;
};

FLogCategoryRegistry& FLogCategoryRegistry::Get()
{
    // Never destroyed: categories living in other translation units unregister during exit.
    static FLogCategoryRegistry* Instance = new FLogCategoryRegistry();
    return *Instance;
}

FLogCategoryRegistry::FImpl& FLogCategoryRegistry::Impl() const
{
    static FImpl* Instance = new FImpl();
    return *Instance;
}

void FLogCategoryRegistry::Register(FLogCategoryBase* Category)
{
    FImpl& State = Impl();
    std::lock_guard Lock(State.Mutex);
    State.Categories.push_back(Category);
    // Calls the category's own SetVerbosity, which takes no registry lock. The registry's version
    // would lock this mutex a second time.
    for (const FPendingVerbosity& Entry : State.Pending)
    {
        if (Entry.CategoryName == Category->GetCategoryName())
        {
            Category->SetVerbosity(Entry.Verbosity);
        }
    }
}

// Waits for the mutex, so a category cannot go away while another thread is in one of the loops
// here. Its remembered level stays for a later category of the same name.
void FLogCategoryRegistry::Unregister(FLogCategoryBase* Category)
{
    FImpl& State = Impl();
    std::lock_guard Lock(State.Mutex);
    std::erase(State.Categories, Category);
}

void FLogCategoryRegistry::SetVerbosity(const FName& CategoryName, ELogVerbosity::Type Verbosity)
{
    FImpl& State = Impl();
    std::lock_guard Lock(State.Mutex);
    // Several categories may share a name, so the loop does not stop at the first match.
    for (FLogCategoryBase* Category : State.Categories)
    {
        if (Category->GetCategoryName() == CategoryName)
        {
            Category->SetVerbosity(Verbosity);
        }
    }
    // Removing the old entry first keeps one entry per name, with the latest level. It is stored
    // as given, since each category applies its own maximum.
    std::erase_if(State.Pending,
                  [&](const FPendingVerbosity& Entry) { return Entry.CategoryName == CategoryName; });
    State.Pending.push_back({CategoryName, Verbosity});
}

// Reaches only the categories registered now. Nothing is remembered, so a category that registers
// later starts from its default or from a level set by name.
void FLogCategoryRegistry::SetAllVerbosities(ELogVerbosity::Type Verbosity)
{
    FImpl& State = Impl();
    std::lock_guard Lock(State.Mutex);
    for (FLogCategoryBase* Category : State.Categories)
    {
        Category->SetVerbosity(Verbosity);
    }
}

void FLogCategoryRegistry::ResetAllToDefault()
{
    FImpl& State = Impl();
    std::lock_guard Lock(State.Mutex);
    for (FLogCategoryBase* Category : State.Categories)
    {
        Category->ResetToDefaultVerbosity();
    }
    // Without this, categories registered later would still get the old levels.
    State.Pending.clear();
}

// Gives the first match. The lock ends on return, so the pointer is good only while that category
// lives.
FLogCategoryBase* FLogCategoryRegistry::Find(const FName& CategoryName) const
{
    FImpl& State = Impl();
    std::lock_guard Lock(State.Mutex);
    for (FLogCategoryBase* Category : State.Categories)
    {
        if (Category->GetCategoryName() == CategoryName)
        {
            return Category;
        }
    }
    return nullptr;
}

TArray<FName> FLogCategoryRegistry::GetCategoryNames() const
{
    TArray<FName> Names;
    {
        FImpl& State = Impl();
        std::lock_guard Lock(State.Mutex);
        for (FLogCategoryBase* Category : State.Categories)
        {
            Names.AddUnique(Category->GetCategoryName());
        }
    }
    // Sorts the local copy after the lock is released, so other threads do not wait for it.
    Names.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
    return Names;
}

// Entries are applied in order and a bad one is skipped, not fatal: "LogA Verbose, LogB, Global
// Warning" applies the first and third and returns false. As Global comes last there, a registered
// LogA ends at Warning or below.
bool FLogCategoryRegistry::ApplyLogCommands(const FString& Commands)
{
    TArray<FString> Entries;
    Commands.ParseIntoArray(Entries, ",", true);
    bool bAllValid = true;
    for (const FString& RawEntry : Entries)
    {
        TArray<FString> Words;
        RawEntry.TrimStartAndEnd().ParseIntoArray(Words, " ", true);
        ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
        if (Words.Num() != 2 || !TryParseLogVerbosity(*Words[1], Verbosity))
        {
            bAllValid = false;
            continue;
        }
        if (Words[0] == "Global")
        {
            SetAllVerbosities(Verbosity);
        }
        else
        {
            SetVerbosity(FName(Words[0]), Verbosity);
        }
    }
    return bAllValid;
}

bool FLogCategoryRegistry::ApplyCommandLine(const char* CommandLine)
{
    FString Commands;
    // Having nothing to apply counts as success. The false lets the value run on past commas,
    // which separate the entries.
    if (CommandLine == nullptr || !FParse::Value(CommandLine, "LogCmds=", Commands, false))
    {
        return true;
    }
    return ApplyLogCommands(Commands);
}
