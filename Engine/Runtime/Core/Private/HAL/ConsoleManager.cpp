// The console manager behind IConsoleManager::Get(): one table of console objects keyed by the
// lower-case name, guarded by one lock, plus the dispatch bookkeeping that keeps an object alive
// while its command or change notification runs.

#include "HAL/IConsoleManager.h"

#include "Logging/LogMacros.h"
#include "Misc/AsciiCase.h"
#include "Misc/OutputDevice.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Reached through a function: auto objects defined in other files register, and may warn, while
// static initialisation runs, possibly before this file's own statics exist.
FLogCategory<ELogVerbosity::Log, ELogVerbosity::All>& LogConsoleManager()
{
    static FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> Category("LogConsoleManager");
    return Category;
}

// Console names are looked up by their lower-case text; a null name is the empty one.
std::string ToLowerKey(const char* Text)
{
    return AsciiCase::ToLower(Text ? Text : "");
}

// ---- Text conversions shared by every variable type ----

bool ParseBoolWord(const char* Text, bool& bOut)
{
    const FString Trimmed = FString(Text).TrimStartAndEnd();
    for (const char* Word : {"true", "yes", "on"})
    {
        if (Trimmed.Equals(Word, ESearchCase::IgnoreCase))
        {
            bOut = true;
            return true;
        }
    }
    for (const char* Word : {"false", "no", "off"})
    {
        if (Trimmed.Equals(Word, ESearchCase::IgnoreCase))
        {
            bOut = false;
            return true;
        }
    }
    return false;
}

void ValueFromString(const char* Text, bool& Out)
{
    Out = FCString::ToBool(Text);
}

void ValueFromString(const char* Text, int32& Out)
{
    bool bWord = false;
    Out = ParseBoolWord(Text, bWord) ? (bWord ? 1 : 0) : FCString::Atoi(Text);
}

void ValueFromString(const char* Text, float& Out)
{
    bool bWord = false;
    Out = ParseBoolWord(Text, bWord) ? (bWord ? 1.0f : 0.0f) : FCString::Atof(Text);
}

void ValueFromString(const char* Text, FString& Out)
{
    Out = Text;
}

// The shortest text that reads back as the same float.
FString FloatToString(float Value)
{
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(Buffer, static_cast<int32>(Result.ptr - Buffer));
}

FString ValueToString(bool Value)
{
    return Value ? FString("true") : FString("false");
}

FString ValueToString(int32 Value)
{
    return FString::FromInt(Value);
}

FString ValueToString(float Value)
{
    return FloatToString(Value);
}

FString ValueToString(const FString& Value)
{
    return Value;
}

template <class T> bool ValueToBool(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
    {
        return FCString::ToBool(*Value);
    }
    else
    {
        return Value != 0;
    }
}

template <class T> int32 ValueToInt(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
    {
        int32 Result = 0;
        ValueFromString(*Value, Result);
        return Result;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        // Out-of-range floats saturate instead of being undefined.
        if (!(Value > -2147483648.0f))
        {
            return Value != Value ? 0 : INT32_MIN;
        }
        return Value >= 2147483648.0f ? INT32_MAX : static_cast<int32>(Value);
    }
    else
    {
        return static_cast<int32>(Value);
    }
}

template <class T> float ValueToFloat(const T& Value)
{
    if constexpr (std::is_same_v<T, FString>)
    {
        float Result = 0.0f;
        ValueFromString(*Value, Result);
        return Result;
    }
    else
    {
        return static_cast<float>(Value);
    }
}

class FConsoleManager;
FConsoleManager& GetManager();

// Keeps unregistered objects alive until the outermost dispatch (command or change
// notification) on the game thread has finished.
class FDispatchScope
{
public:
    FDispatchScope();
    ~FDispatchScope();
    FDispatchScope(const FDispatchScope&) = delete;
    FDispatchScope& operator=(const FDispatchScope&) = delete;
};

// ---- Objects ----

