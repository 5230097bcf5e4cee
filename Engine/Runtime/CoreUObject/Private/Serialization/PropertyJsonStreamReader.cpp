/*
 * Reads JSON text from a pull parser straight into property values, and builds a document only for
 * values that have no streaming form. Struct, Array, Set and Map walk members and elements and
 * hand values to ReadWith, which tries a quick form of the text, then the kind's streaming
 * function, then ValueThroughDocument. In front of that, ReadMembersInPlace and PairInPlace match
 * compact text at the cursor and step back to the general path at the first byte that differs.
 * Steps, Path, Depth and the error are shared by both readers, so a reason and the depth limit
 * come out alike whichever one is at work. The Next... loops end the same way at a closing bracket
 * and at a syntax error, so HasError has to be asked before such a loop counts as a success.
 */
#include "PropertyJsonStreamReader.h"

#include "JsonDepthGuard.h"
#include "PropertyJsonKinds.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

using nlohmann::json;
using EToken = FJsonPullParser::EToken;

// Steps holds the levels entered while streaming and Path those the document reader adds below
// them, so Steps must come first. With steps for Inners and index 2 and a Path of "Label" the
// result is "Inners.[2].Label".
FString FPropertyJsonStreamReader::GetWhere() const
{
    TArray<FString> Levels;
    for (const FStep& Step : Steps)
    {
        Levels.Add(Step.Property ? Step.Property->GetName() : FString::Printf(TEXT("[%d]"), Step.Index));
    }
    Levels.Append(Path);
    return FString::Join(Levels, TEXT("."));
}

// Takes a token the caller has no use for. A "wrong type" message would hide the real cause when
// the text holds no value at all, so that case goes back to the parser.
bool FPropertyJsonStreamReader::Mismatch(EToken Token, const FString& Message)
{
    if (Token == EToken::Invalid)
    {
        return Parser.SkipValue(); // no value here: the parser says why
    }
    return Fail(Message);
}

// Value must be constructed on entry and is constructed again on return, so the owner of the
// storage can still destroy it as usual. This also holds for a value that was moved from.
void FPropertyJsonStreamReader::ResetValue(const FProperty* Property, void* Value)
{
    Property->DestroyValue(Value);
    Property->InitializeValue(Value);
}

bool FPropertyJsonStreamReader::IsWrittenWhole(EQuickRead Quick)
{
    // A bool, a number or a name that reads successfully is written whole, whatever it held (and a
    // failed read ends the whole read): such a scratch value needs no reset between elements.
    return Quick == EQuickRead::Bool || Quick == EQuickRead::Number || Quick == EQuickRead::Name;
}

// Count includes the element about to be read, so this is called before reading it: with a limit
// of 3, the third element passes as 3 <= 3 and the fourth fails before anything is stored for it.
bool FPropertyJsonStreamReader::CountWithin(int64 Count)
{
    return Count <= Options.MaxContainerElements ||
           Fail(FString::Printf(TEXT("more than %d elements"), Options.MaxContainerElements));
}

// Turns the next value into a json document and leaves the parser just behind it. Scalars are
// built from the parser's own tokens; an object or array is first walked by the parser to find its
// extent, and that stretch of text is then parsed as a whole.
bool FPropertyJsonStreamReader::ReadDocument(json& Out)
{
    const EToken Token = Parser.Peek();
    switch (Token)
    {
    case EToken::Null:
        Out = nullptr;
        return Parser.ReadLiteral(Token);
    case EToken::False:
    case EToken::True:
        Out = Token == EToken::True;
        return Parser.ReadLiteral(Token);
    case EToken::Number:
    {
        FJsonPullParser::FNumber Number;
        if (!Parser.ReadNumber(Number))
        {
            return false;
        }
        // Each kind goes to the matching number type of nlohmann::json, so a large unsigned value
        // keeps all its digits instead of passing through a double.
        switch (Number.Kind)
        {
        case FJsonPullParser::FNumber::EKind::Unsigned:
            Out = Number.Unsigned;
            break;
        case FJsonPullParser::FNumber::EKind::Integer:
            Out = Number.Integer;
            break;
        case FJsonPullParser::FNumber::EKind::Float:
            Out = Number.Float;
            break;
        }
        return true;
    }
    case EToken::String:
    {
        std::string_view Text;
        if (!Parser.ReadString(Text, Scratch))
        {
            return false;
        }
        // The view may point into Scratch, which the next string read reuses, so the document gets
        // its own copy.
        Out = std::string(Text);
        return true;
    }
    case EToken::Object:
    case EToken::Array:
    {
        SIZE_T Begin = 0;
        // The parser's limits and its reasons apply first: text it refuses never reaches
        // json::parse. With Begin at 10 and the offset at 25 afterwards, 15 bytes are parsed.
        if (!Parser.SkipValue(&Begin))
        {
            return false;
        }
        const std::string_view Text = Parser.GetText().substr(Begin, Parser.GetOffset() - Begin);
        // The last argument turns exceptions off, so a parse failure comes back as a discarded
        // value, which the next line turns into a parser error.
        Out = json::parse(Text.begin(), Text.end(), nullptr, false);
        return !Out.is_discarded() || Parser.Fail("a value the document reader refused");
    }
    case EToken::Invalid:
        break;
    }
    return Parser.SkipValue();
}

