#include "Delegates/DelegateHandle.h"

#include <atomic>

uint64 FDelegateHandle::GenerateNewId()
{
    // Starts at 1 so that 0 stays the invalid handle; 64 bits never wrap in practice.
    static std::atomic<uint64> NextId{1};
    return NextId.fetch_add(1, std::memory_order_relaxed);
}
