// The text form of property values: "(A=1,B="x",C=(X=1,Y=2,Z=3))", arrays "(1,2,3)", maps
// "((Key,Value),(Key,Value))". Used by the ini loader and by console argument parsing. One writer
// and one reader hold one function per kind of property; the table Kinds says which serves which.
#include "Internationalization/Text.h"
#include "ObjectSystem.h"
#include "PropertyTextUtils.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <charconv>
#include <cmath>
#include <cstring>

using namespace UE::CoreUObject::Private;

namespace UE::CoreUObject::Private
{
namespace
{
// The shortest text of the value in its own precision.
template <class TFloat> FString FormatFloating(TFloat Value)
{
    // std::to_chars has its own spellings for these values, so they are written by hand in the
    // spellings that ParseDouble matches by hand.
    if (std::isnan(Value))
    {
        return TEXT("NaN");
    }
    if (std::isinf(Value))
    {
        return Value < 0 ? TEXT("-Inf") : TEXT("Inf");
    }
    // Without a format or precision, to_chars writes the fewest digits that read back to the same
    // value of that type. The longest such text of a double, like -2.2250738585072014e-308, has 24
    // characters, so the buffer cannot run out. No terminator is written, hence the length taken
    // from Result.ptr.
    char Buffer[64];
    const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(Buffer, static_cast<int32>(Result.ptr - Buffer));
}
} // namespace

FString FormatFloat(float Value)
{
    return FormatFloating(Value);
}

FString FormatDouble(double Value)
{
    return FormatFloating(Value);
}

// Succeeds when the whole trimmed text is one number and leaves OutValue alone otherwise. The
// special values are matched before the suffix is cut, since Inf ends in f as well.
bool ParseDouble(const FString& Text, double& OutValue)
{
    const FString Trimmed = Text.TrimStartAndEnd();
    if (Trimmed.Equals(TEXT("NaN"), ESearchCase::IgnoreCase))
    {
        OutValue = std::nan("");
        return true;
    }
    if (Trimmed.Equals(TEXT("Inf"), ESearchCase::IgnoreCase) ||
        Trimmed.Equals(TEXT("+Inf"), ESearchCase::IgnoreCase))
    {
        OutValue = INFINITY;
        return true;
    }
    if (Trimmed.Equals(TEXT("-Inf"), ESearchCase::IgnoreCase))
    {
        OutValue = -INFINITY;
        return true;
    }
    // One trailing f is cut so that literals in the C++ manner are read: 1.5f becomes 1.5.
    FString Number = Trimmed;
    if (Number.EndsWith(TEXT("f"), ESearchCase::IgnoreCase))
    {
        Number.LeftChopInline(1);
    }
    const char* Begin = *Number;
    // from_chars accepts a leading minus but not a leading plus.
    if (*Begin == '+')
    {
        ++Begin;
    }
    const char* End = *Number + Number.Len();
    double Value = 0.0;
    const std::from_chars_result Result = std::from_chars(Begin, End, Value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // has to be compared too: 1.5x would otherwise pass as 1.5. The error code covers text without
    // digits and numbers out of range, such as 1e999.
    if (Result.ec != std::errc() || Result.ptr != End || Begin == End)
    {
        return false;
    }
    OutValue = Value;
    return true;
}

// Reads a whole decimal integer into the output that bUnsigned selects; the other output is not
// touched. Overflow fails: 18446744073709551615 is read as unsigned but refused as signed. The
// selected output may already be written when false comes back (12abc stores 12), so test the
// result before using it.
bool ParseInteger(const FString& Text, bool bUnsigned, int64& OutSigned, uint64& OutUnsigned)
{
    const FString Trimmed = Text.TrimStartAndEnd();
    const char* Begin = *Trimmed;
    const char* End = Begin + Trimmed.Len();
    if (Begin != End && *Begin == '+')
    {
        ++Begin;
    }
    if (Begin == End)
    {
        return false;
    }
    if (bUnsigned)
    {
        const std::from_chars_result Result = std::from_chars(Begin, End, OutUnsigned);
        return Result.ec == std::errc() && Result.ptr == End;
    }
    const std::from_chars_result Result = std::from_chars(Begin, End, OutSigned);
    return Result.ec == std::errc() && Result.ptr == End;
}

// The inverse of the quoted branch of ReadToken: an escape added here must be undone there. For
// example, a"b becomes "a\"b", and a line break becomes a backslash followed by n, which keeps the
// value on one line.
FString QuoteString(const FString& Text)
{
    FString Result(TEXT("\""));
    for (const TCHAR Character : Text)
    {
        switch (Character)
        {
        case '"':
            Result += TEXT("\\\"");
            break;
        case '\\':
            Result += TEXT("\\\\");
            break;
        case '\n':
            Result += TEXT("\\n");
            break;
        case '\r':
            Result += TEXT("\\r");
            break;
        case '\t':
            Result += TEXT("\\t");
            break;
        default:
            Result.AppendChar(Character);
            break;
        }
    }
    Result += TEXT("\"");
    return Result;
}

// Null passes through unchanged, and the terminator is never stepped over.
const TCHAR* SkipWhitespace(const TCHAR* Buffer)
{
    while (Buffer && *Buffer && FChar::IsWhitespace(*Buffer))
    {
        ++Buffer;
    }
    return Buffer;
}

// Returns the place just after the token, or null when an opening quote has no closing one. Quoted
// text is unescaped and keeps its spaces and punctuation. A bare token runs to the terminator or,
// when bDelimited is set, to a comma or closing parenthesis, which is left for the caller to
// check. Buffer must not be null here.
const TCHAR* ReadToken(const TCHAR* Buffer, bool bDelimited, FString& OutToken, bool* bOutQuoted)
{
    Buffer = SkipWhitespace(Buffer);
    OutToken.Empty();
    if (bOutQuoted)
    {
        *bOutQuoted = false;
    }
    if (*Buffer == '"')
    {
        if (bOutQuoted)
        {
            *bOutQuoted = true;
        }
        ++Buffer;
        while (*Buffer && *Buffer != '"')
        {
            // The backslash takes the next character with it, so an escaped quote does not end the
            // token. The default case yields the character itself, which serves both \" and \\. A
            // backslash right before the terminator is copied as it stands, and the token then
            // counts as unterminated.
            if (*Buffer == '\\' && Buffer[1])
            {
                ++Buffer;
                switch (*Buffer)
                {
                case 'n':
                    OutToken.AppendChar('\n');
                    break;
                case 'r':
                    OutToken.AppendChar('\r');
                    break;
                case 't':
                    OutToken.AppendChar('\t');
                    break;
                default:
                    OutToken.AppendChar(*Buffer);
                    break;
                }
                ++Buffer;
                continue;
            }
            OutToken.AppendChar(*Buffer++);
        }
        if (*Buffer != '"')
        {
            return nullptr; // unterminated
        }
        return Buffer + 1;
    }
    // Parentheses are not balanced in a bare token: delimited, f(1),2 gives f(1 and stops at the
    // closing parenthesis. Writers therefore quote text that holds such characters. Backslashes
    // are not treated as escapes here.
    while (*Buffer && !(bDelimited && (*Buffer == ',' || *Buffer == ')')))
    {
        OutToken.AppendChar(*Buffer++);
    }
    // Leading spaces were skipped at the start; this drops those before the delimiter, so "a b ,
    // c" yields a b with its inner space kept.
    OutToken.TrimEndInline();
    return Buffer;
}

bool IsTextStoredByIdentity(const FText& Text)
{
    return FTextInspector::IsLocalizable(Text) || Text.IsFromStringTable();
}
} // namespace UE::CoreUObject::Private

namespace
{
// Bounds the recursion of FTextReader::Value, because the text decides how deep it goes when a
// struct holds an array of its own type. Depth starts at 0, so 64 nested values are read and the
// 65th fails.
constexpr int32 MaxTextNesting = 64;

// Tells whether a bare token would be read back differently inside a list. Empty text counts,
// because a list whose single element is empty would otherwise be written as (), which reads as a
// list of no elements. A backslash alone needs no quotes, since ReadToken unescapes quoted tokens
// only.
bool NeedsQuotes(const FString& Text)
{
    if (Text.IsEmpty())
    {
        return true;
    }
    for (const TCHAR Character : Text)
    {
        if (Character == ',' || Character == '(' || Character == ')' || Character == '"' ||
            Character == '=' || FChar::IsWhitespace(Character))
        {
            return true;
        }
    }
    return false;
}

// None stands for a null reference; the reader turns that word back into null.
FString ObjectPathText(const UObject* Object)
{
    return Object ? Object->GetPathName() : FString(TEXT("None"));
}

// Objects already in memory are found first and a load is tried only on a miss, so reading a
// reference from text can load an object. Gives null when both fail.
UObject* ResolveObjectPath(const FString& Path, const UClass* Class)
{
    UObject* Found = StaticFindObject(Class, nullptr, *Path);
    if (!Found)
    {
        Found = StaticLoadObject(Class, nullptr, *Path);
    }
    return Found;
}

// Property values to their text form, one function per kind of property; Kinds (below) says
// which function serves which kind. bDelimited: the value sits inside a list or a struct, so
// texts that could be read as punctuation are quoted.
class FTextWriter
{
public:
    // Appends to the caller's string and never clears it. The string is held by reference and must
    // outlive the writer.
    explicit FTextWriter(FString& InOut) : Out(InOut) {}

