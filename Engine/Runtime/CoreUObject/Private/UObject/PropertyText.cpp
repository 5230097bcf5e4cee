// The text form of property values: "(A=1,B="x",C=(X=1,Y=2,Z=3))", arrays "(1,2,3)", maps
// "((Key,Value),(Key,Value))". Used by the ini loader and by console argument parsing.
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
    if (std::isnan(Value))
    {
        return TEXT("NaN");
    }
    if (std::isinf(Value))
    {
        return Value < 0 ? TEXT("-Inf") : TEXT("Inf");
    }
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
    FString Number = Trimmed;
    if (Number.EndsWith(TEXT("f"), ESearchCase::IgnoreCase))
    {
        Number.LeftChopInline(1);
    }
    const char* Begin = *Number;
    if (*Begin == '+')
    {
        ++Begin;
    }
    const char* End = *Number + Number.Len();
    double Value = 0.0;
    const std::from_chars_result Result = std::from_chars(Begin, End, Value);
    if (Result.ec != std::errc() || Result.ptr != End || Begin == End)
    {
        return false;
    }
    OutValue = Value;
    return true;
}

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

const TCHAR* SkipWhitespace(const TCHAR* Buffer)
{
    while (Buffer && *Buffer && FChar::IsWhitespace(*Buffer))
    {
        ++Buffer;
    }
    return Buffer;
}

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
    while (*Buffer && !(bDelimited && (*Buffer == ',' || *Buffer == ')')))
    {
        OutToken.AppendChar(*Buffer++);
    }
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
constexpr int32 MaxTextNesting = 64;

struct FTextContext
{
    FString* Error = nullptr;
    int32 Depth = 0;

    const TCHAR* Fail(const FString& Message) const
    {
        if (Error && Error->IsEmpty())
        {
            *Error = Message;
        }
        return nullptr;
    }
};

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

void ExportValue(const FProperty* Property, FString& Out, const void* Value, uint32 PortFlags);

void ExportStructFields(const UStruct* Struct, FString& Out, const void* Value)
{
    Out += TEXT("(");
    bool bFirst = true;
    for (const FProperty* Field : Struct->GetPropertyLink())
    {
        if (Field->HasAnyPropertyFlags(CPF_Transient))
        {
            continue;
        }
        if (!bFirst)
        {
            Out += TEXT(",");
        }
        bFirst = false;
        Out += Field->GetName();
        Out += TEXT("=");
        ExportValue(Field, Out, Field->ContainerPtrToValuePtr(Value), PPF_Delimited);
    }
    Out += TEXT(")");
}

FString ObjectPathText(const UObject* Object)
{
    return Object ? Object->GetPathName() : FString(TEXT("None"));
}

