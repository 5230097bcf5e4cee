/*
 * Keeps analytics events as lines of JSON in a local file, whether or not the keys are well
 * formed. Each call that adds an event builds a JSON object and passes it to Store, which stamps
 * it with the session and build held in one process-wide state, then appends it. Initialize has to
 * come before StartSession, and both before the first event.
 */
#include "GameAnalytics.h"

#include "Misc/FileSystem.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Reflection.h"

#include <nlohmann/json.hpp>

#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogGameAnalytics, Log, All);

IMPLEMENT_CLASS(UGameAnalytics, "/Script/GameAnalytics") {}

namespace
{
struct FState
{
    std::mutex Lock;
    FString Build;
    FString SessionId;
    bool bInitialized = false;
    bool bValidKeys = false;
    // Running without keys is the normal case of a local build: it is said once a process.
    bool bToldNoKeys = false;
};

FState& State()
{
    // Built on first use; C++ runs this initialisation once even if several threads arrive
    // together.
    static FState Instance;
    return Instance;
}

// Accepts either letter case, but the length must match exactly, so an empty key fails for any
// length above zero.
bool IsHexOfLength(const FString& Text, int32 Length)
{
    if (Text.Len() != Length)
    {
        return false;
    }
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        const TCHAR C = Text[Index];
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F')))
        {
            return false;
        }
    }
    return true;
}

// Takes the event by value, so the session and build are added to its own copy.
void Store(nlohmann::json Event)
{
    FState& S = State();
    {
        // The lock covers only the shared state and is released before the disk work, so a slow
        // write does not hold up other calls that need the state.
        std::lock_guard<std::mutex> Guard(S.Lock);
        // EndSession empties the id, so events after it are dropped until StartSession runs again.
        if (!S.bInitialized || S.SessionId.IsEmpty())
        {
            return;
        }
        Event["session"] = S.SessionId.ToStdString();
        Event["build"] = S.Build.ToStdString();
    }
    // dump without an indent gives a single line and escapes line breaks inside strings, which
    // keeps one event to one line.
    const FString Line = FString(Event.dump().c_str()) + TEXT("\n");
    const FString Path = UGameAnalytics::GetEventStorePath();
    IFileSystem& Files = IFileSystem::Get();
    // The folder may not exist on a first run, so it is made before the append.
    Files.MakeDirectory(FPaths::GetPath(Path), true);
    if (!Files.AppendStringToFile(Line, Path))
    {
        UE_LOG(LogGameAnalytics, Warning, TEXT("Could not keep an analytics event in %s"), *Path);
    }
}

nlohmann::json Fields(const FGACustomFields& CustomFields)
{
    // Starting from an explicit object makes an empty map come out as {} rather than null.
    nlohmann::json Object = nlohmann::json::object();
    for (const auto& Pair : CustomFields)
    {
        Object[Pair.Key.ToStdString()] = Pair.Value.ToStdString();
    }
    return Object;
}

class FGameAnalyticsModule : public IModuleInterface
{
};
} // namespace

IMPLEMENT_MODULE(FGameAnalyticsModule, GameAnalytics)

FString UGameAnalytics::GetEventStorePath()
{
    return FPaths::ProjectSavedDir() + TEXT("Analytics/Events.jsonl");
}

bool UGameAnalytics::HasValidKeys()
{
    return State().bValidKeys;
}

void UGameAnalytics::ConfigureBuild(const FString& Build)
{
    std::lock_guard<std::mutex> Guard(State().Lock);
    State().Build = Build;
}

void UGameAnalytics::Initialize(const FString& GameKey, const FString& SecretKey)
{
    FState& S = State();
    std::lock_guard<std::mutex> Guard(S.Lock);
    S.bValidKeys = IsHexOfLength(GameKey, 32) && IsHexOfLength(SecretKey, 40);
    // Both keys must be empty to count as a local build. A game key with no secret key takes the
    // warning branch below.
    const bool bNoKeys = GameKey.IsEmpty() && SecretKey.IsEmpty();
    if (bNoKeys && !S.bToldNoKeys)
    {
        S.bToldNoKeys = true;
        UE_LOG(LogGameAnalytics, Log, TEXT("No analytics keys are configured: events are kept locally only"));
    }
    else if (!bNoKeys && !S.bValidKeys)
    {
        UE_LOG(LogGameAnalytics, Warning,
               TEXT("The analytics keys are malformed (a 32-digit game key and a 40-digit secret key are "
                    "needed); events are kept locally only"));
    }
    // Set whatever the keys were, since they do not decide whether events are stored.
    S.bInitialized = true;
}

void UGameAnalytics::StartSession()
{
    FState& S = State();
    std::lock_guard<std::mutex> Guard(S.Lock);
    // Before Initialize this call has no effect. During a session it replaces the id, and later
    // events carry the new one.
    if (S.bInitialized)
    {
        S.SessionId = FGuid::NewGuid().ToString(EGuidFormats::DigitsWithHyphensLower);
    }
}

void UGameAnalytics::EndSession()
{
    std::lock_guard<std::mutex> Guard(State().Lock);
    // bInitialized stays set, so StartSession alone is enough to open the next session.
    State().SessionId = FString();
}

void UGameAnalytics::AddDesignEvent(const FString& EventId, const FGACustomFields& CustomFields)
{
    // The JSON library turns a list of pairs into an object only if every pair starts with a
    // string, so each entry needs a string key.
    Store({{"type", "design"}, {"eventId", EventId.ToStdString()}, {"fields", Fields(CustomFields)}});
}

void UGameAnalytics::AddDesignEventWithValue(const FString& EventId, float Value,
                                             const FGACustomFields& CustomFields)
{
    Store({{"type", "design"},
           {"eventId", EventId.ToStdString()},
           {"value", Value},
           {"fields", Fields(CustomFields)}});
}

void UGameAnalytics::AddProgressionEvent(EGAProgressionStatus Status, const FString& Progression01,
                                         const FString& Progression02, const FString& Progression03,
                                         const FGACustomFields& CustomFields)
{
    // The status is written as its number, so Complete is stored as 2; renumbering the enum would
    // change what stored lines mean.
    Store({{"type", "progression"},
           {"status", int(Status)},
           {"progression01", Progression01.ToStdString()},
           {"progression02", Progression02.ToStdString()},
           {"progression03", Progression03.ToStdString()},
           {"fields", Fields(CustomFields)}});
}

void UGameAnalytics::AddProgressionEventWithScore(EGAProgressionStatus Status, const FString& Progression01,
                                                  const FString& Progression02, const FString& Progression03,
                                                  int32 Score, const FGACustomFields& CustomFields)
{
    Store({{"type", "progression"},
           {"status", int(Status)},
           {"progression01", Progression01.ToStdString()},
           {"progression02", Progression02.ToStdString()},
           {"progression03", Progression03.ToStdString()},
           {"score", Score},
           {"fields", Fields(CustomFields)}});
}

void UGameAnalytics::AddErrorEvent(EGAErrorSeverity Severity, const FString& Message,
                                   const FGACustomFields& CustomFields)
{
    Store({{"type", "error"},
           {"severity", int(Severity)},
           {"message", Message.ToStdString()},
           {"fields", Fields(CustomFields)}});
}

void UGameAnalytics::Reset()
{
    FState& S = State();
    std::lock_guard<std::mutex> Guard(S.Lock);
    S.Build = FString();
    S.SessionId = FString();
    S.bInitialized = false;
    S.bValidKeys = false;
    // Cleared as well, so the next Initialize without keys logs its message again. The event file
    // is left as it is.
    S.bToldNoKeys = false;
}
