/*
 * Checks FDateTime against tables of known values: calendar components, validation, arithmetic
 * with FTimespan, text formatting, two parsers and Unix timestamps. Most tests walk an array of
 * cases and stream the input into the assertion, so that a failure names the row that caused it.
 * Parser cases go through ExpectParses and ExpectRejects, which take the parser as a function
 * pointer. Expected dates are built with the component constructor, so the tests for components
 * and ticks support what the later ones conclude.
 */
#include "Misc/DateTime.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
// The two parsers under one signature, so that their cases share the loops below.
using FParseFunction = bool (*)(const char* Text, FDateTime& OutDateTime);
// A lambda without captures converts to a plain function pointer. The wrapper also fixes the text
// argument to const char*, whatever string type the member function itself takes.
const FParseFunction ParseIso8601 = [](const char* Text, FDateTime& Out)
{ return FDateTime::ParseIso8601(Text, Out); };
const FParseFunction ParseDefault = [](const char* Text, FDateTime& Out)
{ return FDateTime::Parse(Text, Out); };

// One text and the exact value it must give. Comparison is on the whole value, so a stray tick
// counts as a failure.
struct FParseCase
{
    const char* Text;
    FDateTime Expected;
};

// Runs the cases in order and carries on after a failure, because EXPECT does not stop the
// function. One run therefore reports each wrong case.
void ExpectParses(FParseFunction Parse, std::initializer_list<FParseCase> Cases)
{
    for (const FParseCase& Case : Cases)
    {
        FDateTime Parsed;
        EXPECT_TRUE(Parse(Case.Text, Parsed)) << Case.Text;
        EXPECT_EQ(Parsed, Case.Expected) << Case.Text;
    }
}

// Each text is rejected and leaves the output as it was.
void ExpectRejects(FParseFunction Parse, std::initializer_list<const char*> Texts)
{
    for (const char* Text : Texts)
    {
        // A recognisable start value that none of the rejected texts spells out. A parser that
        // stored even part of its result before failing would change it and be caught by the
        // second check.
        FDateTime Parsed(2020, 1, 1);
        EXPECT_FALSE(Parse(Text, Parsed)) << Text;
        EXPECT_EQ(Parsed, FDateTime(2020, 1, 1)) << Text;
    }
}
} // namespace

TEST(DateTime, ComponentsOfKnownDates)
{
    struct FCase
    {
        FDateTime Date;
        int32 Year, Month, Day, Hour, Minute, Second, Millisecond;
        EDayOfWeek DayOfWeek;
        int32 DayOfYear;
    };
    // Day of year shows whether the leap day is counted: 7 March 2024 is 31 + 29 + 7 = 67, and 31
    // December is 366 in 2024 but 365 in 2023. The first and last rows pin both ends of the
    // supported range.
    const FCase Cases[] = {
        {FDateTime(1, 1, 1), 1, 1, 1, 0, 0, 0, 0, EDayOfWeek::Monday, 1},
        {FDateTime(2000, 1, 1, 12, 0, 0), 2000, 1, 1, 12, 0, 0, 0, EDayOfWeek::Saturday, 1},
        {FDateTime(2024, 2, 29, 23, 59, 59, 999), 2024, 2, 29, 23, 59, 59, 999, EDayOfWeek::Thursday, 60},
        {FDateTime(2024, 3, 7, 18, 5, 9, 42), 2024, 3, 7, 18, 5, 9, 42, EDayOfWeek::Thursday, 67},
        {FDateTime(2023, 12, 31), 2023, 12, 31, 0, 0, 0, 0, EDayOfWeek::Sunday, 365},
        {FDateTime(2024, 12, 31), 2024, 12, 31, 0, 0, 0, 0, EDayOfWeek::Tuesday, 366},
        {FDateTime::MaxValue(), 9999, 12, 31, 23, 59, 59, 999, EDayOfWeek::Friday, 365},
    };
    for (const FCase& Case : Cases)
    {
        const FString Label = Case.Date.ToIso8601();
        EXPECT_EQ(Case.Date.GetYear(), Case.Year) << *Label;
        EXPECT_EQ(Case.Date.GetMonth(), Case.Month) << *Label;
        EXPECT_EQ(Case.Date.GetDay(), Case.Day) << *Label;
        EXPECT_EQ(Case.Date.GetHour(), Case.Hour) << *Label;
        EXPECT_EQ(Case.Date.GetMinute(), Case.Minute) << *Label;
        EXPECT_EQ(Case.Date.GetSecond(), Case.Second) << *Label;
        EXPECT_EQ(Case.Date.GetMillisecond(), Case.Millisecond) << *Label;
        EXPECT_EQ(Case.Date.GetDayOfWeek(), Case.DayOfWeek) << *Label;
        EXPECT_EQ(Case.Date.GetDayOfYear(), Case.DayOfYear) << *Label;
    }
    // Pins the unit and the origin of the raw value. The last seven digits, 0420000, are the
    // fraction of a second, so 42 ms is 420000 ticks and one tick is 100 ns, counted from 1
    // January of year 1.
    EXPECT_EQ(FDateTime(2024, 3, 7, 18, 5, 9, 42).GetTicks(), 638454315090420000);
}