void ExportValue(const FProperty* Property, FString& Out, const void* Value, uint32 PortFlags)
{
    const bool bDelimited = (PortFlags & PPF_Delimited) != 0;
    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
        Out += *static_cast<const bool*>(Value) ? TEXT("True") : TEXT("False");
        return;
    case EPropertyKind::Int8:
    case EPropertyKind::Int16:
    case EPropertyKind::Int32:
    case EPropertyKind::Int64:
    case EPropertyKind::Byte:
    case EPropertyKind::UInt16:
    case EPropertyKind::UInt32:
        Out += LexToString(static_cast<const FNumericProperty*>(Property)->GetSignedIntPropertyValue(Value));
        return;
    case EPropertyKind::UInt64:
        Out += LexToString(*static_cast<const uint64*>(Value));
        return;
    case EPropertyKind::Float:
        Out += FormatFloat(*static_cast<const float*>(Value));
        return;
    case EPropertyKind::Double:
        Out += FormatDouble(*static_cast<const double*>(Value));
        return;
    case EPropertyKind::Enum:
    {
        const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
        const int64 Number = EnumProperty->GetValue(Value);
        const FString Name =
            EnumProperty->GetEnum() ? EnumProperty->GetEnum()->GetNameStringByValue(Number) : FString();
        Out += Name.IsEmpty() ? LexToString(Number) : Name;
        return;
    }
    case EPropertyKind::Name:
    {
        const FString Text = static_cast<const FName*>(Value)->ToString();
        Out += bDelimited && NeedsQuotes(Text) ? QuoteString(Text) : Text;
        return;
    }
    case EPropertyKind::Str:
    {
        const FString& Text = *static_cast<const FString*>(Value);
        Out += bDelimited ? QuoteString(Text) : Text;
        return;
    }
    case EPropertyKind::Text:
    {
        FString Text;
        FTextStringHelper::WriteToBuffer(Text, *static_cast<const FText*>(Value), bDelimited);
        Out += Text;
        return;
    }
    case EPropertyKind::Struct:
    {
        const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
        if (Struct->HasCustomTextForm())
        {
            FString Text;
            Struct->ExportTextFn(Text, Value);
            Out += bDelimited && NeedsQuotes(Text) ? QuoteString(Text) : Text;
            return;
        }
        ExportStructFields(Struct, Out, Value);
        return;
    }
    case EPropertyKind::Object:
    case EPropertyKind::Class:
        Out += ObjectPathText(*static_cast<UObject* const*>(Value));
        return;
    case EPropertyKind::WeakObject:
        Out += ObjectPathText(static_cast<const FWeakObjectPtr*>(Value)->Get());
        return;
    case EPropertyKind::SoftObject:
    case EPropertyKind::SoftClass:
    {
        const FString Path = static_cast<const FSoftObjectPtr*>(Value)->ToSoftObjectPath().ToString();
        Out += bDelimited && NeedsQuotes(Path) ? QuoteString(Path) : Path;
        return;
    }
    case EPropertyKind::Interface:
        Out += ObjectPathText(static_cast<const FScriptInterface*>(Value)->GetObject());
        return;
    case EPropertyKind::Array:
    {
        const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
        Out += TEXT("(");
        const int32 Num = ArrayProperty->Num(Value);
        for (int32 Index = 0; Index < Num; ++Index)
        {
            if (Index > 0)
            {
                Out += TEXT(",");
            }
            ExportValue(ArrayProperty->Inner, Out, ArrayProperty->GetElementPtr(Value, Index), PPF_Delimited);
        }
        Out += TEXT(")");
        return;
    }
    case EPropertyKind::Set:
    {
        const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
        Out += TEXT("(");
        bool bFirst = true;
        SetProperty->SetOps->ForEach(const_cast<void*>(Value),
                                     [&](void* Element)
                                     {
                                         if (!bFirst)
                                         {
                                             Out += TEXT(",");
                                         }
                                         bFirst = false;
                                         ExportValue(SetProperty->ElementProp, Out, Element, PPF_Delimited);
                                     });
        Out += TEXT(")");
        return;
    }
    case EPropertyKind::Map:
    {
        const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
        Out += TEXT("(");
        bool bFirst = true;
        MapProperty->MapOps->ForEach(const_cast<void*>(Value),
                                     [&](void* Key, void* MapValue)
                                     {
                                         if (!bFirst)
                                         {
                                             Out += TEXT(",");
                                         }
                                         bFirst = false;
                                         Out += TEXT("(");
                                         ExportValue(MapProperty->KeyProp, Out, Key, PPF_Delimited);
                                         Out += TEXT(",");
                                         ExportValue(MapProperty->ValueProp, Out, MapValue, PPF_Delimited);
                                         Out += TEXT(")");
                                     });
        Out += TEXT(")");
        return;
    }
    case EPropertyKind::Delegate:
    {
        const FString Text = static_cast<const FScriptDelegate*>(Value)->ToString();
        Out += Text.IsEmpty() ? FString(TEXT("None")) : Text;
        return;
    }
    case EPropertyKind::MulticastDelegate:
    {
        Out += TEXT("(");
        bool bFirst = true;
        for (const FScriptDelegate& Binding :
             static_cast<const FMulticastScriptDelegate*>(Value)->GetBindings())
        {
            if (!bFirst)
            {
                Out += TEXT(",");
            }
            bFirst = false;
            Out += Binding.ToString();
        }
        Out += TEXT(")");
        return;
    }
    }
}

const TCHAR* ImportValue(const FProperty* Property, const TCHAR* Buffer, void* Value, uint32 PortFlags,
                         FTextContext& Context);

