/*
 * Checks the queue that carries work from any thread to the game thread, and the helper functions
 * that post to it or to a pool. Posting stores a function, and ProcessAll runs the stored ones on
 * the thread that calls it and returns how many ran. The fixture shares one engine-wide queue
 * between tests, so it is drained before and after each of them. Tests with worker threads play
 * the engine loop themselves by calling ProcessAll.
 */
#include "Async/GameThreadTaskQueue.h"

#include "Async/Async.h"
#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"
#include "HAL/ThreadingBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using FLog = std::vector<std::string>;

// Tests run on the game thread and use the engine's queue, which they leave empty.
class GameThreadTaskQueueTest : public testing::Test
{
protected:
    void SetUp() override { Queue.ProcessAll(); }
    // The posted lambdas capture the fixture or locals of the test. One left in the queue would
    // later run on objects that are gone.
    void TearDown() override { Queue.ProcessAll(); }

    FGameThreadTaskQueue& Queue = FGameThreadTaskQueue::Get();
    FLog Log;
};
} // namespace

TEST_F(GameThreadTaskQueueTest, ProcessAllRunsTasksInPostOrder)
{
    Queue.Post([this] { Log.push_back("first"); });
    AsyncTask(ENamedThreads::GameThread, [this] { Log.push_back("second"); });
    Queue.Post([this] { Log.push_back("third"); });
    // An empty function is dropped when posted, so the pending count below is 3 and not 4.
    Queue.Post(TFunction<void()>());
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Queue.GetNumPending(), 3);
    EXPECT_EQ(Queue.ProcessAll(), 3);
    EXPECT_EQ(Log, (FLog{"first", "second", "third"}));
    EXPECT_EQ(Queue.ProcessAll(), 0);
}

TEST_F(GameThreadTaskQueueTest, TaskPostedWhileDrainingRunsInTheNextDrain)
{
    Queue.Post(
        [this]
        {
            Log.push_back("outer");
            Queue.Post([this] { Log.push_back("inner"); });
            // A drain inside a drain does nothing and returns 0, although the inner task is
            // already waiting. Otherwise a task that posts itself again could keep one frame busy
            // for ever.
            EXPECT_EQ(Queue.ProcessAll(), 0);
        });
    EXPECT_EQ(Queue.ProcessAll(), 1);
    EXPECT_EQ(Log, (FLog{"outer"}));
    EXPECT_EQ(Queue.ProcessAll(), 1);
    EXPECT_EQ(Log, (FLog{"outer", "inner"}));
}

TEST_F(GameThreadTaskQueueTest, TasksPostedFromWorkersRunOnTheGameThread)
{
    std::atomic<int32> OffGameThread{0};
    std::vector<std::thread> Workers;
    for (int32 Index = 0; Index < 3; ++Index)
    {
        Workers.emplace_back(
            [&]
            {
                // The worker only posts. The log has no lock and needs none, since the pushes
                // happen later, one after another, inside ProcessAll on the game thread.
                AsyncTask(ENamedThreads::GameThread,
                          [&]
                          {
                              OffGameThread += IsInGameThread() ? 0 : 1;
                              Log.push_back("ran");
                          });
            });
    }
    // Joining first makes sure that all three posts are in the queue, so a single drain must
    // return 3.
    for (std::thread& Worker : Workers)
    {
        Worker.join();
    }
    EXPECT_EQ(Queue.ProcessAll(), 3);
    EXPECT_EQ(Log.size(), 3u);
    EXPECT_EQ(OffGameThread, 0);
}

TEST_F(GameThreadTaskQueueTest, ExecuteAndWaitRunsInlineOnTheGameThread)
{
    // Queueing the call and waiting would deadlock here, because the waiting thread is the one
    // that has to drain the queue. The function is therefore run directly and nothing is left
    // pending.
    ExecuteOnGameThreadAndWait([this] { Log.push_back("inline"); });
    EXPECT_EQ(Log, (FLog{"inline"}));
    EXPECT_EQ(Queue.GetNumPending(), 0);
}

TEST_F(GameThreadTaskQueueTest, ExecuteAndWaitFromAWorkerBlocksUntilTheGameThreadRanIt)
{
    bool bRanOnGameThread = false;
    std::atomic<bool> bWorkerReturned{false};
    bool bSawResultOnReturn = false;
    std::thread Worker(
        [&]
        {
            ExecuteOnGameThreadAndWait(
                [&]
                {
                    bRanOnGameThread = IsInGameThread();
                    Log.push_back("on game thread");
                });
            // Copied right after the call returns, so it is true only if the call really blocked
            // until the game thread had run the function.
            bSawResultOnReturn = bRanOnGameThread;
            // Set last, since this atomic store ends the loop below.
            bWorkerReturned = true;
        });
    // The engine loop's part: drain the queue frame after frame until the worker is done.
    int32 TasksRun = 0;
    // One drain is not enough, as the worker may not have posted yet. Joining before draining
    // would deadlock: the worker is waiting for this thread to run its function.
    while (!bWorkerReturned)
    {
        TasksRun += Queue.ProcessAll();
        FPlatformProcess::YieldThread();
    }
    Worker.join();
    EXPECT_EQ(TasksRun, 1);
    EXPECT_TRUE(bRanOnGameThread);
    EXPECT_TRUE(bSawResultOnReturn);
    EXPECT_EQ(Log, (FLog{"on game thread"}));
}

TEST(AsyncTaskThreads, OtherNamedThreadsRunOnThePool)
{
    FEvent Done;
    // Starts as true, so the check for false also proves that the task ran. Wait returns after
    // Trigger, which makes the plain bool readable here.
    bool bOnGameThread = true;
    AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask,
              [&]
              {
                  bOnGameThread = IsInGameThread();
                  Done.Trigger();
              });
    Done.Wait();
    EXPECT_FALSE(bOnGameThread);

    FQueuedThreadPool Pool;
    ASSERT_TRUE(Pool.Create(1));
    int32 Runs = 0;
    AsyncPool(Pool, [&Runs] { ++Runs; });
    // Runs is a plain integer written by the pool's worker, so it is read only after the pool has
    // gone idle.
    Pool.WaitUntilIdle();
    EXPECT_EQ(Runs, 1);
}
