/*
 * Collects functions under a mutex and runs them in posting order when ProcessAll is called.
 * ProcessAll swaps the pending batch into Running and executes it unlocked, so a task may post
 * more work, which waits for a later call. ExecuteAndWait builds on Post to block its caller until
 * the function has run.
 */
#include "Async/GameThreadTaskQueue.h"

#include "HAL/ThreadingBase.h"

#include <condition_variable>

FGameThreadTaskQueue& FGameThreadTaskQueue::Get()
{
    static FGameThreadTaskQueue Queue;
    return Queue;
}

void FGameThreadTaskQueue::Post(TFunction<void()> Task)
{
    if (!Task.IsSet())
    {
        return;
    }
    std::lock_guard Lock(Mutex);
    Pending.push_back(std::move(Task));
}

int32 FGameThreadTaskQueue::ProcessAll()
{
    {
        std::lock_guard Lock(Mutex);
        // A task that drains the queue itself must not run the batch that is running it.
        if (bProcessing || Pending.empty())
        {
            return 0;
        }
        bProcessing = true;
        Running.swap(Pending);
    }
    for (TFunction<void()>& Task : Running)
    {
        Task();
    }
    const int32 Count = static_cast<int32>(Running.size());
    // Emptied while bProcessing is still set, since another ProcessAll may swap into Running once
    // the flag drops.
    Running.clear();
    std::lock_guard Lock(Mutex);
    bProcessing = false;
    return Count;
}

void FGameThreadTaskQueue::ExecuteAndWait(TFunction<void()> Task)
{
    if (!Task.IsSet())
    {
        return;
    }
    // Waiting here would hang if this thread is the one that drains the queue.
    if (IsInGameThread())
    {
        Task();
        return;
    }
    std::mutex DoneMutex;
    std::condition_variable DoneCondition;
    bool bDone = false;
    // Capturing locals by reference works because this frame stays blocked until bDone is set.
    Post(
        [&Task, &DoneMutex, &DoneCondition, &bDone]
        {
            Task();
            // Notifying under the lock keeps the waiter's locals alive until this returns.
            std::lock_guard Lock(DoneMutex);
            bDone = true;
            DoneCondition.notify_one();
        });
    std::unique_lock Lock(DoneMutex);
    DoneCondition.wait(Lock, [&bDone] { return bDone; });
}

int32 FGameThreadTaskQueue::GetNumPending() const
{
    std::lock_guard Lock(Mutex);
    return static_cast<int32>(Pending.size());
}

void ExecuteOnGameThreadAndWait(TFunction<void()> Task)
{
    FGameThreadTaskQueue::Get().ExecuteAndWait(std::move(Task));
}
