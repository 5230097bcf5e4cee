/*
 * Takes the mutex by trying up to SpinCount times with a CPU pause hint between tries, then falls
 * back to blocking.
 */
#include "HAL/CriticalSection.h"

namespace
{
inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
} // namespace

void FCriticalSection::Lock()
{
    for (int32 Attempt = 0; Attempt < SpinCount; ++Attempt)
    {
        if (Mutex.try_lock())
        {
            return;
        }
        CpuRelax();
    }
    Mutex.lock();
}
