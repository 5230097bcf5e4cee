#include "HAL/PlatformProcess.h"

#include "HAL/Event.h"

#include <thread>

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
    const unsigned Count = std::thread::hardware_concurrency();
    return Count > 0 ? static_cast<int32>(Count) : 1;
}