    // Entry for a value of any kind, used again for elements and fields. Value must point at
    // storage of the property's own type, as the functions behind the table cast it without a
    // check.
    void Value(const FProperty* Property, const void* Value, bool bDelimited);
    // "(Name=Value,...)" of every property that is not transient.
    void StructFields(const UStruct* Struct, const void* Value);

    // The functions from here to MulticastDelegate share one signature so that Kinds can hold them
    // as member pointers, even where a parameter goes unused.
    void Bool(const FProperty* Property, const void* Value, bool bDelimited);
    void Integer(const FProperty* Property, const void* Value, bool bDelimited);
    void UInt64(const FProperty* Property, const void* Value, bool bDelimited);
    void Float(const FProperty* Property, const void* Value, bool bDelimited);
    void Double(const FProperty* Property, const void* Value, bool bDelimited);
    void Enum(const FProperty* Property, const void* Value, bool bDelimited);
    void Name(const FProperty* Property, const void* Value, bool bDelimited);
    void Str(const FProperty* Property, const void* Value, bool bDelimited);
    void Text(const FProperty* Property, const void* Value, bool bDelimited);
    void StructValue(const FProperty* Property, const void* Value, bool bDelimited);
    void ObjectReference(const FProperty* Property, const void* Value, bool bDelimited);
    void WeakObject(const FProperty* Property, const void* Value, bool bDelimited);
    void SoftObject(const FProperty* Property, const void* Value, bool bDelimited);
    void Interface(const FProperty* Property, const void* Value, bool bDelimited);
    void Array(const FProperty* Property, const void* Value, bool bDelimited);
    void Set(const FProperty* Property, const void* Value, bool bDelimited);
    void Map(const FProperty* Property, const void* Value, bool bDelimited);
    void Delegate(const FProperty* Property, const void* Value, bool bDelimited);
    void MulticastDelegate(const FProperty* Property, const void* Value, bool bDelimited);

private:
    // Text as it stands, or quoted inside a list or struct when it holds punctuation.
    void QuotedIfNeeded(const FString& Text, bool bDelimited);
    // A comma before every element but the first of a list.
    void Separator(bool& bFirst);

    // Nested calls append to the same string, so the order of the calls is the order of the text:
    // an opening parenthesis, the elements, then the closing one.
    FString& Out;
};

// Text to property values, one function per kind of property; Kinds (below) says which function
// serves which kind. Each returns the end of what it read, or null after recording the first
// reason of failure.
class FTextReader
{
public:
    explicit FTextReader(FString* InError) : Error(InError) {}