// The base class's Value is named in full because the Value declared here hides it. It works on
// the same object, so the containers already entered while streaming still count in Depth.
bool FPropertyJsonStreamReader::ValueThroughDocument(const FProperty* Property, void* Value)
{
    json Document;
    if (!ReadDocument(Document))
    {
        return false;
    }
    return FPropertyJsonReader::Value(Document, Property, Value);
}

// Quick must be what QuickReadOf gives for Property, since it decides which type Value is cast to.
// A quick form that declines falls through to the full read of the same value, and so must not
// have consumed it. Once a quick form has taken the text, its result is final even when it is
// false: falling through then would read the following text as this value.
bool FPropertyJsonStreamReader::ReadWith(EQuickRead Quick, const FProperty* Property, void* Value)
{
    std::string_view Text;
    switch (Quick)
    {
    case EQuickRead::None:
        break;
    case EQuickRead::Bool:
        if (Parser.TryReadBool(*static_cast<bool*>(Value)))
        {
            return true;
        }
        break;
    case EQuickRead::Number:
    {
        FJsonPullParser::FNumber Parsed;
        if (Parser.TryReadShortNumber(Parsed))
        {
            return StoreNumber(Parsed, Property, Value);
        }
        break;
    }
    case EQuickRead::Name:
        if (Parser.TryReadPlainString(Text))
        {
            return NameFromText(Text, Value);
        }
        break;
    case EQuickRead::Str:
        if (Parser.TryReadPlainString(Text))
        {
            return StringFromText(Text, Value);
        }
        break;
    case EQuickRead::Struct:
    {
        const UScriptStruct* InStruct = static_cast<const FStructProperty*>(Property)->Struct;
        if (!Struct(InStruct, Value, false))
        {
            return false;
        }
        // PostImport runs only once all members have been read, so it never sees a struct whose
        // read failed halfway. StructValue keeps the same order.
        InStruct->PostImport(Value);
        return true;
    }
    }
    // A kind without a streaming function has a null entry in the table and is read through a
    // document.
    const FReadFn Read = GetPropertyJsonKind(Property->GetKind()).Stream;
    return Read ? (this->*Read)(Property, Value) : ValueThroughDocument(Property, Value);
}

FPropertyJsonStreamReader::EQuickRead FPropertyJsonStreamReader::QuickReadOf(const FProperty* Property)
{
    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
        return EQuickRead::Bool;
    case EPropertyKind::Int8:
    case EPropertyKind::Int16:
    case EPropertyKind::Int32:
    case EPropertyKind::Int64:
    case EPropertyKind::Byte:
    case EPropertyKind::UInt16:
    case EPropertyKind::UInt32:
    case EPropertyKind::UInt64:
    case EPropertyKind::Float:
    case EPropertyKind::Double:
        return EQuickRead::Number;
    case EPropertyKind::Name:
        return EQuickRead::Name;
    case EPropertyKind::Str:
        return EQuickRead::Str;
    case EPropertyKind::Struct:
    {
        const UScriptStruct* InStruct = static_cast<const FStructProperty*>(Property)->Struct;
        // A struct with a form of its own may not be written as an object of members, so it must
        // not take the Struct shortcut; StructValue sends it through a document instead.
        return InStruct->HasCustomJsonForm() || InStruct->HasCustomTextForm() ? EQuickRead::None
                                                                               : EQuickRead::Struct;
    }
    default:
        return EQuickRead::None;
    }
}

// Narrower than QuickReadOf: an Int64, for example, is a Number there but Other here. None is
// never returned; FieldsOfAnother sets it for fields at which the in-place run has to stop.
FPropertyJsonStreamReader::EInPlace FPropertyJsonStreamReader::InPlaceOf(const FProperty* Property)
{
    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
        return EInPlace::Bool;
    case EPropertyKind::Int32:
        return EInPlace::Int32;
    case EPropertyKind::Float:
        return EInPlace::Float;
    case EPropertyKind::Double:
        return EInPlace::Double;
    case EPropertyKind::Name:
        return EInPlace::Name;
    case EPropertyKind::Str:
        return EInPlace::Str;
    default:
        return EInPlace::Other;
    }
}

