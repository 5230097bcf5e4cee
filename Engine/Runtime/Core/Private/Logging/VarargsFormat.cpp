/*
 * Formats printf arguments into an FString, first on the stack and, if the text is too long, again
 * in a heap string of the exact size.
 */
#include "Logging/VarargsFormat.h"

#include <cstdio>
#include <string>

namespace LogImpl
{
FString FormatVarargs(const char* Format, va_list Args)
{
    if (Format == nullptr)
    {
        return FString();
    }
    char Buffer[512];
    // The first pass uses up a copy, because a long message needs Args again.
    va_list Copy;
    va_copy(Copy, Args);
    const int Needed = std::vsnprintf(Buffer, sizeof(Buffer), Format, Copy);
    va_end(Copy);
    if (Needed < 0)
    {
        return FString();
    }
    if (static_cast<size_t>(Needed) < sizeof(Buffer))
    {
        return FString(Buffer, Needed);
    }
    std::string Large(static_cast<size_t>(Needed) + 1, '\0');
    std::vsnprintf(Large.data(), Large.size(), Format, Args);
    Large.resize(static_cast<size_t>(Needed));
    return FString(std::move(Large));
}
} // namespace LogImpl
