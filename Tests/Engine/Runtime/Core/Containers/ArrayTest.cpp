/*
 * Checks the dynamic array: adding, inserting, removing, searching, heap use, capacity and the
 * fatal checks on misuse. Most tests build a small array, apply a few operations and compare the
 * whole content, so a wrong order shows as well as a wrong count. Several pass the array or one of
 * its own elements as the argument, where a reallocation or a shift could spoil the source during
 * the call. Static assertions cover which element types make an array comparable, and the death
 * tests expect a failed check to end the process.
 */
#include "Containers/Array.h"

#include "ContainerTestPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <memory>
#include <string>

namespace
{
using FInts = TArray<int32>;

// Gives 0 to Num - 1, so Iota(3) is {0, 1, 2} and Iota(0) is empty. As value and index agree, the
// removal tests can read off which positions went away.
FInts Iota(int32 Num)
{
    FInts Result;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        Result.Add(Index);
    }
    return Result;
}

// Arrays of arrays must work with an element type that is still incomplete.
struct FTreeNode
{
    int32 Value = 0;
    TArray<FTreeNode> Children;
};

// Has no == on purpose, so that arrays of it must report that they cannot be compared.
struct FNoEquality
{
    int32 Value = 0;
};

// Its defaulted == is deleted: the array member cannot compare.
struct FHoldsUncomparableArray
{
    TArray<FNoEquality> Items;
    bool operator==(const FHoldsUncomparableArray&) const = default;
};

// A recursive type may default its == over an array of itself.
struct FComparableTree
{
    int32 Value = 0;
    TArray<FComparableTree> Children;
    bool operator==(const FComparableTree&) const = default;
};
} // namespace

// Code that asks "can these be compared" (reflection, generic containers) must get the truth.
static_assert(std::equality_comparable<TArray<int32>>);
// An == declared for every element type would claim to be usable here and fail only when its body
// is compiled. The answer must be part of the declaration, and it must pass through nested arrays
// and defaulted operators too.
static_assert(!std::equality_comparable<TArray<FNoEquality>>);
static_assert(!std::equality_comparable<TArray<TArray<FNoEquality>>>);
static_assert(!std::equality_comparable<FHoldsUncomparableArray>);
// Here the question whether the element is comparable leads back to the type itself, and it must
// still be answered with yes.
static_assert(std::equality_comparable<FComparableTree>);

TEST(Array, AddFamilyReturnsTheIndexOfTheNewElement)
{
    TArray<std::string> Words;
    EXPECT_EQ(Words.Add("a"), 0);
    // The arguments go to the element's constructor: std::string(3, 'b') is "bbb".
    EXPECT_EQ(Words.Emplace(3, 'b'), 1);
    // Adding several returns the index of the first one. The two empty strings take 2 and 3, so
    // "c" lands at 4.
    EXPECT_EQ(Words.AddDefaulted(2), 2);
    EXPECT_EQ(Words.AddUnique("a"), 0);
    EXPECT_EQ(Words.AddUnique("c"), 4);
    Words.Add_GetRef("d") += "!";
    Words.Emplace_GetRef("e") += "?";
    EXPECT_EQ(Words, (TArray<std::string>{"a", "bbb", "", "", "c", "d!", "e?"}));
}

TEST(Array, NewElementsAreValueInitialised)
{
    // AddZeroed fills 1 and 2, AddUninitialized fills 3, SetNum(6) adds 4 and 5, and the insert at
    // 0 shifts everything, which leaves 7 at index 1. Even the element from AddUninitialized is
    // expected to be 0.
    FInts Values = {7};
    EXPECT_EQ(Values.AddZeroed(2), 1);
    EXPECT_EQ(Values.AddUninitialized(1), 3);
    Values.SetNum(6);
    Values.InsertZeroed(0);
    EXPECT_EQ(Values, (FInts{0, 7, 0, 0, 0, 0, 0}));
    Values.SetNumZeroed(2);
    EXPECT_EQ(Values, (FInts{0, 7}));
    // The value comes first, then the count.
    Values.Init(5, 3);
    EXPECT_EQ(Values, (FInts{5, 5, 5}));
}

