// The engine's introspective sort must leave equal elements exactly where that algorithm leaves
// them. These tests compare TArray::Sort with a reference written in the most direct recursive
// form of the algorithm, on inputs full of equal keys, and pin a few orders worked out by hand.
#include "Templates/Sorting.h"
#include "Containers/Array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Id records the position in the input and takes no part in comparisons, so it reveals where equal
// priorities end up.
struct FItem
{
    int32 Priority = 0;
    int32 Id = 0;
};

bool ByPriority(const FItem& A, const FItem& B)
{
    return A.Priority < B.Priority;
}

// ---- Reference: the algorithm as described, recursive, on a std::vector ----

void RefSiftDown(std::vector<FItem>& Items, int32 Base, int32 Index, int32 Count)
{
    // Index and Count are relative to Base, so the same child formula works for a heap that starts
    // in the middle of the array.
    const int32 Left = 2 * Index + 1;
    if (Left >= Count)
    {
        return;
    }
    int32 Child = Left;
    // The strict comparison picks the left child when both are equal; choosing the right one would
    // change the order of equal elements.
    if (Left + 1 < Count && ByPriority(Items[Base + Left], Items[Base + Left + 1]))
    {
        Child = Left + 1;
    }
    // Stops on equality too, so a parent never trades places with an equal child.
    if (!ByPriority(Items[Base + Index], Items[Base + Child]))
    {
        return;
    }
    std::swap(Items[Base + Index], Items[Base + Child]);
    RefSiftDown(Items, Base, Child, Count);
}

void RefHeapSort(std::vector<FItem>& Items, int32 Min, int32 Max)
{
    const int32 Count = Max - Min + 1;
    // Starts at the last element that has a child and works back to the root, so both subtrees are
    // already heaps when a parent is sifted down.
    for (int32 Index = Count / 2 - 1; Index >= 0; --Index)
    {
        RefSiftDown(Items, Min, Index, Count);
    }
    for (int32 Last = Count - 1; Last > 0; --Last)
    {
        // Moves the maximum behind the shrinking heap; the sift then covers only the first Last
        // elements and leaves it in place.
        std::swap(Items[Min], Items[Min + Last]);
        RefSiftDown(Items, Min, 0, Last);
    }
}

// Sorts the inclusive range Min to Max. The flag is only ever set here, never cleared, so it tells
// whether any branch of the recursion reached the heap sort.
void RefIntroSort(std::vector<FItem>& Items, int32 Min, int32 Max, int32 Depth, bool& bOutUsedHeapSort)
{
    const int32 Count = Max - Min + 1;
    if (Count < 2)
    {
        return;
    }
    // Must come before the test for short ranges: a range of eight or fewer with no depth left
    // goes to the heap sort, which can order equal elements differently.
    if (Depth == 0)
    {
        bOutUsedHeapSort = true;
        RefHeapSort(Items, Min, Max);
        return;
    }
    if (Count <= 8)
    {
        for (int32 Top = Max; Top > Min; --Top)
        {
            int32 MaxIndex = Min;
            for (int32 Index = Min + 1; Index <= Top; ++Index)
            {
                // Being strict, this keeps the first of several equal maxima.
                if (ByPriority(Items[MaxIndex], Items[Index]))
                {
                    MaxIndex = Index;
                }
            }
            std::swap(Items[MaxIndex], Items[Top]);
        }
        return;
    }
    // The middle element becomes the pivot and waits at Min during the scans. Even if all elements
    // are equal this swap remains: with 33 of them, ids 0 and 16 trade places.
    std::swap(Items[Min], Items[Min + Count / 2]);
    int32 Inner1 = Min;
    int32 Inner2 = Max + 1;
    for (;;)
    {
        // Skips elements less than or equal to the pivot, and stops at Max + 1 if none is greater.
        do
        {
            ++Inner1;
        } while (Inner1 <= Max && !ByPriority(Items[Min], Items[Inner1]));
        // Skips elements greater than or equal to the pivot, and stops at Min, the pivot itself,
        // if none is smaller.
        do
        {
            --Inner2;
        } while (Inner2 > Min && !ByPriority(Items[Inner2], Items[Min]));
        // The two can't meet on one element, since it would have to be both greater and smaller
        // than the pivot.
        if (Inner1 > Inner2)
        {
            break;
        }
        std::swap(Items[Inner1], Items[Inner2]);
    }
    // Inner2 now stands on a smaller element or on the pivot itself, so the swap puts the pivot in
    // its final place.
    std::swap(Items[Min], Items[Inner2]);
    // Elements between Inner2 and Inner1 equal the pivot and are left out of both calls. With all
    // keys equal both ranges are empty, and one pass ends the sort.
    RefIntroSort(Items, Min, Inner2 - 1, Depth - 1, bOutUsedHeapSort);
    RefIntroSort(Items, Inner1, Max, Depth - 1, bOutUsedHeapSort);
}

