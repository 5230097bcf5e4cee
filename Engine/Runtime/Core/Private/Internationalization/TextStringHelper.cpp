/*
 * Writes texts as macro-like literals and reads them back. The writer picks the form by testing
 * for a string table entry, then a localisable text, then a plain empty one, and writes the rest
 * as culture-invariant. The reader picks by the macro name and moves a pointer through small
 * readers, where null means failure and ends the chain. An output text is set only after its
 * literal has been read in full.
 */
#include "Internationalization/Text.h"
#include "Misc/QuotedString.h"

#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view NsLocTextMacro = "NSLOCTEXT";
constexpr std::string_view LocTextMacro = "LOCTEXT";
constexpr std::string_view LocTableMacro = "LOCTABLE";
constexpr std::string_view InvTextMacro = "INVTEXT";

void AppendQuoted(FString& Buffer, const FString& String)
{
    QuotedString::AppendQuoted(Buffer, String.View());
}

// Reads one piece of a text literal; every reader returns the position after what it read, or
// null when the input does not fit.
const char* SkipWhitespace(const char* Buffer)
{
    while (*Buffer && FChar::IsWhitespace(*Buffer))
    {
        ++Buffer;
    }
    return Buffer;
}

const char* ReadQuoted(const char* Buffer, FString& OutString)
{
    Buffer = SkipWhitespace(Buffer);
    // A count of zero means that no quoted string was read, and is turned into the null that the
    // other readers use.
    const SIZE_T Read = QuotedString::ReadQuoted(Buffer, OutString);
    return Read > 0 ? Buffer + Read : nullptr;
}

const char* ReadChar(const char* Buffer, char Expected)
{
    Buffer = SkipWhitespace(Buffer);
    // At the end of the input the terminator does not match the expected character, so the pointer
    // never moves past it.
    return *Buffer == Expected ? Buffer + 1 : nullptr;
}

// Reads `(` "a" `,` "b" ... `)` with Count quoted arguments.
const char* ReadArguments(const char* Buffer, FString* OutArguments, int32 Count)
{
    // OutArguments must have room for Count strings. Once a step returns null the loop ends and
    // null is passed on, but strings read before that stay written.
    Buffer = ReadChar(Buffer, '(');
    for (int32 Index = 0; Buffer && Index < Count; ++Index)
    {
        if (Index > 0)
        {
            Buffer = ReadChar(Buffer, ',');
        }
        if (Buffer)
        {
            Buffer = ReadQuoted(Buffer, OutArguments[Index]);
        }
    }
    return Buffer ? ReadChar(Buffer, ')') : nullptr;
}

// The bracket is required, after optional whitespace, so a plain string that merely begins with a
// macro name, such as LOCTEXTURE, is not taken for a macro. strncmp stops at the terminator, so
// input shorter than the name is fine.
bool StartsWithMacro(const char* Buffer, std::string_view Macro)
{
    if (std::strncmp(Buffer, Macro.data(), Macro.size()) != 0)
    {
        return false;
    }
    return *SkipWhitespace(Buffer + Macro.size()) == '(';
}
} // namespace

void FTextStringHelper::WriteToBuffer(FString& Buffer, const FText& Value, bool bRequiresQuotes)
{
    FName TableId;
    FString Key;
    // Tested first so that the reference to the table is kept, and not the string it leads to now.
    if (FTextInspector::GetTableIdAndKey(Value, TableId, Key))
    {
        Buffer += "LOCTABLE(";
        AppendQuoted(Buffer, TableId.ToString());
        Buffer += ", ";
        AppendQuoted(Buffer, Key);
        Buffer += ")";
        return;
    }
    if (FTextInspector::IsLocalizable(Value))
    {
        Buffer += "NSLOCTEXT(";
        AppendQuoted(Buffer, FTextInspector::GetNamespace(Value).Get(FString()));
        Buffer += ", ";
        AppendQuoted(Buffer, FTextInspector::GetKey(Value).Get(FString()));
        Buffer += ", ";
        AppendQuoted(Buffer, *FTextInspector::GetSourceString(Value));
        Buffer += ")";
        return;
    }
    // An empty text that is not marked culture-invariant is written as nothing, or as a pair of
    // quotes if these are required. An invariant one goes on to INVTEXT, which keeps the mark.
    if (Value.IsEmpty() && !Value.IsCultureInvariant())
    {
        if (bRequiresQuotes)
        {
            Buffer += "\"\"";
        }
        return;
    }
    Buffer += "INVTEXT(";
    // Whatever gets here is stored as its display string of this moment; how it was made is not
    // kept.
    AppendQuoted(Buffer, Value.ToString());
    Buffer += ")";
}