TEST(Array, AddingAnElementOfTheSameArrayIsSafe)
{
    TArray<std::string> Words = {"a long enough string to live on the heap"};
    // Removes the spare capacity, so the next Add has to reallocate while its argument still
    // refers into the old block. The strings are long so that reading a moved or freed one would
    // show.
    Words.Shrink();
    for (int32 Round = 0; Round < 5; ++Round)
    {
        Words.Add(Words[0]);
        Words.Insert(Words.Last(), 0);
        Words.AddUnique(Words[0]);
    }
    // Each of the five rounds adds two elements, since AddUnique finds its value already there: 1
    // + 5 * 2 = 11.
    EXPECT_EQ(Words.Num(), 11);
    for (const std::string& Word : Words)
    {
        EXPECT_EQ(Word, Words[0]);
    }
}

TEST(Array, AppendingOrInsertingTheArrayIntoItselfCopiesItFirst)
{
    TArray<std::string> Words = {"first long string kept on the heap", "second long string kept on the heap"};
    Words.Shrink();
    // With the two strings called A and B, this gives A B A B. Appending two from index 1 adds B
    // A. Inserting the first two at index 1 then gives A A B B A B B A.
    Words.Append(Words);
    EXPECT_EQ(Words.Num(), 4);
    EXPECT_EQ(Words[2], Words[0]);
    Words.Append(Words.GetData() + 1, 2);
    EXPECT_EQ(Words.Num(), 6);
    EXPECT_EQ(Words[5], Words[0]);
    Words.Insert(Words.GetData(), 2, 1);
    EXPECT_EQ(Words.Num(), 8);
    EXPECT_EQ(Words[1], Words[0]);
    EXPECT_EQ(Words[2], Words[3]);
}

TEST(Array, InsertPlacesElementsAtTheIndex)
{
    FInts Values = {1, 2};
    EXPECT_EQ(Values.Insert(0, 0), 0);
    // An index equal to Num is allowed and appends.
    EXPECT_EQ(Values.Insert(9, 3), 3);
    Values.Insert(FInts{5, 6}, 1);
    Values.Insert({7}, 2);
    // Inserts the array into itself at the front, so {0, 5, 7, 6, 1, 2, 9} appears twice.
    Values.Insert(Values, 0);
    EXPECT_EQ(Values, (FInts{0, 5, 7, 6, 1, 2, 9, 0, 5, 7, 6, 1, 2, 9}));
}

TEST(Array, RemoveAtKeepsOrder)
{
    FInts Values = Iota(6);
    Values.RemoveAt(1, 2);
    EXPECT_EQ(Values, (FInts{0, 3, 4, 5}));
    Values.RemoveAt(3);
    EXPECT_EQ(Values, (FInts{0, 3, 4}));
}

TEST(Array, RemoveAtSwapMovesTheLastElementsIntoTheHole)
{
    struct FCase
    {
        int32 Index;
        int32 Count;
        FInts Expected;
    };
    // The hole is filled from the end with as many elements as were removed, or with fewer if
    // fewer follow it. Removing 1 and 2 from 0 to 5 moves 4 and 5 in, giving {0, 4, 5, 3}.
    // Removing 2 to 4 leaves just the 5 to move.
    const FCase Cases[] = {
        {1, 1, {0, 5, 2, 3, 4}}, {1, 2, {0, 4, 5, 3}}, {4, 1, {0, 1, 2, 3, 5}}, {5, 1, {0, 1, 2, 3, 4}},
        {0, 4, {4, 5}},          {0, 6, {}},           {2, 3, {0, 1, 5}},
    };
    for (const FCase& Case : Cases)
    {
        FInts Values = Iota(6);
        Values.RemoveAtSwap(Case.Index, Case.Count);
        EXPECT_EQ(Values, Case.Expected) << "RemoveAtSwap(" << Case.Index << ", " << Case.Count << ")";
    }
}

