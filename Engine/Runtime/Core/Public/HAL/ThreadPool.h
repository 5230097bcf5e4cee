// FQueuedThreadPool: worker threads that run queued work items, highest priority first and in
// queue order within a priority. GThreadPool is the engine's shared pool, made on first use.
//
// Rules a caller must know:
// - The pool does not own work items. A work item stays alive until its DoThreadedWork has run,
//   its Abandon has been called, or RetractQueuedWork took it back.
// - RetractQueuedWork succeeds only for an item still waiting in the queue; the caller then owns
//   it again (and usually runs it itself).
// - Destroy (and the destructor) abandon the items still queued, wait for the running ones and
//   join the workers. Work added to a pool without workers is abandoned at once.
// - WaitUntilIdle blocks the caller: never call it from work that the pool itself runs.
#pragma once

#include "CoreTypes.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

enum class EQueuedWorkPriority : uint8
{
    Blocking,
    Highest,
    High,
    Normal,
    Low,
    Lowest,
    Count
};

class CORE_API IQueuedWork
{
public:
    virtual ~IQueuedWork() = default;
    // Runs on a worker thread. The item may delete itself at the end.
    virtual void DoThreadedWork() = 0;
    // Called instead of DoThreadedWork when the pool shuts down with the item still queued.
    virtual void Abandon() = 0;
};

class CORE_API FQueuedThreadPool
{
public:
    // A new pool without threads; the caller owns it and calls Create.
    static FQueuedThreadPool* Allocate() { return new FQueuedThreadPool(); }

    FQueuedThreadPool() = default;
    ~FQueuedThreadPool() { Destroy(); }
    FQueuedThreadPool(const FQueuedThreadPool&) = delete;
    FQueuedThreadPool& operator=(const FQueuedThreadPool&) = delete;

    // Starts NumThreads workers; false when the pool already runs or NumThreads is 0.
    bool Create(uint32 NumThreads);
    void Destroy();

    void AddQueuedWork(IQueuedWork* Work, EQueuedWorkPriority Priority = EQueuedWorkPriority::Normal);
    // True when Work was still queued and is now removed from the queue.
    bool RetractQueuedWork(IQueuedWork* Work);
    // Blocks until the queue is empty and no worker runs an item.
    void WaitUntilIdle();

    int32 GetNumThreads() const;
    int32 GetNumQueuedJobs() const;

private:
    void WorkerLoop();
    IQueuedWork* PopHighestPriority();
    bool HasQueuedWork() const;

    mutable std::mutex Mutex;
    std::condition_variable WorkAvailable;
    std::condition_variable BecameIdle;
    std::deque<IQueuedWork*> Queues[static_cast<int32>(EQueuedWorkPriority::Count)];
    std::vector<std::thread> Workers;
    int32 NumBusy = 0;
    bool bTimeToDie = false;
};

// The shared pool. It behaves as a pointer to a pool that exists from its first use (with a few
// workers) until Shutdown or the end of the program: GThreadPool->AddQueuedWork(...).
class CORE_API FGlobalThreadPool
{
public:
    FQueuedThreadPool* Get() const;
    operator FQueuedThreadPool*() const { return Get(); }
    FQueuedThreadPool* operator->() const { return Get(); }
    // Destroys the shared pool (see FQueuedThreadPool::Destroy); the next use makes a new one.
    void Shutdown() const;
};

inline constexpr FGlobalThreadPool GThreadPool{};
