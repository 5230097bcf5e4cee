#include "PropertyJsonStreamReader.h"

#include "JsonDepthGuard.h"
#include "PropertyJsonKinds.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstring>

using nlohmann::json;
using EToken = FJsonPullParser::EToken;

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

bool FPropertyJsonStreamReader::Mismatch(EToken Token, const FString& Message)
{
    if (Token == EToken::Invalid)
    {
        return Parser.SkipValue(); // no value here: the parser says why
    }
    return Fail(Message);
}

void FPropertyJsonStreamReader::ResetValue(const FProperty* Property, void* Value)
{
    Property->DestroyValue(Value);
    Property->InitializeValue(Value);
}

void FPropertyJsonStreamReader::ResetUnlessWrittenWhole(const FProperty* Property, void* Value)
{
    // A bool, a number or a name that reads successfully is written whole, whatever it held (and a
    // failed read ends the whole read): such a scratch value needs no reset between elements.
    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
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
    case EPropertyKind::Name:
        return;
    default:
        ResetValue(Property, Value);
    }
}

bool FPropertyJsonStreamReader::CountWithin(int64 Count)
{
    return Count <= Options.MaxContainerElements ||
           Fail(FString::Printf(TEXT("more than %d elements"), Options.MaxContainerElements));
}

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
        Out = std::string(Text);
        return true;
    }
    case EToken::Object:
    case EToken::Array:
    {
        SIZE_T Begin = 0;
        if (!Parser.SkipValue(&Begin))
        {
            return false;
        }
        const std::string_view Text = Parser.GetText().substr(Begin, Parser.GetOffset() - Begin);
        Out = json::parse(Text.begin(), Text.end(), nullptr, false);
        return !Out.is_discarded() || Parser.Fail("a value the document reader refused");
    }
    case EToken::Invalid:
        break;
    }
    return Parser.SkipValue();
}

bool FPropertyJsonStreamReader::ValueThroughDocument(const FProperty* Property, void* Value)
{
    json Document;
    if (!ReadDocument(Document))
    {
        return false;
    }
    return FPropertyJsonReader::Value(Document, Property, Value);
}

FPropertyJsonStreamReader::FReadFn FPropertyJsonStreamReader::ReaderOf(const FProperty* Property)
{
    return GetPropertyJsonKind(Property->GetKind()).Stream;
}

bool FPropertyJsonStreamReader::Value(const FProperty* Property, void* Value)
{
    return ValueWith(ReaderOf(Property), Property, Value);
}

const std::vector<FPropertyJsonStreamReader::FField>&
FPropertyJsonStreamReader::FieldsOf(const UStruct* InStruct)
{
    if (InStruct != LastStruct)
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
                FField& Field = LastFields->emplace_back(FJsonKey(It->GetFName().View()));
                Field.Property = *It;
                Field.Read = ReaderOf(*It);
                Field.bSkipped = It->HasAnyPropertyFlags(Options.SkipFlags);
                Field.bSkippedAtTop = Options.RequiredFlags != CPF_None &&
                                      !It->HasAllPropertyFlags(Options.RequiredFlags);
            }
        }
    }
    return *LastFields;
}

