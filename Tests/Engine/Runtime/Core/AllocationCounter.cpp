// The replaced global allocation functions behind AllocationCounter.h. They allocate with malloc
// (so the sanitizers still see every block) and count each call on the calling thread.

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Per thread, so counting needs no lock and one thread cannot change another's number. The
// constant initialiser means the counter is ready even for allocations made before main.
thread_local uint64 ThreadAllocations = 0;

// Shared by the unaligned forms of operator new. The count goes up before malloc is asked, so a
// request that fails is counted too.
void* Allocate(std::size_t Size)
{
    ++ThreadAllocations;
    // malloc(0) may return null, which would look like exhausted memory here, while operator new
    // must give a non-null pointer for size zero. Asking for one byte avoids that.
    if (void* Memory = std::malloc(Size > 0 ? Size : 1))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

// The counterpart of Allocate for over-aligned types, counting in the same variable.
void* AllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    ++ThreadAllocations;
    const std::size_t Align = static_cast<std::size_t>(Alignment);
    // Rounds up to a multiple of the alignment, as C11 asks for aligned_alloc. Size 20 with
    // alignment 16 gives 35 / 16 * 16 = 32. Size 0 stays 0, so the call below asks for one
    // alignment unit instead.
    const std::size_t Rounded = (Size + Align - 1) / Align * Align;
    if (void* Memory = std::aligned_alloc(Align, Rounded > 0 ? Rounded : Align))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

// Turns the throwing allocation into the nothrow one: bad_alloc becomes null. The catch is needed
// because an exception leaving a noexcept function ends the program. The count is kept by the
// wrapped function.
template <typename AllocateType> void* AllocateOrNull(const AllocateType& AllocateFunction) noexcept
{
    try
    {
        return AllocateFunction();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
} // namespace

uint64 AllocationCounter::GetThreadAllocations()
{
    return ThreadAllocations;
}

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}

void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull([Size] { return Allocate(Size); });
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull([Size] { return Allocate(Size); });
}

void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull([Size, Alignment] { return AllocateAligned(Size, Alignment); });
}

void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull([Size, Alignment] { return AllocateAligned(Size, Alignment); });
}

// free accepts blocks from both malloc and aligned_alloc, and null, so every delete form below can
// ignore its size and alignment arguments. Frees do not lower the count: it tells how many
// allocations were made, not how many blocks are live.
void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::align_val_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::align_val_t) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept
{
    std::free(Memory);
}

// The language calls the nothrow forms of delete when a constructor throws after a nothrow new.
void operator delete(void* Memory, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}
