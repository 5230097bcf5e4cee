// Calling a reflected function with arguments given as text (console commands, cheats).
#include "Containers/Set.h"
#include "Logging/LogSafeText.h"
#include "PropertyTextUtils.h"
#include "UObject/Class.h"
#include "UObject/ConsoleUsage.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace UE::CoreUObject::Private;

namespace
{
// Splits at whitespace outside quotes and parentheses.
TArray<FString> SplitArguments(const TCHAR* Text)
{
    // Quotes and parentheses stay in the tokens, since the caller decides by the first character
    // how to read them. Give "Big Sword" (X=1, Y=2) becomes three tokens: the name, the quoted
    // text and the whole struct.
    TArray<FString> Result;
    FString Current;
    int32 Depth = 0;
    bool bInQuotes = false;
    for (const TCHAR* It = Text; *It; ++It)
    {
        const TCHAR Character = *It;
        if (bInQuotes)
        {
            Current.AppendChar(Character);
            // An escaped character is copied with its backslash, so an escaped quote does not end
            // the text. The test of It[1] keeps a trailing backslash from stepping over the
            // terminator.
            if (Character == '\\' && It[1])
            {
                Current.AppendChar(*++It);
            }
            else if (Character == '"')
            {
                bInQuotes = false;
            }
            continue;
        }
        // Whitespace inside parentheses falls through and is kept, so a struct value may contain
        // spaces. Runs of whitespace outside give no empty tokens.
        if (FChar::IsWhitespace(Character) && Depth == 0)
        {
            if (!Current.IsEmpty())
            {
                Result.Add(Current);
                Current.Empty();
            }
            continue;
        }
        bInQuotes = Character == '"';
        Depth += Character == '(' ? 1 : (Character == ')' ? -1 : 0);
        Current.AppendChar(Character);
    }
    // The last token has no whitespace behind it; an unclosed quote or parenthesis also ends up
    // here with the rest of the line.
    if (!Current.IsEmpty())
    {
        Result.Add(Current);
    }
    return Result;
}

// Owns the raw memory for one call's parameters. Its destructor also runs on the early returns for
// bad arguments, so strings and arrays already parsed are released. The function must outlive the
// block.
struct FParmsBlock
{
    explicit FParmsBlock(const UFunction* InFunction) : Function(InFunction)
    {
        // Kept as a member because the aligned delete must be given the same alignment as the new.
        Alignment = static_cast<SIZE_T>(std::max(Function->GetMinAlignment(), 16));
        // At least one byte, so that a function without parameters still has a valid block to
        // pass.
        Memory = ::operator new(static_cast<SIZE_T>(std::max(Function->GetParmsSize(), 1)),
                                std::align_val_t(Alignment));
        for (const FProperty* Parameter : Function->GetOwnProperties())
        {
            // The values must be constructed before text is imported into them. Parameters that no
            // argument names keep this initial value in the call.
            Parameter->InitializeValue_InContainer(Memory);
        }
    }
    ~FParmsBlock()
    {
        for (const FProperty* Parameter : Function->GetOwnProperties())
        {
            Parameter->DestroyValue_InContainer(Memory);
        }
        ::operator delete(Memory, std::align_val_t(Alignment));
    }
    // A copy would destroy the parameters and free the memory a second time.
    FParmsBlock(const FParmsBlock&) = delete;
    FParmsBlock& operator=(const FParmsBlock&) = delete;

    const UFunction* Function;
    SIZE_T Alignment;
    void* Memory;
};

// Always returns false, so callers can report and leave in one statement. With OutError the
// message goes there and is not logged.
bool Fail(FString* OutError, const FString& Message)
{
    if (OutError)
    {
        *OutError = Message;
        return false;
    }
    // The message quotes the caller's text: escaped and cut, it cannot flood or drive a terminal.
    UE_LOG(LogScript, Warning, TEXT("%s"), *LogSafeText::Escape(Message.View(), 400));
    return false;
}

// The first number of a parsed argument that is not finite ("nan", "inf"), as the path of its
// field ("X" of a vector), or empty when every number is finite: a console number is a number.
FString FindNonFiniteNumber(const FProperty& Property, const void* Value, const FString& Path)
{
    // Descends through structs and arrays and stops at the first hit. A vector parameter Scale
    // with a bad second number gives "Scale.Y"; the second element of an array Values gives
    // "Values[1]".
    switch (Property.GetKind())
    {
    case EPropertyKind::Float:
    case EPropertyKind::Double:
        return std::isfinite(
                   static_cast<const FNumericProperty&>(Property).GetFloatingPointPropertyValue(Value))
                   ? FString()
                   : Path;
    case EPropertyKind::Struct:
        for (const FProperty* Field : static_cast<const FStructProperty&>(Property).Struct->GetPropertyLink())
        {
            const FString Found = FindNonFiniteNumber(*Field, Field->ContainerPtrToValuePtr(Value),
                                                      Path + TEXT(".") + Field->GetName());
            if (!Found.IsEmpty())
            {
                return Found;
            }
        }
        return FString();
    case EPropertyKind::Array:
    {
        const FArrayProperty& Array = static_cast<const FArrayProperty&>(Property);
        for (int32 Index = 0; Index < Array.Num(Value); ++Index)
        {
            const FString Found = FindNonFiniteNumber(*Array.Inner, Array.GetElementPtr(Value, Index),
                                                      FString::Printf(TEXT("%s[%d]"), *Path, Index));
            if (!Found.IsEmpty())
            {
                return Found;
            }
        }
        return FString();
    }
    default:
        return FString();
    }
}

TArray<const FProperty*> PositionalParameters(const UFunction& Function)
{
    TArray<const FProperty*> Positional;
    for (const FProperty* Parameter : Function.GetOwnProperties())
    {
        // The return value lives in the same block but is written by the function, so it takes no
        // argument.
        if (!Parameter->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            Positional.Add(Parameter);
        }
    }
    return Positional;
}
} // namespace

