/*
 * Checks how a task object reaches its end: run by a pool worker, run on the calling thread, taken
 * back by a cancel, or abandoned by a pool. Small task types record what happened to them in
 * counters or in a shared log. Tests that need a task to stay queued use a gated pool, whose
 * worker is held until the gate opens, so their results do not depend on timing. Results are read
 * once the task is done or the pool is idle.
 */
#include "Async/AsyncWork.h"

#include "../HAL/ThreadPoolTestSupport.h"
#include "HAL/ThreadingBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace ThreadPoolTestSupport;

namespace
{
// Its counters are plain fields, so a test may read them only after the task is done; before that
// a worker could be writing them.
struct FCountingTask
{
    explicit FCountingTask(int32 InValue) : Value(InValue) {}

    void DoWork()
    {
        ++Runs;
        bRanOnGameThread = IsInGameThread();
    }

    int32 Value;
    int32 Runs = 0;
    bool bRanOnGameThread = false;
};

// Opens the gate when abandoned, so that the pool being destroyed can join its held worker.
struct FAbandonableTask
{
    FAbandonableTask(FSharedLog& InLog, FGatedPool& InGated) : Log(InLog), Gated(InGated) {}
    void DoWork() { Log.Add("abandonable ran"); }
    // Allows the pool to drop the task without calling DoWork.
    bool CanAbandon() const { return true; }
    void Abandon()
    {
        Log.Add("abandonable abandoned");
        Gated.Open();
    }
    FSharedLog& Log;
    FGatedPool& Gated;
};

// Defines no CanAbandon of its own, so being non-abandonable comes from the base. A pool that goes
// away must still have the work done.
struct FMustRunTask : FNonAbandonableTask
{
    explicit FMustRunTask(FSharedLog& InLog) : Log(InLog) {}
    void DoWork() { Log.Add("must-run ran"); }
    FSharedLog& Log;
};

// Reports through references to counters owned by the test, because the task object is already
// deleted when the test looks at them.
struct FSelfDeletingTask
{
    FSelfDeletingTask(std::atomic<int32>& InRuns, std::atomic<int32>& InDestroyed)
        : Runs(InRuns), Destroyed(InDestroyed)
    {
    }
    ~FSelfDeletingTask() { ++Destroyed; }
    void DoWork() { ++Runs; }
    std::atomic<int32>& Runs;
    std::atomic<int32>& Destroyed;
};
} // namespace

TEST(AsyncTask, BackgroundTaskRunsOnThePoolOnceAndIsWaitedFor)
{
    FQueuedThreadPool Pool;
    ASSERT_TRUE(Pool.Create(2));
    FAsyncTask<FCountingTask> Task(5);
    EXPECT_FALSE(Task.IsDone());
    EXPECT_TRUE(Task.IsIdle());
    Task.StartBackgroundTask(&Pool);
    // With false the caller waits and does not take the work over itself, so the run is left to a
    // pool worker.
    Task.EnsureCompletion(false);
    EXPECT_TRUE(Task.IsDone());
    EXPECT_EQ(Task.GetTask().Value, 5);
    // Proves that DoWork ran; the thread flag below starts as false and would pass without any
    // run.
    EXPECT_EQ(Task.GetTask().Runs, 1);
    EXPECT_FALSE(Task.GetTask().bRanOnGameThread);
}

TEST(AsyncTask, EnsureCompletionRunsAQueuedTaskOnTheCallingThread)
{
    FGatedPool Gated;
    FAsyncTask<FCountingTask> Task(0);
    Task.StartBackgroundTask(&Gated.Pool);
    EXPECT_FALSE(Task.IsDone());
    // With true the caller takes the queued task back and runs it here. Waiting for the held
    // worker instead would block for good.
    Task.EnsureCompletion(true);
    EXPECT_TRUE(Task.IsDone());
    EXPECT_EQ(Task.GetTask().Runs, 1);
    EXPECT_TRUE(Task.GetTask().bRanOnGameThread);
    EXPECT_EQ(Gated.Pool.GetNumQueuedJobs(), 0);
}