// Returns the position after the literal, or null with OutValue unchanged. A macro with bad
// arguments fails outright and does not fall back to plain text.
const char* FTextStringHelper::ReadFromBuffer(const char* Buffer, FText& OutValue, const char* TextNamespace,
                                              bool bRequiresQuotes)
{
    if (!Buffer)
    {
        return nullptr;
    }
    Buffer = SkipWhitespace(Buffer);
    FString Arguments[3];
    const char* End = nullptr;
    if (StartsWithMacro(Buffer, NsLocTextMacro))
    {
        End = ReadArguments(Buffer + NsLocTextMacro.size(), Arguments, 3);
        if (End)
        {
            OutValue = FText::AsLocalizable_Advanced(Arguments[0], Arguments[1], Arguments[2]);
        }
        return End;
    }
    if (StartsWithMacro(Buffer, LocTextMacro))
    {
        End = ReadArguments(Buffer + LocTextMacro.size(), Arguments, 2);
        if (End)
        {
            // LOCTEXT carries only a key and a source, so the namespace has to come from the
            // caller.
            OutValue = FText::AsLocalizable_Advanced(FString(TextNamespace), Arguments[0], Arguments[1]);
        }
        return End;
    }
    if (StartsWithMacro(Buffer, LocTableMacro))
    {
        End = ReadArguments(Buffer + LocTableMacro.size(), Arguments, 2);
        if (End)
        {
            OutValue = FText::FromStringTable(FName(Arguments[0]), Arguments[1]);
        }
        return End;
    }
    if (StartsWithMacro(Buffer, InvTextMacro))
    {
        End = ReadArguments(Buffer + InvTextMacro.size(), Arguments, 1);
        if (End)
        {
            OutValue = FText::AsCultureInvariant(Arguments[0]);
        }
        return End;
    }
    if (*Buffer == '"')
    {
        End = ReadQuoted(Buffer, Arguments[0]);
        if (End)
        {
            OutValue = FText::FromString(Arguments[0]);
        }
        return End;
    }
    if (bRequiresQuotes)
    {
        return nullptr;
    }
    // Plain text takes the whole rest of the buffer. Leading whitespace is already gone, but
    // trailing whitespace becomes part of the text.
    OutValue = FText::FromString(FString(Buffer));
    return Buffer + std::strlen(Buffer);
}

bool FTextStringHelper::ReadFromString(const FString& String, FText& OutValue, const char* TextNamespace)
{
    // Parsed into a local first, because a literal can be read well and still be refused for what
    // follows it: INVTEXT("a") b leaves the b over, and OutValue must then stay as it was.
    FText Parsed;
    const char* End = ReadFromBuffer(*String, Parsed, TextNamespace, false);
    if (!End || *SkipWhitespace(End) != '\0')
    {
        return false;
    }
    OutValue = Parsed;
    return true;
}

// Looks only at the name and the opening bracket, so true does not promise that ReadFromBuffer
// will succeed.
bool FTextStringHelper::IsComplexText(const char* Buffer)
{
    if (!Buffer)
    {
        return false;
    }
    Buffer = SkipWhitespace(Buffer);
    return StartsWithMacro(Buffer, NsLocTextMacro) || StartsWithMacro(Buffer, LocTextMacro) ||
           StartsWithMacro(Buffer, LocTableMacro) || StartsWithMacro(Buffer, InvTextMacro);
}