// Stores a number only where the fit is plain, and leaves Value untouched when it returns false,
// so the caller can still go through SetNumber. For Int32, 2147483647 is stored and 2147483648 is
// declined; 3.0 arrives as a Float and is declined too, since whole floats are the general rule's
// business.
bool FPropertyJsonStreamReader::StoreCommonNumber(const FJsonPullParser::FNumber& Parsed, EInPlace Kind, void* Value)
{
    using EKind = FJsonPullParser::FNumber::EKind;
    switch (Kind)
    {
    case EInPlace::Int32:
        if (Parsed.Kind == EKind::Unsigned && Parsed.Unsigned <= static_cast<uint64>(INT32_MAX))
        {
            *static_cast<int32*>(Value) = static_cast<int32>(Parsed.Unsigned);
            return true;
        }
        // Only the lower bound is tested, which relies on the parser giving Integer to negative
        // numbers and Unsigned to the others.
        if (Parsed.Kind == EKind::Integer && Parsed.Integer >= INT32_MIN)
        {
            *static_cast<int32*>(Value) = static_cast<int32>(Parsed.Integer);
            return true;
        }
        return false;
    case EInPlace::Float:
    case EInPlace::Double:
    {
        if (Parsed.Kind == EKind::Float && !std::isfinite(Parsed.Float))
        {
            return false;
        }
        const double Number = Parsed.Kind == EKind::Unsigned  ? static_cast<double>(Parsed.Unsigned)
                              : Parsed.Kind == EKind::Integer ? static_cast<double>(Parsed.Integer)
                                                              : Parsed.Float;
        if (Kind == EInPlace::Float)
        {
            *static_cast<float*>(Value) = static_cast<float>(Number);
        }
        else
        {
            *static_cast<double*>(Value) = Number;
        }
        return true;
    }
    default:
        return false;
    }
}

bool FPropertyJsonStreamReader::ScalarInPlace(EInPlace Kind, void* Value, const char*& At, const char* End)
{
    // Each case gives what ReadWith gives for the value (its quick form, then StoreNumber,
    // NameFromText or StringFromText), and declines where those would fail or read in full.
    const char* Next = At;
    switch (Kind)
    {
    case EInPlace::Bool:
        if (!FJsonPullParser::BoolAt(Next, End, *static_cast<bool*>(Value)))
        {
            return false;
        }
        break;
    case EInPlace::Int32:
    case EInPlace::Float:
    case EInPlace::Double:
    {
        FJsonPullParser::FNumber Parsed;
        if (!FJsonPullParser::ShortNumberAt(Next, End, Parsed) || !StoreCommonNumber(Parsed, Kind, Value))
        {
            return false;
        }
        break;
    }
    case EInPlace::Name:
    case EInPlace::Str:
    {
        std::string_view Text;
        // Both length limits are tested here because the results of NameFromText and
        // StringFromText are ignored below; within these limits neither can fail. A name of 1023
        // bytes is taken, while one of 1024 is declined and gets its error from the full read.
        if (!FJsonPullParser::PlainStringAt(Next, End, Text) ||
            Text.size() > static_cast<SIZE_T>(Options.MaxStringLength) || (Kind == EInPlace::Name && Text.size() > 1023))
        {
            return false;
        }
        if (Kind == EInPlace::Name)
        {
            NameFromText(Text, Value);
        }
        else
        {
            StringFromText(Text, Value);
        }
        break;
    }
    case EInPlace::None:
    case EInPlace::Other:
        return false;
    }
    // The caller's position moves only after the value is stored, so a declined value can be read
    // again from its first byte.
    At = Next;
    return true;
}

// For a property that has no FField at hand, such as one MembersOneByOne found under another
// spelling: the quick form is worked out on the spot.
bool FPropertyJsonStreamReader::Value(const FProperty* Property, void* Value)
{
    return ReadWith(QuickReadOf(Property), Property, Value);
}

// Makes InStruct the current struct and builds its field table the first time it is met. Struct
// keeps the returned reference while nested structs add tables of their own, so entries of Fields
// must stay at the same address when others are added.
const std::vector<FPropertyJsonStreamReader::FField>&
FPropertyJsonStreamReader::FieldsOfAnother(const UStruct* InStruct)
{
    LastStruct = InStruct;
    LastFields = &Fields[InStruct];
    if (LastFields->empty())
    {
        // Sized once: the table is held for the whole read.
        SIZE_T NumFields = 0;
        for (TFieldIterator<FProperty> It(InStruct); It; ++It)
        {
            ++NumFields;
        }
        LastFields->reserve(NumFields);
        for (TFieldIterator<FProperty> It(InStruct); It; ++It)
        {
            FField& Field = LastFields->emplace_back();
            Field.Name = It->GetFName().View();
            // A plain name reads the same inside JSON quotes as outside them, so it can be
            // compared with the text byte for byte.
            Field.bPlain = JsonByteScan::PlainStringRunEnd(Field.Name, 0) == Field.Name.size();
            if (Field.bPlain && Field.Name.size() <= FField::MaxQuotedName)
            {
                // The key as compact text writes it: for a field Label this is ,"Label": with a
                // size of 5 + 4 = 9. The comma is part of it so that one comparison covers
                // separator and key; the first member starts one byte in. A QuotedSize of 0 marks
                // a name without this form.
                Field.Quoted[0] = ',';
                Field.Quoted[1] = '"';
                std::memcpy(Field.Quoted + 2, Field.Name.data(), Field.Name.size());
                Field.Quoted[Field.Name.size() + 2] = '"';
                Field.Quoted[Field.Name.size() + 3] = ':';
                Field.QuotedSize = static_cast<uint8>(Field.Name.size() + 4);
            }
            Field.Property = *It;
            Field.Quick = QuickReadOf(*It);
            Field.bSkipped = It->HasAnyPropertyFlags(Options.SkipFlags);
            // Kept apart from bSkipped because RequiredFlags count only at the top level, while
            // one table serves a struct both at the top and nested in another.
            Field.bSkippedAtTop = Options.RequiredFlags != CPF_None &&
                                  !It->HasAllPropertyFlags(Options.RequiredFlags);
            // None ends the in-place run at this field: either its key cannot be matched as bytes,
            // or its value has to be skipped rather than stored.
            Field.InPlace = Field.QuotedSize != 0 && !Field.bSkipped ? InPlaceOf(*It) : EInPlace::None;
            Field.ValueOffset = It->GetOffset_ForInternal();
        }
    }
    return *LastFields;
}