TEST(DateTime, DateAndTimeOfDaySplitTheValue)
{
    const FDateTime Evening(2024, 3, 7, 18, 5, 9, 42);
    EXPECT_EQ(Evening.GetDate(), FDateTime(2024, 3, 7));
    // The last FTimespan argument is in nanoseconds, not milliseconds as in FDateTime: 42 ms is
    // written as 42000000.
    EXPECT_EQ(Evening.GetTimeOfDay(), FTimespan(0, 18, 5, 9, 42000000));
    EXPECT_EQ(Evening.GetMonthOfYear(), EMonthOfYear::March);

    struct FCase
    {
        int32 Hour;
        int32 Hour12;
        bool bMorning;
    };
    // Covers both places where the 12-hour clock wraps. Hour 0 and hour 12 both read as 12 and
    // only the morning flag tells them apart; hour 13 becomes 1.
    const FCase Hours[] = {{0, 12, true},   {1, 1, true},   {11, 11, true},
                           {12, 12, false}, {13, 1, false}, {23, 11, false}};
    for (const FCase& Case : Hours)
    {
        const FDateTime Date(2024, 1, 1, Case.Hour);
        EXPECT_EQ(Date.GetHour12(), Case.Hour12) << Case.Hour;
        EXPECT_EQ(Date.IsMorning(), Case.bMorning) << Case.Hour;
        EXPECT_EQ(Date.IsAfternoon(), !Case.bMorning) << Case.Hour;
    }
}

