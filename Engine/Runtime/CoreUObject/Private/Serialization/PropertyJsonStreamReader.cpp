#include "PropertyJsonStreamReader.h"

#include "JsonDepthGuard.h"
#include "PropertyJsonKinds.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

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

bool FPropertyJsonStreamReader::Value(const FProperty* Property, void* Value)
{
    const auto Read = GetPropertyJsonKind(Property->GetKind()).Stream;
    return Read ? (this->*Read)(Property, Value) : ValueThroughDocument(Property, Value);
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
            for (TFieldIterator<FProperty> It(InStruct); It; ++It)
            {
                LastFields->push_back(FField{FJsonKey(It->GetFName().View()), *It});
            }
        }
    }
    return *LastFields;
}

bool FPropertyJsonStreamReader::NextField(const UStruct* InStruct, const std::vector<FField>& Known,
                                          bool& bFirst, SIZE_T& Hint, const FProperty*& OutProperty)
{
    const SIZE_T NumKnown = Known.size();
    if (Hint < NumKnown && Known[Hint].Key.bPlain && Parser.NextMemberIs(bFirst, Known[Hint].Key.Name))
    {
        OutProperty = Known[Hint++].Property;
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
            OutProperty = Known[Index].Property;
            return true;
        }
        Index = Index + 1 < NumKnown ? Index + 1 : 0;
    }
    // Names are not case sensitive: the struct's own lookup finds the other spellings.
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
    const FProperty* Property = nullptr;
    while (NextField(InStruct, Known, bFirst, Hint, Property))
    {
        if (!Property || Property->HasAnyPropertyFlags(Options.SkipFlags) ||
            (bTopLevel && Options.RequiredFlags != CPF_None &&
             !Property->HasAllPropertyFlags(Options.RequiredFlags)))
        {
            if (!Parser.SkipValue())
            {
                return false;
            }
            continue; // a field this version does not have
        }
        Steps.push_back(FStep{Property, 0});
        const bool bRead = Value(Property, Property->ContainerPtrToValuePtr(Container));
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
    return Parser.ReadNumber(Parsed) && SetNumber(Parsed, Property, Value);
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
    *static_cast<FName*>(Value) = Text == "None" ? FName(NAME_None) : FName(Text);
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
        const bool bRead = this->Value(ArrayProperty->Inner, ArrayProperty->GetElementPtr(Value, Index));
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
    while (Parser.NextElement(bFirst))
    {
        if (!CountWithin(++Count))
        {
            return false;
        }
        if (Count > 1)
        {
            ResetValue(SetProperty->ElementProp, Element.Get());
        }
        if (!this->Value(SetProperty->ElementProp, Element.Get()))
        {
            return false;
        }
        SetProperty->SetOps->Add(Value, Element.Get());
    }
    return !Parser.HasError();
}

bool FPropertyJsonStreamReader::MapPair(const FMapProperty* MapProperty, void* Key, void* PairValue)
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
            if (!Value(MapProperty->KeyProp, Key))
            {
                return false;
            }
        }
        else if (Member == PairValueKey.Name)
        {
            bValue = true;
            if (!Value(MapProperty->ValueProp, PairValue))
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
    while (bObjectForm ? Parser.NextMember(bFirst, KeyText, Scratch) : Parser.NextElement(bFirst))
    {
        if (!CountWithin(++Count))
        {
            return false;
        }
        if (Count > 1)
        {
            ResetValue(MapProperty->KeyProp, Key.Get());
            ResetValue(MapProperty->ValueProp, PairValue.Get());
        }
        if (bObjectForm)
        {
            const FString KeyString(KeyText);
            FString KeyError;
            if (!MapProperty->KeyProp->ImportTextWhole(KeyString, Key.Get(), &KeyError))
            {
                return Fail(FString::Printf(TEXT("bad key '%s': %s"), *KeyString, *KeyError));
            }
            if (!this->Value(MapProperty->ValueProp, PairValue.Get()))
            {
                return false;
            }
        }
        else if (!MapPair(MapProperty, Key.Get(), PairValue.Get()))
        {
            return false;
        }
        MapProperty->MapOps->Add(Value, Key.Get(), PairValue.Get());
    }
    return !Parser.HasError();
}