// Finds the property the next member belongs to and leaves the parser at its value. Hint is the
// field after the last match, so members in declared order are found at the first try. False means
// the end of the object or an error, which the caller tells apart. A null OutField with a property
// means another spelling of a name; null for both means an unknown key.
bool FPropertyJsonStreamReader::NextField(const UStruct* InStruct, const std::vector<FField>& Known,
                                          bool& bFirst, SIZE_T& Hint, const FField*& OutField,
                                          const FProperty*& OutProperty)
{
    const SIZE_T NumKnown = Known.size();
    if (Hint < NumKnown && Known[Hint].bPlain && Parser.NextMemberIs(bFirst, Known[Hint].Name))
    {
        OutField = &Known[Hint++];
        OutProperty = OutField->Property;
        return true;
    }
    std::string_view Key;
    if (!Parser.NextMember(bFirst, Key, Scratch))
    {
        return false;
    }
    // The search starts at the hint and wraps round, trying each field once: with 5 fields and a
    // hint of 3 the order is 3, 4, 0, 1, 2.
    SIZE_T Index = Hint < NumKnown ? Hint : 0;
    for (SIZE_T Tried = 0; Tried < NumKnown; ++Tried)
    {
        const std::string_view Name = Known[Index].Name;
        if (Name.size() == Key.size() && JsonByteScan::SameBytes(Name.data(), Key.data(), Key.size()))
        {
            Hint = Index + 1;
            OutField = &Known[Index];
            OutProperty = OutField->Property;
            return true;
        }
        Index = Index + 1 < NumKnown ? Index + 1 : 0;
    }
    // Names are not case sensitive: the struct's own lookup finds the other spellings.
    OutField = nullptr;
    // FNAME_Find looks a name up without adding it, so unknown keys in the text do not grow the
    // name table. They come out as no property and are skipped by the caller.
    OutProperty = InStruct->FindPropertyByName(FName(Key, FNAME_Find));
    return true;
}

// Reads the leading run of members that stand in declared order and compact form, moving a local
// pointer rather than the parser. Stopping early is no failure: Hint and bFirst tell
// MembersOneByOne where to go on. With fields A, B, C and the text {"A":1,"C":2}, A is read here,
// ,"B": does not match, and the rest starts at the comma with Hint 1. False is returned only when
// a value given to ReadWith fails.
bool FPropertyJsonStreamReader::ReadMembersInPlace(const std::vector<FField>& Known, void* Container, bool bTopLevel,
                                                   SIZE_T& Hint, bool& bFirst, FStepScope& Step)
{
    const FField* const Fields = Known.data();
    const SIZE_T NumKnown = Known.size();
    const char* At = Parser.GetCursor();
    const char* const End = Parser.GetEnd();
    SIZE_T Index = 0;
    // No comma before the first member.
    SIZE_T Skip = 1;
    for (; Index < NumKnown; ++Index, Skip = 0)
    {
        const FField& Field = Fields[Index];
        if (Field.InPlace == EInPlace::None || (bTopLevel && Field.bSkippedAtTop))
        {
            break;
        }
        const char* Next = At;
        if (!FJsonPullParser::QuotedKeyAt(Next, End, Field.Quoted + Skip, Field.QuotedSize - Skip))
        {
            break;
        }
        void* const Value = static_cast<uint8*>(Container) + Field.ValueOffset;
        if (Field.InPlace == EInPlace::Other)
        {
            // ReadWith works on the parser, so the parser has to stand at the value first, and the
            // step has to name this field before anything inside can fail. Scalars read in place
            // report no errors and need neither.
            Parser.MoveTo(Next);
            Step.Get().Property = Field.Property;
            if (!ReadWith(Field.Quick, Field.Property, Value) || Parser.HasError())
            {
                return false;
            }
            Next = Parser.GetCursor();
        }
        else if (!ScalarInPlace(Field.InPlace, Value, Next, End))
        {
            break; // read with its key by the member-by-member read
        }
        // Key and value are passed together. Every break above leaves At in front of the member's
        // separator, so the general read sees the whole member again.
        At = Next;
    }
    Parser.MoveTo(At);
    Hint = Index;
    bFirst = Index == 0;
    // In-place scalars set no step, so it is caught up here: a syntax error found next is then
    // reported at the last member read, as MembersOneByOne would report it.
    if (Index > 0)
    {
        Step.Get().Property = Fields[Index - 1].Property;
    }
    return true;
}