template <class InterfaceType> class TConsoleObjectBase : public InterfaceType
{
public:
    TConsoleObjectBase(const char* InName, const char* InHelp, uint32 InFlags)
        : Name(InName), Help(InHelp), Flags(static_cast<EConsoleVariableFlags>(InFlags & ~ECVF_SetByMask))
    {
    }

    const TCHAR* GetHelp() const override { return *Help; }
    void SetHelp(const TCHAR* Value) override { Help = Value; }
    EConsoleVariableFlags GetFlags() const override { return Flags; }
    void SetFlags(EConsoleVariableFlags Value) override { Flags = Value; }

protected:
    FString Name;
    FString Help;
    EConsoleVariableFlags Flags;
};

class FConsoleVariableBase : public TConsoleObjectBase<IConsoleVariable>
{
public:
    using IConsoleVariable::Set;
    using TConsoleObjectBase::TConsoleObjectBase;

    void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChanged.Add(Callback); }
    FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

protected:
    // A set may change the value when its priority is at least that of the last accepted set.
    bool CanChange(EConsoleVariableFlags SetBy) const
    {
        const uint32 NewPriority = SetBy & ECVF_SetByMask;
        const uint32 OldPriority = Flags & ECVF_SetByMask;
        if (NewPriority >= OldPriority)
        {
            return true;
        }
        UE_LOG(
            LogConsoleManager(), Warning,
            "Setting the console variable '%s' with 'SetBy%s' was ignored as it is lower priority than the "
            "previous 'SetBy%s'. Value remains '%s'",
            *Name, GetConsoleVariableSetByName(SetBy), GetConsoleVariableSetByName(Flags), *GetString());
        return false;
    }

    void NotifyChanged(EConsoleVariableFlags SetBy)
    {
        Flags = static_cast<EConsoleVariableFlags>((Flags & ~ECVF_SetByMask) | (SetBy & ECVF_SetByMask));
        FDispatchScope Scope;
        OnChanged.Broadcast(this);
    }

private:
    FConsoleVariableMulticastDelegate OnChanged;
};

// A variable of type T, owning its value or bound to one the caller owns.
template <class T> class TConsoleVariable final : public FConsoleVariableBase
{
public:
    TConsoleVariable(const char* InName, const T& DefaultValue, const char* InHelp, uint32 InFlags)
        : FConsoleVariableBase(InName, InHelp, InFlags), OwnedData(std::in_place, DefaultValue),
          Value(&OwnedData->GetReferenceOnAnyThread())
    {
    }

    TConsoleVariable(const char* InName, T& RefValue, const char* InHelp, uint32 InFlags)
        : FConsoleVariableBase(InName, InHelp, InFlags), Value(&RefValue)
    {
    }

    void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
    {
        if (!CanChange(SetBy))
        {
            return;
        }
        ValueFromString(InValue ? InValue : "", *Value);
        NotifyChanged(SetBy);
    }

    bool GetBool() const override { return ValueToBool(*Value); }
    int32 GetInt() const override { return ValueToInt(*Value); }
    float GetFloat() const override { return ValueToFloat(*Value); }
    FString GetString() const override { return ValueToString(*Value); }

    bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
    bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
    bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
    bool IsVariableString() const override { return std::is_same_v<T, FString>; }

    TConsoleVariableData<bool>* AsVariableBool() override { return OwnedAs<bool>(); }
    TConsoleVariableData<int32>* AsVariableInt() override { return OwnedAs<int32>(); }
    TConsoleVariableData<float>* AsVariableFloat() override { return OwnedAs<float>(); }
    TConsoleVariableData<FString>* AsVariableString() override { return OwnedAs<FString>(); }

private:
    template <class U> TConsoleVariableData<U>* OwnedAs()
    {
        if constexpr (std::is_same_v<T, U>)
        {
            return OwnedData ? &*OwnedData : nullptr;
        }
        else
        {
            return nullptr;
        }
    }

    std::optional<TConsoleVariableData<T>> OwnedData;
    T* Value;
};

