/*
 * Wraps yielding, core counting and event creation; the event pool calls plainly allocate and
 * delete, and LaunchURL clears the error text and logs its arguments.
 */
#include "HAL/PlatformProcess.h"

#include "Containers/UnrealString.h"
#include "HAL/Event.h"
#include "Logging/LogMacros.h"

#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogPlatformProcess, Log, All);

FEvent* FPlatformProcess::GetSynchEventFromPool(bool bIsManualReset)
{
    return new FEvent(bIsManualReset);
}

void FPlatformProcess::ReturnSynchEventToPool(FEvent* Event)
{
    delete Event;
}

void FPlatformProcess::YieldThread()
{
    std::this_thread::yield();
}

int32 FPlatformProcess::NumberOfCores()
{
    // hardware_concurrency may return 0 when the count is unknown, so callers get at least 1.
    const unsigned Count = std::thread::hardware_concurrency();
    return Count > 0 ? static_cast<int32>(Count) : 1;
}

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
    if (Error)
    {
        Error->Empty();
    }
    UE_LOG(LogPlatformProcess, Log, TEXT("LaunchURL: %s%s%s"), URL ? URL : TEXT(""),
           Parms && *Parms ? TEXT(" ") : TEXT(""), Parms ? Parms : TEXT(""));
}
