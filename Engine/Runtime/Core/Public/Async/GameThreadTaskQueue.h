// FGameThreadTaskQueue: work handed to the game thread from any thread. The engine loop drains
// it once per frame with ProcessAll, after the core ticker.
//
// Rules a caller must know:
// - Post may be called from any thread. Tasks run on the game thread in the order posted.
// - ProcessAll runs the tasks that were queued when it started; tasks posted while it runs wait
//   for the next call, so a task that posts itself runs once per frame.
// - ExecuteAndWait runs the task at once when called on the game thread; from another thread it
//   posts the task and blocks until the game thread has run it (so the game thread must be
//   draining the queue, and must not be waiting for the caller).
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

#include <mutex>
#include <vector>

class CORE_API FGameThreadTaskQueue
{
public:
    static FGameThreadTaskQueue& Get();

    FGameThreadTaskQueue() = default;
    FGameThreadTaskQueue(const FGameThreadTaskQueue&) = delete;
    FGameThreadTaskQueue& operator=(const FGameThreadTaskQueue&) = delete;

    // An unset function is ignored.
    void Post(TFunction<void()> Task);
    // Game thread: runs the queued tasks; returns how many ran.
    int32 ProcessAll();
    void ExecuteAndWait(TFunction<void()> Task);
    int32 GetNumPending() const;

private:
    mutable std::mutex Mutex;
    std::vector<TFunction<void()>> Pending;
    // Reused by ProcessAll so that draining does not allocate once the queue has grown.
    std::vector<TFunction<void()>> Running;
    bool bProcessing = false;
};

// FGameThreadTaskQueue::Get().ExecuteAndWait(Task).
CORE_API void ExecuteOnGameThreadAndWait(TFunction<void()> Task);
