// Backslash escapes in double-quoted text, as the ini files, the string-table CSV files and the
// text literals of FTextStringHelper write them: \" \\ \n \r \t. A backslash before any other
// character is no escape and is kept with that character, so that Windows paths read back as
// written.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

#include <string_view>

namespace QuotedString
{
// Appends Text between double quotes with '"', '\\' and line breaks escaped, and tabs too unless
// bEscapeTabs is false (the ini writer keeps tabs as they are).
void AppendQuoted(FString& Out, std::string_view Text, bool bEscapeTabs = true);

// The character that the escape "\<Next>" stands for; '\0' when it is not an escape.
char UnescapedChar(char Next);

// Text with its escapes resolved; a backslash at the very end stays.
FString Unescape(std::string_view Text);

// Reads a quoted string at the start of Text (opening quote, characters, closing quote), also
// accepting \' as a quote, as C text literals write it. Returns how many characters it read, or
// 0 when Text does not start with a complete quoted string (OutString is then unchanged).
SIZE_T ReadQuoted(std::string_view Text, FString& OutString);
} // namespace QuotedString
