// Text from outside (console input, names read from files) made safe to put in a log line:
// control characters (terminal escape codes among them) are written as \n, \t, \xNN, and a text
// longer than the limit is cut, with a note of its full length. Printable UTF-8 stays as it is.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <string_view>

namespace LogSafeText
{
inline constexpr int32 DefaultMaxBytes = 200;

CORE_API FString Escape(std::string_view Text, int32 MaxBytes = DefaultMaxBytes);
} // namespace LogSafeText
