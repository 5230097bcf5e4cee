/*
 * Pins down the element order and lookup rules of TSet; Order lists a set in iteration order so
 * that whole contents can be compared. Elements sit in numbered slots: a removal leaves a hole,
 * and a later Add fills the hole made last before it opens a new slot. Each test builds its own
 * sets, so no state passes between them.
 */
#include "Containers/Set.h"
#include "Containers/UnrealString.h"

#include "ContainerTestPrinters.h"

#include <gtest/gtest.h>

namespace
{
using FIntSet = TSet<int32>;

TArray<int32> Order(const FIntSet& Set)
{
    return Set.Array();
}
} // namespace

TEST(Set, AddReportsWhetherTheElementWasPresent)
{
    FIntSet Set;
    // Starts out true so that the first Add has to write false; a flag left untouched would fail
    // the next check.
    bool bAlreadyInSet = true;
    const FSetElementId First = Set.Add(5, &bAlreadyInSet);
    EXPECT_FALSE(bAlreadyInSet);
    const FSetElementId Again = Set.Add(5, &bAlreadyInSet);
    EXPECT_TRUE(bAlreadyInSet);
    EXPECT_EQ(First, Again);
    EXPECT_EQ(Set[First], 5);
    EXPECT_EQ(Set.Num(), 1);
    EXPECT_FALSE(Set.FindId(6).IsValidId());
}

TEST(Set, IterationIsInsertionOrderWithTheLastFreedSlotReusedFirst)
{
    FIntSet Set = {1, 2, 3, 4};
    Set.Remove(2);
    Set.Remove(4);
    // Removing 2 and then 4 freed slots 1 and 3, in that order: 5 takes slot 3, 6 takes slot 1,
    // and 7 finds no hole and opens slot 4.
    Set.Add(5);
    Set.Add(6);
    Set.Add(7);
    EXPECT_EQ(Order(Set), (TArray<int32>{1, 6, 3, 5, 7}));
}

TEST(Set, FindAndContainsStringsIgnoringCase)
{
    TSet<FString> Set = {"a", "b"};
    ASSERT_NE(Set.Find("b"), nullptr);
    EXPECT_EQ(*Set.Find("B"), "b");
    EXPECT_EQ(Set.Find("c"), nullptr);
    EXPECT_TRUE(Set.Contains("A"));
    EXPECT_EQ(Set.Remove("a"), 1);
    EXPECT_EQ(Set.Remove("a"), 0);
    EXPECT_FALSE(Set.Contains("a"));
    EXPECT_EQ(Set.FindOrAdd("z"), "z");
    EXPECT_EQ(Set.FindOrAdd("Z"), "z");
    EXPECT_EQ(Set.Num(), 2);
}

TEST(Set, WholeSetOperationsKeepTheDocumentedOrder)
{
    const FIntSet Large = {5, 1, 4, 2, 3};
    const FIntSet Small = {3, 9, 1};
    // Both directions give 3 before 1, the order of the smaller set, whichever set the call is
    // made on.
    EXPECT_EQ(Order(Large.Intersect(Small)), (TArray<int32>{3, 1}));
    EXPECT_EQ(Order(Small.Intersect(Large)), (TArray<int32>{3, 1}));
    EXPECT_EQ(Order(Small.Union(Large)), (TArray<int32>{3, 9, 1, 5, 4, 2}));
    EXPECT_EQ(Order(Large.Difference(Small)), (TArray<int32>{5, 4, 2}));
    EXPECT_TRUE(Large.Includes(FIntSet{4, 5}));
    EXPECT_FALSE(Large.Includes(Small));
    EXPECT_TRUE(Large.Includes(FIntSet{}));
}

TEST(Set, IteratorRemoveCurrentRemovesWhileWalking)
{
    FIntSet Set = {1, 2, 3, 4, 5, 6};
    int32 NumVisited = 0;
    for (FIntSet::TIterator It = Set.CreateIterator(); It; ++It)
    {
        ++NumVisited;
        if (*It % 2 == 0)
        {
            It.RemoveCurrent();
        }
    }
    EXPECT_EQ(NumVisited, 6);
    EXPECT_EQ(Order(Set), (TArray<int32>{1, 3, 5}));
    EXPECT_FALSE(Set.Contains(4));
    EXPECT_TRUE(Set.Contains(5));
}

TEST(Set, CompactionAndSorting)
{
    FIntSet Set = {1, 2, 3, 4, 5, 6};
    Set.Remove(2);
    Set.Remove(4);

    // Compaction moves elements between slots, so each kind works on its own copy and starts from
    // the same holes at 1 and 3.
    FIntSet Stable = Set;
    Stable.CompactStable();
    EXPECT_EQ(Order(Stable), (TArray<int32>{1, 3, 5, 6}));
    EXPECT_EQ(Stable.GetMaxIndex(), 4);

    FIntSet Moved = Set;
    Moved.Compact();
    // Holes are filled from the end, the most recently made hole first.
    EXPECT_EQ(Order(Moved), (TArray<int32>{1, 5, 3, 6}));
    EXPECT_TRUE(Moved.Contains(6));

    Set.Sort([](int32 A, int32 B) { return A > B; });
    EXPECT_EQ(Order(Set), (TArray<int32>{6, 5, 3, 1}));
    // Sorting moves elements too, so this checks that they are still found by value afterwards.
    EXPECT_TRUE(Set.Contains(3));
    Set.Add(0);
    EXPECT_EQ(Set.Array().Last(), 0);
}

TEST(Set, AppendAddsInOrderWithoutDuplicates)
{
    FIntSet Set = {1};
    Set.Append(TArray<int32>{2, 1, 3});
    Set.Append(FIntSet{3, 4});
    Set.Append({5});
    EXPECT_EQ(Order(Set), (TArray<int32>{1, 2, 3, 4, 5}));
}
