// Tasks that run a TTask's DoWork on the thread pool and let the owner wait for them.
//
// FAsyncTask<TTask>: owned by the caller. StartBackgroundTask queues it (GThreadPool by default),
// StartSynchronousTask runs it at once; IsDone reports completion; EnsureCompletion takes a task
// that has not started back from the pool and runs it on the calling thread (or waits for a running
// one); Cancel takes it back without running it. Destroying a started task waits for it first.
//
// FAutoDeleteAsyncTask<TTask>: fire and forget; deletes itself once the work has run.
//
// TTask supplies void DoWork(). A task that may be dropped when the pool shuts down supplies
// bool CanAbandon() returning true and void Abandon(); every other task (for example one deriving
// from FNonAbandonableTask) runs its DoWork on the shutting-down thread instead.
#pragma once

#include "CoreTypes.h"
#include "HAL/ThreadPool.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

class CORE_API FNonAbandonableTask
{
public:
    bool CanAbandon() const { return false; }
    void Abandon() {}
};

namespace AsyncWorkImpl
{
template <typename TTask> void AbandonOrRun(TTask& Task)
{
    if constexpr (requires {
                      Task.CanAbandon();
                      Task.Abandon();
                  })
    {
        if (Task.CanAbandon())
        {
            Task.Abandon();
            return;
        }
    }
    Task.DoWork();
}
} // namespace AsyncWorkImpl

template <typename TTask> class FAsyncTask final : private IQueuedWork
{
public:
    template <typename... ArgTypes>
    explicit FAsyncTask(ArgTypes&&... Args) : Task(std::forward<ArgTypes>(Args)...)
    {
    }
    ~FAsyncTask() override { EnsureCompletion(); }
    FAsyncTask(const FAsyncTask&) = delete;
    FAsyncTask& operator=(const FAsyncTask&) = delete;

    TTask& GetTask() { return Task; }
    const TTask& GetTask() const { return Task; }

    // Runs the work now on the calling thread.
    void StartSynchronousTask()
    {
        if (!BeginStart())
        {
            return;
        }
        Task.DoWork();
        FinishThreadedWork();
    }

    // Queues the work; without a pool it runs at once on the calling thread.
    void StartBackgroundTask(FQueuedThreadPool* InPool = GThreadPool,
                             EQueuedWorkPriority Priority = EQueuedWorkPriority::Normal)
    {
        if (!InPool)
        {
            StartSynchronousTask();
            return;
        }
        if (!BeginStart())
        {
            return;
        }
        QueuedPool = InPool;
        InPool->AddQueuedWork(this, Priority);
    }

    // Takes a queued task back before it started: true, and the task counts as done without its
    // work having run. False when it is running, finished or was never started.
    bool Cancel()
    {
        if (!TryRetract())
        {
            return false;
        }
        QueuedPool = nullptr;
        FinishThreadedWork();
        return true;
    }

    // Returns once the work is done: a task still queued is taken back and run here when
    // bDoWorkOnThisThreadIfNotStarted is set, otherwise this waits for the pool to run it.
    void EnsureCompletion(bool bDoWorkOnThisThreadIfNotStarted = true)
    {
        if (bDoWorkOnThisThreadIfNotStarted && TryRetract())
        {
            QueuedPool = nullptr;
            Task.DoWork();
            FinishThreadedWork();
            return;
        }
        std::unique_lock Lock(Mutex);
        Finished.wait(Lock, [this] { return !bWorkPending; });
        QueuedPool = nullptr;
    }

    // Waits at most TimeLimitSeconds for the work; true when it is done.
    bool WaitCompletionWithTimeout(float TimeLimitSeconds)
    {
        std::unique_lock Lock(Mutex);
        const auto Limit = std::chrono::duration<double>(TimeLimitSeconds > 0.0f ? TimeLimitSeconds : 0.0f);
        if (!Finished.wait_for(Lock, Limit, [this] { return !bWorkPending; }))
        {
            return false;
        }
        QueuedPool = nullptr;
        return true;
    }

    // True when the task was started and its work has finished (or it was cancelled).
    bool IsDone()
    {
        std::lock_guard Lock(Mutex);
        return bStarted && !bWorkPending;
    }
    bool IsWorkDone() { return IsDone(); }
    // True when the task may be started (never started, or finished).
    bool IsIdle()
    {
        std::lock_guard Lock(Mutex);
        return !bWorkPending;
    }

private:
    void DoThreadedWork() override
    {
        Task.DoWork();
        FinishThreadedWork();
    }

    void Abandon() override
    {
        AsyncWorkImpl::AbandonOrRun(Task);
        FinishThreadedWork();
    }

    // Takes the task back from the pool it was queued on. Only a task whose work is pending can
    // be in a queue; one that has finished may have outlived its pool, which is then not asked.
    bool TryRetract()
    {
        if (!QueuedPool || IsIdle())
        {
            return false;
        }
        return QueuedPool->RetractQueuedWork(this);
    }

    bool BeginStart()
    {
        std::lock_guard Lock(Mutex);
        if (bWorkPending)
        {
            ensureMsgf(false, "FAsyncTask started while its previous run is pending");
            return false;
        }
        bStarted = true;
        bWorkPending = true;
        return true;
    }

    // Notifying under the lock keeps a waiter from destroying the task before this returns.
    void FinishThreadedWork()
    {
        std::lock_guard Lock(Mutex);
        bWorkPending = false;
        Finished.notify_all();
    }

    TTask Task;
    std::mutex Mutex;
    std::condition_variable Finished;
    FQueuedThreadPool* QueuedPool = nullptr;
    bool bStarted = false;
    bool bWorkPending = false;
};

template <typename TTask> class FAutoDeleteAsyncTask final : private IQueuedWork
{
public:
    template <typename... ArgTypes>
    explicit FAutoDeleteAsyncTask(ArgTypes&&... Args) : Task(std::forward<ArgTypes>(Args)...)
    {
    }

    // Runs the work now and deletes the task.
    void StartSynchronousTask() { DoThreadedWork(); }
    // Queues the work; the task deletes itself after it ran (or was abandoned).
    void StartBackgroundTask(FQueuedThreadPool* InPool = GThreadPool,
                             EQueuedWorkPriority Priority = EQueuedWorkPriority::Normal)
    {
        if (!InPool)
        {
            StartSynchronousTask();
            return;
        }
        InPool->AddQueuedWork(this, Priority);
    }

private:
    void DoThreadedWork() override
    {
        Task.DoWork();
        delete this;
    }

    void Abandon() override
    {
        AsyncWorkImpl::AbandonOrRun(Task);
        delete this;
    }

    TTask Task;
};
