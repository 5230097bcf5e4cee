// Conversions between UTF-8 (the text of FString) and UTF-16, and between bytes and text.
// Malformed input never fails: an unpaired surrogate or a bad UTF-8 sequence becomes U+FFFD.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <string_view>

namespace StringConv
{
CORE_API bool IsValidUtf8(std::string_view Text);
// Appends the UTF-8 form of a code point (U+FFFD for one that is not valid).
CORE_API void AppendCodePoint(FString& Out, uint32 CodePoint);
CORE_API FString Utf16ToUtf8(const UTF16CHAR* Text, int32 Count);
CORE_API TArray<UTF16CHAR> Utf8ToUtf16(std::string_view Text);
// Each byte is the code point of the same value.
CORE_API FString Latin1ToUtf8(std::string_view Text);

// Text from file bytes: a UTF-8 BOM is skipped; UTF-16 LE and BE with a BOM are converted; other
// bytes are UTF-8 when valid and Latin-1 otherwise.
CORE_API FString BytesToText(const uint8* Bytes, int64 Num);
} // namespace StringConv
