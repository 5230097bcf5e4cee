// Letter case of ASCII text as std::string, for the keys of Core's case-insensitive tables (ini
// files, sections and keys, console objects) and for the parts of culture names. Bytes that are
// not ASCII letters stay as they are.
#pragma once

#include "Containers/UnrealString.h"

#include <string>
#include <string_view>

namespace AsciiCase
{
inline std::string ToLower(std::string_view Text)
{
    std::string Result(Text);
    for (char& Character : Result)
    {
        Character = FChar::ToLower(Character);
    }
    return Result;
}

inline std::string ToUpper(std::string_view Text)
{
    std::string Result(Text);
    for (char& Character : Result)
    {
        Character = FChar::ToUpper(Character);
    }
    return Result;
}
} // namespace AsciiCase