TEST(DateTime, CalendarRules)
{
    struct FCase
    {
        int32 Year;
        bool bLeap;
    };
    // Century years are leap years only when divisible by 400, so 1900 and 2100 are not, while
    // 2000 and 2400 are. A plain divisible-by-four rule would fail on the two false century rows.
    const FCase Years[] = {{1900, false}, {2000, true},  {2023, false},
                           {2024, true},  {2100, false}, {2400, true}};
    for (const FCase& Case : Years)
    {
        EXPECT_EQ(FDateTime::IsLeapYear(Case.Year), Case.bLeap) << Case.Year;
        EXPECT_EQ(FDateTime::DaysInYear(Case.Year), Case.bLeap ? 366 : 365) << Case.Year;
        EXPECT_EQ(FDateTime::DaysInMonth(Case.Year, 2), Case.bLeap ? 29 : 28) << Case.Year;
    }
    EXPECT_EQ(FDateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(FDateTime::DaysInMonth(2023, 12), 31);
    // A month outside 1 to 12 gives 0 days. A day check of the form "day <= DaysInMonth" then
    // refuses any positive day without testing the month separately.
    EXPECT_EQ(FDateTime::DaysInMonth(2023, 0), 0);
    EXPECT_EQ(FDateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTime, ValidateRejectsEachComponentOutOfRange)
{
    struct FCase
    {
        int32 Year, Month, Day, Hour, Minute, Second, Millisecond;
        bool bValid;
    };
    // Rows that are false break a single component of an otherwise valid date, so a failure points
    // at the check for that component. The limits are exclusive at the top: hour 24, minute 60,
    // second 60 and millisecond 1000 are refused, as are years 0 and 10000.
    const FCase Cases[] = {
        {2024, 2, 29, 0, 0, 0, 0, true},  {2023, 2, 29, 0, 0, 0, 0, false},
        {1900, 2, 29, 0, 0, 0, 0, false}, {2000, 2, 29, 0, 0, 0, 0, true},
        {2024, 4, 31, 0, 0, 0, 0, false}, {2024, 13, 1, 0, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, 0, false},  {2024, 1, 0, 0, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, 0, false}, {2024, 1, 1, 0, 60, 0, 0, false},
        {2024, 1, 1, 0, 0, 60, 0, false}, {2024, 1, 1, 0, 0, 0, 1000, false},
        {2024, 1, 1, -1, 0, 0, 0, false}, {0, 1, 1, 0, 0, 0, 0, false},
        {10000, 1, 1, 0, 0, 0, 0, false}, {9999, 12, 31, 23, 59, 59, 999, true},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FDateTime::Validate(Case.Year, Case.Month, Case.Day, Case.Hour, Case.Minute, Case.Second,
                                      Case.Millisecond),
                  Case.bValid)
            << Case.Year << "-" << Case.Month << "-" << Case.Day << " " << Case.Hour << ":" << Case.Minute
            << ":" << Case.Second << "." << Case.Millisecond;
    }
    // The constructor has no way to return an error, so an impossible date becomes MinValue. A
    // mistyped date in one of these tables would therefore show up as MinValue in the failure
    // message.
    EXPECT_EQ(FDateTime(2023, 2, 29), FDateTime::MinValue());
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndLeapDays)
{
    struct FCase
    {
        FDateTime Start;
        FTimespan Step;
        FDateTime Expected;
    };
    const FTimespan Day = FTimespan::FromDays(1);
    // Each row is used in three directions by the loop below, so Start, Step and Expected must
    // agree exactly. The February rows differ only by year: the day after the 28th is the 29th in
    // 2024 and 2000, but 1 March in 2023 and 1900.
    const FCase Cases[] = {
        {FDateTime(2024, 2, 28), Day, FDateTime(2024, 2, 29)},
        {FDateTime(2023, 2, 28), Day, FDateTime(2023, 3, 1)},
        {FDateTime(1900, 2, 28), Day, FDateTime(1900, 3, 1)},
        {FDateTime(2000, 2, 28), Day, FDateTime(2000, 2, 29)},
        {FDateTime(2024, 1, 31, 12), Day, FDateTime(2024, 2, 1, 12)},
        {FDateTime(2024, 12, 31, 23, 59, 59), FTimespan::FromSeconds(1), FDateTime(2025, 1, 1)},
        {FDateTime(2024, 3, 1), -Day, FDateTime(2024, 2, 29)},
        {FDateTime(2024, 1, 1), FTimespan::FromDays(366), FDateTime(2025, 1, 1)},
        {FDateTime(2023, 1, 1), FTimespan::FromDays(365), FDateTime(2024, 1, 1)},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Start + Case.Step, Case.Expected) << *Case.Start.ToIso8601();
        EXPECT_EQ(Case.Expected - Case.Step, Case.Start) << *Case.Start.ToIso8601();
        EXPECT_EQ(Case.Expected - Case.Start, Case.Step) << *Case.Start.ToIso8601();
    }

    FDateTime Moving(2024, 2, 29);
    // 365 days from 29 February 2024 stop at 28 February 2025, one day short of a full step past
    // the leap day. Taking an hour off midnight then moves to 23:00 on the 27th.
    Moving += FTimespan::FromDays(365);
    EXPECT_EQ(Moving, FDateTime(2025, 2, 28));
    Moving -= FTimespan::FromHours(1);
    EXPECT_EQ(Moving, FDateTime(2025, 2, 27, 23));
    EXPECT_LT(FDateTime(2025, 2, 27), Moving);
}