// Container must be constructed already. Members absent from the text keep the values they had,
// which is why Set and Map reset their scratch values between elements. bTopLevel only decides
// whether RequiredFlags apply; nested structs pass false.
bool FPropertyJsonStreamReader::Struct(const UStruct* InStruct, void* Container, bool bTopLevel)
{
    const EToken Token = Parser.Peek();
    if (Token != EToken::Object)
    {
        return Mismatch(Token, FString::Printf(TEXT("expected an object for %s"), *InStruct->GetName()));
    }
    // The guard has to live until the members are read, as it counts this level in Depth for
    // everything nested below.
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    if (!Parser.EnterPeeked())
    {
        return false;
    }
    const std::vector<FField>& Known = FieldsOf(InStruct);
    SIZE_T Hint = 0;
    bool bFirst = true;
    FStepScope Step(Steps);
    if (!ReadMembersInPlace(Known, Container, bTopLevel, Hint, bFirst, Step))
    {
        return false;
    }
    // Every member read in place and the object closed right after them, or the rest one by one.
    return (Hint == Known.size() && Parser.TryEndObject()) ||
           MembersOneByOne(InStruct, Known, Container, bTopLevel, Hint, bFirst, Step);
}

// Carries on from the point ReadMembersInPlace reached, and accepts members in any order. A key
// that occurs twice is read twice into the same value, so a later scalar replaces the earlier one.
bool FPropertyJsonStreamReader::MembersOneByOne(const UStruct* InStruct, const std::vector<FField>& Known,
                                                void* Container, bool bTopLevel, SIZE_T Hint, bool bFirst,
                                                FStepScope& Step)
{
    const FField* Field = nullptr;
    const FProperty* Property = nullptr;
    const SIZE_T NumKnown = Known.size();
    while (true)
    {
        // Compact text in the written order: the next field's key, else the end, else any key.
        if (Hint < NumKnown && Known[Hint].QuotedSize != 0 &&
            Parser.NextMemberIsQuoted(bFirst, Known[Hint].Quoted, Known[Hint].QuotedSize))
        {
            Field = &Known[Hint++];
            Property = Field->Property;
        }
        else if (Parser.TryEndObject() || !NextField(InStruct, Known, bFirst, Hint, Field, Property))
        {
            break;
        }
        // A known field has its flags worked out in the table. A property found under another
        // spelling has no table entry at hand, so the same two rules are applied to its flags
        // directly, and an unknown key counts as skipped.
        const bool bSkip = Field ? Field->bSkipped || (bTopLevel && Field->bSkippedAtTop)
                                 : !Property || Property->HasAnyPropertyFlags(Options.SkipFlags) ||
                                       (bTopLevel && Options.RequiredFlags != CPF_None &&
                                        !Property->HasAllPropertyFlags(Options.RequiredFlags));
        if (bSkip)
        {
            if (!Parser.SkipValue())
            {
                return false;
            }
            continue; // a field this version does not have
        }
        Step.Get().Property = Property;
        void* const FieldValue = Property->ContainerPtrToValuePtr(Container);
        if (!(Field ? ReadWith(Field->Quick, Property, FieldValue) : Value(Property, FieldValue)))
        {
            return false;
        }
    }
    // The loop is left both at the closing brace and on a syntax error; only the parser's error
    // state tells which it was.
    return !Parser.HasError();
}

// Only the two literals are handled here. What any other token means for a bool, and how a refusal
// is worded, is left to the document reader; Number does the same.
bool FPropertyJsonStreamReader::Bool(const FProperty* Property, void* Value)
{
    const EToken Token = Parser.Peek();
    if (Token != EToken::True && Token != EToken::False)
    {
        return ValueThroughDocument(Property, Value);
    }
    if (!Parser.ReadLiteral(Token))
    {
        return false;
    }
    *static_cast<bool*>(Value) = Token == EToken::True;
    return true;
}

bool FPropertyJsonStreamReader::Number(const FProperty* Property, void* Value)
{
    if (Parser.Peek() != EToken::Number)
    {
        return ValueThroughDocument(Property, Value);
    }
    FJsonPullParser::FNumber Parsed;
    return Parser.ReadNumber(Parsed) && StoreNumber(Parsed, Property, Value);
}

bool FPropertyJsonStreamReader::StoreNumber(const FJsonPullParser::FNumber& Parsed, const FProperty* Property,
                                            void* Value)
{
    // The common kinds straight into the value; anything else (every number out of range, and one
    // too large for a double) through the general rule, which says why it does not fit.
    const EPropertyKind Kind = Property->GetKind();
    if ((Kind == EPropertyKind::Int32 || Kind == EPropertyKind::Float || Kind == EPropertyKind::Double) &&
        StoreCommonNumber(Parsed, InPlaceOf(Property), Value))
    {
        return true;
    }
    return SetNumber(Parsed, Property, Value);
}

// Null stands for NAME_None here, whereas Str treats null as a mismatch.
bool FPropertyJsonStreamReader::Name(const FProperty*, void* Value)
{
    const EToken Token = Parser.Peek();
    if (Token == EToken::Null)
    {
        *static_cast<FName*>(Value) = NAME_None;
        return Parser.ReadLiteral(Token);
    }
    if (Token != EToken::String)
    {
        return Mismatch(Token, TEXT("expected a string for a name"));
    }
    std::string_view Text;
    return Parser.ReadString(Text, Scratch) && NameFromText(Text, Value);
}