// Skips one value (balanced parentheses and quotes) for fields that are not known.
const TCHAR* SkipValue(const TCHAR* Buffer)
{
    int32 Depth = 0;
    bool bInQuotes = false;
    for (; *Buffer; ++Buffer)
    {
        if (bInQuotes)
        {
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
    return bInQuotes || Depth > 0 ? nullptr : Buffer;
}

const TCHAR* ImportStructFields(const UStruct* Struct, const TCHAR* Buffer, void* Value,
                                FTextContext& Context)
{
    Buffer = SkipWhitespace(Buffer);
    if (*Buffer != '(')
    {
        return Context.Fail(FString::Printf(TEXT("expected '(' to start a %s"), *Struct->GetName()));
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
        while (*Buffer && *Buffer != '=' && *Buffer != ',' && *Buffer != ')')
        {
            FieldName.AppendChar(*Buffer++);
        }
        FieldName.TrimStartAndEndInline();
        if (*Buffer != '=')
        {
            return Context.Fail(FString::Printf(TEXT("expected Name=Value in a %s"), *Struct->GetName()));
        }
        ++Buffer;
        const FProperty* Field = Struct->FindPropertyByName(FName(FieldName, FNAME_Find));
        if (Field)
        {
            Buffer = ImportValue(Field, Buffer, Field->ContainerPtrToValuePtr(Value), PPF_Delimited, Context);
        }
        else
        {
            UE_LOG(LogProperty, Warning, TEXT("ImportText: %s has no field %s; skipped"), *Struct->GetName(),
                   *FieldName);
            Buffer = SkipValue(Buffer);
            if (!Buffer)
            {
                return Context.Fail(TEXT("unbalanced value"));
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
        if (*Buffer != ')')
        {
            return Context.Fail(FString::Printf(TEXT("expected ',' or ')' in a %s"), *Struct->GetName()));
        }
    }
}

// A struct value in its own text form or field by field.
const TCHAR* ImportStructValue(const UScriptStruct* Struct, const TCHAR* Buffer, void* Value, bool bDelimited,
                               FTextContext& Context)
{
    if (!Struct->HasCustomTextForm())
    {
        return ImportStructFields(Struct, Buffer, Value, Context);
    }
    FString Token;
    bool bQuoted = false;
    const TCHAR* End = ReadToken(Buffer, bDelimited, Token, &bQuoted);
    if (!End)
    {
        return Context.Fail(TEXT("unterminated string"));
    }
    const TCHAR* Parsed = Struct->ImportTextFn(*Token, Value);
    if (!Parsed || *SkipWhitespace(Parsed) != '\0')
    {
        return Context.Fail(FString::Printf(TEXT("'%s' is not a %s"), *Token, *Struct->GetName()));
    }
    return End;
}

UObject* ResolveObjectPath(const FString& Path, const UClass* Class)
{
    UObject* Found = StaticFindObject(Class, nullptr, *Path);
    if (!Found)
    {
        Found = StaticLoadObject(Class, nullptr, *Path);
    }
    return Found;
}

const TCHAR* ImportObjectReference(const FObjectPropertyBase* Property, const FString& Token, void* Value,
                                   FTextContext& Context)
{
    if (Token.IsEmpty() || Token == TEXT("None"))
    {
        Property->SetObjectPropertyValue(Value, nullptr);
        return TEXT("");
    }
    const UClass* Wanted = Property->PropertyClass;
    if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
    {
        UClass* Class = Cast<UClass>(ResolveObjectPath(Token, UClass::StaticClass()));
        if (!Class || !Class->IsChildOf(ClassProperty->MetaClass))
        {
            return Context.Fail(FString::Printf(TEXT("'%s' is not a class derived from %s"), *Token,
                                                *GetNameSafe(ClassProperty->MetaClass)));
        }
        *static_cast<UObject**>(Value) = Class;
        return TEXT("");
    }
    UObject* Object = ResolveObjectPath(Token, Wanted);
    if (!Object)
    {
        return Context.Fail(FString::Printf(TEXT("no %s named '%s'"), *GetNameSafe(Wanted), *Token));
    }
    Property->SetObjectPropertyValue(Value, Object);
    return TEXT("");
}

const TCHAR* ImportContainerElements(const TCHAR* Buffer, FTextContext& Context,
                                     TFunctionRef<const TCHAR*(const TCHAR*)> ReadElement)
{
    Buffer = SkipWhitespace(Buffer);
    if (*Buffer != '(')
    {
        return Context.Fail(TEXT("expected '(' to start a list"));
    }
    ++Buffer;
    Buffer = SkipWhitespace(Buffer);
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
        return Context.Fail(TEXT("expected ',' or ')' in a list"));
    }
}

const TCHAR* ImportValue(const FProperty* Property, const TCHAR* Buffer, void* Value, uint32 PortFlags,
                         FTextContext& Context)
{
    if (!Buffer)
    {
        return nullptr;
    }
    if (Context.Depth >= MaxTextNesting)
    {
        return Context.Fail(TEXT("values nested too deeply"));
    }
    const bool bDelimited = (PortFlags & PPF_Delimited) != 0;
    struct FDepth
    {
        int32& Depth;
        explicit FDepth(int32& InDepth) : Depth(InDepth) { ++Depth; }
        ~FDepth() { --Depth; }
    } DepthGuard(Context.Depth);

    auto ReadScalarToken = [&](FString& Token) -> const TCHAR*
    {
        const TCHAR* End = ReadToken(Buffer, bDelimited, Token, nullptr);
        return End ? End
                   : Context.Fail(FString::Printf(TEXT("unterminated string for %s"), *Property->GetName()));
    };

    switch (Property->GetKind())
    {
    case EPropertyKind::Bool:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        bool bValue = false;
        if (!End || !LexTryParseString(bValue, *Token))
        {
            return End ? Context.Fail(
                             FString::Printf(TEXT("'%s' is not a bool for %s"), *Token, *Property->GetName()))
                       : nullptr;
        }
        *static_cast<bool*>(Value) = bValue;
        return End;
    }
    case EPropertyKind::Int8:
    case EPropertyKind::Int16:
    case EPropertyKind::Int32:
    case EPropertyKind::Int64:
    case EPropertyKind::Byte:
    case EPropertyKind::UInt16:
    case EPropertyKind::UInt32:
    case EPropertyKind::UInt64:
    {
        const FNumericProperty* Numeric = static_cast<const FNumericProperty*>(Property);
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (!End)
        {
            return nullptr;
        }
        int64 Signed = 0;
        uint64 Unsigned = 0;
        const bool bUnsigned = !Numeric->IsSigned();
        const bool bNegative = Token.TrimStart().StartsWith(TEXT("-"));
        bool bParsed = false;
        bool bFits = false;
        if (bUnsigned && !bNegative)
        {
            bParsed = ParseInteger(Token, true, Signed, Unsigned);
            bFits = bParsed && Numeric->SetIntPropertyValue(Value, Unsigned);
        }
        else if (!bUnsigned)
        {
            bParsed = ParseInteger(Token, false, Signed, Unsigned);
            bFits = bParsed && Numeric->SetIntPropertyValue(Value, Signed);
        }
        if (!bFits)
        {
            return Context.Fail(FString::Printf(TEXT("'%s' is not a %s for %s"), *Token,
                                                *Property->GetTypeName(), *Property->GetName()));
        }
        return End;
    }
    case EPropertyKind::Float:
    case EPropertyKind::Double:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        double Number = 0.0;
        if (!End || !ParseDouble(Token, Number))
        {
            return End ? Context.Fail(FString::Printf(TEXT("'%s' is not a number for %s"), *Token,
                                                      *Property->GetName()))
                       : nullptr;
        }
        static_cast<const FNumericProperty*>(Property)->SetFloatingPointPropertyValue(Value, Number);
        return End;
    }
    case EPropertyKind::Enum:
    {
        const FEnumProperty* EnumProperty = static_cast<const FEnumProperty*>(Property);
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (!End)
        {
            return nullptr;
        }
        const UEnum* Enum = EnumProperty->GetEnum();
        int64 Number = Enum ? Enum->GetValueByNameString(Token) : INDEX_NONE;
        if (Number == INDEX_NONE || (Enum && !Enum->IsValidEnumValue(Number)))
        {
            int64 Parsed = 0;
            uint64 Ignored = 0;
            if (!ParseInteger(Token, false, Parsed, Ignored) || !Enum || !Enum->IsValidEnumValue(Parsed))
            {
                return Context.Fail(
                    FString::Printf(TEXT("'%s' is not a value of %s"), *Token, *GetNameSafe(Enum)));
            }
            Number = Parsed;
        }
        EnumProperty->SetValue(Value, Number);
        return End;
    }
    case EPropertyKind::Name:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (End)
        {
            *static_cast<FName*>(Value) = Token == TEXT("None") ? NAME_None : FName(Token);
        }
        return End;
    }
    case EPropertyKind::Str:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (End)
        {
            *static_cast<FString*>(Value) = Token;
        }
        return End;
    }
    case EPropertyKind::Text:
    {
        const TCHAR* Start = SkipWhitespace(Buffer);
        const bool bLiteral = *Start == '"' || FTextStringHelper::IsComplexText(Start);
        if (bLiteral || !bDelimited)
        {
            const TCHAR* End =
                FTextStringHelper::ReadFromBuffer(Start, *static_cast<FText*>(Value), nullptr, bDelimited);
            return End ? End
                       : Context.Fail(FString::Printf(TEXT("malformed text for %s"), *Property->GetName()));
        }
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (End)
        {
            *static_cast<FText*>(Value) = FText::FromString(Token);
        }
        return End;
    }
    case EPropertyKind::Struct:
    {
        const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
        const TCHAR* End = ImportStructValue(Struct, Buffer, Value, bDelimited, Context);
        if (End)
        {
            Struct->PostImport(Value);
        }
        return End;
    }
    case EPropertyKind::Object:
    case EPropertyKind::Class:
    case EPropertyKind::WeakObject:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (!End ||
            !ImportObjectReference(static_cast<const FObjectPropertyBase*>(Property), Token, Value, Context))
        {
            return nullptr;
        }
        return End;
    }
    case EPropertyKind::SoftObject:
    case EPropertyKind::SoftClass:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (End)
        {
            static_cast<FSoftObjectPtr*>(Value)->SetPath(Token == TEXT("None") ? FSoftObjectPath()
                                                                               : FSoftObjectPath(Token));
        }
        return End;
    }
    case EPropertyKind::Interface:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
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
        UObject* Object = ResolveObjectPath(Token, UObject::StaticClass());
        if (!Object || !Object->ImplementsInterface(InterfaceClass))
        {
            return Context.Fail(
                FString::Printf(TEXT("'%s' does not implement %s"), *Token, *GetNameSafe(InterfaceClass)));
        }
        Interface->SetObject(Object);
        Interface->SetInterface(Object->GetNativeInterfaceAddress(InterfaceClass));
        return End;
    }
    case EPropertyKind::Array:
    {
        const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
        ArrayProperty->Resize(Value, 0);
        return ImportContainerElements(Buffer, Context,
                                       [&](const TCHAR* Element) -> const TCHAR*
                                       {
                                           const int32 Index = ArrayProperty->Num(Value);
                                           ArrayProperty->Resize(Value, Index + 1);
                                           return ImportValue(ArrayProperty->Inner, Element,
                                                              ArrayProperty->GetElementPtr(Value, Index),
                                                              PPF_Delimited, Context);
                                       });
    }
    case EPropertyKind::Set:
    {
        const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
        SetProperty->SetOps->Empty(Value);
        return ImportContainerElements(Buffer, Context,
                                       [&](const TCHAR* Element) -> const TCHAR*
                                       {
                                           FPropertyValueBuffer Scratch(SetProperty->ElementProp);
                                           const TCHAR* End =
                                               ImportValue(SetProperty->ElementProp, Element, Scratch.Get(),
                                                           PPF_Delimited, Context);
                                           if (End)
                                           {
                                               SetProperty->SetOps->Add(Value, Scratch.Get());
                                           }
                                           return End;
                                       });
    }
    case EPropertyKind::Map:
    {
        const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
        MapProperty->MapOps->Empty(Value);
        return ImportContainerElements(
            Buffer, Context,
            [&](const TCHAR* Element) -> const TCHAR*
            {
                Element = SkipWhitespace(Element);
                if (*Element != '(')
                {
                    return Context.Fail(TEXT("expected '(' to start a map pair"));
                }
                FPropertyValueBuffer Key(MapProperty->KeyProp);
                FPropertyValueBuffer PairValue(MapProperty->ValueProp);
                const TCHAR* End =
                    ImportValue(MapProperty->KeyProp, Element + 1, Key.Get(), PPF_Delimited, Context);
                End = End ? SkipWhitespace(End) : nullptr;
                if (!End || *End != ',')
                {
                    return End ? Context.Fail(TEXT("expected ',' in a map pair")) : nullptr;
                }
                End = ImportValue(MapProperty->ValueProp, End + 1, PairValue.Get(), PPF_Delimited, Context);
                End = End ? SkipWhitespace(End) : nullptr;
                if (!End || *End != ')')
                {
                    return End ? Context.Fail(TEXT("expected ')' to end a map pair")) : nullptr;
                }
                MapProperty->MapOps->Add(Value, Key.Get(), PairValue.Get());
                return End + 1;
            });
    }
    case EPropertyKind::Delegate:
    {
        FString Token;
        const TCHAR* End = ReadScalarToken(Token);
        if (!End)
        {
            return nullptr;
        }
        FScriptDelegate* Delegate = static_cast<FScriptDelegate*>(Value);
        Delegate->Unbind();
        int32 Dot = INDEX_NONE;
        if (Token.IsEmpty() || Token == TEXT("None") || !Token.FindLastChar('.', Dot))
        {
            return End;
        }
        UObject* Object = StaticFindObject(nullptr, nullptr, *Token.Left(Dot));
        if (!Object)
        {
            return Context.Fail(FString::Printf(TEXT("no object for delegate '%s'"), *Token));
        }
        Delegate->BindUFunction(Object, FName(Token.RightChop(Dot + 1)));
        return End;
    }
    case EPropertyKind::MulticastDelegate:
    {
        FMulticastScriptDelegate* Delegate = static_cast<FMulticastScriptDelegate*>(Value);
        Delegate->Clear();
        return ImportContainerElements(
            Buffer, Context,
            [&](const TCHAR* Element) -> const TCHAR*
            {
                FString Token;
                const TCHAR* End = ReadToken(Element, true, Token, nullptr);
                int32 Dot = INDEX_NONE;
                if (!End || !Token.FindLastChar('.', Dot))
                {
                    return Context.Fail(TEXT("expected Object.Function in a delegate list"));
                }
                UObject* Object = StaticFindObject(nullptr, nullptr, *Token.Left(Dot));
                if (Object)
                {
                    FScriptDelegate Binding;
                    Binding.BindUFunction(Object, FName(Token.RightChop(Dot + 1)));
                    Delegate->Add(Binding);
                }
                return End;
            });
    }
    }
    return Context.Fail(TEXT("unsupported property"));
}
} // namespace

void FProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, uint32 PortFlags) const
{
    ExportValue(this, ValueStr, PropertyValue, PortFlags);
}

const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, uint32 PortFlags,
                                   FString* ErrorText) const
{
    FTextContext Context;
    Context.Error = ErrorText;
    if (ErrorText)
    {
        ErrorText->Empty();
    }
    const TCHAR* End = ImportValue(this, Buffer, Data, PortFlags, Context);
    if (!End && ErrorText && ErrorText->IsEmpty())
    {
        *ErrorText = FString::Printf(TEXT("malformed value for %s"), *GetName());
    }
    return End;
}

void UStruct::ExportText(FString& Out, const void* Value, uint32) const
{
    ExportStructFields(this, Out, Value);
}

const TCHAR* UStruct::ImportText(const TCHAR* Buffer, void* Value, uint32, FString* ErrorText) const
{
    FTextContext Context;
    Context.Error = ErrorText;
    const TCHAR* End = ImportStructFields(this, Buffer, Value, Context);
    if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(this); End && ScriptStruct)
    {
        ScriptStruct->PostImport(Value);
    }
    return End;
}
