// Number and token helpers shared by the text and JSON forms of property values.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class FText;

namespace UE::CoreUObject::Private
{
// Localised and string-table texts are stored by their identity (namespace, key and source; table
// and key) and read back as such; every other text is stored as what it displays and read back
// as a culture-invariant text.
bool IsTextStoredByIdentity(const FText& Text);
// Shortest text that reads back to the same value; "NaN", "Inf", "-Inf" for the others.
FString FormatFloat(float Value);
FString FormatDouble(double Value);
bool ParseDouble(const FString& Text, double& OutValue);
// A whole decimal integer (optional sign); false when malformed or out of the 64-bit range.
bool ParseInteger(const FString& Text, bool bUnsigned, int64& OutSigned, uint64& OutUnsigned);
// "text" with \" \\ \n \r \t escaped.
FString QuoteString(const FString& Text);
const TCHAR* SkipWhitespace(const TCHAR* Buffer);
// A quoted string, or a bare token up to ',' or ')' (bDelimited) or the end. Null when a quote is
// not closed.
const TCHAR* ReadToken(const TCHAR* Buffer, bool bDelimited, FString& OutToken, bool* bOutQuoted);
} // namespace UE::CoreUObject::Private