// Remembers the base of the last numbered name, so that a run such as Item_7, Item_8, Item_9 looks
// its base up once. NameOfLastBase then builds the later ones from that base and a number.
bool FPropertyJsonStreamReader::NameFromText(std::string_view Text, void* Value)
{
    if (Text.size() > static_cast<SIZE_T>(Options.MaxStringLength))
    {
        return Fail(FString::Printf(TEXT("string longer than %d"), Options.MaxStringLength));
    }
    if (Text.size() > 1023)
    {
        return Fail(TEXT("name longer than 1023 characters"));
    }
    FName& Name = *static_cast<FName*>(Value);
    if (NameOfLastBase(Text, Name))
    {
        return true;
    }
    Name = Text == "None" ? FName(NAME_None) : FName(Text);
    if (Name.GetNumber() > 0)
    {
        // The text is the base, '_' and the number's digits as FName splits them (no leading zero).
        char Digits[12];
        // FName stores the number plus one, hence the - 1. "Item_7" has the number 8, its digits
        // print as "7", and 6 - 1 - 1 = 4 bytes are left as the base text "Item". The text is
        // copied because the view may point into Scratch.
        const SIZE_T NumDigits = static_cast<SIZE_T>(
            std::to_chars(Digits, Digits + sizeof(Digits), Name.GetNumber() - 1).ptr - Digits);
        LastNameBaseText.assign(Text.data(), Text.size() - NumDigits - 1);
        LastNameBase = FName(Name, 0);
    }
    return true;
}

// Has to decline whenever FName would split the text differently, or the two routes would give
// different names: "Item_0" is taken, but "Item_07" is not, because a leading zero belongs to the
// base. The base is compared by bytes, so another casing takes the full route as well.
bool FPropertyJsonStreamReader::NameOfLastBase(std::string_view Text, FName& Out) const
{
    // FName's own split: at most ten digits after the '_', no leading zero, below the largest int32.
    const SIZE_T BaseSize = LastNameBaseText.size();
    // The upper bound is the '_' plus ten digits, which also keeps the sum below far within a
    // uint64.
    if (BaseSize == 0 || Text.size() <= BaseSize + 1 || Text.size() > BaseSize + 11 || Text[BaseSize] != '_')
    {
        return false;
    }
    const char* Digit = Text.data() + BaseSize + 1;
    const char* const End = Text.data() + Text.size();
    if (*Digit == '0' && End - Digit > 1)
    {
        return false;
    }
    uint64 Number = 0;
    for (; Digit < End; ++Digit)
    {
        // The subtraction is unsigned, so a byte below '0' wraps to a huge value and the one
        // comparison rejects both sides. '/' for instance gives 4294967295.
        const uint32 Value = static_cast<uint32>(static_cast<unsigned char>(*Digit)) - '0';
        if (Value > 9)
        {
            return false;
        }
        Number = Number * 10 + Value;
    }
    // The bound leaves room for the + 1 below: 2147483646 becomes the number 2147483647, and
    // 2147483647 itself is declined.
    if (Number >= static_cast<uint64>(INT32_MAX) ||
        !FJsonPullParser::SameShortBytes(Text.data(), LastNameBaseText.data(), BaseSize))
    {
        return false;
    }
    Out = FName(LastNameBase, static_cast<int32>(Number) + 1);
    return true;
}

bool FPropertyJsonStreamReader::Str(const FProperty*, void* Value)
{
    const EToken Token = Parser.Peek();
    if (Token != EToken::String)
    {
        return Mismatch(Token, TEXT("expected a string for a string"));
    }
    std::string_view Text;
    return Parser.ReadString(Text, Scratch) && StringFromText(Text, Value);
}

bool FPropertyJsonStreamReader::StringFromText(std::string_view Text, void* Value)
{
    // The limit counts the bytes of the text, not its characters.
    if (Text.size() > static_cast<SIZE_T>(Options.MaxStringLength))
    {
        return Fail(FString::Printf(TEXT("string longer than %d"), Options.MaxStringLength));
    }
    *static_cast<FString*>(Value) = FString(Text);
    return true;
}

bool FPropertyJsonStreamReader::StructValue(const FProperty* Property, void* Value)
{
    const UScriptStruct* InStruct = static_cast<const FStructProperty*>(Property)->Struct;
    if (InStruct->HasCustomJsonForm() || InStruct->HasCustomTextForm())
    {
        return ValueThroughDocument(Property, Value);
    }
    if (!Struct(InStruct, Value, false))
    {
        return false;
    }
    InStruct->PostImport(Value);
    return true;
}

