/*
 * Expands a format pattern in one pass from left to right: plain characters are copied, a backtick
 * escape yields the character after it, and a placeholder gives way to its argument. Names are
 * looked up in the named arguments if these are given, otherwise read as indices into the ordered
 * ones. Argument text is appended without being scanned again, so braces inside it stay as they
 * are.
 */
#include "TextHistory.h"

#include <string_view>

namespace
{
constexpr char EscapeCharacter = '`';

bool IsEscapable(char Character)
{
    return Character == '{' || Character == '}' || Character == EscapeCharacter;
}

// The index named by an ordered placeholder ("0", "12"); INDEX_NONE for any other name.
int32 ParseArgumentIndex(std::string_view Name)
{
    // Nine digits reach at most 999999999, so the sum below cannot overflow an int32.
    if (Name.empty() || Name.size() > 9)
    {
        return INDEX_NONE;
    }
    int32 Index = 0;
    for (char Character : Name)
    {
        if (!FChar::IsDigit(Character))
        {
            return INDEX_NONE;
        }
        Index = Index * 10 + (Character - '0');
    }
    return Index;
}

const FFormatArgumentValue* FindArgument(std::string_view Name, const FFormatNamedArguments* Named,
                                         const FFormatOrderedArguments* Ordered)
{
    if (Named)
    {
        return Named->Find(FString(Name));
    }
    if (Ordered)
    {
        const int32 Index = ParseArgumentIndex(Name);
        // INDEX_NONE from a name that is no number fails the range check too, so it needs no test
        // of its own.
        return Ordered->IsValidIndex(Index) ? &(*Ordered)[Index] : nullptr;
    }
    return nullptr;
}
} // namespace

namespace TextFormatter
{
FString Format(const FString& Pattern, const FFormatNamedArguments* Named,
               const FFormatOrderedArguments* Ordered, bool bAsSource)
{
    const std::string_view Text = Pattern.View();
    FString Result;
    Result.Reserve(Pattern.Len() + 16);
    size_t Index = 0;
    while (Index < Text.size())
    {
        const char Character = Text[Index];
        // A backtick before any other character, or at the very end, is copied as plain text.
        if (Character == EscapeCharacter && Index + 1 < Text.size() && IsEscapable(Text[Index + 1]))
        {
            Result.AppendChar(Text[Index + 1]);
            Index += 2;
            continue;
        }
        if (Character != '{')
        {
            Result.AppendChar(Character);
            ++Index;
            continue;
        }
        // A placeholder runs to the next '}'; a '{' with no name or no '}' before the next '{'
        // is plain text.
        const size_t Close = Text.find_first_of("{}", Index + 1);
        if (Close == std::string_view::npos || Text[Close] == '{' || Close == Index + 1)
        {
            Result.AppendChar('{');
            ++Index;
            continue;
        }
        const std::string_view Placeholder = Text.substr(Index, Close - Index + 1);
        const FFormatArgumentValue* Argument =
            FindArgument(Placeholder.substr(1, Placeholder.size() - 2), Named, Ordered);
        if (Argument)
        {
            Result += bAsSource ? Argument->ToSourceString() : Argument->ToFormattedString();
        }
        else
        {
            // An unknown name leaves the placeholder in the result, braces included.
            Result.Append(Placeholder);
        }
        // In "a{0}b" Index is 1 and Close is 3, so the scan goes on at 4, the b.
        Index = Close + 1;
    }
    return Result;
}
} // namespace TextFormatter
