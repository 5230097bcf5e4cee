/*
 * Checks a clock that moves only when it is advanced, first on local instances and then through
 * the shared one behind FDateTime and FPlatformTime. Current time is the start ticks plus the sum
 * of accepted deltas, with an offset added for local time. Tests touching the shared clock use a
 * fixture that sets a known start and puts the old one back.
 */
#include "Misc/Clock.h"
#include "HAL/PlatformTime.h"
#include "Misc/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Late evening is chosen so that the two-hour offset crosses midnight: 23:30 UTC on the 7th is
// 01:30 local time on the 8th.
const FDateTime StartUtc(2024, 3, 7, 23, 30);
const FTimespan LocalOffset = FTimespan::FromHours(2);
} // namespace

TEST(Clock, AdvanceSumsRealTimeAndCountsFrames)
{
    FClock Clock(StartUtc.GetTicks(), 0);
    EXPECT_EQ(Clock.GetRealTimeSeconds(), 0.0);
    EXPECT_EQ(Clock.GetFrameCounter(), 0u);

    Clock.Advance(0.25);
    Clock.Advance(0.5);
    EXPECT_DOUBLE_EQ(Clock.GetRealTimeSeconds(), 0.75);
    // The delta is the last step alone, not the sum.
    EXPECT_DOUBLE_EQ(Clock.GetDeltaSeconds(), 0.5);
    EXPECT_EQ(Clock.GetFrameCounter(), 2u);

    // A bad delta still counts as a frame but adds no time.
    const double BadDeltas[] = {-1.0, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};
    // NaN needs its own entry because every ordered comparison with it is false, so a plain "less
    // than zero" test would let it through. Each bad step also sets the delta to 0 instead of
    // keeping the earlier 0.5.
    for (const double Delta : BadDeltas)
    {
        Clock.Advance(Delta);
        EXPECT_DOUBLE_EQ(Clock.GetRealTimeSeconds(), 0.75) << Delta;
        EXPECT_EQ(Clock.GetDeltaSeconds(), 0.0) << Delta;
    }
    EXPECT_EQ(Clock.GetFrameCounter(), 5u);
}

TEST(Clock, UtcNowMovesOnlyWithAdvancedTime)
{
    FClock Clock(StartUtc.GetTicks(), LocalOffset.GetTicks());
    EXPECT_EQ(Clock.GetUtcNowTicks(), StartUtc.GetTicks());
    // A second read without an Advance must return the same ticks.
    EXPECT_EQ(Clock.GetUtcNowTicks(), StartUtc.GetTicks());

    Clock.Advance(1.5);
    EXPECT_EQ(FDateTime(Clock.GetUtcNowTicks()), StartUtc + FTimespan::FromSeconds(1.5));
    EXPECT_EQ(FDateTime(Clock.GetLocalNowTicks()), StartUtc + FTimespan::FromSeconds(1.5) + LocalOffset);
}

TEST(Clock, ResetRestartsRealTimeAndKeepsTheStartDate)
{
    FClock Clock(StartUtc.GetTicks(), LocalOffset.GetTicks());
    Clock.Advance(10.0);
    // Reset clears elapsed time, delta and frame count but not the start or offset, so UTC falls
    // back to the start.
    Clock.Reset();
    EXPECT_EQ(Clock.GetRealTimeSeconds(), 0.0);
    EXPECT_EQ(Clock.GetDeltaSeconds(), 0.0);
    EXPECT_EQ(Clock.GetFrameCounter(), 0u);
    EXPECT_EQ(Clock.GetUtcNowTicks(), StartUtc.GetTicks());
    EXPECT_EQ(Clock.GetLocalOffsetTicks(), LocalOffset.GetTicks());
}

TEST(Clock, SystemStartIsAValidDate)
{
    // The one reading of the system clock: only that it converted into the date range is checked.
    const FClock Clock;
    EXPECT_GE(FDateTime(Clock.GetUtcStartTicks()), FDateTime(1970, 1, 1));
    EXPECT_LE(FDateTime(Clock.GetUtcStartTicks()), FDateTime::MaxValue());
    // GetDuration is the absolute value, so offsets behind UTC are covered too.
    EXPECT_LT(FTimespan(Clock.GetLocalOffsetTicks()).GetDuration(), FTimespan::FromDays(1));
    EXPECT_EQ(Clock.GetRealTimeSeconds(), 0.0);
}

class GlobalClock : public testing::Test
{
protected:
    void SetUp() override
    {
        // The shared clock outlives the test, so its start and offset are read before being
        // overwritten. Elapsed time is not saved: it is zero both when the test begins and after
        // TearDown.
        SavedStart = FClock::Get().GetUtcStartTicks();
        SavedOffset = FClock::Get().GetLocalOffsetTicks();
        FClock::Get().Reset();
        FClock::Get().SetUtcStartTicks(StartUtc.GetTicks());
        FClock::Get().SetLocalOffsetTicks(LocalOffset.GetTicks());
    }

    void TearDown() override
    {
        FClock::Get().Reset();
        FClock::Get().SetUtcStartTicks(SavedStart);
        FClock::Get().SetLocalOffsetTicks(SavedOffset);
    }

    int64 SavedStart = 0;
    int64 SavedOffset = 0;
};

TEST_F(GlobalClock, DateTimeNowReadsTheEngineClock)
{
    EXPECT_EQ(FDateTime::UtcNow(), StartUtc);
    EXPECT_EQ(FDateTime::Now(), StartUtc + LocalOffset);
    // Local time is past midnight already, UTC is not.
    EXPECT_EQ(FDateTime::Today(), FDateTime(2024, 3, 8));

    // 90 seconds take UTC to 23:31:30, which is 01:31:30 local time on the next day.
    FClock::Get().Advance(90.0);
    EXPECT_EQ(FDateTime::UtcNow(), StartUtc + FTimespan::FromSeconds(90));
    EXPECT_STREQ(*FDateTime::Now().ToString(TEXT("%Y-%m-%d_%H-%M-%S")), "2024-03-08_01-31-30");
}

TEST_F(GlobalClock, PlatformTimeIsTheClocksRealTime)
{
    EXPECT_EQ(FPlatformTime::Seconds(), 0.0);
    FClock::Get().Advance(1.0 / 60.0);
    FClock::Get().Advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 2.0 / 60.0);
    // Two frames last 0.0333333... seconds. Cycles are whole numbers, so the remaining third of a
    // cycle is lost, and converting back gives 33.3333 ms, at 10,000 cycles per millisecond.
    EXPECT_EQ(FPlatformTime::Cycles64(), 333333u);
    EXPECT_NEAR(FPlatformTime::ToMilliseconds64(FPlatformTime::Cycles64()), 33.3333, 1e-9);
}
