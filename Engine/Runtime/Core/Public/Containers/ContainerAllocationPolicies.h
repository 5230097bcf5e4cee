// Allocation policy tags for the engine's containers. The containers of this layer keep their
// elements on the heap through the standard library whatever the policy; the tags exist so that
// types such as TArray<T, TInlineAllocator<4>> are spelled as in the engine. Code must not rely on
// an inline allocator avoiding the heap.
#pragma once

#include "CoreTypes.h"

class CORE_API FDefaultAllocator
{
};

template <int32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator> class TInlineAllocator
{
};

template <int32 NumInlineElements> class TFixedAllocator
{
};

using FDefaultSetAllocator = FDefaultAllocator;
