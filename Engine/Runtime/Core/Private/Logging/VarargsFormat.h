// printf into an FString, for FString::Printf and the logging and output-device entry points that
// take varargs.
#pragma once

#include "Containers/UnrealString.h"

#include <cstdarg>

namespace LogImpl
{
// A short message is formatted on the stack; a longer one costs one heap allocation more.
FString FormatVarargs(const char* Format, va_list Args) __attribute__((format(printf, 1, 0)));
} // namespace LogImpl