bool FPropertyJsonStreamReader::NextField(const UStruct* InStruct, const std::vector<FField>& Known,
                                          bool& bFirst, SIZE_T& Hint, const FField*& OutField,
                                          const FProperty*& OutProperty)
{
    const SIZE_T NumKnown = Known.size();
    if (Hint < NumKnown && Known[Hint].Key.bPlain && Parser.NextMemberIs(bFirst, Known[Hint].Key.Name))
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
    SIZE_T Index = Hint < NumKnown ? Hint : 0;
    for (SIZE_T Tried = 0; Tried < NumKnown; ++Tried)
    {
        const std::string_view Name = Known[Index].Key.Name;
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
    OutProperty = InStruct->FindPropertyByName(FName(Key, FNAME_Find));
    return true;
}

bool FPropertyJsonStreamReader::Struct(const UStruct* InStruct, void* Container, bool bTopLevel)
{
    const EToken Token = Parser.Peek();
    if (Token != EToken::Object)
    {
        return Mismatch(Token, FString::Printf(TEXT("expected an object for %s"), *InStruct->GetName()));
    }
    const FJsonDepthGuard Guard(Depth, Options.MaxDepth);
    if (!Guard.IsWithin())
    {
        return TooDeep();
    }
    if (!Parser.BeginObject())
    {
        return false;
    }
    const std::vector<FField>& Known = FieldsOf(InStruct);
    SIZE_T Hint = 0;
    bool bFirst = true;
    const FField* Field = nullptr;
    const FProperty* Property = nullptr;
    while (NextField(InStruct, Known, bFirst, Hint, Field, Property))
    {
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
        Steps.push_back(FStep{Property, 0});
        void* const FieldValue = Property->ContainerPtrToValuePtr(Container);
        const bool bRead = Field ? ValueWith(Field->Read, Property, FieldValue) : Value(Property, FieldValue);
        Steps.pop_back();
        if (!bRead)
        {
            return false;
        }
    }
    return !Parser.HasError();
}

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
    if (!Parser.ReadNumber(Parsed))
    {
        return false;
    }
    // The common kinds straight into the value; anything else (and every number out of range)
    // through the general rule, which says why it does not fit.
    using EKind = FJsonPullParser::FNumber::EKind;
    switch (Property->GetKind())
    {
    case EPropertyKind::Int32:
        if (Parsed.Kind == EKind::Unsigned && Parsed.Unsigned <= static_cast<uint64>(INT32_MAX))
        {
            *static_cast<int32*>(Value) = static_cast<int32>(Parsed.Unsigned);
            return true;
        }
        if (Parsed.Kind == EKind::Integer && Parsed.Integer >= INT32_MIN)
        {
            *static_cast<int32*>(Value) = static_cast<int32>(Parsed.Integer);
            return true;
        }
        break;
    case EPropertyKind::Float:
        *static_cast<float*>(Value) = static_cast<float>(
            Parsed.Kind == EKind::Unsigned  ? static_cast<double>(Parsed.Unsigned)
            : Parsed.Kind == EKind::Integer ? static_cast<double>(Parsed.Integer)
                                            : Parsed.Float);
        return true;
    case EPropertyKind::Double:
        *static_cast<double*>(Value) = Parsed.Kind == EKind::Unsigned  ? static_cast<double>(Parsed.Unsigned)
                                       : Parsed.Kind == EKind::Integer ? static_cast<double>(Parsed.Integer)
                                                                       : Parsed.Float;
        return true;
    default:
        break;
    }
    return SetNumber(Parsed, Property, Value);
}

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
    if (!Parser.ReadString(Text, Scratch))
    {
        return false;
    }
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
        const SIZE_T NumDigits = static_cast<SIZE_T>(
            std::to_chars(Digits, Digits + sizeof(Digits), Name.GetNumber() - 1).ptr - Digits);
        LastNameBaseText.assign(Text.data(), Text.size() - NumDigits - 1);
        LastNameBase = FName(Name, 0);
    }
    return true;
}

bool FPropertyJsonStreamReader::NameOfLastBase(std::string_view Text, FName& Out) const
{
    // FName's own split: at most ten digits after the '_', no leading zero, below the largest int32.
    const SIZE_T BaseSize = LastNameBaseText.size();
    if (BaseSize == 0 || Text.size() <= BaseSize + 1 || Text.size() - BaseSize - 1 > 10 || Text[BaseSize] != '_' ||
        !JsonByteScan::SameBytes(Text.data(), LastNameBaseText.data(), BaseSize))
    {
        return false;
    }
    const std::string_view Digits = Text.substr(BaseSize + 1);
    if (Digits.size() > 1 && Digits[0] == '0')
    {
        return false;
    }
    int64 Number = 0;
    for (const char Digit : Digits)
    {
        if (Digit < '0' || Digit > '9')
        {
            return false;
        }
        Number = Number * 10 + (Digit - '0');
    }
    if (Number >= INT32_MAX)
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
    if (!Parser.ReadString(Text, Scratch))
    {
        return false;
    }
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
    if (!Parser.BeginArray())
    {
        return false;
    }
    // One pass: elements already there are read into, as the document reader does, the array grows
    // by one default element past them, and what is left over after the last element read goes.
    int32 Num = ArrayProperty->Num(Value);
    int32 Index = 0;
    bool bFirst = true;
    const FReadFn ReadElement = ReaderOf(ArrayProperty->Inner);
    while (Parser.NextElement(bFirst))
    {
        if (!CountWithin(static_cast<int64>(Index) + 1))
        {
            return false;
        }
        if (Index == Num)
        {
            ArrayProperty->Resize(Value, ++Num);
        }
        Steps.push_back(FStep{nullptr, Index});
        const bool bRead = ValueWith(ReadElement, ArrayProperty->Inner, ArrayProperty->GetElementPtr(Value, Index));
        Steps.pop_back();
        if (!bRead)
        {
            return false;
        }
        ++Index;
    }
    if (Parser.HasError())
    {
        return false;
    }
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
    SetProperty->SetOps->Empty(Value);
    if (!Parser.BeginArray())
    {
        return false;
    }
    int64 Count = 0;
    bool bFirst = true;
    // One scratch element for the whole set, set back to its default before each element.
    FPropertyValueBuffer Element(SetProperty->ElementProp);
    const FReadFn ReadElement = ReaderOf(SetProperty->ElementProp);
    while (Parser.NextElement(bFirst))
    {
        if (!CountWithin(++Count))
        {
            return false;
        }
        if (Count > 1)
        {
            ResetUnlessWrittenWhole(SetProperty->ElementProp, Element.Get());
        }
        if (!ValueWith(ReadElement, SetProperty->ElementProp, Element.Get()))
        {
            return false;
        }
        SetProperty->SetOps->Add(Value, Element.Get());
    }
    return !Parser.HasError();
}

