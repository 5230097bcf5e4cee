// Which thread is the game thread. Game code runs on the game thread; code that may be reached
// from a worker asks IsInGameThread() before touching game state.
//
// Rules a caller must know:
// - The game thread is the thread that loaded the module (the process's main thread) until the
//   engine loop names its own thread with SetGameThread() at start-up.
// - Thread ids are small numbers handed out per thread on first use; 0 is never an id.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTLS
{
    static uint32 GetCurrentThreadId();
};

// Makes the calling thread the game thread.
CORE_API void SetGameThread();
CORE_API uint32 GetGameThreadId();
CORE_API bool IsInGameThread();
