/*
 * Defines the engine-wide delegates, the flag for whether the engine is initialized, and the texts
 * of the last reported fatal error. ReportFatalError stores both texts before it broadcasts, so
 * handlers can read them through the getters.
 */
#include "Misc/CoreDelegates.h"

#include <atomic>

TMulticastDelegate<void()> FCoreDelegates::OnPostEngineInit;
TMulticastDelegate<void()> FCoreDelegates::OnHandleSystemError;
TMulticastDelegate<void()> FCoreDelegates::OnShutdownAfterError;

namespace
{
std::atomic<bool> GEngineInitialized{false};
} // namespace

bool FCoreDelegates::IsEngineInitialized()
{
    return GEngineInitialized.load();
}

void FCoreDelegates::SetEngineInitialized(bool bInitialized)
{
    GEngineInitialized.store(bInitialized);
}

namespace
{
FString& ErrorDescription()
{
    // Built on first use, so a report made during static initialization still finds a constructed
    // string.
    static FString Text;
    return Text;
}
FString& ErrorHistory()
{
    static FString Text;
    return Text;
}
} // namespace

FString FCoreDelegates::GetErrorExceptionDescription()
{
    return ErrorDescription();
}

FString FCoreDelegates::GetErrorHistory()
{
    return ErrorHistory();
}

void FCoreDelegates::ReportFatalError(const FString& Description, const FString& History)
{
    ErrorDescription() = Description;
    ErrorHistory() = History;
    OnHandleSystemError.Broadcast();
    OnShutdownAfterError.Broadcast();
}