// Takes the items by value, so the caller's input stays unsorted for further comparisons.
std::vector<int32> ReferenceIdOrder(std::vector<FItem> Items, bool& bOutUsedHeapSort)
{
    bOutUsedHeapSort = false;
    const int32 Num = static_cast<int32>(Items.size());
    if (Num > 1)
    {
        // Twice the natural logarithm, cut to an integer: 100 items allow 9 levels and 500 allow
        // 12.
        const int32 Depth = static_cast<int32>(std::log(static_cast<float>(Num)) * 2.f);
        RefIntroSort(Items, 0, Num - 1, Depth, bOutUsedHeapSort);
    }
    std::vector<int32> Ids;
    for (const FItem& Item : Items)
    {
        Ids.push_back(Item.Id);
    }
    return Ids;
}

// ---- Inputs ----

// Deterministic priorities in [0, NumPriorities), ids 0 .. Num-1.
std::vector<FItem> MakeItems(int32 Num, int32 NumPriorities, uint32 Seed)
{
    std::vector<FItem> Items;
    uint32 State = Seed;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        // The unsigned arithmetic wraps, which is well defined, so a seed gives the same items on
        // each platform. The priority is drawn from the upper half because the low bits of such a
        // generator repeat quickly.
        State = State * 1664525u + 1013904223u;
        Items.push_back({static_cast<int32>((State >> 16) % static_cast<uint32>(NumPriorities)), Index});
    }
    return Items;
}

// An input on which every partition's middle element is the strict maximum of its range, so
// each partition peels one element and the depth budget runs out while the range is still long;
// the rest is left with few distinct priorities for the heap sort.
std::vector<FItem> MakeDepthExhaustingItems(int32 Num)
{
    // LabelAt[P] is the original index of the element now at position P. Replaying the sort's
    // swaps on these labels shows which input slot needs the next large priority.
    std::vector<int32> LabelAt(static_cast<SIZE_T>(Num));
    std::vector<int32> PriorityOf(static_cast<SIZE_T>(Num), -1);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        LabelAt[Index] = Index;
    }
    // Must equal the depth used by the sort, or the budget wouldn't run out where intended.
    const int32 Depth = static_cast<int32>(std::log(static_cast<float>(Num)) * 2.f);
    int32 Max = Num - 1;
    for (int32 Level = 0; Level < Depth && Max + 1 > 8; ++Level)
    {
        // Same position as the pivot choice in RefIntroSort when Min is 0. For 100 items the first
        // round gives index 50 priority 1000, and the second gives index 49 priority 999.
        const int32 Middle = (Max + 1) / 2;
        PriorityOf[LabelAt[Middle]] = 1000 - Level;
        // The two swaps repeat what a partition does with a strict maximum: it moves to the front
        // as pivot, then to the end, and only the range before it remains.
        std::swap(LabelAt[0], LabelAt[Middle]);
        std::swap(LabelAt[0], LabelAt[Max]);
        --Max;
    }
    std::vector<FItem> Items;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        // Slots that were not peeled get 0, 1 or 2, well below the peeled ones. With 100 items, 91
        // of these reach the heap sort.
        const int32 Priority = PriorityOf[Index] >= 0 ? PriorityOf[Index] : Index * 7 % 3;
        Items.push_back({Priority, Index});
    }
    return Items;
}

