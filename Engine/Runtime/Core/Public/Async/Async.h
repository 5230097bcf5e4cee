// AsyncTask: hands a function to a named thread. The game thread runs it from its task queue
// (FGameThreadTaskQueue, drained once per frame); every other name runs it on the shared thread
// pool. AsyncPool queues a function on a given pool.
//
// Functions handed to a pool that shuts down before running them are dropped unrun.
#pragma once

#include "CoreTypes.h"
#include "HAL/ThreadPool.h"
#include "Templates/Function.h"

namespace ENamedThreads
{
enum Type : int32
{
    GameThread,
    AnyThread,
    AnyHiPriThreadNormalTask,
    AnyHiPriThreadHiPriTask,
    AnyNormalThreadNormalTask,
    AnyNormalThreadHiPriTask,
    AnyBackgroundThreadNormalTask,
    AnyBackgroundHiPriTask,
};
}

CORE_API void AsyncTask(ENamedThreads::Type Thread, TFunction<void()> Function);
CORE_API void AsyncPool(FQueuedThreadPool& ThreadPool, TFunction<void()> Function,
                        EQueuedWorkPriority Priority = EQueuedWorkPriority::Normal);