void InvokeCommand(const FConsoleCommandDelegate& Delegate, const TArray<FString>&, UWorld*, FOutputDevice&)
{
    Delegate.Execute();
}
void InvokeCommand(const FConsoleCommandWithArgsDelegate& Delegate, const TArray<FString>& Args, UWorld*,
                   FOutputDevice&)
{
    Delegate.Execute(Args);
}
void InvokeCommand(const FConsoleCommandWithWorldDelegate& Delegate, const TArray<FString>&, UWorld* World,
                   FOutputDevice&)
{
    Delegate.Execute(World);
}
void InvokeCommand(const FConsoleCommandWithWorldAndArgsDelegate& Delegate, const TArray<FString>& Args,
                   UWorld* World, FOutputDevice&)
{
    Delegate.Execute(Args, World);
}
void InvokeCommand(const FConsoleCommandWithOutputDeviceDelegate& Delegate, const TArray<FString>&, UWorld*,
                   FOutputDevice& Ar)
{
    Delegate.Execute(Ar);
}
void InvokeCommand(const FConsoleCommandWithArgsAndOutputDeviceDelegate& Delegate,
                   const TArray<FString>& Args, UWorld*, FOutputDevice& Ar)
{
    Delegate.Execute(Args, Ar);
}
void InvokeCommand(const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Delegate,
                   const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
{
    Delegate.Execute(Args, World, Ar);
}

template <class DelegateType> class TConsoleCommand final : public TConsoleObjectBase<IConsoleCommand>
{
public:
    TConsoleCommand(const char* InName, const char* InHelp, const DelegateType& InDelegate, uint32 InFlags)
        : TConsoleObjectBase(InName, InHelp, InFlags), Delegate(InDelegate)
    {
    }

    bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override
    {
        if (!Delegate.IsBound())
        {
            return false;
        }
        FDispatchScope Scope;
        InvokeCommand(Delegate, Args, InWorld, OutputDevice);
        return true;
    }

private:
    DelegateType Delegate;
};

// ---- The manager ----

class FConsoleManager final : public IConsoleManager
{
public:
    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
                                              uint32 Flags) override
    {
        return AddVariable<bool>(Name, DefaultValue, Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
                                              uint32 Flags) override
    {
        return AddVariable<int32>(Name, DefaultValue, Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
                                              uint32 Flags) override
    {
        return AddVariable<float>(Name, DefaultValue, Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help,
                                              uint32 Flags) override
    {
        return AddVariable<FString>(Name, FString(DefaultValue), Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue,
                                              const TCHAR* Help, uint32 Flags) override
    {
        return AddVariable<FString>(Name, DefaultValue, Help, Flags);
    }

    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
                                                 uint32 Flags) override
    {
        return AddVariableRef(Name, RefValue, Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help,
                                                 uint32 Flags) override
    {
        return AddVariableRef(Name, RefValue, Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help,
                                                 uint32 Flags) override
    {
        return AddVariableRef(Name, RefValue, Help, Flags);
    }
    IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help,
                                                 uint32 Flags) override
    {
        return AddVariableRef(Name, RefValue, Help, Flags);
    }

    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandDelegate& Command, uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithArgsDelegate& Command,
                                            uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithWorldDelegate& Command,
                                            uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithWorldAndArgsDelegate& Command,
                                            uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithOutputDeviceDelegate& Command,
                                            uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command,
                                            uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }
    IConsoleCommand*
    RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                           const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command,
                           uint32 Flags) override
    {
        return AddCommand(Name, Help, Command, Flags);
    }

    void UnregisterConsoleObject(IConsoleObject* ConsoleObject) override
    {
        std::unique_lock Lock(Mutex);
        const auto Found = KeyOfObject.find(ConsoleObject);
        if (Found != KeyOfObject.end())
        {
            RemoveLocked(std::string(Found->second), Lock);
        }
    }

    void UnregisterConsoleObject(const TCHAR* Name) override
    {
        std::unique_lock Lock(Mutex);
        RemoveLocked(ToLowerKey(Name), Lock);
    }

    IConsoleObject* FindConsoleObject(const TCHAR* Name) const override
    {
        std::lock_guard Lock(Mutex);
        const auto Found = Objects.find(ToLowerKey(Name));
        return Found != Objects.end() ? Found->second.Object.get() : nullptr;
    }

    IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const override
    {
        IConsoleObject* Object = FindConsoleObject(Name);
        return Object ? Object->AsVariable() : nullptr;
    }

    FString FindConsoleObjectName(const IConsoleObject* ConsoleObject) const override
    {
        std::lock_guard Lock(Mutex);
        const auto Found = KeyOfObject.find(ConsoleObject);
        return Found != KeyOfObject.end() ? Objects.at(Found->second).Name : FString();
    }

    bool IsNameRegistered(const TCHAR* Name) const override { return FindConsoleObject(Name) != nullptr; }

    void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor,
                                            const TCHAR* ThatStartsWith) const override
    {
        const std::string Prefix = ToLowerKey(ThatStartsWith);
        VisitMatching(Visitor, [&Prefix](const std::string& Key) { return Key.starts_with(Prefix); });
    }

    void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor,
                                          const TCHAR* ThatContains) const override
    {
        const std::string Part = ToLowerKey(ThatContains);
        VisitMatching(Visitor,
                      [&Part](const std::string& Key) { return Key.find(Part) != std::string::npos; });
    }

    TArray<FConsoleObjectInfo> GetConsoleObjectInfos(const TCHAR* ThatStartsWith) const override
    {
        const std::string Prefix = ToLowerKey(ThatStartsWith);
        TArray<FConsoleObjectInfo> Infos;
        std::lock_guard Lock(Mutex);
        for (auto It = Objects.lower_bound(Prefix); It != Objects.end() && It->first.starts_with(Prefix);
             ++It)
        {
            FConsoleObjectInfo& Info = Infos.AddDefaulted_GetRef();
            Info.Name = It->second.Name;
            Info.Help = It->second.Object->GetHelp();
            Info.Flags = It->second.Object->GetFlags();
            Info.bIsVariable = It->second.Object->AsVariable() != nullptr;
        }
        return Infos;
    }

    bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override;

    // ---- Dispatch bookkeeping ----

    void EnterDispatch()
    {
        std::lock_guard Lock(Mutex);
        ++DispatchDepth;
    }

    void LeaveDispatch()
    {
        std::vector<std::unique_ptr<IConsoleObject>> ToRelease;
        {
            std::lock_guard Lock(Mutex);
            if (--DispatchDepth == 0)
            {
                ToRelease.swap(PendingRelease);
            }
        }
        // Freed outside the lock: a destructor may unregister other objects.
    }

private:
    struct FEntry
    {
        FString Name;
        std::unique_ptr<IConsoleObject> Object;
    };

    static bool IsValidName(const char* Name)
    {
        if (!Name || !*Name)
        {
            return false;
        }
        for (const char* Character = Name; *Character; ++Character)
        {
            if (FChar::IsWhitespace(*Character))
            {
                return false;
            }
        }
        return true;
    }

    template <class ObjectType> ObjectType* Add(const char* Name, std::unique_ptr<ObjectType> Object)
    {
        if (!IsValidName(Name))
        {
            UE_LOG(LogConsoleManager(), Warning,
                   "Console object name '%s' is empty or has whitespace; not registered.", Name ? Name : "");
            return nullptr;
        }
        std::lock_guard Lock(Mutex);
        std::string Key = ToLowerKey(Name);
        if (Objects.contains(Key))
        {
            UE_LOG(LogConsoleManager(), Warning,
                   "Console object named '%s' already exists; the new one is not registered.", Name);
            return nullptr;
        }
        ObjectType* Result = Object.get();
        auto Inserted = Objects.emplace(std::move(Key), FEntry{FString(Name), std::move(Object)});
        KeyOfObject.emplace(Result, Inserted.first->first);
        return Result;
    }

    template <class T>
    IConsoleVariable* AddVariable(const char* Name, const T& DefaultValue, const char* Help, uint32 Flags)
    {
        return Add<IConsoleVariable>(Name, std::make_unique<TConsoleVariable<T>>(
                                               Name ? Name : "", DefaultValue, Help ? Help : "", Flags));
    }

    template <class T>
    IConsoleVariable* AddVariableRef(const char* Name, T& RefValue, const char* Help, uint32 Flags)
    {
        return Add<IConsoleVariable>(
            Name, std::make_unique<TConsoleVariable<T>>(Name ? Name : "", RefValue, Help ? Help : "", Flags));
    }

    template <class DelegateType>
    IConsoleCommand* AddCommand(const char* Name, const char* Help, const DelegateType& Command, uint32 Flags)
    {
        return Add<IConsoleCommand>(Name, std::make_unique<TConsoleCommand<DelegateType>>(
                                              Name ? Name : "", Help ? Help : "", Command, Flags));
    }

    void RemoveLocked(const std::string& Key, std::unique_lock<std::recursive_mutex>& Lock)
    {
        const auto Found = Objects.find(Key);
        if (Found == Objects.end())
        {
            return;
        }
        std::unique_ptr<IConsoleObject> Object = std::move(Found->second.Object);
        KeyOfObject.erase(Object.get());
        Objects.erase(Found);
        Object->SetFlags(static_cast<EConsoleVariableFlags>(Object->GetFlags() | ECVF_Unregistered));
        if (DispatchDepth > 0)
        {
            PendingRelease.push_back(std::move(Object));
            return;
        }
        Lock.unlock();
        Object.reset();
    }

    template <class PredicateType>
    void VisitMatching(const FConsoleObjectVisitor& Visitor, const PredicateType& Matches) const
    {
        std::vector<std::pair<FString, IConsoleObject*>> Snapshot;
        {
            std::lock_guard Lock(Mutex);
            for (const auto& [Key, Entry] : Objects)
            {
                if (Matches(Key))
                {
                    Snapshot.emplace_back(Entry.Name, Entry.Object.get());
                }
            }
        }
        FDispatchScope Scope;
        for (const auto& [Name, Object] : Snapshot)
        {
            // The visitor may have unregistered an object that is still to come.
            if (!Object->TestFlags(ECVF_Unregistered))
            {
                Visitor.ExecuteIfBound(*Name, Object);
            }
        }
    }

    bool ProcessVariableInput(IConsoleVariable& Variable, const FString& Name, const FString& Rest,
                              FOutputDevice& Ar);

    mutable std::recursive_mutex Mutex;
    std::map<std::string, FEntry> Objects; // sorted by lower-case name
    std::unordered_map<const IConsoleObject*, std::string> KeyOfObject;
    std::vector<std::unique_ptr<IConsoleObject>> PendingRelease;
    int32 DispatchDepth = 0;
};

FConsoleManager& GetManager()
{
    static FConsoleManager Manager;
    return Manager;
}

FDispatchScope::FDispatchScope()
{
    GetManager().EnterDispatch();
}

FDispatchScope::~FDispatchScope()
{
    GetManager().LeaveDispatch();
}

// "value" and "\"value\"" both give value.
FString StripOuterQuotes(const FString& Text)
{
    return Text.TrimQuotes();
}

bool FConsoleManager::ProcessVariableInput(IConsoleVariable& Variable, const FString& Name,
                                           const FString& Rest, FOutputDevice& Ar)
{
    if (!Rest.IsEmpty())
    {
        if (Variable.TestFlags(ECVF_ReadOnly))
        {
            Ar.Logf("Error: %s is read only!", *Name);
            return true;
        }
        Variable.Set(*StripOuterQuotes(Rest), ECVF_SetByConsole);
    }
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
    FDispatchScope Scope;
    IConsoleObject* Object = FindConsoleObject(*TypedName);
    if (!Object)
    {
        return false;
    }
    const FString Name = FindConsoleObjectName(Object);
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
} // namespace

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
    return GetManager();
}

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
