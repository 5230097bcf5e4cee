/*
 * Exercises FTSTicker against a clock that moves just when a test says so, which makes the frame
 * and time of a firing predictable. A test adds callbacks, moves time on through Step or Steps,
 * and compares Log, where Record notes the name, frame and delta of a firing. Removal is tried
 * from inside and outside callbacks, and adding during a tick and from another thread. The last
 * test uses the shared core ticker instead of the fixture's own and has to take its callback out
 * again.
 */
#include "Containers/Ticker.h"

#include "Misc/Clock.h"

#include "../AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A ticker driven the way the engine loop drives the core ticker: the clock advances, then the
// ticker ticks with the clock's delta. Callbacks record "<name>@<frame>:<delta>".
class TickerTest : public testing::Test
{
protected:
    void Step(double DeltaSeconds)
    {
        // The clock goes first: Record reads its frame counter, so the first tick is logged as
        // frame 1.
        Clock.Advance(DeltaSeconds);
        Ticker.Tick(static_cast<float>(Clock.GetDeltaSeconds()));
    }

    void Steps(int32 Count, double DeltaSeconds)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Step(DeltaSeconds);
        }
    }

    void Record(const char* Name, float DeltaTime)
    {
        char Text[64];
        std::snprintf(Text, sizeof(Text), "%s@%llu:%.3f", Name,
                      static_cast<unsigned long long>(Clock.GetFrameCounter()), DeltaTime);
        Log.push_back(Text);
    }

    // A callback that records its calls and keeps ticking while bKeep.
    TFunction<bool(float)> Recorder(const char* Name, bool bKeep = true)
    {
        // Name is kept as a pointer, not copied, so the text has to outlive the ticker; the string
        // literals passed here do.
        return [this, Name, bKeep](float DeltaTime)
        {
            Record(Name, DeltaTime);
            return bKeep;
        };
    }

    FClock Clock{0, 0};
    FTSTicker Ticker;
    std::vector<std::string> Log;
};

using FLog = std::vector<std::string>;
} // namespace

TEST_F(TickerTest, FiresWhenItsDelayHasPassedWithTheTimeSinceItLastFired)
{
    Ticker.AddTicker(Recorder("A"), 1.0f);
    Ticker.AddTicker(Recorder("B"), 0.6f);
    Steps(8, 0.25);
    // The wait restarts at the frame that fired, not at the time that was due. B is due at 0.6 and
    // fires at 0.75, so it is next due at 1.35 and fires at 1.5, on frame 6; counting on from 0.6
    // would give frame 5.
    EXPECT_EQ(Log, (FLog{"B@3:0.750", "A@4:1.000", "B@6:0.750", "A@8:1.000"}));
}

TEST_F(TickerTest, ZeroDelayFiresEveryTickWithTheFrameDelta)
{
    Ticker.AddTicker(Recorder("A"));
    Step(0.25);
    Step(0.5);
    Step(0.125);
    EXPECT_EQ(Log, (FLog{"A@1:0.250", "A@2:0.500", "A@3:0.125"}));
}

TEST_F(TickerTest, DelayIsReachedByFixedFrameSteps)
{
    // Three float steps of 0.1 s sum to a little less than the float 0.3: the delay still counts
    // as reached on the third frame.
    Ticker.AddTicker(Recorder("Delayed", false), 0.3f);
    Steps(2, 0.1);
    EXPECT_TRUE(Log.empty());
    Step(0.1);
    EXPECT_EQ(Log, (FLog{"Delayed@3:0.300"}));
}

TEST_F(TickerTest, ReturningFalseRemovesTheTicker)
{
    const FTSTicker::FDelegateHandle Once = Ticker.AddTicker(Recorder("Once", false));
    const FTSTicker::FDelegateHandle Kept = Ticker.AddTicker(Recorder("Kept", true));
    EXPECT_TRUE(Once.IsValid());
    EXPECT_TRUE(Ticker.HasTicker(Once));
    Steps(3, 0.5);
    EXPECT_EQ(Log, (FLog{"Once@1:0.500", "Kept@1:0.500", "Kept@2:0.500", "Kept@3:0.500"}));
    EXPECT_FALSE(Ticker.HasTicker(Once));
    EXPECT_TRUE(Ticker.HasTicker(Kept));
    EXPECT_EQ(Ticker.GetNumTickers(), 1);
}

TEST_F(TickerTest, RemovingItselfInsideItsCallbackStopsIt)
{
    FTSTicker::FDelegateHandle Self;
    // Self is captured by reference because it gets its value after AddTicker has taken the
    // lambda; a copy would still hold the invalid handle.
    Self = Ticker.AddTicker(
        [this, &Self](float DeltaTime)
        {
            Record("Self", DeltaTime);
            FTSTicker::RemoveTicker(Self);
            return true; // ignored: the ticker is already removed
        });
    Ticker.AddTicker(Recorder("Other"));
    Steps(2, 0.5);
    EXPECT_EQ(Log, (FLog{"Self@1:0.500", "Other@1:0.500", "Other@2:0.500"}));
    EXPECT_EQ(Ticker.GetNumTickers(), 1);
}

