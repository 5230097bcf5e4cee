/*
 * Checks mutual exclusion, recursion and event signalling by letting other std::threads compete
 * with the test's own thread. Probing threads mostly use the Try calls, so a refused lock comes
 * back as false instead of blocking the join that follows. Their results go into locals captured
 * by reference, which the test reads only after join.
 */
#include "HAL/CriticalSection.h"

#include "HAL/Event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Several threads add to a plain counter under the lock; a lost update shows a broken exclusion.
int64 CountUnderLock(FCriticalSection& Section)
{
    constexpr int32 NumThreads = 4;
    constexpr int32 Increments = 20000;
    int64 Counter = 0;
    std::vector<std::thread> Threads;
    for (int32 Index = 0; Index < NumThreads; ++Index)
    {
        Threads.emplace_back(
            [&Section, &Counter]
            {
                for (int32 Step = 0; Step < Increments; ++Step)
                {
                    FScopeLock Lock(&Section);
                    // The read and the write are separate steps on a plain integer: two threads
                    // inside at once could both read 5 and both store 6, leaving the total below 4
                    // * 20000 = 80000.
                    Counter = Counter + 1;
                }
            });
    }
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    return Counter;
}
} // namespace

TEST(CriticalSection, ExcludesOtherThreads)
{
    FCriticalSection Blocking;
    EXPECT_EQ(CountUnderLock(Blocking), 80000);
    FCriticalSection Spinning(4000);
    EXPECT_EQ(CountUnderLock(Spinning), 80000);
}

TEST(CriticalSection, IsRecursiveForItsOwnerOnly)
{
    FCriticalSection Section;
    FScopeLock Outer(&Section);
    {
        FScopeLock Inner(Section);
        // The owner now holds three levels: Outer, Inner and this one. Unlock gives back the third
        // and Inner's scope end the second, so Outer alone must still keep the other thread out.
        EXPECT_TRUE(Section.TryLock());
        Section.Unlock();
    }
    bool bOtherGotIt = true;
    std::thread Other([&] { bOtherGotIt = Section.TryLock(); });
    Other.join();
    EXPECT_FALSE(bOtherGotIt);

    Outer.Unlock();
    std::thread After(
        [&]
        {
            bOtherGotIt = Section.TryLock();
            if (bOtherGotIt)
            {
                Section.Unlock();
            }
        });
    After.join();
    EXPECT_TRUE(bOtherGotIt);
}

TEST(RWLock, ReadersShareAndWritersExclude)
{
    FRWLock Lock;
    bool bReaderGotIt = false;
    bool bWriterGotIt = true;
    {
        FReadScopeLock Reading(Lock);
        std::thread Other(
            [&]
            {
                bReaderGotIt = Lock.TryReadLock();
                if (bReaderGotIt)
                {
                    Lock.ReadUnlock();
                }
                // This thread has already returned its own read lock, so only the outer reader is
                // left to refuse the writer.
                bWriterGotIt = Lock.TryWriteLock();
            });
        Other.join();
    }
    EXPECT_TRUE(bReaderGotIt);
    EXPECT_FALSE(bWriterGotIt);

    // bReaderGotIt is still true from the first half, so the last check passes only if the new
    // attempt stores false.
    FWriteScopeLock Writing(Lock);
    std::thread Reader([&] { bReaderGotIt = Lock.TryReadLock(); });
    Reader.join();
    EXPECT_FALSE(bReaderGotIt);
}

TEST(Event, AutoResetReleasesOneWaitAndResets)
{
    FEvent Event;
    EXPECT_FALSE(Event.Wait(0));
    Event.Trigger();
    // This wait consumes the trigger, which is why the same call on the next line fails.
    EXPECT_TRUE(Event.Wait(0));
    EXPECT_FALSE(Event.Wait(0));
}

TEST(Event, ManualResetReleasesEveryWaiterUntilReset)
{
    FEvent Event(true);
    std::vector<std::thread> Waiters;
    for (int32 Index = 0; Index < 3; ++Index)
    {
        Waiters.emplace_back([&Event] { Event.Wait(); });
    }
    // A waiter may reach Wait before or after this call. The event stays set, so either order lets
    // all three through and the joins return.
    Event.Trigger();
    for (std::thread& Waiter : Waiters)
    {
        Waiter.join();
    }
    EXPECT_TRUE(Event.Wait(0));
    Event.Reset();
    EXPECT_FALSE(Event.Wait(0));
}