bool UObject::CallFunctionByNameWithArguments(const TCHAR* Command, bool bForceCallWithNonExec,
                                              FString* OutError)
{
    // The first token is the function name and the rest are arguments. All of them are parsed and
    // checked before the call, so a bad argument means that the function does not run at all.
    const TArray<FString> Tokens = SplitArguments(Command ? Command : TEXT(""));
    if (Tokens.IsEmpty())
    {
        return Fail(OutError, TEXT("CallFunctionByNameWithArguments: no function named"));
    }
    // FNAME_Find looks the text up without adding it, so mistyped commands do not fill the name
    // table.
    UFunction* Function = FindFunction(FName(Tokens[0], FNAME_Find));
    if (!Function)
    {
        return Fail(OutError, FString::Printf(TEXT("%s has no function %s"), *GetName(), *Tokens[0]));
    }
    if (!bForceCallWithNonExec && !Function->HasAnyFunctionFlags(FUNC_Exec))
    {
        return Fail(OutError, FString::Printf(TEXT("%s is not a console function"), *Tokens[0]));
    }
    FParmsBlock Parms(Function);
    const TArray<const FProperty*> Positional = PositionalParameters(*Function);
    int32 NextPositional = 0;
    for (int32 Index = 1; Index < Tokens.Num(); ++Index)
    {
        const FString& Token = Tokens[Index];
        const FProperty* Target = nullptr;
        FString ValueText = Token;
        FString Left;
        FString Right;
        // A token that opens with a parenthesis or a quote is a value as a whole: the equals signs
        // in (X=1,Y=2) belong to the struct and name no parameter.
        if (!Token.StartsWith(TEXT("(")) && !Token.StartsWith(TEXT("\"")) &&
            Token.Split(TEXT("="), &Left, &Right))
        {
            Target = Function->FindPropertyByName(FName(Left, FNAME_Find));
            ValueText = Right;
        }
        // Text before an equals sign that matches no parameter was not a name. The whole token is
        // then taken as the next positional value, so a string argument may be a=b.
        if (!Target)
        {
            if (NextPositional >= Positional.Num())
            {
                return Fail(OutError,
                            FString::Printf(TEXT("%s takes %d arguments"), *Tokens[0], Positional.Num()));
            }
            Target = Positional[NextPositional++];
            ValueText = Token;
        }
        FString Unquoted = ValueText;
        // This also covers the value of a named argument, as in Name="Big Sword", where the quote
        // follows the equals sign.
        if (ValueText.StartsWith(TEXT("\"")))
        {
            ReadToken(*ValueText, false, Unquoted, nullptr);
        }
        FString Error;
        void* Value = Target->ContainerPtrToValuePtr(Parms.Memory);
        if (!Target->ImportTextWhole(Unquoted, Value, &Error))
        {
            return Fail(OutError, FString::Printf(TEXT("%s: bad argument %s: %s"), *Tokens[0],
                                                  *Target->GetName(), *Error));
        }
        // Checked after the import, because texts such as "nan" can be read as numbers without an
        // error.
        const FString NonFinite = FindNonFiniteNumber(*Target, Value, Target->GetName());
        if (!NonFinite.IsEmpty())
        {
            // When the parameter itself is the number, the path would only repeat its name, so the
            // typed text is shown; for a nested number the path tells which field is meant.
            const FString What =
                NonFinite == Target->GetName()
                    ? FString::Printf(TEXT("'%s'"), *LogSafeText::Escape(Unquoted.View(), 64))
                    : NonFinite;
            return Fail(OutError, FString::Printf(TEXT("%s: bad argument %s: %s is not a finite number"),
                                                  *Tokens[0], *Target->GetName(), *What));
        }
    }
    // Output and return values are written into the block and are discarded with it.
    ProcessEvent(Function, Parms.Memory);
    return true;
}

FString GetConsoleUsage(const UFunction& Function)
{
    FString Usage = Function.GetName();
    for (const FProperty* Parameter : PositionalParameters(Function))
    {
        Usage += FString::Printf(TEXT(" <%s:%s>"), *Parameter->GetName(), *Parameter->GetTypeName());
    }
    return Usage;
}

// Walks from the class to its bases and remembers names, so that a console function overridden in
// a derived class is listed once, with the derived signature.
TArray<FString> GetConsoleUsages(const UClass& Class)
{
    TArray<FString> Usages;
    TSet<FName> Seen;
    for (const UClass* Current = &Class; Current; Current = Current->GetSuperClass())
    {
        for (const auto& Entry : Current->GetOwnFunctions())
        {
            const UFunction* Function = Entry.Value;
            if (Function && Function->HasAnyFunctionFlags(FUNC_Exec) && !Seen.Contains(Function->GetFName()))
            {
                Seen.Add(Function->GetFName());
                Usages.Add(GetConsoleUsage(*Function));
            }
        }
    }
    // Sorted at the end, so the result does not depend on the class depth or on the order of the
    // function maps.
    Usages.Sort();
    return Usages;
}

bool TakesConsoleArguments(const UFunction& Function)
{
    // A function with only a return value takes no arguments.
    return !PositionalParameters(Function).IsEmpty();
}
