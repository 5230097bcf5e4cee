/*
 * Collects checks during static initialisation and runs them in registration order, putting each
 * problem behind its check's name.
 */
#include "Tests/StartupChecks.h"

#include <vector>

namespace
{
struct FRegisteredCheck
{
    const TCHAR* Name = nullptr;
    FStartupChecks::FCheck Check = nullptr;
};

std::vector<FRegisteredCheck>& RegisteredChecks()
{
    // Local to the function, so it is built on first use: registrations run from other sources'
    // static initialisers, whose order is not fixed.
    static std::vector<FRegisteredCheck> Checks;
    return Checks;
}
} // namespace

bool FStartupChecks::Register(const TCHAR* Name, FCheck Check)
{
    RegisteredChecks().push_back(FRegisteredCheck{Name, Check});
    return true;
}

TArray<FString> FStartupChecks::Run()
{
    TArray<FString> Problems;
    for (const FRegisteredCheck& Registered : RegisteredChecks())
    {
        for (const FString& Problem : Registered.Check())
        {
            Problems.Add(FString::Printf(TEXT("%s: %s"), Registered.Name, *Problem));
        }
    }
    return Problems;
}