TEST_F(TickerTest, RemovingALaterTickerInsideACallbackKeepsItFromFiring)
{
    FTSTicker::FDelegateHandle Later;
    Ticker.AddTicker(
        [this, &Later](float DeltaTime)
        {
            Record("Remover", DeltaTime);
            Ticker.RemoveTicker(Later);
            return false;
        });
    Later = Ticker.AddTicker(Recorder("Later"));
    Ticker.AddTicker(Recorder("Last"));
    Steps(2, 0.5);
    EXPECT_EQ(Log, (FLog{"Remover@1:0.500", "Last@1:0.500", "Last@2:0.500"}));
}

TEST_F(TickerTest, TickerAddedDuringTickFirstRunsInTheNextTick)
{
    Ticker.AddTicker(
        [this](float DeltaTime)
        {
            Record("Adder", DeltaTime);
            Ticker.AddTicker(Recorder("Added", false));
            return false;
        });
    Step(0.5);
    EXPECT_EQ(Log, (FLog{"Adder@1:0.500"}));
    Step(0.25);
    // "Added" reports 0.250, just the second step, without the 0.5 of the tick that created it.
    EXPECT_EQ(Log, (FLog{"Adder@1:0.500", "Added@2:0.250"}));
}

TEST_F(TickerTest, RemoveBeforeTheFirstTickAndUnknownHandles)
{
    const FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(Recorder("Never"));
    Ticker.RemoveTicker(Handle);
    Ticker.RemoveTicker(Handle);
    Ticker.RemoveTicker(FTSTicker::FDelegateHandle());
    Ticker.RemoveTicker(FTSTicker::FDelegateHandle(FDelegateHandle::GenerateNewHandle));
    Steps(2, 0.5);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Ticker.GetNumTickers(), 0);
}

TEST_F(TickerTest, RemovalReleasesTheCallbacksCaptures)
{
    auto Payload = std::make_shared<int32>(7);
    const std::weak_ptr<int32> Watch = Payload;
    const FTSTicker::FDelegateHandle Handle = Ticker.AddTicker([Payload](float) { return true; });
    Ticker.AddTicker([Captured = std::move(Payload)](float) { return false; });
    // Payload was moved into the second callback, which returns false and goes away in this step,
    // so the first callback then holds the last reference.
    Step(0.5);
    EXPECT_FALSE(Watch.expired());
    FTSTicker::RemoveTicker(Handle);
    EXPECT_TRUE(Watch.expired());
}

TEST_F(TickerTest, DelegateStopsWhenItsOwnerIsGone)
{
    auto Owner = std::make_shared<int32>(0);
    Ticker.AddTicker(FTickerDelegate::CreateSPLambda(Owner,
                                                     [this](float DeltaTime)
                                                     {
                                                         Record("Owned", DeltaTime);
                                                         return true;
                                                     }));
    Step(0.5);
    Owner.reset();
    // The tick itself notices that Owner is gone and drops the entry, so no removal call is
    // needed.
    Steps(2, 0.5);
    EXPECT_EQ(Log, (FLog{"Owned@1:0.500"}));
    EXPECT_EQ(Ticker.GetNumTickers(), 0);
    EXPECT_FALSE(Ticker.AddTicker(FTickerDelegate()).IsValid());
    EXPECT_FALSE(Ticker.AddTicker(TFunction<bool(float)>()).IsValid());
}

TEST_F(TickerTest, ResetRemovesEverything)
{
    Ticker.AddTicker(Recorder("A"));
    Step(0.5);
    Ticker.AddTicker(Recorder("B"));
    Ticker.Reset();
    Steps(2, 0.5);
    EXPECT_EQ(Log, (FLog{"A@1:0.500"}));
}

TEST_F(TickerTest, TickerAddedFromAnotherThreadFiresOnTheTickingThread)
{
    std::thread::id FiredOn;
    std::thread Worker(
        [this, &FiredOn]
        {
            Ticker.AddTicker(
                [&FiredOn](float)
                {
                    FiredOn = std::this_thread::get_id();
                    return false;
                });
        });
    // Joining first guarantees that the callback is in place before the tick.
    Worker.join();
    Step(0.5);
    EXPECT_EQ(FiredOn, std::this_thread::get_id());
}

TEST_F(TickerTest, TickDoesNotAllocateOnceRunning)
{
    int32 Calls = 0;
    Ticker.AddTicker([&Calls](float) { return ++Calls > 0; });
    Ticker.AddTicker([&Calls](float) { return ++Calls > 0; }, 0.5f);
    Step(1.0 / 60.0); // the first tick takes the added callbacks in

    FScopedAllocationCount Allocations;
    Steps(60, 1.0 / 60.0);
    const uint64 NumAllocations = Allocations.Num();

    // The undelayed callback runs once in the first step and 60 times after it; the half-second
    // one fires twice, near 0.5 s and 1.0 s of the 61/60 s in total.
    EXPECT_EQ(Calls, 1 + 60 + 2);
    EXPECT_EQ(NumAllocations, 0u);
}

TEST(CoreTicker, IsOneTickerThatTheStaticRemoveReaches)
{
    FTSTicker& Core = FTSTicker::GetCoreTicker();
    EXPECT_EQ(&Core, &FTSTicker::GetCoreTicker());
    int32 Calls = 0;
    const FTSTicker::FDelegateHandle Handle =
        Core.AddTicker(TEXT("Count"), 0.0f, [&Calls](float) { return ++Calls < 10; });
    Core.Tick(0.1f);
    // The lambda refers to the local Calls and would go on returning true, so it must leave the
    // shared ticker before the test ends.
    FTSTicker::RemoveTicker(Handle);
    Core.Tick(0.1f);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Core.HasTicker(Handle));
}
