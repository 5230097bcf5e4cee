/*
 * Checks the monitor list behind FDisplayMetrics and the range check of FDisplayGamma. Both are
 * set through static calls, so their state outlives a test, and the tests that change it reset it
 * at the end.
 */
#include "Display/DisplayMetrics.h"

#include "Display/DisplayGamma.h"

#include <gtest/gtest.h>

TEST(DisplayMetrics, HeadlessMachineHasOnePrimaryMonitor)
{
    FDisplayMetrics::ResetMonitors();
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    ASSERT_EQ(Metrics.MonitorInfo.Num(), 1);
    EXPECT_TRUE(Metrics.MonitorInfo[0].bIsPrimary);
    EXPECT_EQ(Metrics.PrimaryDisplayWidth, Metrics.MonitorInfo[0].NativeWidth);
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 0);
}

TEST(DisplayMetrics, WindowStartsOnThePrimaryAndMovesOnlyToAMonitor)
{
    FMonitorInfo Left;
    Left.Name = TEXT("Left");
    Left.NativeWidth = 1280;
    FMonitorInfo Right;
    Right.Name = TEXT("Right");
    Right.NativeWidth = 3840;
    Right.bIsPrimary = true;
    // The window follows the primary flag, not the list order: Right is second, so the index
    // starts at 1.
    FDisplayMetrics::SetMonitors({Left, Right});
    FDisplayMetrics Metrics;
    FDisplayMetrics::RebuildDisplayMetrics(Metrics);
    EXPECT_EQ(Metrics.PrimaryDisplayWidth, 3840);
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 1);
    EXPECT_TRUE(FDisplayMetrics::SetGameWindowMonitorIndex(0));
    // Two monitors allow the indices 0 and 1; a refused 2 leaves the window on 0.
    EXPECT_FALSE(FDisplayMetrics::SetGameWindowMonitorIndex(2));
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), 0);

    // An empty list means no monitor at all, whereas ResetMonitors brings back the single default
    // one.
    FDisplayMetrics::SetMonitors({});
    EXPECT_EQ(FDisplayMetrics::GetGameWindowMonitorIndex(), INDEX_NONE);
    FDisplayMetrics::ResetMonitors();
}

TEST(DisplayGamma, RefusesValuesThatAreNotAboveZero)
{
    EXPECT_TRUE(FDisplayGamma::Set(2.4f));
    EXPECT_FALSE(FDisplayGamma::Set(0.0f));
    EXPECT_FALSE(FDisplayGamma::Set(-1.0f));
    EXPECT_FLOAT_EQ(FDisplayGamma::Get(), 2.4f);
    FDisplayGamma::Reset();
    EXPECT_FLOAT_EQ(FDisplayGamma::Get(), FDisplayGamma::DefaultGamma);
}
