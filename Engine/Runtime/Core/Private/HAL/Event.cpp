/*
 * Implements a waitable flag on a mutex and condition variable, set by Trigger and cleared by
 * Reset or a successful auto-reset wait.
 */
#include "HAL/Event.h"

#include <chrono>

void FEvent::Trigger()
{
    std::lock_guard Lock(Mutex);
    bTriggered = true;
    if (bIsManualReset)
    {
        Condition.notify_all();
    }
    else
    {
        Condition.notify_one();
    }
}

void FEvent::Reset()
{
    std::lock_guard Lock(Mutex);
    bTriggered = false;
}

void FEvent::Wait()
{
    std::unique_lock Lock(Mutex);
    Condition.wait(Lock, [this] { return bTriggered; });
    // A manual-reset event stays set for later waiters; an auto-reset one is consumed under the
    // lock.
    bTriggered = bIsManualReset;
}

bool FEvent::Wait(uint32 WaitTimeMs)
{
    std::unique_lock Lock(Mutex);
    if (!Condition.wait_for(Lock, std::chrono::milliseconds(WaitTimeMs), [this] { return bTriggered; }))
    {
        return false;
    }
    bTriggered = bIsManualReset;
    return true;
}
