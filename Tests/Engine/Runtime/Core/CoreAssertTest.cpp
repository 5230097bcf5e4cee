/*
 * Checks that ensure and ensureMsgf hand back their condition on each call, yet report a failure
 * to stderr once per call site, by counting the messages in the captured output.
 */
#include "CoreTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int32 CountOccurrences(const std::string& Text, const std::string& Part)
{
    int32 Count = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
    {
        ++Count;
    }
    return Count;
}

// Holds a single ensure, so all calls from the loop share one call site, and three failures must
// print one message.
bool EnsureAtOneSite(bool bCondition)
{
    return ensure(bCondition);
}
} // namespace

TEST(CoreAssert, EnsureReportsEachCallSiteOnceAndAlwaysReturnsTheCondition)
{
    testing::internal::CaptureStderr();
    bool bAnyPassed = false;
    for (int32 Attempt = 0; Attempt < 3; ++Attempt)
    {
        bAnyPassed |= EnsureAtOneSite(false);
    }
    const bool bPassed = EnsureAtOneSite(true);
    const bool bOtherSite = ensureMsgf(1 == 2, "another call site");
    const std::string Output = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(bAnyPassed);
    EXPECT_TRUE(bPassed);
    EXPECT_FALSE(bOtherSite);
    EXPECT_EQ(CountOccurrences(Output, "Ensure condition failed: bCondition"), 1) << Output;
    EXPECT_EQ(CountOccurrences(Output, "Ensure condition failed: 1 == 2"), 1) << Output;
}
