// Counts the heap allocations a piece of code makes, for tests of paths that must not allocate
// (per-frame ticks, broadcasts, name comparison). The CoreTests program replaces the global
// operator new to count, per thread, every allocation made through it.
//
//     FScopedAllocationCount Allocations;
//     const bool bEqual = Name == "SomeText";
//     EXPECT_EQ(Allocations.Num(), 0u);
//
// Only the calling thread's allocations count, so other threads cannot disturb a test; keep
// assertion macros out of the counted part (a failing one allocates its message).
#pragma once

#include "CoreTypes.h"

namespace AllocationCounter
{
// How many times the calling thread has called operator new since it started.
uint64 GetThreadAllocations();
} // namespace AllocationCounter

class FScopedAllocationCount
{
public:
    FScopedAllocationCount() : Start(AllocationCounter::GetThreadAllocations()) {}

    // Allocations made by this thread since the object was made.
    uint64 Num() const { return AllocationCounter::GetThreadAllocations() - Start; }

private:
    uint64 Start;
};
