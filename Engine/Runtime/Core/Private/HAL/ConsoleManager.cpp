// The console manager's input handling and the public free functions of the console.

#include "ConsoleManager.h"

#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"

namespace ConsoleManagerPrivate
{
FConsoleManager& GetConsoleManager()
{
    // A function-local static is built on the first call, so console objects registered during
    // static initialisation find a ready manager whatever order the files initialise in.
    static FConsoleManager Manager;
    return Manager;
}
} // namespace ConsoleManagerPrivate

namespace
{
// "value" and "\"value\"" both give value.
FString StripOuterQuotes(const FString& Text)
{
    return Text.TrimQuotes();
}
} // namespace

namespace ConsoleManagerPrivate
{
// Returns true even when the set is refused: true means that the input was recognised and
// answered, not that the value changed.
bool FConsoleManager::ProcessVariableInput(IConsoleVariable& Variable, const FString& Name,
                                           const FString& Rest, FOutputDevice& Ar)
{
    if (!Rest.IsEmpty())
    {
        // The read-only test lives here and not in TConsoleVariable::Set, so it stops typed input
        // while code can still change the value.
        if (Variable.TestFlags(ECVF_ReadOnly))
        {
            Ar.Logf("Error: %s is read only!", *Name);
            return true;
        }
        Variable.Set(*StripOuterQuotes(Rest), ECVF_SetByConsole);
    }
    // The value is read back after the set, so the line shows what really holds: with a clamp
    // range of [0, 10], typing 50 for an int32 variable prints 10, and text that does not parse
    // prints the old value.
    Ar.Logf("%s = \"%s\"", *Name, *Variable.GetString());
    return true;
}

bool FConsoleManager::ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld)
{
    const FString Line = FString(Input).TrimStartAndEnd();
    int32 NameEnd = 0;
    while (NameEnd < Line.Len() && !FChar::IsWhitespace(Line[NameEnd]))
    {
        ++NameEnd;
    }
    const FString TypedName = Line.Left(NameEnd);
    const FString Rest = Line.Mid(NameEnd).TrimStartAndEnd();
    if (TypedName.IsEmpty())
    {
        return false;
    }

    // The scope keeps the object alive should a handler unregister it.
    FConsoleDispatchScope Scope;
    IConsoleObject* Object = FindConsoleObject(*TypedName);
    if (!Object)
    {
        return false;
    }
    const FString Name = FindConsoleObjectName(Object);
    // Tested before the variable branch, so a bare ? never becomes a value; typed in quotes it
    // differs from ? here and goes on to the set as text.
    if (Rest == "?")
    {
        Ar.Logf("HELP for '%s':\n%s", *Name, Object->GetHelp());
        return true;
    }
    if (IConsoleVariable* Variable = Object->AsVariable())
    {
        return ProcessVariableInput(*Variable, Name, Rest, Ar);
    }
    if (IConsoleCommand* Command = Object->AsCommand())
    {
        return Command->Execute(ParseConsoleArguments(Rest), InWorld, Ar);
    }
    return false;
}
} // namespace ConsoleManagerPrivate

using namespace ConsoleManagerPrivate;

// ---- Public free functions and non-virtual members ----

const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags SetBy)
{
    switch (SetBy & ECVF_SetByMask)
    {
    case ECVF_SetByConstructor:
        return "Constructor";
    case ECVF_SetByScalability:
        return "Scalability";
    case ECVF_SetByGameSetting:
        return "GameSetting";
    case ECVF_SetByProjectSetting:
        return "ProjectSetting";
    case ECVF_SetBySystemSettingsIni:
        return "SystemSettingsIni";
    case ECVF_SetByDeviceProfile:
        return "DeviceProfile";
    case ECVF_SetByGameOverride:
        return "GameOverride";
    case ECVF_SetByConsoleVariablesIni:
        return "ConsoleVariablesIni";
    case ECVF_SetByCommandline:
        return "Commandline";
    case ECVF_SetByCode:
        return "Code";
    case ECVF_SetByConsole:
        return "Console";
    default:
        return "Unknown";
    }
}

IConsoleManager& IConsoleManager::Get()
{
    return GetConsoleManager();
}

// Splits on whitespace outside quotes and drops the quote characters themselves. For example, a "b
// c"d "" gives three arguments: a, b cd and an empty one. An unclosed quote runs to the end of the
// text.
TArray<FString> IConsoleManager::ParseConsoleArguments(const FString& Text)
{
    TArray<FString> Args;
    FString Current;
    bool bInQuotes = false;
    bool bHasArgument = false;
    for (const char Character : Text)
    {
        if (Character == '"')
        {
            bInQuotes = !bInQuotes;
            // A quote alone starts an argument, which is how "" yields an empty one; an empty
            // Current could not tell that case from no argument.
            bHasArgument = true;
        }
        else if (!bInQuotes && FChar::IsWhitespace(Character))
        {
            if (bHasArgument)
            {
                Args.Add(Current);
                Current.Empty();
                bHasArgument = false;
            }
        }
        else
        {
            Current.AppendChar(Character);
            bHasArgument = true;
        }
    }
    if (bHasArgument)
    {
        Args.Add(Current);
    }
    return Args;
}

// Gives null for a missing name, for a variable of another type, and also for a bool registered by
// reference, since that one holds no TConsoleVariableData of its own.
TConsoleVariableData<bool>* IConsoleManager::FindTConsoleVariableDataBool(const TCHAR* Name) const
{
    IConsoleObject* Object = FindConsoleObject(Name);
    return Object ? Object->AsVariableBool() : nullptr;
}

TConsoleVariableData<int32>* IConsoleManager::FindTConsoleVariableDataInt(const TCHAR* Name) const
{
    IConsoleObject* Object = FindConsoleObject(Name);
    return Object ? Object->AsVariableInt() : nullptr;
}

TConsoleVariableData<float>* IConsoleManager::FindTConsoleVariableDataFloat(const TCHAR* Name) const
{
    IConsoleObject* Object = FindConsoleObject(Name);
    return Object ? Object->AsVariableFloat() : nullptr;
}

// The typed overloads go through the text form, so priority check, parsing, clamping and
// notification happen in one place. A float 2.5 set on an int32 variable arrives as "2.5" and is
// stored as 2.
void IConsoleVariable::Set(bool InValue, EConsoleVariableFlags SetBy)
{
    Set(InValue ? "true" : "false", SetBy);
}

void IConsoleVariable::Set(int32 InValue, EConsoleVariableFlags SetBy)
{
    Set(*FString::FromInt(InValue), SetBy);
}

void IConsoleVariable::Set(float InValue, EConsoleVariableFlags SetBy)
{
    Set(*FloatToString(InValue), SetBy);
}

FAutoConsoleObject::~FAutoConsoleObject()
{
    if (Target)
    {
        IConsoleManager::Get().UnregisterConsoleObject(Target);
    }
}

namespace ConsoleManagerPrivate
{
IConsoleVariable* WithCallback(IConsoleVariable* Variable, const FConsoleVariableDelegate& Callback)
{
    // Registration gives null for an invalid or taken name, and that null is passed on rather than
    // dereferenced.
    if (Variable)
    {
        Variable->SetOnChangedCallback(Callback);
    }
    return Variable;
}

IConsoleVariable& CheckedVariable(IConsoleVariable* Variable)
{
    check(Variable);
    return *Variable;
}
} // namespace ConsoleManagerPrivate
