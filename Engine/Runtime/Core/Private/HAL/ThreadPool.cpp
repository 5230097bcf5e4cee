/*
 * Runs queued work items on a fixed set of threads, serving the queues in priority order.
 * AddQueuedWork hands an item over under Mutex and wakes one worker; WorkerLoop pops it, runs it
 * unlocked and reports when the pool falls idle. The global pool is built on first request and
 * released by Shutdown, after which another request builds a new one.
 */
#include "HAL/ThreadPool.h"

#include <algorithm>
#include <memory>

bool FQueuedThreadPool::Create(uint32 NumThreads)
{
    std::lock_guard Lock(Mutex);
    if (NumThreads == 0 || !Workers.empty())
    {
        return false;
    }
    // Allows a destroyed pool to be created again. New workers block on Mutex in WorkerLoop until
    // this method returns.
    bTimeToDie = false;
    Workers.reserve(NumThreads);
    for (uint32 Index = 0; Index < NumThreads; ++Index)
    {
        Workers.emplace_back([this] { WorkerLoop(); });
    }
    return true;
}

void FQueuedThreadPool::Destroy()
{
    std::vector<IQueuedWork*> Abandoned;
    std::vector<std::thread> Joining;
    {
        std::lock_guard Lock(Mutex);
        bTimeToDie = true;
        // Pending items are only collected here; Abandon runs after the lock is released, so it
        // may call back into the pool.
        for (std::deque<IQueuedWork*>& Queue : Queues)
        {
            Abandoned.insert(Abandoned.end(), Queue.begin(), Queue.end());
            Queue.clear();
        }
        Joining.swap(Workers);
    }
    WorkAvailable.notify_all();
    for (IQueuedWork* Work : Abandoned)
    {
        Work->Abandon();
    }
    for (std::thread& Worker : Joining)
    {
        Worker.join();
    }
    // Clearing the queues can satisfy WaitUntilIdle without any worker noticing, so its waiters
    // are woken here.
    BecameIdle.notify_all();
}

void FQueuedThreadPool::AddQueuedWork(IQueuedWork* Work, EQueuedWorkPriority Priority)
{
    if (!Work)
    {
        return;
    }
    // An out-of-range priority is moved to the nearest queue, since the value indexes Queues.
    const int32 Index =
        std::clamp(static_cast<int32>(Priority), 0, static_cast<int32>(EQueuedWorkPriority::Count) - 1);
    {
        std::lock_guard Lock(Mutex);
        if (!bTimeToDie && !Workers.empty())
        {
            Queues[Index].push_back(Work);
            WorkAvailable.notify_one();
            return;
        }
    }
    Work->Abandon();
}

bool FQueuedThreadPool::RetractQueuedWork(IQueuedWork* Work)
{
    std::lock_guard Lock(Mutex);
    for (std::deque<IQueuedWork*>& Queue : Queues)
    {
        const auto Found = std::find(Queue.begin(), Queue.end(), Work);
        if (Found != Queue.end())
        {
            Queue.erase(Found);
            // Removing the last queued item can make the pool idle with no worker awake to report
            // it.
            if (NumBusy == 0 && !HasQueuedWork())
            {
                BecameIdle.notify_all();
            }
            return true;
        }
    }
    return false;
}

void FQueuedThreadPool::WaitUntilIdle()
{
    std::unique_lock Lock(Mutex);
    BecameIdle.wait(Lock, [this] { return NumBusy == 0 && (!HasQueuedWork() || Workers.empty()); });
}

int32 FQueuedThreadPool::GetNumThreads() const
{
    std::lock_guard Lock(Mutex);
    return static_cast<int32>(Workers.size());
}

int32 FQueuedThreadPool::GetNumQueuedJobs() const
{
    std::lock_guard Lock(Mutex);
    size_t Count = 0;
    for (const std::deque<IQueuedWork*>& Queue : Queues)
    {
        Count += Queue.size();
    }
    return static_cast<int32>(Count);
}

void FQueuedThreadPool::WorkerLoop()
{
    for (;;)
    {
        IQueuedWork* Work = nullptr;
        {
            std::unique_lock Lock(Mutex);
            WorkAvailable.wait(Lock, [this] { return bTimeToDie || HasQueuedWork(); });
            // Tested before the queues, so stopping wins over waiting work; Destroy abandons
            // whatever is left.
            if (bTimeToDie)
            {
                return;
            }
            Work = PopHighestPriority();
            // Raised under the same lock as the pop, so WaitUntilIdle can't see an empty queue
            // while the item is about to run.
            ++NumBusy;
        }
        // The item may delete itself: it is not touched after this call.
        Work->DoThreadedWork();
        std::lock_guard Lock(Mutex);
        --NumBusy;
        if (NumBusy == 0 && !HasQueuedWork())
        {
            BecameIdle.notify_all();
        }
    }
}

IQueuedWork* FQueuedThreadPool::PopHighestPriority()
{
    for (std::deque<IQueuedWork*>& Queue : Queues)
    {
        if (!Queue.empty())
        {
            IQueuedWork* Work = Queue.front();
            Queue.pop_front();
            return Work;
        }
    }
    return nullptr;
}

bool FQueuedThreadPool::HasQueuedWork() const
{
    for (const std::deque<IQueuedWork*>& Queue : Queues)
    {
        if (!Queue.empty())
        {
            return true;
        }
    }
    return false;
}

namespace
{
struct FGlobalPoolHolder
{
    std::mutex Mutex;
    std::unique_ptr<FQueuedThreadPool> Pool;
};

FGlobalPoolHolder& GetGlobalPoolHolder()
{
    static FGlobalPoolHolder Holder;
    return Holder;
}

uint32 GetGlobalPoolThreadCount()
{
    // One less than the core count, held within 2 to 4: an unknown count or 1 core gives 2, 4
    // cores give 3, and 16 give 4.
    const unsigned Cores = std::thread::hardware_concurrency();
    return std::clamp(Cores > 1 ? Cores - 1 : 1u, 2u, 4u);
}
} // namespace

FQueuedThreadPool* FGlobalThreadPool::Get() const
{
    FGlobalPoolHolder& Holder = GetGlobalPoolHolder();
    std::lock_guard Lock(Holder.Mutex);
    if (!Holder.Pool)
    {
        Holder.Pool = std::make_unique<FQueuedThreadPool>();
        Holder.Pool->Create(GetGlobalPoolThreadCount());
    }
    return Holder.Pool.get();
}

void FGlobalThreadPool::Shutdown() const
{
    std::unique_ptr<FQueuedThreadPool> Pool;
    {
        FGlobalPoolHolder& Holder = GetGlobalPoolHolder();
        std::lock_guard Lock(Holder.Mutex);
        // The pool leaves the holder under the lock but is destroyed after it, so its teardown
        // doesn't hold up a concurrent Get.
        Pool.swap(Holder.Pool);
    }
}
