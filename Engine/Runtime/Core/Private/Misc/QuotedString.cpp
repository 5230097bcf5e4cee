/*
 * Writes and reads double-quoted text with backslash escapes. AppendQuoted escapes through
 * EscapeLetter, while Unescape and ReadQuoted both resolve escapes through AppendUnescaped and
 * UnescapedChar. The switch in EscapeLetter and the one in UnescapedChar must mirror each other,
 * or text would not survive being written and read back.
 */
#include "Misc/QuotedString.h"

namespace
{
// The letter that stands for a character in an escape, '\0' for characters written as they are.
char EscapeLetter(char Character, bool bEscapeTabs)
{
    switch (Character)
    {
    case '"':
    case '\\':
        return Character;
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return bEscapeTabs ? 't' : '\0';
    default:
        return '\0';
    }
}

void AppendUnescaped(FString& Out, char Next)
{
    if (const char Character = QuotedString::UnescapedChar(Next))
    {
        Out.AppendChar(Character);
        return;
    }
    Out.AppendChar('\\');
    Out.AppendChar(Next);
}
} // namespace

namespace QuotedString
{
void AppendQuoted(FString& Out, std::string_view Text, bool bEscapeTabs)
{
    // The 2 is for the quotes; each escape takes one character beyond this estimate.
    Out.Reserve(Out.Len() + static_cast<int32>(Text.size()) + 2);
    Out.AppendChar('"');
    for (const char Character : Text)
    {
        if (const char Letter = EscapeLetter(Character, bEscapeTabs))
        {
            Out.AppendChar('\\');
            Out.AppendChar(Letter);
            continue;
        }
        Out.AppendChar(Character);
    }
    Out.AppendChar('"');
}

char UnescapedChar(char Next)
{
    switch (Next)
    {
    case '"':
    case '\\':
        return Next;
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return '\0';
    }
}

FString Unescape(std::string_view Text)
{
    FString Result;
    Result.Reserve(static_cast<int32>(Text.size()));
    for (SIZE_T Index = 0; Index < Text.size(); ++Index)
    {
        // The test for the last character comes first, so that Text[++Index] below stays in range.
        if (Text[Index] != '\\' || Index + 1 == Text.size())
        {
            Result.AppendChar(Text[Index]);
            continue;
        }
        // Both characters are consumed here, so the second backslash of a pair cannot open another
        // escape: \\n gives a backslash and an n, not a line break.
        AppendUnescaped(Result, Text[++Index]);
    }
    return Result;
}

SIZE_T ReadQuoted(std::string_view Text, FString& OutString)
{
    if (Text.empty() || Text.front() != '"')
    {
        return 0;
    }
    FString Result;
    for (SIZE_T Index = 1; Index < Text.size(); ++Index)
    {
        const char Character = Text[Index];
        if (Character == '"')
        {
            OutString = std::move(Result);
            // Index is that of the closing quote: for "ab" it is 3, so 4 characters were read.
            return Index + 1;
        }
        if (Character != '\\')
        {
            Result.AppendChar(Character);
            continue;
        }
        if (++Index == Text.size())
        {
            return 0;
        }
        // Handled here and not in UnescapedChar, so Unescape keeps the backslash of \'.
        if (Text[Index] == '\'')
        {
            Result.AppendChar('\'');
            continue;
        }
        AppendUnescaped(Result, Text[Index]);
    }
    return 0; // no closing quote
}
} // namespace QuotedString
