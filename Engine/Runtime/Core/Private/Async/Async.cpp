/*
 * Sends a function either to the game thread's task queue or to a thread pool, where a
 * heap-allocated work item carries it and frees itself. The requested thread only chooses between
 * these two routes and, for the pool, sets the priority. An unset function is dropped before
 * anything is queued.
 */
#include "Async/Async.h"

#include "Async/GameThreadTaskQueue.h"

namespace
{
// Owns a function queued on a pool; deletes itself after running or being abandoned.
class FQueuedFunctionWork final : public IQueuedWork
{
public:
    explicit FQueuedFunctionWork(TFunction<void()> InFunction) : Function(std::move(InFunction)) {}

    void DoThreadedWork() override
    {
        Function();
        // Must stay the last statement, as the object is gone afterwards.
        delete this;
    }

    void Abandon() override { delete this; }

private:
    TFunction<void()> Function;
};

EQueuedWorkPriority PoolPriorityFor(ENamedThreads::Type Thread)
{
    switch (Thread)
    {
    case ENamedThreads::AnyHiPriThreadHiPriTask:
    case ENamedThreads::AnyHiPriThreadNormalTask:
        return EQueuedWorkPriority::High;
    case ENamedThreads::AnyBackgroundThreadNormalTask:
    case ENamedThreads::AnyBackgroundHiPriTask:
        return EQueuedWorkPriority::Low;
    default:
        return EQueuedWorkPriority::Normal;
    }
}
} // namespace

void AsyncTask(ENamedThreads::Type Thread, TFunction<void()> Function)
{
    if (!Function.IsSet())
    {
        return;
    }
    // Any value other than exactly GameThread goes to the pool, at normal priority unless
    // PoolPriorityFor lists it.
    if (Thread == ENamedThreads::GameThread)
    {
        FGameThreadTaskQueue::Get().Post(std::move(Function));
        return;
    }
    AsyncPool(*GThreadPool, std::move(Function), PoolPriorityFor(Thread));
}

void AsyncPool(FQueuedThreadPool& ThreadPool, TFunction<void()> Function, EQueuedWorkPriority Priority)
{
    if (!Function.IsSet())
    {
        return;
    }
    ThreadPool.AddQueuedWork(new FQueuedFunctionWork(std::move(Function)), Priority);
}
