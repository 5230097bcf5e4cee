/*
 * Checks that array views read from arrays, C arrays and braced lists without owning them, and
 * that writes through a view reach the viewed array.
 */
#include "Containers/ArrayView.h"

#include "ContainerTestPrinters.h"

#include <gtest/gtest.h>

namespace
{
int32 Sum(TConstArrayView<int32> Values)
{
    int32 Total = 0;
    for (const int32 Value : Values)
    {
        Total += Value;
    }
    return Total;
}
} // namespace

TEST(ArrayView, ViewsArraysCArraysAndBracedLists)
{
    TArray<int32> Array = {1, 2, 3};
    const int32 Raw[] = {10, 20};
    EXPECT_EQ(Sum(Array), 6);
    EXPECT_EQ(Sum(Raw), 30);
    EXPECT_EQ(Sum({4, 5}), 9);
    // Slice takes a start index and a count, so this sums 2 + 3.
    EXPECT_EQ(Sum(MakeArrayView(Array).Slice(1, 2)), 5);
    EXPECT_EQ(Sum(TConstArrayView<int32>(Array).Right(1)), 3);
    // Asking for more than there is gives the whole view: 1 + 2 + 3.
    EXPECT_EQ(Sum(TConstArrayView<int32>(Array).Left(5)), 6);
}

TEST(ArrayView, WritesThroughToTheViewedArray)
{
    TArray<int32> Array = {1, 2, 3};
    TArrayView<int32> View = Array;
    View[1] = 9;
    View.Last() = 7;
    EXPECT_EQ(Array, (TArray<int32>{1, 9, 7}));
    EXPECT_EQ(View.Find(7), 2);
    EXPECT_TRUE(View.Contains(9));
    // Returns the first match, the 9 at index 1, not the later 7.
    EXPECT_EQ(*View.FindByPredicate([](int32 V) { return V > 5; }), 9);
    EXPECT_EQ(TArray<int32>(View.Slice(0, 2)), (TArray<int32>{1, 9}));
}