    // Every nested value passes through here, which is where the depth is counted. A failed read
    // does not restore the destination: containers are emptied before their elements are read, and
    // fields read before the failure keep their new values.
    const TCHAR* Value(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    // "(Name=Value,...)"; fields the struct does not have are logged and skipped.
    const TCHAR* StructFields(const UStruct* Struct, const TCHAR* Buffer, void* Value);

    const TCHAR* Bool(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Integer(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Floating(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Enum(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Name(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Str(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Text(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* StructValue(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    // Serves object, class and weak object properties; ObjectPath sorts out how each is stored.
    const TCHAR* ObjectReference(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                 bool bDelimited);
    const TCHAR* SoftObject(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Interface(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Array(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Set(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Map(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* Delegate(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited);
    const TCHAR* MulticastDelegate(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                   bool bDelimited);

private:
    // Returns null so that a reader can fail in a single return statement. The innermost reader
    // fails first, and the text is written only while it is still empty, so the callers further
    // out cannot replace the precise reason with a vaguer one.
    const TCHAR* Fail(const FString& Message) const
    {
        if (Error && Error->IsEmpty())
        {
            *Error = Message;
        }
        return nullptr;
    }
    // One quoted or bare token of a scalar value.
    const TCHAR* ScalarToken(const FProperty* Property, const TCHAR* Buffer, bool bDelimited,
                             FString& Token) const;
    // "(A,B,...)", each element read by ReadElement.
    const TCHAR* Elements(const TCHAR* Buffer, TFunctionRef<const TCHAR*(const TCHAR*)> ReadElement) const;
    // False (with the reason) when the path names no object the property may hold.
    bool ObjectPath(const FObjectPropertyBase* Property, const FString& Token, void* Value) const;

    // Null when the caller does not want reasons; reading then fails in the same way but silently.
    FString* Error = nullptr;
    // Number of Value calls of this reader that are running now, not the number of values read.
    int32 Depth = 0;
};

// One row of Kinds. Both directions stand side by side because they have to agree on one text
// form: a change of what Write appends usually needs a matching change in Read.
struct FTextKind
{
    void (FTextWriter::*Write)(const FProperty* Property, const void* Value, bool bDelimited);
    const TCHAR* (FTextReader::*Read)(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                      bool bDelimited);
};

using W = FTextWriter;
using R = FTextReader;

// In the order of EPropertyKind.
const FTextKind Kinds[] = {
    {&W::Bool, &R::Bool},                           // Bool
    {&W::Integer, &R::Integer},                     // Int8
    {&W::Integer, &R::Integer},                     // Int16
    {&W::Integer, &R::Integer},                     // Int32
    {&W::Integer, &R::Integer},                     // Int64
    {&W::Integer, &R::Integer},                     // Byte
    {&W::Integer, &R::Integer},                     // UInt16
    {&W::Integer, &R::Integer},                     // UInt32
    {&W::UInt64, &R::Integer},                      // UInt64
    {&W::Float, &R::Floating},                      // Float
    {&W::Double, &R::Floating},                     // Double
    {&W::Enum, &R::Enum},                           // Enum
    {&W::Name, &R::Name},                           // Name
    {&W::Str, &R::Str},                             // Str
    {&W::Text, &R::Text},                           // Text
    {&W::StructValue, &R::StructValue},             // Struct
    {&W::ObjectReference, &R::ObjectReference},     // Object
    {&W::ObjectReference, &R::ObjectReference},     // Class
    {&W::WeakObject, &R::ObjectReference},          // WeakObject
    {&W::SoftObject, &R::SoftObject},               // SoftObject
    {&W::SoftObject, &R::SoftObject},               // SoftClass
    {&W::Interface, &R::Interface},                 // Interface
    {&W::Array, &R::Array},                         // Array
    {&W::Map, &R::Map},                             // Map
    {&W::Set, &R::Set},                             // Set
    {&W::Delegate, &R::Delegate},                   // Delegate
    {&W::MulticastDelegate, &R::MulticastDelegate}, // MulticastDelegate
};
// Compares the number of rows only, and relies on MulticastDelegate being the last enumerator. The
// order is not checked: a row in the wrong place would compile and send values through casts to
// the wrong type. A new kind needs its row at the position of its enumerator.
static_assert(sizeof(Kinds) / sizeof(Kinds[0]) == static_cast<SIZE_T>(EPropertyKind::MulticastDelegate) + 1,
              "every kind of property has its text functions");

// The enumerator is used directly as the index, so the kinds must run from zero without gaps and
// in the order of the rows.
const FTextKind& KindOf(const FProperty* Property)
{
    return Kinds[static_cast<SIZE_T>(Property->GetKind())];
}

// ---- Writing ----------------------------------------------------------------------------------

void FTextWriter::Value(const FProperty* Property, const void* Value, bool bDelimited)
{
    (this->*KindOf(Property).Write)(Property, Value, bDelimited);
}

// The condition groups as (bDelimited && NeedsQuotes(Text)), and the chosen text is appended. The
// name My Name is written bare at the top level but as "My Name" in quotes inside a list.
void FTextWriter::QuotedIfNeeded(const FString& Text, bool bDelimited)
{
    Out += bDelimited && NeedsQuotes(Text) ? QuoteString(Text) : Text;
}

// Call it right before an element is written, after deciding that it will be written; a call for a
// skipped element would leave a stray comma.
void FTextWriter::Separator(bool& bFirst)
{
    if (!bFirst)
    {
        Out += TEXT(",");
    }
    bFirst = false;
}

void FTextWriter::StructFields(const UStruct* Struct, const void* Value)
{
    Out += TEXT("(");
    bool bFirst = true;
    for (const FProperty* Field : Struct->GetPropertyLink())
    {
        // The test comes before Separator, so a skipped field leaves no trace: with A transient
        // and B equal to 1 the result is (B=1).
        if (Field->HasAnyPropertyFlags(CPF_Transient))
        {
            continue;
        }
        Separator(bFirst);
        Out += Field->GetName();
        Out += TEXT("=");
        // The parameter Value hides the method of that name, hence the explicit this. Fields are
        // written as delimited even when the struct itself stands at the top level, because commas
        // separate them.
        this->Value(Field, Field->ContainerPtrToValuePtr(Value), true);
    }
    Out += TEXT(")");
}

void FTextWriter::Bool(const FProperty*, const void* Value, bool)
{
    Out += *static_cast<const bool*>(Value) ? TEXT("True") : TEXT("False");
}

// Also serves the unsigned kinds of up to 32 bits, whose whole range fits in a signed 64-bit
// number. UInt64 has its own function because its upper half does not fit: 18446744073709551615
// would come out as -1.
void FTextWriter::Integer(const FProperty* Property, const void* Value, bool)
{
    Out += LexToString(static_cast<const FNumericProperty*>(Property)->GetSignedIntPropertyValue(Value));
}

void FTextWriter::UInt64(const FProperty*, const void* Value, bool)
{
    Out += LexToString(*static_cast<const uint64*>(Value));
}

void FTextWriter::Float(const FProperty*, const void* Value, bool)
{
    Out += FormatFloat(*static_cast<const float*>(Value));
}

void FTextWriter::Double(const FProperty*, const void* Value, bool)
{
    Out += FormatDouble(*static_cast<const double*>(Value));
}

// Falls back to the number when the property has no enum or the enum has no name for the value.
// The reader accepts a number only when an enum is present and counts it as valid.
void FTextWriter::Enum(const FProperty* Property, const void* Value, bool)
{
    const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
    const int64 Number = EnumProperty->GetValue(Value);
    const FString Name =
        EnumProperty->GetEnum() ? EnumProperty->GetEnum()->GetNameStringByValue(Number) : FString();
    Out += Name.IsEmpty() ? LexToString(Number) : Name;
}

void FTextWriter::Name(const FProperty*, const void* Value, bool bDelimited)
{
    QuotedIfNeeded(static_cast<const FName*>(Value)->ToString(), bDelimited);
}

// Inside a list the string is quoted without asking NeedsQuotes, so even abc becomes "abc". At the
// top level it is written raw, without escapes.
void FTextWriter::Str(const FProperty*, const void* Value, bool bDelimited)
{
    const FString& Text = *static_cast<const FString*>(Value);
    Out += bDelimited ? QuoteString(Text) : Text;
}

// The helper gets bDelimited and settles the quoting itself, so the result is not passed through
// QuotedIfNeeded. It fills a local string, which keeps the text already in Out out of its reach.
void FTextWriter::Text(const FProperty*, const void* Value, bool bDelimited)
{
    FString Text;
    FTextStringHelper::WriteToBuffer(Text, *static_cast<const FText*>(Value), bDelimited);
    Out += Text;
}

// The field-by-field form needs no quotes, as its parentheses mark where it ends. A struct's own
// text form is read back as a single token, so inside a list it is quoted when it holds
// punctuation or spaces: X=1 Y=2 becomes "X=1 Y=2".
void FTextWriter::StructValue(const FProperty* Property, const void* Value, bool bDelimited)
{
    const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
    if (!Struct->HasCustomTextForm())
    {
        StructFields(Struct, Value);
        return;
    }
    FString Text;
    Struct->ExportTextFn(Text, Value);
    QuotedIfNeeded(Text, bDelimited);
}

void FTextWriter::ObjectReference(const FProperty*, const void* Value, bool)
{
    Out += ObjectPathText(*static_cast<UObject* const*>(Value));
}

// A weak pointer whose object is gone resolves to null and is therefore written as None.
void FTextWriter::WeakObject(const FProperty*, const void* Value, bool)
{
    Out += ObjectPathText(static_cast<const FWeakObjectPtr*>(Value)->Get());
}

// Writes the stored path without resolving it, so exporting loads nothing and also works for
// objects that are not in memory.
void FTextWriter::SoftObject(const FProperty*, const void* Value, bool bDelimited)
{
    QuotedIfNeeded(static_cast<const FSoftObjectPtr*>(Value)->ToSoftObjectPath().ToString(), bDelimited);
}

void FTextWriter::Interface(const FProperty*, const void* Value, bool)
{
    Out += ObjectPathText(static_cast<const FScriptInterface*>(Value)->GetObject());
}

// Elements are always written as delimited, whatever the array's own position, since the commas
// between them make punctuation ambiguous. An empty array gives ().
void FTextWriter::Array(const FProperty* Property, const void* Value, bool)
{
    const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
    Out += TEXT("(");
    bool bFirst = true;
    const int32 Num = ArrayProperty->Num(Value);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        Separator(bFirst);
        this->Value(ArrayProperty->Inner, ArrayProperty->GetElementPtr(Value, Index), true);
    }
    Out += TEXT(")");
}

void FTextWriter::Set(const FProperty* Property, const void* Value, bool)
{
    const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
    Out += TEXT("(");
    bool bFirst = true;
    // The cast is there because ForEach takes a non-const pointer; the callback only reads the
    // element. The elements appear in the order in which ForEach visits them.
    SetProperty->SetOps->ForEach(const_cast<void*>(Value),
                                 [&](void* Element)
                                 {
                                     Separator(bFirst);
                                     this->Value(SetProperty->ElementProp, Element, true);
                                 });
    Out += TEXT(")");
}

void FTextWriter::Map(const FProperty* Property, const void* Value, bool)
{
    const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
    Out += TEXT("(");
    bool bFirst = true;
    // Each pair gets its own parentheses, so the map A to 1, B to 2 is written ((A,1),(B,2)). The
    // comma inside a pair is appended directly because it is always needed; Separator handles the
    // commas between pairs.
    MapProperty->MapOps->ForEach(const_cast<void*>(Value),
                                 [&](void* Key, void* MapValue)
                                 {
                                     Separator(bFirst);
                                     Out += TEXT("(");
                                     this->Value(MapProperty->KeyProp, Key, true);
                                     Out += TEXT(",");
                                     this->Value(MapProperty->ValueProp, MapValue, true);
                                     Out += TEXT(")");
                                 });
    Out += TEXT(")");
}

// An empty text becomes the word None, which the reader takes as unbound.
void FTextWriter::Delegate(const FProperty*, const void* Value, bool)
{
    const FString Text = static_cast<const FScriptDelegate*>(Value)->ToString();
    Out += Text.IsEmpty() ? FString(TEXT("None")) : Text;
}

void FTextWriter::MulticastDelegate(const FProperty*, const void* Value, bool)
{
    Out += TEXT("(");
    bool bFirst = true;
    for (const FScriptDelegate& Binding : static_cast<const FMulticastScriptDelegate*>(Value)->GetBindings())
    {
        Separator(bFirst);
        Out += Binding.ToString();
    }
    Out += TEXT(")");
}

// ---- Reading ----------------------------------------------------------------------------------

// Skips one value (balanced parentheses and quotes) for fields that are not known.
const TCHAR* SkipValue(const TCHAR* Buffer)
{
    // Depth counts parentheses opened inside the skipped value, so a comma ends it only at zero:
    // from (1,(2,3)),B=4 the result points at the comma before B. A closing parenthesis at zero
    // belongs to the enclosing struct and is left for the caller.
    int32 Depth = 0;
    bool bInQuotes = false;
    for (; *Buffer; ++Buffer)
    {
        if (bInQuotes)
        {
            // Steps over the escaped character, so that \" inside a string does not end it and a
            // later comma is not mistaken for the end of the value.
            if (*Buffer == '\\' && Buffer[1])
            {
                ++Buffer;
            }
            else if (*Buffer == '"')
            {
                bInQuotes = false;
            }
            continue;
        }
        if (*Buffer == '"')
        {
            bInQuotes = true;
        }
        else if (*Buffer == '(')
        {
            ++Depth;
        }
        else if (*Buffer == ')')
        {
            if (Depth == 0)
            {
                return Buffer;
            }
            --Depth;
        }
        else if (*Buffer == ',' && Depth == 0)
        {
            return Buffer;
        }
    }
    // Reaching the terminator is fine for a value that stands last, but not with a quote or
    // parenthesis still open.
    return bInQuotes || Depth > 0 ? nullptr : Buffer;
}

const TCHAR* FTextReader::Value(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited)
{
    if (!Buffer)
    {
        return nullptr;
    }
    if (Depth >= MaxTextNesting)
    {
        return Fail(TEXT("values nested too deeply"));
    }
    // The count goes down after success and failure alike, so siblings do not add up: the elements
    // of a flat array are all read at the same depth, however many there are.
    ++Depth;
    const TCHAR* End = (this->*KindOf(Property).Read)(Property, Buffer, Value, bDelimited);
    --Depth;
    return End;
}

// Wraps ReadToken to give an unterminated string a reason that names the property. Whether the
// token was quoted is not passed on, so "5" in quotes reads as the number 5. Token holds a partial
// text when null comes back and must not be used then.
const TCHAR* FTextReader::ScalarToken(const FProperty* Property, const TCHAR* Buffer, bool bDelimited,
                                      FString& Token) const
{
    const TCHAR* End = ReadToken(Buffer, bDelimited, Token, nullptr);
    return End ? End : Fail(FString::Printf(TEXT("unterminated string for %s"), *Property->GetName()));
}

// ReadElement is called with the place just after the opening parenthesis or a comma, and returns
// the end of its element, or null once it has recorded a reason. Space around the punctuation is
// handled here. The result points past the closing parenthesis.
const TCHAR* FTextReader::Elements(const TCHAR* Buffer,
                                   TFunctionRef<const TCHAR*(const TCHAR*)> ReadElement) const
{
    Buffer = SkipWhitespace(Buffer);
    if (*Buffer != '(')
    {
        return Fail(TEXT("expected '(' to start a list"));
    }
    ++Buffer;
    Buffer = SkipWhitespace(Buffer);
    // An empty list has to be caught before the loop, which calls ReadElement at once. After a
    // comma there is no such test: (1,) calls ReadElement again at the closing parenthesis, where
    // an integer fails on the empty token.
    if (*Buffer == ')')
    {
        return Buffer + 1;
    }
    for (;;)
    {
        Buffer = ReadElement(Buffer);
        if (!Buffer)
        {
            return nullptr;
        }
        Buffer = SkipWhitespace(Buffer);
        if (*Buffer == ',')
        {
            ++Buffer;
            continue;
        }
        if (*Buffer == ')')
        {
            return Buffer + 1;
        }
        return Fail(TEXT("expected ',' or ')' in a list"));
    }
}

// Fields may come in any order. One that the text leaves out keeps what Value held before, and one
// given twice keeps the later value: (A=1,A=2) leaves 2. The closing parenthesis is tested at the
// top of the loop, so both () and a comma after the last field are accepted.
const TCHAR* FTextReader::StructFields(const UStruct* Struct, const TCHAR* Buffer, void* Value)
{
    Buffer = SkipWhitespace(Buffer);
    if (*Buffer != '(')
    {
        return Fail(FString::Printf(TEXT("expected '(' to start a %s"), *Struct->GetName()));
    }
    ++Buffer;
    for (;;)
    {
        Buffer = SkipWhitespace(Buffer);
        if (*Buffer == ')')
        {
            return Buffer + 1;
        }
        FString FieldName;
        // Stopping at a comma or closing parenthesis as well makes (A,B=1) fail at A, instead of
        // searching for a field called "A,B".
        while (*Buffer && *Buffer != '=' && *Buffer != ',' && *Buffer != ')')
        {
            FieldName.AppendChar(*Buffer++);
        }
        FieldName.TrimStartAndEndInline();
        if (*Buffer != '=')
        {
            return Fail(FString::Printf(TEXT("expected Name=Value in a %s"), *Struct->GetName()));
        }
        ++Buffer;
        // FNAME_Find looks the name up without adding it, so unknown field names in a text do not
        // grow the name table.
        const FProperty* Field = Struct->FindPropertyByName(FName(FieldName, FNAME_Find));
        if (Field)
        {
            Buffer = this->Value(Field, Buffer, Field->ContainerPtrToValuePtr(Value), true);
        }
        else
        {
            UE_LOG(LogProperty, Warning, TEXT("ImportText: %s has no field %s; skipped"), *Struct->GetName(),
                   *FieldName);
            // SkipValue records no reason of its own, so one is given here. A failed Value call
            // has already recorded its own and just passes through the null test below.
            Buffer = SkipValue(Buffer);
            if (!Buffer)
            {
                return Fail(TEXT("unbalanced value"));
            }
        }
        if (!Buffer)
        {
            return nullptr;
        }
        Buffer = SkipWhitespace(Buffer);
        if (*Buffer == ',')
        {
            ++Buffer;
            continue;
        }
        // The closing parenthesis is not consumed here; the next pass of the loop finds it and
        // returns the place after it.
        if (*Buffer != ')')
        {
            return Fail(FString::Printf(TEXT("expected ',' or ')' in a %s"), *Struct->GetName()));
        }
    }
}

const TCHAR* FTextReader::Bool(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    bool bValue = false;
    // End tells the two failures apart: null means that ScalarToken has already given the reason,
    // otherwise the token itself is no bool. The destination is untouched in both cases.
    if (!End || !LexTryParseString(bValue, *Token))
    {
        return End ? Fail(FString::Printf(TEXT("'%s' is not a bool for %s"), *Token, *Property->GetName()))
                   : nullptr;
    }
    *static_cast<bool*>(Value) = bValue;
    return End;
}

const TCHAR* FTextReader::Integer(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                  bool bDelimited)
{
    const FNumericProperty* Numeric = static_cast<const FNumericProperty*>(Property);
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (!End)
    {
        return nullptr;
    }
    int64 Signed = 0;
    uint64 Unsigned = 0;
    // The sign of the property picks the parser and the setter's argument type. A negative token
    // for an unsigned property enters neither branch, so bFits stays false and -1 is reported as
    // not being of that type.
    const bool bUnsigned = !Numeric->IsSigned();
    const bool bNegative = Token.TrimStart().StartsWith(TEXT("-"));
    bool bFits = false;
    if (bUnsigned && !bNegative)
    {
        // Two checks in a row: ParseInteger bounds the number to 64 bits, and the setter's result
        // speaks for the narrower width of the property. For a byte, 300 passes the first check
        // and it is left to the second to refuse it.
        bFits = ParseInteger(Token, true, Signed, Unsigned) && Numeric->SetIntPropertyValue(Value, Unsigned);
    }
    else if (!bUnsigned)
    {
        bFits = ParseInteger(Token, false, Signed, Unsigned) && Numeric->SetIntPropertyValue(Value, Signed);
    }
    if (!bFits)
    {
        return Fail(FString::Printf(TEXT("'%s' is not a %s for %s"), *Token, *Property->GetTypeName(),
                                    *Property->GetName()));
    }
    return End;
}

// One reader serves both widths: the token is parsed as a double, and the property's setter stores
// it in the property's own type.
const TCHAR* FTextReader::Floating(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                   bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    double Number = 0.0;
    if (!End || !ParseDouble(Token, Number))
    {
        return End ? Fail(FString::Printf(TEXT("'%s' is not a number for %s"), *Token, *Property->GetName()))
                   : nullptr;
    }
    static_cast<const FNumericProperty*>(Property)->SetFloatingPointPropertyValue(Value, Number);
    return End;
}

const TCHAR* FTextReader::Enum(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited)
{
    const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (!End)
    {
        return nullptr;
    }
    const UEnum* Enum = EnumProperty->GetEnum();
    // Names are tried first. A token that yields no valid value by name is tried as a number,
    // which the enum must accept: with the values 0 to 2, the text 1 is stored and 7 fails.
    // Without an enum every token fails, which is why the message uses GetNameSafe.
    int64 Number = Enum ? Enum->GetValueByNameString(Token) : INDEX_NONE;
    if (Number == INDEX_NONE || (Enum && !Enum->IsValidEnumValue(Number)))
    {
        int64 Parsed = 0;
        uint64 Ignored = 0;
        if (!ParseInteger(Token, false, Parsed, Ignored) || !Enum || !Enum->IsValidEnumValue(Parsed))
        {
            return Fail(FString::Printf(TEXT("'%s' is not a value of %s"), *Token, *GetNameSafe(Enum)));
        }
        Number = Parsed;
    }
    EnumProperty->SetValue(Value, Number);
    return End;
}

const TCHAR* FTextReader::Name(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    // Assigned only after a complete token, so an unterminated string leaves the old name in
    // place.
    if (End)
    {
        *static_cast<FName*>(Value) = Token == TEXT("None") ? NAME_None : FName(Token);
    }
    return End;
}

// At the top level a bare string takes in everything up to the terminator, so a,b is read whole;
// inside a list the same text gives a and stops at the comma. Text that starts with a quote is
// unescaped in both cases.
const TCHAR* FTextReader::Str(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (End)
    {
        *static_cast<FString*>(Value) = Token;
    }
    return End;
}

const TCHAR* FTextReader::Text(const FProperty* Property, const TCHAR* Buffer, void* Value, bool bDelimited)
{
    const TCHAR* Start = SkipWhitespace(Buffer);
    // Tested after the leading space, so that a space cannot hide the quote. Quoted text, forms
    // the helper recognises and all text at the top level go to the helper. What remains is a bare
    // word inside a list, which is read like any scalar, so Title=Hello works without quotes.
    const bool bLiteral = *Start == '"' || FTextStringHelper::IsComplexText(Start);
    if (bLiteral || !bDelimited)
    {
        const TCHAR* End =
            FTextStringHelper::ReadFromBuffer(Start, *static_cast<FText*>(Value), nullptr, bDelimited);
        return End ? End : Fail(FString::Printf(TEXT("malformed text for %s"), *Property->GetName()));
    }
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (End)
    {
        *static_cast<FText*>(Value) = FText::FromString(Token);
    }
    return End;
}

// A struct value in its own text form or field by field.
const TCHAR* FTextReader::StructValue(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                      bool bDelimited)
{
    const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
    const TCHAR* End = nullptr;
    if (!Struct->HasCustomTextForm())
    {
        End = StructFields(Struct, Buffer, Value);
    }
    else
    {
        FString Token;
        bool bQuoted = false;
        // The struct's own form has to arrive as one token. Inside a list a bare token ends at the
        // first comma, so a form with commas must be quoted there, as the writer does.
        End = ReadToken(Buffer, bDelimited, Token, &bQuoted);
        if (!End)
        {
            return Fail(TEXT("unterminated string"));
        }
        const TCHAR* Parsed = Struct->ImportTextFn(*Token, Value);
        // The import function has to use up the token; only whitespace may follow. A partly
        // understood text is an error, not a shorter value.
        if (!Parsed || *SkipWhitespace(Parsed) != '\0')
        {
            return Fail(FString::Printf(TEXT("'%s' is not a %s"), *Token, *Struct->GetName()));
        }
    }
    // PostImport runs for both forms, but only after a successful read, so it does not see a
    // struct left half filled by an error.
    if (End)
    {
        Struct->PostImport(Value);
    }
    return End;
}

// Empty text and None clear the reference. Otherwise the object is resolved before anything is
// stored, so on false the old reference is still there and the reason has been recorded.
bool FTextReader::ObjectPath(const FObjectPropertyBase* Property, const FString& Token, void* Value) const
{
    if (Token.IsEmpty() || Token == TEXT("None"))
    {
        Property->SetObjectPropertyValue(Value, nullptr);
        return true;
    }
    const UClass* Wanted = Property->PropertyClass;
    if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
    {
        // The lookup can only ask for some class object, so the required base class is tested
        // afterwards. The cast turns a failed lookup into null, and the test below covers both
        // cases.
        UClass* Class = Cast<UClass>(ResolveObjectPath(Token, UClass::StaticClass()));
        if (!Class || !Class->IsChildOf(ClassProperty->MetaClass))
        {
            Fail(FString::Printf(TEXT("'%s' is not a class derived from %s"), *Token,
                                 *GetNameSafe(ClassProperty->MetaClass)));
            return false;
        }
        *static_cast<UObject**>(Value) = Class;
        return true;
    }
    UObject* Object = ResolveObjectPath(Token, Wanted);
    if (!Object)
    {
        Fail(FString::Printf(TEXT("no %s named '%s'"), *GetNameSafe(Wanted), *Token));
        return false;
    }
    // Stored through the property and not by a plain pointer write, because this line serves weak
    // references as well as object pointers.
    Property->SetObjectPropertyValue(Value, Object);
    return true;
}

const TCHAR* FTextReader::ObjectReference(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                          bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    // The order matters: ObjectPath must not see the partial token of an unterminated string. Both
    // calls record their own reason, so a bare null is enough.
    if (!End || !ObjectPath(static_cast<const FObjectPropertyBase*>(Property), Token, Value))
    {
        return nullptr;
    }
    return End;
}

// The object is not looked up, so the path of something missing or not yet loaded is accepted as
// it stands. None becomes an empty path.
const TCHAR* FTextReader::SoftObject(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                     bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (End)
    {
        static_cast<FSoftObjectPtr*>(Value)->SetPath(Token == TEXT("None") ? FSoftObjectPath()
                                                                           : FSoftObjectPath(Token));
    }
    return End;
}

const TCHAR* FTextReader::Interface(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                    bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (!End)
    {
        return nullptr;
    }
    FScriptInterface* Interface = static_cast<FScriptInterface*>(Value);
    const UClass* InterfaceClass = static_cast<const FInterfaceProperty*>(Property)->InterfaceClass;
    if (Token.IsEmpty() || Token == TEXT("None"))
    {
        Interface->SetObject(nullptr);
        return End;
    }
    // The search accepts any object, because an interface can be implemented by classes that are
    // otherwise unrelated; whether this one does is asked afterwards.
    UObject* Object = ResolveObjectPath(Token, UObject::StaticClass());
    if (!Object || !Object->ImplementsInterface(InterfaceClass))
    {
        return Fail(
            FString::Printf(TEXT("'%s' does not implement %s"), *Token, *GetNameSafe(InterfaceClass)));
    }
    Interface->SetObject(Object);
    // The address of the interface part can differ from the object's own address, so it is asked
    // for separately. Both halves have to describe the same object, so change them together.
    Interface->SetInterface(Object->GetNativeInterfaceAddress(InterfaceClass));
    return End;
}

const TCHAR* FTextReader::Array(const FProperty* Property, const TCHAR* Buffer, void* Value, bool)
{
    const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
    // Imported elements replace the old ones instead of adding to them.
    ArrayProperty->Resize(Value, 0);
    return Elements(Buffer,
                    [&](const TCHAR* Element) -> const TCHAR*
                    {
                        // The array grows first and the element is read in place. Its address is
                        // taken after the resize, since growing may move the storage. A failure
                        // leaves the new slot behind: reading (1,x) into an integer array fails
                        // with two elements in it.
                        const int32 Index = ArrayProperty->Num(Value);
                        ArrayProperty->Resize(Value, Index + 1);
                        return this->Value(ArrayProperty->Inner, Element,
                                           ArrayProperty->GetElementPtr(Value, Index), true);
                    });
}

const TCHAR* FTextReader::Set(const FProperty* Property, const TCHAR* Buffer, void* Value, bool)
{
    const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
    SetProperty->SetOps->Empty(Value);
    return Elements(Buffer,
                    [&](const TCHAR* Element) -> const TCHAR*
                    {
                        // A set places an element by its value, so the value must be complete
                        // before it goes in; reading into a slot of the set would change it
                        // afterwards. The buffer is made anew for each element, so nothing carries
                        // over from the one before.
                        FPropertyValueBuffer Scratch(SetProperty->ElementProp);
                        const TCHAR* End =
                            this->Value(SetProperty->ElementProp, Element, Scratch.Get(), true);
                        if (End)
                        {
                            SetProperty->SetOps->Add(Value, Scratch.Get());
                        }
                        return End;
                    });
}

const TCHAR* FTextReader::Map(const FProperty* Property, const TCHAR* Buffer, void* Value, bool)
{
    const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
    MapProperty->MapOps->Empty(Value);
    return Elements(Buffer,
                    [&](const TCHAR* Element) -> const TCHAR*
                    {
                        // Elements takes care of the outer parentheses and the commas between
                        // pairs; each pair's own are handled here. For ((A,1),(B,2)) the first
                        // call starts at (A,1), reads A up to the comma and 1 up to the
                        // parenthesis, and returns the place after it, where Elements finds the
                        // next comma.
                        Element = SkipWhitespace(Element);
                        if (*Element != '(')
                        {
                            return Fail(TEXT("expected '(' to start a map pair"));
                        }
                        FPropertyValueBuffer Key(MapProperty->KeyProp);
                        FPropertyValueBuffer PairValue(MapProperty->ValueProp);
                        const TCHAR* End = this->Value(MapProperty->KeyProp, Element + 1, Key.Get(), true);
                        End = End ? SkipWhitespace(End) : nullptr;
                        // A null End means that the key failed and has given its reason; a wrong
                        // character still needs one.
                        if (!End || *End != ',')
                        {
                            return End ? Fail(TEXT("expected ',' in a map pair")) : nullptr;
                        }
                        End = this->Value(MapProperty->ValueProp, End + 1, PairValue.Get(), true);
                        End = End ? SkipWhitespace(End) : nullptr;
                        if (!End || *End != ')')
                        {
                            return End ? Fail(TEXT("expected ')' to end a map pair")) : nullptr;
                        }
                        // Added only once the pair is closed, so a broken pair leaves no entry,
                        // while the pairs before it stay in the map.
                        MapProperty->MapOps->Add(Value, Key.Get(), PairValue.Get());
                        return End + 1;
                    });
}

const TCHAR* FTextReader::Delegate(const FProperty* Property, const TCHAR* Buffer, void* Value,
                                   bool bDelimited)
{
    FString Token;
    const TCHAR* End = ScalarToken(Property, Buffer, bDelimited, Token);
    if (!End)
    {
        return nullptr;
    }
    FScriptDelegate* Delegate = static_cast<FScriptDelegate*>(Value);
    // Unbound before the token is looked at, so the old binding is gone even if the object is not
    // found. Empty text, None and a token without a dot end here as an unbound delegate, which
    // counts as success.
    Delegate->Unbind();
    int32 Dot = INDEX_NONE;
    if (Token.IsEmpty() || Token == TEXT("None") || !Token.FindLastChar('.', Dot))
    {
        return End;
    }
    // The split is at the last dot because the object's path may hold dots too: in Pack.Obj.OnHit
    // it is at index 8, giving the object Pack.Obj and the function OnHit. Unlike
    // ResolveObjectPath, this finds objects in memory and does not load.
    UObject* Object = StaticFindObject(nullptr, nullptr, *Token.Left(Dot));
    if (!Object)
    {
        return Fail(FString::Printf(TEXT("no object for delegate '%s'"), *Token));
    }
    Delegate->BindUFunction(Object, FName(Token.RightChop(Dot + 1)));
    return End;
}

const TCHAR* FTextReader::MulticastDelegate(const FProperty*, const TCHAR* Buffer, void* Value, bool)
{
    FMulticastScriptDelegate* Delegate = static_cast<FMulticastScriptDelegate*>(Value);
    Delegate->Clear();
    return Elements(Buffer,
                    [&](const TCHAR* Element) -> const TCHAR*
                    {
                        FString Token;
                        const TCHAR* End = ReadToken(Element, true, Token, nullptr);
                        int32 Dot = INDEX_NONE;
                        // Stricter than a single delegate: an entry without a dot fails the whole
                        // list instead of counting as unbound.
                        if (!End || !Token.FindLastChar('.', Dot))
                        {
                            return Fail(TEXT("expected Object.Function in a delegate list"));
                        }
                        UObject* Object = StaticFindObject(nullptr, nullptr, *Token.Left(Dot));
                        // An entry whose object is not found is left out without an error, and the
                        // rest of the list is still read. A single delegate fails in that case.
                        if (Object)
                        {
                            FScriptDelegate Binding;
                            Binding.BindUFunction(Object, FName(Token.RightChop(Dot + 1)));
                            Delegate->Add(Binding);
                        }
                        return End;
                    });
}
} // namespace

// Appends to ValueStr, keeping what it already holds. PPF_Delimited is the one flag looked at; set
// it when the result goes inside a list or struct.
void FProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, uint32 PortFlags) const
{
    FTextWriter(ValueStr).Value(this, PropertyValue, (PortFlags & PPF_Delimited) != 0);
}

// Returns the place after the value, or null on failure. Text that follows the value is not an
// error here; the caller has to look at it.
const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, uint32 PortFlags,
                                   FString* ErrorText) const
{
    // Fail writes only into an empty string, so text left from an earlier call would hide the new
    // reason.
    if (ErrorText)
    {
        ErrorText->Empty();
    }
    const TCHAR* End = FTextReader(ErrorText).Value(this, Buffer, Data, (PortFlags & PPF_Delimited) != 0);
    // Covers a failure that recorded nothing, such as a null Buffer, so that a caller who asked
    // for a reason always gets one.
    if (!End && ErrorText && ErrorText->IsEmpty())
    {
        *ErrorText = FString::Printf(TEXT("malformed value for %s"), *GetName());
    }
    return End;
}

// Calls StructFields directly, so the result is field by field even for a struct that has its own
// text form; that form is used where the struct is the value of a property.
void UStruct::ExportText(FString& Out, const void* Value, uint32) const
{
    FTextWriter(Out).StructFields(this, Value);
}

const TCHAR* UStruct::ImportText(const TCHAR* Buffer, void* Value, uint32, FString* ErrorText) const
{
    const TCHAR* End = FTextReader(ErrorText).StructFields(this, Buffer, Value);
    // Nested structs get their PostImport from StructValue, but the outermost one does not pass
    // through it and is handled here. It needs both a successful read and a script struct; for
    // other kinds of UStruct nothing more is done.
    if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(this); End && ScriptStruct)
    {
        ScriptStruct->PostImport(Value);
    }
    return End;
}
