#include "Containers/ScratchArray.h"

#include "../AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// Fills a scratch array, then borrows again inside it (as an event handler running the same code
// would) and checks the outer list is left alone.
void FillAndNest(int32 Depth, int32 Count)
{
    TScratchArray<int32> Scratch;
    ASSERT_TRUE(Scratch->IsEmpty()) << "a borrowed array comes empty, at depth " << Depth;
    for (int32 Value = 0; Value < Count; ++Value)
    {
        Scratch->Add(Depth * 1000 + Value);
    }
    if (Depth < 3)
    {
        FillAndNest(Depth + 1, Count);
    }
    ASSERT_EQ(Scratch->Num(), Count);
    EXPECT_EQ((*Scratch)[0], Depth * 1000);
    EXPECT_EQ(Scratch->Last(), Depth * 1000 + Count - 1);
}
} // namespace

TEST(ScratchArray, NestedScopesGetTheirOwnArraysAndReuseTheirRoom)
{
    FillAndNest(0, 64);
    FScopedAllocationCount Allocations;
    FillAndNest(0, 64);
    const uint64 NumAllocations = Allocations.Num();
    EXPECT_EQ(NumAllocations, 0u) << "the second pass finds every level's array already grown";
}
