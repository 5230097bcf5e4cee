// Lets GoogleTest print TArray values in failure messages: "{1, 2, 3}".
#pragma once

#include "Containers/Array.h"

#include <gtest/gtest.h>

#include <ostream>

template <typename ElementType, typename Allocator>
void PrintTo(const TArray<ElementType, Allocator>& Array, std::ostream* Stream)
{
    *Stream << "{";
    for (int32 Index = 0; Index < Array.Num(); ++Index)
    {
        *Stream << (Index ? ", " : "") << testing::PrintToString(Array[Index]);
    }
    *Stream << "}";
}