TEST(Array, RemoveByValueReportsHowManyWereRemoved)
{
    struct FCase
    {
        const char* Name;
        int32 (*Remove)(FInts&);
        int32 ExpectedCount;
        FInts Expected;
    };
    // The start is {1, 2, 1, 3, 1}. RemoveSwap(1) has to test a position again after filling it:
    // the last 1 moves into index 0 and goes too, then 3 moves in, and the result is {3, 2}.
    const FCase Cases[] = {
        {"Remove", [](FInts& A) { return A.Remove(1); }, 3, {2, 3}},
        {"RemoveSingle", [](FInts& A) { return A.RemoveSingle(1); }, 1, {2, 1, 3, 1}},
        {"RemoveSwap", [](FInts& A) { return A.RemoveSwap(1); }, 3, {3, 2}},
        {"RemoveSingleSwap", [](FInts& A) { return A.RemoveSingleSwap(1); }, 1, {1, 2, 1, 3}},
        {"RemoveSingleSwap of 2", [](FInts& A) { return A.RemoveSingleSwap(2); }, 1, {1, 1, 1, 3}},
        {"Remove missing", [](FInts& A) { return A.Remove(8); }, 0, {1, 2, 1, 3, 1}},
        {"RemoveAll", [](FInts& A) { return A.RemoveAll([](int32 V) { return V > 1; }); }, 2, {1, 1, 1}},
        {"RemoveAllSwap",
         [](FInts& A) { return A.RemoveAllSwap([](int32 V) { return V == 2; }); },
         1,
         {1, 1, 1, 3}},
    };
    for (const FCase& Case : Cases)
    {
        FInts Values = {1, 2, 1, 3, 1};
        EXPECT_EQ(Case.Remove(Values), Case.ExpectedCount) << Case.Name;
        EXPECT_EQ(Values, Case.Expected) << Case.Name;
    }
}

TEST(Array, RemovingAnElementByItsOwnReferenceRemovesAllCopies)
{
    TArray<std::string> Words = {"x", "y", "x", "x"};
    // The argument refers to an element that the removal itself overwrites. Comparing through it
    // after "y" has moved to the front would look for the wrong value, so the value must be kept
    // apart.
    EXPECT_EQ(Words.Remove(Words[0]), 3);
    EXPECT_EQ(Words, (TArray<std::string>{"y"}));
}

TEST(Array, SearchesReturnIndexOrNone)
{
    const FInts Values = {4, 5, 4, 6};
    int32 Index = 0;
    EXPECT_EQ(Values.Find(4), 0);
    EXPECT_EQ(Values.FindLast(4), 2);
    EXPECT_EQ(Values.Find(9), INDEX_NONE);
    EXPECT_TRUE(Values.Find(6, Index));
    EXPECT_EQ(Index, 3);
    // A failed search also writes the output, replacing the 3 from the search before.
    EXPECT_FALSE(Values.FindLast(9, Index));
    EXPECT_EQ(Index, INDEX_NONE);
    EXPECT_EQ(Values.IndexOfByKey(5), 1);
    EXPECT_EQ(Values.IndexOfByPredicate([](int32 V) { return V > 4; }), 1);
    EXPECT_EQ(Values.FindLastByPredicate([](int32 V) { return V < 6; }), 2);
    EXPECT_EQ(Values.FindLastByPredicate([](int32 V) { return V > 6; }), INDEX_NONE);
    EXPECT_EQ(Values.FindByPredicate([](int32 V) { return V == 6; }), &Values[3]);
    EXPECT_EQ(Values.FindByKey(7), nullptr);
    EXPECT_TRUE(Values.Contains(5));
    EXPECT_FALSE(Values.Contains(7));
    EXPECT_TRUE(Values.ContainsByPredicate([](int32 V) { return V % 2 == 1; }));
    EXPECT_EQ(Values.FilterByPredicate([](int32 V) { return V == 4; }), (FInts{4, 4}));
}

TEST(Array, FindByKeyComparesElementsWithTheKey)
{
    struct FNamed
    {
        std::string Name;
        int32 Value;
        // The type compares with a string but not with itself, so these calls compile only if the
        // element is compared with the key directly, without building an element from it.
        bool operator==(const std::string& Other) const { return Name == Other; }
    };
    TArray<FNamed> Entries = {{"a", 1}, {"b", 2}};
    ASSERT_NE(Entries.FindByKey(std::string("b")), nullptr);
    EXPECT_EQ(Entries.FindByKey(std::string("b"))->Value, 2);
    EXPECT_EQ(Entries.IndexOfByKey(std::string("c")), INDEX_NONE);
}

TEST(Array, StackAndEndAccess)
{
    FInts Values;
    Values.Push(1);
    Values.Push(2);
    Values.Push(3);
    EXPECT_EQ(Values.Top(), 3);
    // Counts back from the end: Last(0) is the last element, Last(1) the one before it.
    EXPECT_EQ(Values.Last(1), 2);
    EXPECT_EQ(Values.Pop(), 3);
    EXPECT_EQ(Values, (FInts{1, 2}));
    Values.Swap(0, 1);
    EXPECT_EQ(Values, (FInts{2, 1}));
}

