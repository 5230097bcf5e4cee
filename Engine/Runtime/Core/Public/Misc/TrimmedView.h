// A view of text without the whitespace at either end (the characters FChar::IsWhitespace names,
// as FString::TrimStartAndEnd trims), for parsers that read text in place instead of copying it.
#pragma once

#include "Containers/UnrealString.h"

#include <string_view>

inline std::string_view TrimmedView(std::string_view Text)
{
    while (!Text.empty() && FChar::IsWhitespace(Text.front()))
    {
        Text.remove_prefix(1);
    }
    while (!Text.empty() && FChar::IsWhitespace(Text.back()))
    {
        Text.remove_suffix(1);
    }
    return Text;
}
