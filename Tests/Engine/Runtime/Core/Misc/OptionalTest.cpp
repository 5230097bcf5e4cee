/*
 * Checks how TOptional stores, replaces, clears, compares and hashes a value, and that reading an
 * unset one is fatal.
 */
#include "Misc/Optional.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>

namespace
{
// Has no operator==, so an optional of it must not claim to be comparable.
struct FNoEquality
{
    int32 Value = 0;
};
} // namespace

// Only values that compare make comparable optionals.
static_assert(std::equality_comparable<TOptional<int32>>);
static_assert(!std::equality_comparable<TOptional<FNoEquality>>);

TEST(Optional, SetResetAndDefaults)
{
    TOptional<std::string> Name;
    EXPECT_FALSE(Name.IsSet());
    EXPECT_EQ(Name.Get("none"), "none");
    EXPECT_EQ(Name.GetPtrOrNull(), nullptr);
    Name = std::string("Ada");
    EXPECT_TRUE(Name);
    EXPECT_EQ(Name.GetValue(), "Ada");
    EXPECT_EQ(Name.Get("none"), "Ada");
    EXPECT_EQ(Name->size(), 3u);
    // The arguments go to the string's constructor, giving two 'x' characters in place of "Ada".
    Name.Emplace(2, 'x');
    EXPECT_EQ(*Name, "xx");
    Name.Reset();
    EXPECT_FALSE(Name.IsSet());
    Name = NullOpt;
    EXPECT_FALSE(Name.IsSet());
}

TEST(Optional, EqualityAndHash)
{
    struct FCase
    {
        TOptional<int32> A;
        TOptional<int32> B;
        bool bEqual;
    };
    // Unset equals unset, but never a set value, not even zero.
    const FCase Cases[] = {
        {{}, {}, true}, {3, 3, true}, {3, 4, false}, {3, {}, false}, {{}, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.A == Case.B, Case.bEqual);
    }
    EXPECT_EQ(GetTypeHash(TOptional<int32>(9)), 9u);
}

TEST(OptionalDeathTest, GetValueOfUnsetIsFatal)
{
    TOptional<int32> Unset;
    // The statement must end the process with "IsSet" in its error output.
    EXPECT_DEATH(Unset.GetValue(), "IsSet");
}
