/*
 * Pins down FTimespan as a signed count of 100-nanosecond ticks: how the factories and
 * constructors reach that count, how it splits into components and totals, and how it is written
 * as text and read back. Most tests are tables of inputs with expected results, run through one
 * loop. Equality of spans underlies nearly all of them, so the first test checks raw ticks before
 * others compare whole spans.
 */
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Timespan, FactoriesRoundToTheNearestTick)
{
    struct FCase
    {
        FTimespan Span;
        int64 ExpectedTicks;
    };
    // A sixtieth of a second is 166666.67 ticks and rounds to 166667, with the negative case
    // mirrored. 0.00004 ms is 0.4 ticks and gives 0, while 0.00006 ms is 0.6 and gives 1. The
    // fifth constructor argument is in nanoseconds, so 500 adds 5 ticks.
    const FCase Cases[] = {
        {FTimespan::FromDays(1.5), 36 * ETimespan::TicksPerHour},
        {FTimespan::FromHours(-2.0), -2 * ETimespan::TicksPerHour},
        {FTimespan::FromMinutes(0.5), 30 * ETimespan::TicksPerSecond},
        {FTimespan::FromSeconds(1.0 / 60.0), 166667},
        {FTimespan::FromSeconds(-1.0 / 60.0), -166667},
        {FTimespan::FromMilliseconds(0.00004), 0},
        {FTimespan::FromMilliseconds(0.00006), 1},
        {FTimespan::FromMicroseconds(12.3), 123},
        {FTimespan(1, 2, 3),
         ETimespan::TicksPerHour + 2 * ETimespan::TicksPerMinute + 3 * ETimespan::TicksPerSecond},
        {FTimespan(2, 0, 0, 1, 500), 2 * ETimespan::TicksPerDay + ETimespan::TicksPerSecond + 5},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Span.GetTicks(), Case.ExpectedTicks);
    }
}

TEST(Timespan, FactoriesClampValuesOutsideTheRange)
{
    // Converting an out-of-range double to an integer is undefined in C++, so the limits have to
    // be applied before the cast.
    EXPECT_EQ(FTimespan::FromSeconds(1e300), FTimespan::MaxValue());
    EXPECT_EQ(FTimespan::FromDays(-1e300), FTimespan::MinValue());
    EXPECT_EQ(FTimespan::FromSeconds(std::numeric_limits<double>::infinity()), FTimespan::MaxValue());
    // NaN compares false with both limits, so it needs a rule of its own: it becomes zero.
    EXPECT_EQ(FTimespan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), FTimespan::Zero());
}