TEST(DateTime, ToStringFormats)
{
    struct FCase
    {
        FDateTime Date;
        const char* Format;
        const char* Expected;
    };
    const FDateTime Evening(2024, 3, 7, 18, 5, 9, 42);
    const FDateTime Midnight(2009, 11, 2);
    // Letter case matters: %S is seconds and %s is milliseconds padded to three digits; %a and %P
    // give lower-case am or pm, %A and %p upper-case. %h pads the 12-hour value and %l does not.
    // An unknown letter loses its percent sign, so %q prints q, and a lone percent sign at the end
    // is kept.
    const FCase Cases[] = {
        {Evening, "%Y-%m-%d_%H-%M-%S", "2024-03-07_18-05-09"},
        {Evening, "%Y-%m-%d %H:%M:%S", "2024-03-07 18:05:09"},
        {Evening, "%Y.%m.%d-%H.%M.%S:%s", "2024.03.07-18.05.09:042"},
        {Evening, "%y|%D|%j", "24|067|067"},
        {Evening, "%h %a %A", "06 pm PM"},
        {Evening, "%l %p %P", "6 PM pm"},
        {Evening, "%e %b %B", "7 Mar March"},
        {Evening, "%w", "4"},
        {Midnight, "%d/%m %h:%M %a", "02/11 12:00 am"},
        {Midnight, "%w %e", "1 2"},
        {FDateTime(5, 6, 7), "%Y-%y", "0005-05"},
        {Evening, "100%% %q%", "100% q%"},
        {Evening, "no letters", "no letters"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_STREQ(*Case.Date.ToString(Case.Format), Case.Expected) << Case.Format;
    }
    EXPECT_STREQ(*Evening.ToString(), "2024.03.07-18.05.09");
    EXPECT_STREQ(*Evening.ToIso8601(), "2024-03-07T18:05:09.042Z");
}

TEST(DateTime, Iso8601RoundTrip)
{
    // Values stop at whole milliseconds, since the text form carries three decimals. A value with
    // finer ticks would not be expected to come back equal.
    const FDateTime Dates[] = {FDateTime::MinValue(), FDateTime(2024, 2, 29, 23, 59, 59, 999),
                               FDateTime(1970, 1, 1), FDateTime(9999, 12, 31, 23, 59, 59, 999),
                               FDateTime(2024, 3, 7, 18, 5, 9, 42)};
    for (const FDateTime& Date : Dates)
    {
        FDateTime Parsed;
        ASSERT_TRUE(FDateTime::ParseIso8601(*Date.ToIso8601(), Parsed)) << *Date.ToIso8601();
        EXPECT_EQ(Parsed, Date) << *Date.ToIso8601();
    }
}

TEST(DateTime, ParseIso8601AcceptsShortFormsAndZones)
{
    // A zone offset is subtracted to reach UTC: 18:05:09+02:00 becomes 16:05:09, and -0130 adds an
    // hour and a half to give 19:35:09. With 00:30+01:00 the result falls on the previous day.
    // Seven decimals reach down to a single tick, which is what FTimespan(1) adds.
    ExpectParses(ParseIso8601,
                 {
                     {"2024-03-07", FDateTime(2024, 3, 7)},
                     {"2024-03-07T18:05", FDateTime(2024, 3, 7, 18, 5)},
                     {"2024-03-07T18:05:09", FDateTime(2024, 3, 7, 18, 5, 9)},
                     {"2024-03-07T18:05:09.5Z", FDateTime(2024, 3, 7, 18, 5, 9, 500)},
                     {"2024-03-07T18:05:09.0420001", FDateTime(2024, 3, 7, 18, 5, 9, 42) + FTimespan(1)},
                     {"2024-03-07T18:05:09+02:00", FDateTime(2024, 3, 7, 16, 5, 9)},
                     {"2024-03-07T18:05:09-0130", FDateTime(2024, 3, 7, 19, 35, 9)},
                     {"2024-03-07T18:05:09+05", FDateTime(2024, 3, 7, 13, 5, 9)},
                     {"2024-03-07T00:30:00+01:00", FDateTime(2024, 3, 6, 23, 30)},
                 });
}

TEST(DateTime, ParseIso8601RejectsMalformedText)
{
    // The last two texts are well formed, but applying their zone would leave the range: one hour
    // before the start of year 1, and midnight at the start of year 10000.
    ExpectRejects(ParseIso8601,
                  {"", "2024-3-07", "2024/03/07", "2024-02-30", "2024-03-07T", "2024-03-07T18",
                   "2024-03-07T25:00", "2024-03-07T18:60", "2024-03-07T18:05:09.", "2024-03-07T18:05:09Zjunk",
                   "2024-03-07T18:05:09+2", "2024-03-07T18:05:09+24:00", "2024-03-07 trailing",
                   "0001-01-01T00:00:00+01:00", "9999-12-31T23:00:00-01:00"});
    FDateTime Parsed;
    // A null text is reported as a failed parse and must not be dereferenced.
    EXPECT_FALSE(FDateTime::ParseIso8601(nullptr, Parsed));
}

TEST(DateTime, ParseReadsTheDefaultFormat)
{
    // The separators may vary, as the third text shows, and the millisecond part is optional. The
    // time is not: a date alone is among the rejected texts below, unlike in the ISO parser.
    ExpectParses(ParseDefault, {
                                   {"2024.03.07-18.05.09", FDateTime(2024, 3, 7, 18, 5, 9)},
                                   {"2024.03.07-18.05.09:042", FDateTime(2024, 3, 7, 18, 5, 9, 42)},
                                   {"2024-03-07 18:05:09", FDateTime(2024, 3, 7, 18, 5, 9)},
                               });
    const FDateTime Sample(2011, 4, 5, 6, 7, 8);
    FDateTime RoundTrip;
    EXPECT_TRUE(FDateTime::Parse(Sample.ToString(), RoundTrip));
    EXPECT_EQ(RoundTrip, Sample);

    // The last text has a seconds field of 9999999999, which does not fit in 32 bits. It must be
    // refused and not wrap round to a number that might pass the range check.
    ExpectRejects(ParseDefault,
                  {"", "2024.03.07", "2024.13.07-18.05.09", "2024.02.30-00.00.00", "2024.03.07-18.05.09x",
                   "a.b.c-d.e.f", "2024.03.07-18.05.09:042.1", "2024.03.07-18.05.9999999999"});
}

TEST(DateTime, UnixTimestamps)
{
    struct FCase
    {
        FDateTime Date;
        int64 Timestamp;
    };
    // The last row is 2^31, one more than a signed 32-bit integer can hold, so it fails if the
    // count is narrowed anywhere on the way.
    const FCase Cases[] = {
        {FDateTime(1970, 1, 1), 0},
        {FDateTime(2024, 3, 7, 18, 5, 9), 1709834709},
        {FDateTime(1969, 12, 31, 23, 59, 59), -1},
        {FDateTime(2038, 1, 19, 3, 14, 8), 2147483648LL},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Date.ToUnixTimestamp(), Case.Timestamp) << *Case.Date.ToIso8601();
        EXPECT_EQ(FDateTime::FromUnixTimestamp(Case.Timestamp), Case.Date) << Case.Timestamp;
    }
    // Whole seconds round down, also before 1970.
    EXPECT_EQ(FDateTime(2024, 3, 7, 18, 5, 9, 999).ToUnixTimestamp(), 1709834709);
    // This moment is -0.5 seconds from the epoch. Rounding down gives -1, where plain integer
    // division would truncate towards zero and give 0.
    EXPECT_EQ(FDateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimestamp(), -1);
    EXPECT_DOUBLE_EQ(FDateTime(1970, 1, 1, 0, 0, 1, 250).ToUnixTimestampDecimal(), 1.25);
    // Timestamps beyond the supported range clamp to its ends and must not overflow when scaled to
    // ticks. At the upper end only the date is compared, so the exact last tick is left open.
    EXPECT_EQ(FDateTime::FromUnixTimestamp(INT64_MIN), FDateTime::MinValue());
    EXPECT_EQ(FDateTime::FromUnixTimestamp(INT64_MAX).GetDate(), FDateTime(9999, 12, 31));
}