TEST(AsyncTask, CancelTakesBackAQueuedTaskWithoutRunningIt)
{
    FGatedPool Gated;
    FAsyncTask<FCountingTask> Task(0);
    // Nothing has been queued yet, so there is nothing to take back. The same holds after the
    // successful cancel below, when the task already counts as done.
    EXPECT_FALSE(Task.Cancel());
    Task.StartBackgroundTask(&Gated.Pool);
    EXPECT_TRUE(Task.Cancel());
    EXPECT_TRUE(Task.IsDone());
    EXPECT_FALSE(Task.Cancel());
    Task.EnsureCompletion();
    EXPECT_EQ(Task.GetTask().Runs, 0);

    // A finished task may be started again.
    Task.StartSynchronousTask();
    EXPECT_EQ(Task.GetTask().Runs, 1);
    EXPECT_TRUE(Task.GetTask().bRanOnGameThread);
}

TEST(AsyncTask, WithoutAPoolTheTaskRunsAtOnce)
{
    FAsyncTask<FCountingTask> Task(0);
    Task.StartBackgroundTask(nullptr);
    EXPECT_TRUE(Task.IsDone());
    EXPECT_EQ(Task.GetTask().Runs, 1);
}

TEST(AsyncTask, DestroyingThePoolAbandonsOnlyAbandonableTasks)
{
    // The tasks keep references to the log and the pool, so these are declared first and destroyed
    // last.
    FSharedLog Log;
    FGatedPool Gated;
    FAsyncTask<FAbandonableTask> Abandonable(Log, Gated);
    FAsyncTask<FMustRunTask> MustRun(Log);
    Abandonable.StartBackgroundTask(&Gated.Pool);
    MustRun.StartBackgroundTask(&Gated.Pool);
    // Abandoning the first task opens the gate, which lets Destroy join the held worker. The log
    // shows that the second task was run rather than dropped.
    Gated.Pool.Destroy();
    EXPECT_TRUE(Abandonable.IsDone());
    EXPECT_TRUE(MustRun.IsDone());
    EXPECT_EQ(Log.Get(), (FLog{"abandonable abandoned", "must-run ran"}));
}

TEST(AsyncTask, FinishedTaskMayOutliveItsPool)
{
    FAsyncTask<FCountingTask> Task(0);
    {
        // A pool without workers abandons the task at once, so it is done before the pool goes.
        std::unique_ptr<FQueuedThreadPool> Pool = std::make_unique<FQueuedThreadPool>();
        Task.StartBackgroundTask(Pool.get());
        EXPECT_TRUE(Task.IsDone());
    }
    // Neither asks the freed pool for the task back (the address sanitizer would report it).
    EXPECT_FALSE(Task.Cancel());
    Task.EnsureCompletion();
    EXPECT_TRUE(Task.IsDone());
    // The task type has no CanAbandon, and the count of one shows that the pool's abandoning it
    // still ran its work.
    EXPECT_EQ(Task.GetTask().Runs, 1);
}

TEST(AsyncTask, AutoDeleteTaskDeletesItselfAfterRunning)
{
    std::atomic<int32> Runs{0};
    std::atomic<int32> Destroyed{0};
    (new FAutoDeleteAsyncTask<FSelfDeletingTask>(Runs, Destroyed))->StartSynchronousTask();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Destroyed, 1);

    FQueuedThreadPool Pool;
    ASSERT_TRUE(Pool.Create(1));
    (new FAutoDeleteAsyncTask<FSelfDeletingTask>(Runs, Destroyed))->StartBackgroundTask(&Pool);
    // The task cannot be waited for through its pointer, which dangles once it has deleted itself,
    // so the test waits for the pool. Both counters carry on from the synchronous run, hence 2.
    Pool.WaitUntilIdle();
    EXPECT_EQ(Runs, 2);
    EXPECT_EQ(Destroyed, 2);
}