bool FPropertyJsonStreamReader::MapPair(const FMapProperty* MapProperty, FReadFn ReadKey, FReadFn ReadValue,
                                        void* Key, void* PairValue)
{
    const TCHAR* const Expected = TEXT("expected {\"Key\", \"Value\"} in a map");
    const EToken Token = Parser.Peek();
    if (Token != EToken::Object)
    {
        return Mismatch(Token, Expected);
    }
    if (!Parser.BeginObject())
    {
        return false;
    }
    bool bKey = false;
    bool bValue = false;
    bool bFirst = true;
    // As written, "Key" then "Value"; any other order or spelling through the general path.
    const FJsonKey& PairKey = FJsonKey::MapPairKey();
    const FJsonKey& PairValueKey = FJsonKey::MapPairValue();
    std::string_view Member;
    while (true)
    {
        if (!bKey && Parser.NextMemberIs(bFirst, PairKey.Name))
        {
            Member = PairKey.Name;
        }
        else if (bKey && !bValue && Parser.NextMemberIs(bFirst, PairValueKey.Name))
        {
            Member = PairValueKey.Name;
        }
        else if (!Parser.NextMember(bFirst, Member, Scratch))
        {
            break;
        }
        if (Member == PairKey.Name)
        {
            bKey = true;
            if (!ValueWith(ReadKey, MapProperty->KeyProp, Key))
            {
                return false;
            }
        }
        else if (Member == PairValueKey.Name)
        {
            bValue = true;
            if (!ValueWith(ReadValue, MapProperty->ValueProp, PairValue))
            {
                return false;
            }
        }
        else if (!Parser.SkipValue())
        {
            return false;
        }
    }
    return !Parser.HasError() && ((bKey && bValue) || Fail(Expected));
}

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
    if (!(bObjectForm ? Parser.BeginObject() : Parser.BeginArray()))
    {
        return false;
    }
    int64 Count = 0;
    bool bFirst = true;
    std::string_view KeyText;
    // One scratch key and value for the whole map, set back to their defaults before each pair.
    FPropertyValueBuffer Key(MapProperty->KeyProp);
    FPropertyValueBuffer PairValue(MapProperty->ValueProp);
    const FReadFn ReadKey = ReaderOf(MapProperty->KeyProp);
    const FReadFn ReadValue = ReaderOf(MapProperty->ValueProp);
    while (bObjectForm ? Parser.NextMember(bFirst, KeyText, Scratch) : Parser.NextElement(bFirst))
    {
        if (!CountWithin(++Count))
        {
            return false;
        }
        if (Count > 1)
        {
            ResetUnlessWrittenWhole(MapProperty->KeyProp, Key.Get());
            ResetUnlessWrittenWhole(MapProperty->ValueProp, PairValue.Get());
        }
        if (bObjectForm)
        {
            const FString KeyString(KeyText);
            FString KeyError;
            if (!MapProperty->KeyProp->ImportTextWhole(KeyString, Key.Get(), &KeyError))
            {
                return Fail(FString::Printf(TEXT("bad key '%s': %s"), *KeyString, *KeyError));
            }
            if (!ValueWith(ReadValue, MapProperty->ValueProp, PairValue.Get()))
            {
                return false;
            }
        }
        else if (!MapPair(MapProperty, ReadKey, ReadValue, Key.Get(), PairValue.Get()))
        {
            return false;
        }
        MapProperty->MapOps->Add(Value, Key.Get(), PairValue.Get());
    }
    return !Parser.HasError();
}
