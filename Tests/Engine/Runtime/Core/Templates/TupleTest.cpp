/*
 * Covers tuples and their two-element form, the pair: access by name, by index and by structured
 * binding, then comparison, unpacking into a call, and hashing. The tests are independent and
 * check values directly.
 */
#include "Templates/Tuple.h"

#include <gtest/gtest.h>

#include <string>

TEST(Tuple, PairsHaveKeyAndValueAndBindToNames)
{
    TPair<std::string, int32> Pair("hp", 10);
    // Binds by reference, so adding 5 to Value changes the pair itself from 10 to 15; a plain auto
    // would alter a copy.
    auto& [Key, Value] = Pair;
    Value += 5;
    EXPECT_EQ(Key, "hp");
    EXPECT_EQ(Pair.Value, 15);
    EXPECT_EQ(Pair.Get<0>(), "hp");
    EXPECT_EQ(get<1>(Pair), 15);
}

TEST(Tuple, CompareMemberByMember)
{
    struct FCase
    {
        TPair<int32, int32> A;
        TPair<int32, int32> B;
        bool bEqual;
        bool bLess;
    };
    // The second member counts only when the first ones are equal: {1, 9} is less than {2, 0} even
    // though 9 is greater than 0.
    const FCase Cases[] = {
        {{1, 2}, {1, 2}, true, false},
        {{1, 2}, {1, 3}, false, true},
        {{1, 9}, {2, 0}, false, true},
        {{2, 0}, {1, 9}, false, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.A == Case.B, Case.bEqual);
        EXPECT_EQ(Case.A < Case.B, Case.bLess);
    }
}

TEST(Tuple, LongerTuplesGetAndApply)
{
    TTuple<int32, float, std::string> Tuple(1, 2.5f, "three");
    auto [First, Second, Third] = Tuple;
    EXPECT_EQ(First, 1);
    EXPECT_EQ(Second, 2.5f);
    EXPECT_EQ(Third, "three");
    // The elements arrive as separate arguments: 1 + 2 (2.5 cut to an integer) + 5 letters = 8.
    const int32 Sum = Tuple.ApplyAfter([](int32 A, float B, const std::string& C)
                                       { return A + static_cast<int32>(B) + static_cast<int32>(C.size()); });
    EXPECT_EQ(Sum, 8);
    EXPECT_EQ(MakeTuple(1, 2).Value, 2);
    // The extra parentheses keep the macro from splitting the template arguments at their commas.
    EXPECT_EQ((TTuple<int32, int32, int32>::Num()), 3);
}

TEST(Tuple, PairHashCombinesTheMemberHashes)
{
    // Small integers hash to themselves, so the members enter the mix as 4 and 9.
    EXPECT_EQ(GetTypeHash(TPair<int32, int32>(4, 9)), HashCombine(4u, 9u));
    EXPECT_NE(GetTypeHash(TPair<int32, int32>(4, 9)), GetTypeHash(TPair<int32, int32>(9, 4)));
}