bool FPropertyJsonStreamReader::Array(const FProperty* Property, void* Value)
{
    const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
    const EToken Token = Parser.Peek();
    if (Token != EToken::Array)
    {
        return Mismatch(Token, TEXT("expected an array"));
    }
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    if (!Parser.EnterPeeked())
    {
        return false;
    }
    // One pass: elements already there are read into, as the document reader does, the array grows
    // by one default element past them (its room growing geometrically), and what is left over
    // after the last element read goes.
    int32 Num = ArrayProperty->Num(Value);
    int32 Index = 0;
    bool bFirst = true;
    const EQuickRead QuickElement = QuickReadOf(ArrayProperty->Inner);
    while (Parser.NextElement(bFirst))
    {
        if (!CountWithin(static_cast<int64>(Index) + 1))
        {
            return false; // a reason of the array's, not of an element
        }
        void* Element = nullptr;
        if (Index == Num)
        {
            Element = ArrayProperty->AddDefaultedElement(Value);
            ++Num;
        }
        else
        {
            // The element's address is asked for on each pass and not kept, since adding an
            // element can move the others.
            Element = ArrayProperty->GetElementPtr(Value, Index);
        }
        FStepScope Step(Steps);
        Step.Get().Index = Index;
        if (!ReadWith(QuickElement, ArrayProperty->Inner, Element))
        {
            return false;
        }
        ++Index;
    }
    if (Parser.HasError())
    {
        return false;
    }
    // Reached only when the array was read to its end. Five elements and a text of three leave
    // three; an empty text array leaves none. After a failure the array keeps whatever length it
    // had reached.
    if (Index < Num)
    {
        ArrayProperty->Resize(Value, Index);
    }
    return true;
}

bool FPropertyJsonStreamReader::Set(const FProperty* Property, void* Value)
{
    const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
    const EToken Token = Parser.Peek();
    if (Token != EToken::Array)
    {
        return Mismatch(Token, TEXT("expected an array"));
    }
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    // Unlike Array, a set starts from nothing, because elements are placed by their content and
    // cannot be read into where they lie. A read that fails later leaves the elements added so
    // far.
    SetProperty->SetOps->Empty(Value);
    if (!Parser.EnterPeeked())
    {
        return false;
    }
    int64 Count = 0;
    bool bFirst = true;
    // One scratch element for the whole set, set back to its default before each element.
    FPropertyValueBuffer Element(SetProperty->ElementProp);
    const EQuickRead QuickElement = QuickReadOf(SetProperty->ElementProp);
    while (Parser.NextElement(bFirst))
    {
        if (!CountWithin(++Count))
        {
            return false;
        }
        // The first element finds the buffer freshly made. Later ones need the reset mainly for
        // structs: a member missing from the text would otherwise keep what the previous element
        // left there.
        if (Count > 1 && !IsWrittenWhole(QuickElement))
        {
            ResetValue(SetProperty->ElementProp, Element.Get());
        }
        if (!ReadWith(QuickElement, SetProperty->ElementProp, Element.Get()))
        {
            return false;
        }
        SetProperty->AddElementMoved(Value, Element.Get()); // reset before the next element
    }
    return !Parser.HasError();
}

// Takes a whole pair such as {"Key":1,"Value":2} in one go. The parser moves only after the
// closing brace has matched, so on false it still stands before the pair and MapPair can read it
// from the start. The braces never pass through the parser, hence the question to CanEnter. The
// sizes are less one for the terminating zero of the literals.
bool FPropertyJsonStreamReader::PairInPlace(EInPlace InPlaceKey, EInPlace InPlaceValue, void* Key, void* PairValue)
{
    // The pair's object is entered and left here, as deep as the parser allows.
    static constexpr char QuotedPairKey[] = "{\"Key\":";
    static constexpr char QuotedPairValue[] = ",\"Value\":";
    const char* At = Parser.GetCursor();
    const char* const End = Parser.GetEnd();
    if (!Parser.CanEnter() || !FJsonPullParser::QuotedKeyAt(At, End, QuotedPairKey, sizeof(QuotedPairKey) - 1) ||
        !ScalarInPlace(InPlaceKey, Key, At, End) ||
        !FJsonPullParser::QuotedKeyAt(At, End, QuotedPairValue, sizeof(QuotedPairValue) - 1) ||
        !ScalarInPlace(InPlaceValue, PairValue, At, End) || At == End || *At != '}')
    {
        return false;
    }
    Parser.MoveTo(At + 1);
    return true;
}

