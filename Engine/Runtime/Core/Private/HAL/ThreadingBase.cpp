#include "HAL/ThreadingBase.h"

#include <atomic>

namespace
{
std::atomic<uint32> NextThreadId{1};
std::atomic<uint32> GameThreadId{0};

// Static initialisation runs on the thread that loads the module: that is the default game thread.
const bool bGameThreadInitialised = []
{
    uint32 Expected = 0;
    GameThreadId.compare_exchange_strong(Expected, FPlatformTLS::GetCurrentThreadId());
    return true;
}();
} // namespace

uint32 FPlatformTLS::GetCurrentThreadId()
{
    thread_local const uint32 ThreadId = NextThreadId.fetch_add(1, std::memory_order_relaxed);
    return ThreadId;
}

void SetGameThread()
{
    GameThreadId.store(FPlatformTLS::GetCurrentThreadId(), std::memory_order_release);
}

uint32 GetGameThreadId()
{
    // Only reachable before static initialisation when another module's initialiser asks first:
    // that thread is the loading thread too.
    uint32 Id = GameThreadId.load(std::memory_order_acquire);
    if (Id == 0)
    {
        GameThreadId.compare_exchange_strong(Id, FPlatformTLS::GetCurrentThreadId());
        Id = GameThreadId.load(std::memory_order_acquire);
    }
    return Id;
}

bool IsInGameThread()
{
    return FPlatformTLS::GetCurrentThreadId() == GetGameThreadId();
}
