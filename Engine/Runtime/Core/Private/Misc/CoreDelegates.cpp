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