// Reads one {"Key", "Value"} object into the scratch key and value. The expected order is tried
// first; bKey, bValue and bFirst then carry over, so the loop goes on from wherever that attempt
// stopped. Unknown members are skipped, and a repeated one is read again.
bool FPropertyJsonStreamReader::MapPair(const FMapProperty* MapProperty, EQuickRead QuickKey,
                                        EQuickRead QuickValue, void* Key, void* PairValue)
{
    const TCHAR* const Expected = TEXT("expected {\"Key\", \"Value\"} in a map");
    const EToken Token = Parser.Peek();
    if (Token != EToken::Object)
    {
        return Mismatch(Token, Expected);
    }
    if (!Parser.EnterPeeked())
    {
        return false;
    }
    bool bKey = false;
    bool bValue = false;
    bool bFirst = true;
    constexpr std::string_view PairKey = "Key";
    constexpr std::string_view PairValueKey = "Value";
    // As written: "Key", then "Value", then the end.
    static constexpr char QuotedPairKey[] = ",\"Key\":";
    static constexpr char QuotedPairValue[] = ",\"Value\":";
    if (Parser.NextMemberIsQuoted(bFirst, QuotedPairKey, sizeof(QuotedPairKey) - 1))
    {
        bKey = true;
        if (!ReadWith(QuickKey, MapProperty->KeyProp, Key))
        {
            return false;
        }
        if (Parser.NextMemberIsQuoted(bFirst, QuotedPairValue, sizeof(QuotedPairValue) - 1))
        {
            bValue = true;
            if (!ReadWith(QuickValue, MapProperty->ValueProp, PairValue))
            {
                return false;
            }
            if (Parser.TryEndObject())
            {
                return true;
            }
        }
    }
    // Any other order, spelling or spacing, and members past them.
    std::string_view Member;
    while (true)
    {
        // The member still expected is tried before a general key read. NextMemberIs does not hand
        // the key back, so Member is set by hand. It may otherwise point into Scratch, so it is
        // compared before ReadWith can reuse that buffer.
        if (!bKey && Parser.NextMemberIs(bFirst, PairKey))
        {
            Member = PairKey;
        }
        else if (bKey && !bValue && Parser.NextMemberIs(bFirst, PairValueKey))
        {
            Member = PairValueKey;
        }
        else if (!Parser.NextMember(bFirst, Member, Scratch))
        {
            break;
        }
        if (Member == PairKey)
        {
            bKey = true;
            if (!ReadWith(QuickKey, MapProperty->KeyProp, Key))
            {
                return false;
            }
        }
        else if (Member == PairValueKey)
        {
            bValue = true;
            if (!ReadWith(QuickValue, MapProperty->ValueProp, PairValue))
            {
                return false;
            }
        }
        else if (!Parser.SkipValue())
        {
            return false;
        }
    }
    // A parser error keeps its own reason. Otherwise both members must have been seen: {"Key":1}
    // alone fails with the expected shape.
    return !Parser.HasError() && ((bKey && bValue) || Fail(Expected));
}

// Accepts two forms: an array of pair objects, or an object whose member names are the keys. In
// the second, {"3":"x"} for an integer key gives the text 3 to ImportTextWhole, since a JSON
// member name is a string whatever the key's type.
bool FPropertyJsonStreamReader::Map(const FProperty* Property, void* Value)
{
    const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
    const EToken Token = Parser.Peek();
    if (Token != EToken::Array && Token != EToken::Object)
    {
        return Mismatch(Token, TEXT("expected an array of {\"Key\", \"Value\"}"));
    }
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    MapProperty->MapOps->Empty(Value);
    const bool bObjectForm = Token == EToken::Object;
    if (!Parser.EnterPeeked())
    {
        return false;
    }
    int64 Count = 0;
    bool bFirst = true;
    std::string_view KeyText;
    // One scratch key and value for the whole map, set back to their defaults before each pair.
    FPropertyValueBuffer Key(MapProperty->KeyProp);
    FPropertyValueBuffer PairValue(MapProperty->ValueProp);
    const EQuickRead QuickKey = QuickReadOf(MapProperty->KeyProp);
    const EQuickRead QuickValue = QuickReadOf(MapProperty->ValueProp);
    const EInPlace InPlaceKey = InPlaceOf(MapProperty->KeyProp);
    const EInPlace InPlaceValue = InPlaceOf(MapProperty->ValueProp);
    // Pairs of two scalars as compact text writes them are read in place; in any other shape (and
    // the key written here again, from the same text) by MapPair.
    const bool bPairsInPlace = InPlaceKey != EInPlace::Other && InPlaceValue != EInPlace::Other;
    while (bObjectForm ? Parser.NextMember(bFirst, KeyText, Scratch) : Parser.NextElement(bFirst))
    {
        if (!CountWithin(++Count))
        {
            return false;
        }
        if (Count > 1 && !IsWrittenWhole(QuickKey))
        {
            ResetValue(MapProperty->KeyProp, Key.Get());
        }
        if (Count > 1 && !IsWrittenWhole(QuickValue))
        {
            ResetValue(MapProperty->ValueProp, PairValue.Get());
        }
        if (bObjectForm)
        {
            // The key text is copied and imported before the value is read, because KeyText may
            // point into Scratch and reading the value can overwrite it.
            const FString KeyString(KeyText);
            FString KeyError;
            if (!MapProperty->KeyProp->ImportTextWhole(KeyString, Key.Get(), &KeyError))
            {
                return Fail(FString::Printf(TEXT("bad key '%s': %s"), *KeyString, *KeyError));
            }
            if (!ReadWith(QuickValue, MapProperty->ValueProp, PairValue.Get()))
            {
                return false;
            }
        }
        else if (!(bPairsInPlace && PairInPlace(InPlaceKey, InPlaceValue, Key.Get(), PairValue.Get())) &&
                 !MapPair(MapProperty, QuickKey, QuickValue, Key.Get(), PairValue.Get()))
        {
            return false;
        }
        MapProperty->AddPairMoved(Value, Key.Get(), PairValue.Get()); // reset before the next pair
    }
    return !Parser.HasError();
}