TArray<FItem> ToArray(const std::vector<FItem>& Items)
{
    return TArray<FItem>(Items.data(), static_cast<int32>(Items.size()));
}

std::vector<int32> IdOrder(const TArray<FItem>& Items)
{
    std::vector<int32> Ids;
    for (const FItem& Item : Items)
    {
        Ids.push_back(Item.Id);
    }
    return Ids;
}

// Gives the order a stable sort must produce, for comparison by id.
std::vector<int32> StableIdOrder(std::vector<FItem> Items)
{
    std::stable_sort(Items.begin(), Items.end(), ByPriority);
    std::vector<int32> Ids;
    for (const FItem& Item : Items)
    {
        Ids.push_back(Item.Id);
    }
    return Ids;
}

bool IsSortedByPriority(const TArray<FItem>& Items)
{
    return std::is_sorted(Items.begin(), Items.end(), ByPriority);
}
} // namespace

TEST(IntroSort, MatchesReferenceOrderOfEqualElements)
{
    struct FCase
    {
        int32 Num;
        int32 NumPriorities;
        uint32 Seed;
    };
    // The sizes cover no work at all (0 and 1), selection only (up to 8), the first size that
    // partitions (9) and deeper recursion; one priority makes all keys equal.
    const FCase Cases[] = {{0, 3, 1},    {1, 3, 2},      {2, 1, 3},    {5, 2, 4},  {8, 3, 5},
                           {9, 2, 6},    {16, 3, 7},     {33, 4, 8},   {33, 1, 9}, {100, 5, 10},
                           {100, 2, 11}, {100, 100, 12}, {1000, 7, 13}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "Num " << Case.Num << ", priorities " << Case.NumPriorities);
        const std::vector<FItem> Input = MakeItems(Case.Num, Case.NumPriorities, Case.Seed);
        TArray<FItem> Sorted = ToArray(Input);
        Sorted.Sort(ByPriority);

        bool bUsedHeapSort = false;
        EXPECT_EQ(IdOrder(Sorted), ReferenceIdOrder(Input, bUsedHeapSort));
        EXPECT_TRUE(IsSortedByPriority(Sorted));
    }
}

TEST(IntroSort, IsNotStable)
{
    // Three priorities over 33 items guarantee many ties; without ties, a stable and an unstable
    // sort would agree.
    const std::vector<FItem> Input = MakeItems(33, 3, 8);
    TArray<FItem> Sorted = ToArray(Input);
    Sorted.Sort(ByPriority);

    EXPECT_NE(IdOrder(Sorted), StableIdOrder(Input));
}

TEST(IntroSort, ShortRunsUseSelectionOfTheMaximum)
{
    // Priorities 1,0,1,0,1 with ids 0..4: the first of equal maxima moves to the end each round.
    const std::vector<FItem> Input = {{1, 0}, {0, 1}, {1, 2}, {0, 3}, {1, 4}};
    TArray<FItem> Sorted = ToArray(Input);
    Sorted.Sort(ByPriority);

    // Id 0 goes last, then id 4 goes fourth, id 2 stays, and finally ids 3 and 1 trade places.
    EXPECT_EQ(IdOrder(Sorted), (std::vector<int32>{1, 3, 2, 4, 0}));
    EXPECT_EQ(StableIdOrder(Input), (std::vector<int32>{1, 3, 0, 2, 4}));
}

TEST(IntroSort, FallsBackToHeapSortWhenDepthRunsOut)
{
    for (const int32 Num : {100, 500})
    {
        SCOPED_TRACE(Num);
        const std::vector<FItem> Input = MakeDepthExhaustingItems(Num);
        TArray<FItem> Sorted = ToArray(Input);
        Sorted.Sort(ByPriority);

        bool bUsedHeapSort = false;
        EXPECT_EQ(IdOrder(Sorted), ReferenceIdOrder(Input, bUsedHeapSort));
        // Guards the input rather than the engine: should the depth or the threshold change, this
        // fails instead of the test quietly missing the heap sort.
        EXPECT_TRUE(bUsedHeapSort);
        EXPECT_TRUE(IsSortedByPriority(Sorted));
    }
}