TEST(Array, EmptyFreesAndResetKeepsTheMemory)
{
    FInts Values = Iota(100);
    // Reset drops the elements but keeps the block for reuse. Empty gives the block back, or
    // leaves room for the number passed to it.
    Values.Reset();
    EXPECT_TRUE(Values.IsEmpty());
    EXPECT_GE(Values.Max(), 100);
    Values.Append(Iota(3));
    Values.Empty();
    EXPECT_EQ(Values.Num(), 0);
    EXPECT_EQ(Values.Max(), 0);
    Values.Empty(16);
    EXPECT_GE(Values.Max(), 16);
    Values.Reserve(40);
    // The array is empty at this point, so all of the reserved capacity is slack.
    EXPECT_GE(Values.GetSlack(), 40);
}

TEST(Array, AppendAndCopyConstruction)
{
    FInts Values = {1};
    Values.Append(FInts{2, 3});
    Values.Append({4});
    const int32 Raw[] = {5, 6};
    Values.Append(Raw, 2);
    Values += FInts{7};
    EXPECT_EQ(Values, (FInts{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(FInts(Raw, 2), (FInts{5, 6}));

    FInts Moved = MoveTemp(Values);
    EXPECT_EQ(Moved.Num(), 7);
    EXPECT_TRUE(Values.IsEmpty());
    // Seven elements do not fit the four inline places, so the copy has to move on to heap memory.
    TArray<int32, TInlineAllocator<4>> Inline(Moved);
    EXPECT_EQ(Inline.Num(), 7);
}

TEST(Array, HoldsMoveOnlyElements)
{
    TArray<std::unique_ptr<int32>> Owners;
    Owners.Add(std::make_unique<int32>(1));
    Owners.Emplace(new int32(2));
    Owners.Insert(std::make_unique<int32>(0), 0);
    // Turns {0, 1, 2} into {2, 1}. The elements cannot be copied, so insertion and the swap must
    // move them.
    Owners.RemoveAtSwap(0);
    ASSERT_EQ(Owners.Num(), 2);
    EXPECT_EQ(*Owners[0], 2);
    EXPECT_EQ(*Owners.Pop(), 1);
}

TEST(Array, RemovesElementsThatHaveNoDefaultConstructor)
{
    // Removing and shrinking must compile without a default constructor, since they create no
    // elements. The steps go from {1, 2, 3, 2, 4, 5} to {1, 3, 4, 5}, {1, 3, 4}, {4, 3} and {4}.
    struct FNoDefault
    {
        explicit FNoDefault(int32 InValue) : Value(InValue) {}
        bool operator==(const FNoDefault& Other) const { return Value == Other.Value; }
        int32 Value;
    };
    TArray<FNoDefault> Values;
    for (int32 Value : {1, 2, 3, 2, 4, 5})
    {
        Values.Emplace(Value);
    }
    EXPECT_EQ(Values.Remove(FNoDefault(2)), 2);
    EXPECT_EQ(Values.RemoveAll([](const FNoDefault& Element) { return Element.Value == 5; }), 1);
    Values.RemoveAtSwap(0);
    EXPECT_EQ(Values.RemoveSwap(FNoDefault(3)), 1);
    Values.SetNumUnsafeInternal(1);
    ASSERT_EQ(Values.Num(), 1);
    EXPECT_EQ(Values[0].Value, 4);
}

TEST(Array, BoolArraysHandOutRealReferences)
{
    TArray<bool> Flags = {true, false};
    // Compiles only because each flag is a real bool; std::vector<bool> packs bits and hands out
    // proxy objects.
    bool& First = Flags[0];
    First = false;
    Flags.AddZeroed();
    Flags.GetData()[2] = true;
    EXPECT_EQ(Flags, (TArray<bool>{false, false, true}));
    EXPECT_EQ(Flags.Find(true), 2);
    int32 NumSet = 0;
    for (bool bFlag : Flags)
    {
        NumSet += bFlag ? 1 : 0;
    }
    EXPECT_EQ(NumSet, 1);
}

TEST(Array, IteratorRemoveCurrentVisitsEveryOtherElementOnce)
{
    FInts Values = Iota(8);
    FInts Visited;
    for (FInts::TIterator It = Values.CreateIterator(); It; ++It)
    {
        Visited.Add(*It);
        if (*It % 3 == 0)
        {
            // Later elements shift down by one, so the iterator must step back for the ++ to reach
            // the next element. Without that, 1 would be skipped after 0 is removed.
            It.RemoveCurrent();
        }
    }
    EXPECT_EQ(Visited, Iota(8));
    EXPECT_EQ(Values, (FInts{1, 2, 4, 5, 7}));

    int32 Sum = 0;
    for (FInts::TConstIterator It = Values.CreateConstIterator(); It; ++It)
    {
        Sum += *It * It.GetIndex();
    }
    EXPECT_EQ(Sum, 0 * 1 + 1 * 2 + 2 * 4 + 3 * 5 + 4 * 7);
}

TEST(Array, HeapKeepsTheLeastElementOnTop)
{
    FInts Heap;
    for (const int32 Value : {5, 3, 8, 1, 9, 2, 7, 1})
    {
        Heap.HeapPush(Value);
        // Checked after every push, so a heap that breaks midway is caught at the value that broke
        // it.
        EXPECT_EQ(Heap.HeapTop(), *std::min_element(Heap.begin(), Heap.end()));
    }
    // Removes from the middle of the heap, which must be repaired for the remaining seven to pop
    // in ascending order.
    Heap.HeapRemoveAt(3);
    FInts Popped;
    while (!Heap.IsEmpty())
    {
        int32 Top = 0;
        Heap.HeapPop(Top);
        Popped.Add(Top);
    }
    EXPECT_EQ(Popped.Num(), 7);
    EXPECT_TRUE(std::is_sorted(Popped.begin(), Popped.end()));

    FInts Values = {4, 6, 2, 9, 0};
    // The reversed comparison puts the greatest element on top. Later heap calls on this array
    // must pass the same comparison, or they would rearrange it by a different order.
    Values.Heapify([](int32 A, int32 B) { return A > B; });
    EXPECT_EQ(Values.HeapTop(), 9);
    Values.HeapPopDiscard([](int32 A, int32 B) { return A > B; });
    EXPECT_EQ(Values.HeapTop(), 6);
}

TEST(Array, HeapOfPointersOrdersByThePointedAtValues)
{
    int32 Values[] = {30, 10, 20};
    TArray<int32*> Heap;
    for (int32& Value : Values)
    {
        Heap.HeapPush(&Value);
    }
    // 10 is the least value pointed at. Ordering by address would put the first array element on
    // top instead.
    EXPECT_EQ(Heap.HeapTop(), &Values[1]);
}

TEST(Array, EqualArraysHashEqual)
{
    EXPECT_EQ(GetTypeHash(FInts{1, 2, 3}), GetTypeHash(FInts{1, 2, 3}));
    EXPECT_NE(GetTypeHash(FInts{1, 2, 3}), GetTypeHash(FInts{3, 2, 1}));
}

TEST(Array, ComparesElementByElementDownNestedArrays)
{
    FComparableTree A;
    A.Children.AddDefaulted_GetRef().Children.Add({7, {}});
    // Copies the whole tree, so changing a grandchild of B must leave A as it was and make the two
    // differ.
    FComparableTree B = A;
    EXPECT_EQ(A, B);
    B.Children[0].Children[0].Value = 8;
    EXPECT_NE(A, B);
    B = A;
    B.Children.AddDefaulted();
    EXPECT_NE(A, B);
}

TEST(Array, NestsAnIncompleteElementType)
{
    FTreeNode Root;
    Root.Children.AddDefaulted_GetRef().Value = 1;
    Root.Children[0].Children.Add({2, {}});
    EXPECT_EQ(Root.Children[0].Children[0].Value, 2);
}

TEST(ArrayDeathTest, OutOfRangeIndexIsFatal)
{
    FInts Values = {1, 2};
    // EXPECT_DEATH runs the statement in a child process and matches the text against its error
    // output. The text is part of the failed check's expression, so rewording that check means
    // changing these tests.
    EXPECT_DEATH(Values[2] = 0, "IsValidIndex");
    EXPECT_DEATH(Values[-1] = 0, "IsValidIndex");
    FInts Empty;
    EXPECT_DEATH(Empty.Pop(), "IsValidIndex");
}

TEST(ArrayDeathTest, ChangingTheArrayDuringRangeForIsFatal)
{
    FInts Values = {1, 2, 3};
    Values.Reserve(10);
    // The removal takes the count from 3 to 2 while the loop still relies on the old one. The loop
    // compares the count with the one it started with and stops the program.
    auto RemoveWhileWalking = [&Values]
    {
        for (const int32 Value : Values)
        {
            if (Value == 1)
            {
                Values.RemoveAt(0);
            }
        }
    };
    EXPECT_DEATH(RemoveWhileWalking(), "InitialNum");
}
