// Lets GoogleTest print TArray values in failure messages: "{1, 2, 3}", and compare arrays of
// strings exactly (FString's == ignores case) by turning them into standard strings.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

inline std::vector<std::string> ToStd(const TArray<FString>& Strings)
{
    std::vector<std::string> Result;
    for (const FString& Text : Strings)
    {
        Result.push_back(Text.ToStdString());
    }
    return Result;
}
