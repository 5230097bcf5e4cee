// FEvent: a thread waits on it until another thread triggers it.
// - Auto-reset (the default): Trigger releases one waiter (or the next Wait) and the event resets.
// - Manual reset: Trigger releases every waiter and the event stays triggered until Reset.
// Timed waits are for code that must give up; tests wait without a limit, for a trigger they cause.
#pragma once

#include "CoreTypes.h"

#include <condition_variable>
#include <mutex>

class CORE_API FEvent
{
public:
    explicit FEvent(bool bInIsManualReset = false) : bIsManualReset(bInIsManualReset) {}
    FEvent(const FEvent&) = delete;
    FEvent& operator=(const FEvent&) = delete;

    void Trigger();
    void Reset();
    // Waits until triggered.
    void Wait();
    // Waits at most WaitTimeMs milliseconds; true when it was triggered.
    bool Wait(uint32 WaitTimeMs);
    bool IsManualReset() const { return bIsManualReset; }

private:
    std::mutex Mutex;
    std::condition_variable Condition;
    bool bTriggered = false;
    const bool bIsManualReset;
};