TEST(Timespan, ComponentsAndTotals)
{
    const FTimespan Span(3, 4, 5, 6, 789000000);
    EXPECT_EQ(Span.GetDays(), 3);
    EXPECT_EQ(Span.GetHours(), 4);
    EXPECT_EQ(Span.GetMinutes(), 5);
    EXPECT_EQ(Span.GetSeconds(), 6);
    EXPECT_EQ(Span.GetFractionMilli(), 789);
    // The fractions of an hour have no exact binary form, hence a tolerance here, while the next
    // two totals are exact.
    EXPECT_NEAR(Span.GetTotalHours(), 3 * 24 + 4 + 5.0 / 60 + 6.789 / 3600, 1e-12);
    EXPECT_DOUBLE_EQ(FTimespan::FromMinutes(90).GetTotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(FTimespan::FromSeconds(2.5).GetTotalMilliseconds(), 2500.0);

    // The sign goes to each component: minus one and a half hours reads as -1 hours and -30
    // minutes, not as -2 and +30.
    const FTimespan Negative = -FTimespan(0, 1, 30, 0);
    EXPECT_EQ(Negative.GetHours(), -1);
    EXPECT_EQ(Negative.GetMinutes(), -30);
    EXPECT_EQ(Negative.GetDuration(), FTimespan(0, 1, 30, 0));
}

TEST(Timespan, Arithmetic)
{
    const FTimespan Minute = FTimespan::FromMinutes(1);
    EXPECT_EQ(Minute + Minute, FTimespan::FromMinutes(2));
    EXPECT_EQ(Minute - FTimespan::FromSeconds(90), FTimespan::FromSeconds(-30));
    EXPECT_EQ(Minute * 1.5, FTimespan::FromSeconds(90));
    EXPECT_EQ(0.5 * Minute, FTimespan::FromSeconds(30));
    EXPECT_EQ(Minute / 4.0, FTimespan::FromSeconds(15));
    EXPECT_EQ(FTimespan::FromSeconds(100) % Minute, FTimespan::FromSeconds(40));
    EXPECT_DOUBLE_EQ(FTimespan::Ratio(FTimespan::FromSeconds(30), Minute), 0.5);
    // A zero divisor yields 0.0 instead of infinity or NaN.
    EXPECT_DOUBLE_EQ(FTimespan::Ratio(Minute, FTimespan::Zero()), 0.0);
    EXPECT_LT(FTimespan::FromSeconds(59), Minute);

    // Relies on a default span being zero: 0 + 60 - 1 gives 59 seconds.
    FTimespan Accumulated;
    Accumulated += Minute;
    Accumulated -= FTimespan::FromSeconds(1);
    EXPECT_EQ(Accumulated, FTimespan::FromSeconds(59));
}

TEST(Timespan, ToStringFormats)
{
    struct FCase
    {
        FTimespan Span;
        const char* Format;
        const char* Expected;
    };
    const FTimespan Sample(0, 7, 5, 3, 42000000);
    // Fractions are zero-padded to the width of their unit: 42 ms prints as 042 with %f, 042000
    // with %u and 0420000 with %t. %n writes a sign only for negative spans, %N also writes the
    // plus, and the components themselves carry none. An unknown letter such as %q is kept without
    // its percent sign.
    const FCase Cases[] = {
        {Sample, "%h:%m:%s", "07:05:03"},
        {Sample, "%m:%s.%f", "05:03.042"},
        {Sample, "%s.%u|%t", "03.042000|0420000"},
        {-Sample, "%n%h:%m:%s", "-07:05:03"},
        {Sample, "%N%h", "+07"},
        {FTimespan(12, 1, 0, 0), "%d|%D", "12|00000012"},
        {Sample, "100%% %q", "100% q"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_STREQ(*Case.Span.ToString(Case.Format), Case.Expected) << Case.Format;
    }
    EXPECT_STREQ(*Sample.ToString(), "07:05:03.042");
    // Days appear in the default format only when there are some, set off by a dot; the line above
    // has none.
    EXPECT_STREQ(*(-FTimespan(2, 3, 4, 5)).ToString(), "-2.03:04:05.000");
}

TEST(Timespan, ParseReadsWhatToStringWrites)
{
    struct FCase
    {
        const char* Text;
        FTimespan Expected;
    };
    // Two fields mean hours and minutes, so "1:30" is ninety minutes. Fraction digits count from
    // the left: .5 is half a second, and the seventh digit is a single tick.
    const FCase Valid[] = {
        {"07:05:03.042", FTimespan(0, 7, 5, 3, 42000000)},
        {"-2.03:04:05.000", -FTimespan(2, 3, 4, 5)},
        {"1:30", FTimespan(1, 30, 0)},
        {" 0:00:01.5 ", FTimespan::FromSeconds(1.5)},
        {"00:00:00.0000001", FTimespan(1)},
    };
    for (const FCase& Case : Valid)
    {
        FTimespan Parsed;
        EXPECT_TRUE(FTimespan::Parse(Case.Text, Parsed)) << Case.Text;
        EXPECT_EQ(Parsed, Case.Expected) << Case.Text;
    }

    // Covers a missing colon, fields past 23 or 59, a one-digit minute, a fraction of no digits or
    // of eight, stray characters and a doubled sign.
    const char* Invalid[] = {"",    "12",   "24:00", "1:60",  "1:00:60", "1:00:00.", "1:00:00.12345678",
                             "1:0", "a:00", "1:00x", "--1:00"};
    for (const char* Text : Invalid)
    {
        // Starts from a value no input describes, to show that a failed parse leaves the output
        // untouched.
        FTimespan Parsed = FTimespan::FromSeconds(7);
        EXPECT_FALSE(FTimespan::Parse(Text, Parsed)) << Text;
        EXPECT_EQ(Parsed, FTimespan::FromSeconds(7)) << Text;
    }
}