TEST(IntroSort, DefaultSortUsesOperatorLess)
{
    TArray<std::string> Words = {"pear", "apple", "fig",  "banana", "cherry",
                                 "date", "kiwi",  "lime", "plum",   "grape"};
    Words.Sort();
    EXPECT_TRUE(std::is_sorted(Words.begin(), Words.end()));

    // Words of equal length may come out in any order, so only the lengths at both ends are
    // checked.
    Words.Sort([](const std::string& A, const std::string& B) { return A.size() > B.size(); });
    EXPECT_EQ(Words[0].size(), 6u);
    EXPECT_EQ(Words.Last().size(), 3u);
}

TEST(IntroSort, ArraysOfPointersSortByThePointedAtValues)
{
    FItem Items[] = {{3, 0}, {1, 1}, {2, 2}, {0, 3}};
    TArray<FItem*> Pointers;
    // Sorting the pointers themselves (by address) would give ids 0, 1, 2, 3.
    for (int32 Index : {3, 0, 2, 1})
    {
        Pointers.Add(&Items[Index]);
    }
    // The predicate takes references although the array holds pointers. The insertion order 3, 0,
    // 2, 1 also differs from the expected result, so a sort that did nothing would fail.
    Pointers.Sort([](const FItem& A, const FItem& B) { return A.Priority < B.Priority; });
    TArray<int32> Ids;
    for (const FItem* Item : Pointers)
    {
        Ids.Add(Item->Id);
    }
    EXPECT_EQ(Ids, (TArray<int32>{3, 1, 2, 0}));

    int32 Values[] = {30, 10, 20};
    TArray<int32*> ValuePointers = {&Values[0], &Values[1], &Values[2]};
    // Without a predicate the pointees are compared as well; by address, 30 would stay first.
    ValuePointers.Sort();
    EXPECT_EQ(*ValuePointers[0], 10);
    EXPECT_EQ(*ValuePointers[2], 30);
}

TEST(StableSort, KeepsTheOrderOfEqualElements)
{
    const std::vector<FItem> Input = MakeItems(100, 4, 21);
    TArray<FItem> Sorted = ToArray(Input);
    Sorted.StableSort(ByPriority);
    EXPECT_EQ(IdOrder(Sorted), StableIdOrder(Input));

    FItem Items[] = {{1, 0}, {0, 1}, {1, 2}};
    TArray<FItem*> Pointers = {&Items[0], &Items[1], &Items[2]};
    // Items 0 and 2 tie at priority 1 and have to keep that order behind item 1.
    Pointers.StableSort([](const FItem& A, const FItem& B) { return A.Priority < B.Priority; });
    EXPECT_EQ(Pointers[0]->Id, 1);
    EXPECT_EQ(Pointers[1]->Id, 0);
    EXPECT_EQ(Pointers[2]->Id, 2);
}

TEST(HeapSort, SortsAnyInput)
{
    // Includes the empty and the single-element array, where there is nothing to sift. The order
    // of ties is not checked.
    for (const int32 Num : {0, 1, 2, 7, 64, 65})
    {
        TArray<FItem> Items = ToArray(MakeItems(Num, 5, static_cast<uint32>(Num)));
        Items.HeapSort(ByPriority);
        EXPECT_TRUE(IsSortedByPriority(Items)) << Num;
        EXPECT_EQ(Items.Num(), Num);
    }
}

TEST(AlgoSort, SortsCArraysAndArrays)
{
    int32 Values[] = {5, 3, 9, 1, 1, 0, 7, 2, 8, 6, 4};
    // The length comes from the array type; eleven values are enough to need a partition.
    Algo::Sort(Values);
    EXPECT_TRUE(std::is_sorted(std::begin(Values), std::end(Values)));

    TArray<int32> Array = {3, 1, 2};
    Algo::Sort(Array, [](int32 A, int32 B) { return A > B; });
    EXPECT_EQ(Array, (TArray<int32>{3, 2, 1}));
}
