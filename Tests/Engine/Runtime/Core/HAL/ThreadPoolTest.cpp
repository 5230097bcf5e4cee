/*
 * Tests a queued thread pool, mostly with its single worker parked in a gate item so that
 * queueing, retracting and destroying can be checked without races. A typical test queues work
 * behind the gate, opens it, waits until the pool is idle and compares the shared log with the
 * expected order. Work items are locals passed by pointer, so an item that was queued must have
 * been run, retracted or abandoned before it goes out of scope.
 */
#include "HAL/ThreadPool.h"

#include "HAL/ThreadingBase.h"
#include "ThreadPoolTestSupport.h"

#include <gtest/gtest.h>

using namespace ThreadPoolTestSupport;

namespace
{
class FRecordingWork final : public IQueuedWork
{
public:
    FRecordingWork(FSharedLog& InLog, std::string InName) : Log(InLog), Name(std::move(InName)) {}

    void DoThreadedWork() override
    {
        Log.Add(Name);
        // Written after the log entry, so a test must wait for the pool to go idle before reading
        // it; seeing the entry in the log is not enough.
        bRanOnGameThread = IsInGameThread();
    }
    void Abandon() override { Log.Add("abandoned " + Name); }

    FSharedLog& Log;
    std::string Name;
    bool bRanOnGameThread = true;
};

// The pool's one worker is held by the gate, so the queue's order and contents are known.
class ThreadPoolTest : public testing::Test
{
protected:
    // Declared before Gated and therefore destroyed after it: Gated's destructor still opens the
    // gate and destroys the pool, and work ending there may need the log. The two references below
    // bind to members of Gated, so they must follow it.
    FSharedLog Log;
    FGatedPool Gated;
    FGateWork& Gate = Gated.Gate;
    FQueuedThreadPool& Pool = Gated.Pool;
};
} // namespace

TEST_F(ThreadPoolTest, RunsQueuedWorkOnAWorkerThread)
{
    FRecordingWork Work(Log, "work");
    Pool.AddQueuedWork(&Work);
    Gated.Open();
    Pool.WaitUntilIdle();
    EXPECT_EQ(Log.Get(), (FLog{"work"}));
    EXPECT_FALSE(Work.bRanOnGameThread);
    EXPECT_EQ(Pool.GetNumThreads(), 1);
}

TEST_F(ThreadPoolTest, RunsHigherPrioritiesFirstAndQueueOrderWithinOne)
{
    FRecordingWork Low(Log, "low");
    FRecordingWork HighA(Log, "high a");
    FRecordingWork Normal(Log, "normal");
    FRecordingWork HighB(Log, "high b");
    Pool.AddQueuedWork(&Low, EQueuedWorkPriority::Low);
    Pool.AddQueuedWork(&HighA, EQueuedWorkPriority::High);
    Pool.AddQueuedWork(&Normal);
    Pool.AddQueuedWork(&HighB, EQueuedWorkPriority::High);
    // The gate does not count: FGatedPool's constructor waits until the worker has started it, so
    // it has left the queue.
    EXPECT_EQ(Pool.GetNumQueuedJobs(), 4);
    Gated.Open();
    Pool.WaitUntilIdle();
    // "high a" and "high b" keep their queue order although "normal" was added between them.
    // "normal" was queued without a priority, so the default must rank between High and Low.
    EXPECT_EQ(Log.Get(), (FLog{"high a", "high b", "normal", "low"}));
}

TEST_F(ThreadPoolTest, RetractTakesBackQueuedWorkForTheCallerToRun)
{
    FRecordingWork Work(Log, "retracted");
    Pool.AddQueuedWork(&Work);
    // A fatal check, because the direct call below is only right once the pool has let go of the
    // item; otherwise it could run twice.
    ASSERT_TRUE(Pool.RetractQueuedWork(&Work));
    EXPECT_EQ(Pool.GetNumQueuedJobs(), 0);
    Work.DoThreadedWork();
    EXPECT_TRUE(Work.bRanOnGameThread);

    Gated.Open();
    Pool.WaitUntilIdle();
    EXPECT_EQ(Log.Get(), (FLog{"retracted"}));
}

TEST_F(ThreadPoolTest, RetractFailsForWorkThatStartedOrWasNeverQueued)
{
    // The gate is already running and Stranger was never added, so neither is in the queue to be
    // taken back.
    EXPECT_FALSE(Pool.RetractQueuedWork(&Gate));
    FRecordingWork Stranger(Log, "stranger");
    EXPECT_FALSE(Pool.RetractQueuedWork(&Stranger));
}

TEST_F(ThreadPoolTest, DestroyAbandonsQueuedWorkAndJoinsTheWorkers)
{
    // The first abandoned item opens the gate, so Destroy can join the worker it holds.
    class FOpeningWork final : public IQueuedWork
    {
    public:
        FOpeningWork(FSharedLog& InLog, FGateWork& InGate) : Log(InLog), Gate(InGate) {}
        void DoThreadedWork() override { Log.Add("opener ran"); }
        void Abandon() override
        {
            Log.Add("abandoned opener");
            Gate.Released.Trigger();
        }
        FSharedLog& Log;
        FGateWork& Gate;
    };
    FOpeningWork Opener(Log, Gate);
    FRecordingWork Work(Log, "work");
    Pool.AddQueuedWork(&Opener, EQueuedWorkPriority::Highest);
    Pool.AddQueuedWork(&Work);
    // Destroy has to abandon the queue before it joins: the worker sits in Released.Wait, and only
    // the opener's Abandon ends that. FGatedPool's destructor calls Open and Destroy once more
    // after the test, so both must accept a repeated call.
    Pool.Destroy();
    EXPECT_EQ(Log.Get(), (FLog{"abandoned opener", "abandoned work"}));
    EXPECT_EQ(Pool.GetNumThreads(), 0);

    FRecordingWork Late(Log, "late");
    Pool.AddQueuedWork(&Late);
    // Nothing waits in between, so a destroyed pool must abandon the item before AddQueuedWork
    // returns.
    EXPECT_EQ(Log.Get().back(), "abandoned late");
}

TEST(GlobalThreadPool, IsMadeOnFirstUseAndRemadeAfterShutdown)
{
    FQueuedThreadPool* Pool = GThreadPool;
    ASSERT_NE(Pool, nullptr);
    EXPECT_EQ(GThreadPool.Get(), Pool);
    EXPECT_GE(Pool->GetNumThreads(), 2);

    FSharedLog Log;
    FRecordingWork Work(Log, "global");
    GThreadPool->AddQueuedWork(&Work);
    // No fixture cleans up here, and the global pool outlives this test, so Work and Log must be
    // finished with before they go out of scope.
    GThreadPool->WaitUntilIdle();
    EXPECT_EQ(Log.Get(), (FLog{"global"}));

    GThreadPool.Shutdown();
    // Goes through GThreadPool again, since the Pool pointer taken above belongs to the pool that
    // was shut down.
    EXPECT_GE(GThreadPool->GetNumThreads(), 2);
}
