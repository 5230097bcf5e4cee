// The bag of indices without repetition: the exact shuffle for a given generator, its cycles, its
// refills when the owner's list changes length, sequence mode and the empty bag.
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"

#include "Containers/Set.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The owner's calling order: follow the list's length, then draw.
int32 Draw(UniqueRandomIndex& Bag, int32 Count)
{
    if (Bag.GetSize() != Count)
    {
        Bag.SetSize(Count);
    }
    return Bag.GetNextIndex();
}
} // namespace

TEST(UniqueRandomIndex, DrawsTheShuffleItsGeneratorGivesAndRefillsWhenTheListChanges)
{
    // A raw draw r swaps position i with min(trunc(r * n / 32767), n - 1), over the whole array.
    struct Case
    {
        const char* Name;
        std::vector<int32> Raw;
        bool bSequenceMode;
        // The owner's list length at each draw.
        TArray<int32> Counts;
        TArray<int32> Expected;
        size_t ExpectedRawDraws;
    };
    const Case Cases[] = {
        // j = 2, 0, 1: [2,1,0] -> [1,2,0] -> [1,0,2]; the fourth draw starts a new cycle. The high
        // bits of a raw value are masked off.
        {"three", {0xFFFF, 0, 16384}, false, {3, 3, 3, 3}, {1, 0, 2, 1}, 6},
        // j = 1, 4, 0, 3, 4: [1,0,2,3,4] -> [1,4,2,3,0] -> [2,4,1,3,0].
        {"five", {10000, 30000, 5000, 20000, 32767}, false, {5, 5, 5, 5, 5}, {2, 4, 1, 3, 0}, 5},
        {"one", {32767}, false, {1, 1, 1}, {0, 0, 0}, 3},
        {"sequence mode", {32767}, true, {4, 4, 4, 4, 4}, {0, 1, 2, 3, 0}, 0},
        // The cycle of three is dropped after one draw; a new cycle of five starts.
        {"grown mid-cycle",
         {0xFFFF, 0, 16384, 10000, 30000, 5000, 20000, 32767},
         false,
         {3, 5, 5, 5, 5, 5},
         {1, 2, 4, 1, 3, 0},
         8},
        {"empty", {0}, false, {0, 0}, {INDEX_NONE, INDEX_NONE}, 0},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        FScriptedRandom Random(Each.Raw);
        UniqueRandomIndex Bag;
        Bag.SetSequenceMode(Each.bSequenceMode);
        TArray<int32> Drawn;
        for (const int32 Count : Each.Counts)
        {
            Drawn.Add(Draw(Bag, Count));
        }
        EXPECT_EQ(Drawn, Each.Expected);
        EXPECT_EQ(Random.GetDraws(), Each.ExpectedRawDraws);
    }
}

TEST(UniqueRandomIndex, ABagOfNoCandidatesAnswersNone)
{
    UniqueRandomIndex Bag;
    EXPECT_EQ(Bag.GetNextIndex(), INDEX_NONE) << "a default bag";
    Bag.SetSize(-2);
    EXPECT_EQ(Bag.GetSize(), 0);
    EXPECT_EQ(Bag.GetNextIndex(), INDEX_NONE);
    Bag.SetSize(2);
    Bag.GetNextIndex();
    EXPECT_EQ(Bag.GetRemainingCount(), 1);
    Bag.Refill();
    EXPECT_EQ(Bag.GetRemainingCount(), 2) << "a refill starts a whole new cycle";
}

TEST(UniqueRandomIndex, EveryCycleOfTheCLibraryGeneratorIsAPermutation)
{
    FMath::ResetRandomGenerator();
    for (const int32 Size : {2, 3, 5, 7, 16})
    {
        SCOPED_TRACE(Size);
        UniqueRandomIndex Bag;
        TSet<int32> Cycle;
        for (int32 Count = 0; Count < 1000; ++Count)
        {
            const int32 Index = Draw(Bag, Size);
            ASSERT_TRUE(Index >= 0 && Index < Size) << Index;
            EXPECT_FALSE(Cycle.Contains(Index)) << "draw " << Count << " repeats " << Index;
            Cycle.Add(Index);
            if (Cycle.Num() == Size)
            {
                Cycle.Reset();
            }
        }
    }
}
