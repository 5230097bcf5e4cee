// Text from outside (console input, names read from files) made safe to put in a log line:
// control characters (C0, DEL and the C1 controls U+0080 to U+009F; terminal escape codes among
// them) are written as \n, \t, \xNN, so are bytes that are not UTF-8 (a stray or cut-short byte),
// and a text longer than the limit is cut between characters, with a note of its full length.
// Printable UTF-8 stays as it is: what Escape gives is always valid UTF-8.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <string_view>

namespace LogSafeText
{
inline constexpr int32 DefaultMaxBytes = 200;

CORE_API FString Escape(std::string_view Text, int32 MaxBytes = DefaultMaxBytes);
} // namespace LogSafeText
