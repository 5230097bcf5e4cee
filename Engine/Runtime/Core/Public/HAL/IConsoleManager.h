// The console manager: console variables and console commands, registered by name and reached by
// name from code, ini files, the command line and the console.
//
// Rules a caller must know:
// - Names are matched without regard to case and may not contain whitespace; the spelling used at
//   registration is the one shown. Registering a name that is taken fails (null, with a warning).
// - Registration, unregistration and lookup may happen on any thread (they take a lock). Setting
//   variables and executing commands happen on the game thread.
// - A variable remembers the priority (ECVF_SetBy...) of the set that last changed it. A set with
//   a lower priority is ignored with a warning; an equal or higher one wins. The change
//   notification fires on every accepted set, also when the value stays the same.
// - ECVF_ReadOnly keeps the console from changing a variable; code and ini files still can.
// - Unregistering frees the object; do not keep raw IConsoleObject pointers past the life of the
//   code that registered them. An object unregistered while a command or a change notification
//   runs is freed when that dispatch ends, so a handler may unregister itself.
// - The auto objects (TAutoConsoleVariable, FAutoConsoleVariableRef, FAutoConsoleCommand...)
//   register on construction and unregister on destruction, so statics and members are safe.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"

#include <optional>
#include <type_traits>

class FOutputDevice;
class UWorld; // defined by the Engine module; Core only passes it through
class IConsoleObject;
class IConsoleVariable;
class IConsoleCommand;

enum EConsoleVariableFlags : uint32
{
    ECVF_FlagMask = 0x0000ffff,
    ECVF_Default = 0x0,
    // Cheat: meant for development; the console still accepts it in this program.
    ECVF_Cheat = 0x1,
    // The console cannot change it; code and ini files can.
    ECVF_ReadOnly = 0x4,
    // Set on an object that has been unregistered and waits to be freed.
    ECVF_Unregistered = 0x8,
    ECVF_CreatedFromIni = 0x10,
    ECVF_RenderThreadSafe = 0x20,
    ECVF_Scalability = 0x40,
    ECVF_ScalabilityGroup = 0x80,
    ECVF_Preview = 0x100,
    ECVF_GeneralShaderChange = 0x200,
    ECVF_MobileShaderChange = 0x400,
    ECVF_DesktopShaderChange = 0x800,
    ECVF_ExcludeFromPreview = 0x1000,

    // Who set a variable last, lowest priority first.
    ECVF_SetByMask = 0xff000000,
    ECVF_SetByConstructor = 0x00000000,
    ECVF_SetByScalability = 0x01000000,
    ECVF_SetByGameSetting = 0x02000000,
    ECVF_SetByProjectSetting = 0x03000000,
    ECVF_SetBySystemSettingsIni = 0x04000000,
    ECVF_SetByDeviceProfile = 0x05000000,
    ECVF_SetByGameOverride = 0x06000000,
    ECVF_SetByConsoleVariablesIni = 0x07000000,
    ECVF_SetByCommandline = 0x08000000,
    ECVF_SetByCode = 0x09000000,
    ECVF_SetByConsole = 0x0A000000,
};

// "Constructor", "Scalability", ... "Console" for the set-by part of the flags.
CORE_API const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags SetBy);

DECLARE_DELEGATE_OneParam(FConsoleVariableDelegate, IConsoleVariable*);
DECLARE_MULTICAST_DELEGATE_OneParam(FConsoleVariableMulticastDelegate, IConsoleVariable*);

DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithWorldDelegate, UWorld*);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithWorldAndArgsDelegate, const TArray<FString>&, UWorld*);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithOutputDeviceDelegate, FOutputDevice&);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithArgsAndOutputDeviceDelegate, const TArray<FString>&,
                           FOutputDevice&);
DECLARE_DELEGATE_ThreeParams(FConsoleCommandWithWorldArgsAndOutputDeviceDelegate, const TArray<FString>&,
                             UWorld*, FOutputDevice&);

// Visits a console object with the name it was registered under.
DECLARE_DELEGATE_TwoParams(FConsoleObjectVisitor, const TCHAR*, IConsoleObject*);

// The value of a console variable that owns its value. Everything runs on the game thread here,
// so the three reads return the same value.
template <class T> class TConsoleVariableData
{
public:
    explicit TConsoleVariableData(const T& DefaultValue) : Value(DefaultValue) {}

    T GetValueOnGameThread() const { return Value; }
    T GetValueOnRenderThread() const { return Value; }
    T GetValueOnAnyThread(bool bForceGameThread = false) const
    {
        (void)bForceGameThread;
        return Value;
    }
    // For the variable that owns it; everyone else sets through IConsoleVariable::Set.
    T& GetReferenceOnAnyThread() { return Value; }

private:
    T Value;
};

class CORE_API IConsoleObject
{
public:
    virtual ~IConsoleObject() = default;

    virtual const TCHAR* GetHelp() const = 0;
    virtual void SetHelp(const TCHAR* Value) = 0;
    virtual EConsoleVariableFlags GetFlags() const = 0;
    virtual void SetFlags(EConsoleVariableFlags Value) = 0;

    void ClearFlags(EConsoleVariableFlags Value)
    {
        SetFlags(static_cast<EConsoleVariableFlags>(GetFlags() & ~static_cast<uint32>(Value)));
    }
    bool TestFlags(EConsoleVariableFlags Value) const { return (GetFlags() & Value) != 0; }

    virtual IConsoleVariable* AsVariable() { return nullptr; }
    virtual IConsoleCommand* AsCommand() { return nullptr; }

    virtual bool IsVariableBool() const { return false; }
    virtual bool IsVariableInt() const { return false; }
    virtual bool IsVariableFloat() const { return false; }
    virtual bool IsVariableString() const { return false; }

    // The owned value of a variable of that type; null for other types and for variables bound
    // to an outside value (RegisterConsoleVariableRef).
    virtual TConsoleVariableData<bool>* AsVariableBool() { return nullptr; }
    virtual TConsoleVariableData<int32>* AsVariableInt() { return nullptr; }
    virtual TConsoleVariableData<float>* AsVariableFloat() { return nullptr; }
    virtual TConsoleVariableData<FString>* AsVariableString() { return nullptr; }
};

class CORE_API IConsoleVariable : public IConsoleObject
{
public:
    // Sets the value from text, read by the variable's type: bools and numbers accept
    // true/false, yes/no and on/off; a number must be the whole text, finite and fit the type (an
    // integer variable cuts a fraction off), else the set is refused with a warning and the value
    // stays. Ignored (with a warning) when SetBy is lower than the priority of the last accepted set.
    virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
    // Numeric variables clamp every later set into [Min, Max]; others ignore it.
    virtual void SetClampRange(float Min, float Max) = 0;
    void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    void Set(const FString& InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*InValue, SetBy); }

    virtual bool GetBool() const = 0;
    virtual int32 GetInt() const = 0;
    virtual float GetFloat() const = 0;
    // Bools read "true"/"false", numbers in the shortest form that reads back the same.
    virtual FString GetString() const = 0;

    void GetValue(bool& Out) const { Out = GetBool(); }
    void GetValue(int32& Out) const { Out = GetInt(); }
    void GetValue(float& Out) const { Out = GetFloat(); }
    void GetValue(FString& Out) const { Out = GetString(); }

    // The priority of the set that last changed the value (ECVF_SetByConstructor at first).
    EConsoleVariableFlags GetLastSetBy() const
    {
        return static_cast<EConsoleVariableFlags>(GetFlags() & ECVF_SetByMask);
    }

    // Adds a callback to the change notification.
    virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) = 0;
    virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() = 0;

    IConsoleVariable* AsVariable() override { return this; }
};

class CORE_API IConsoleCommand : public IConsoleObject
{
public:
    // Runs the command with its arguments. False when its delegate is not bound.
    virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;

    IConsoleCommand* AsCommand() override { return this; }
};

// What "help" lists about one console object.
struct CORE_API FConsoleObjectInfo
{
    FString Name;
    FString Help;
    EConsoleVariableFlags Flags = ECVF_Default;
    bool bIsVariable = false;
};

class CORE_API IConsoleManager
{
public:
    static IConsoleManager& Get();

    virtual ~IConsoleManager() = default;

    // ---- Variables that own their value ----
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
                                                      uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue,
                                                      const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue,
                                                      const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue,
                                                      const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue,
                                                      const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;

    // ---- Variables bound to a value that the caller owns and keeps alive while registered ----
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
                                                         uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue,
                                                         const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue,
                                                         const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue,
                                                         const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;

    // ---- Commands ----
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandDelegate& Command,
                                                    uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithArgsDelegate& Command,
                                                    uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithWorldDelegate& Command,
                                                    uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithWorldAndArgsDelegate& Command,
                                                    uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithOutputDeviceDelegate& Command,
                                                    uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleCommand*
    RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                           const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command,
                           uint32 Flags = ECVF_Default) = 0;
    virtual IConsoleCommand*
    RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                           const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command,
                           uint32 Flags = ECVF_Default) = 0;

    // Unregisters and frees the object; nothing happens for an object or name not registered.
    virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject) = 0;
    virtual void UnregisterConsoleObject(const TCHAR* Name) = 0;

    // ---- Lookup (names ignore case) ----
    virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const = 0;
    // Null when the name is unknown or names a command.
    virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const = 0;
    // The name the object was registered under; empty when it is not registered.
    virtual FString FindConsoleObjectName(const IConsoleObject* ConsoleObject) const = 0;
    virtual bool IsNameRegistered(const TCHAR* Name) const = 0;

    TConsoleVariableData<bool>* FindTConsoleVariableDataBool(const TCHAR* Name) const;
    TConsoleVariableData<int32>* FindTConsoleVariableDataInt(const TCHAR* Name) const;
    TConsoleVariableData<float>* FindTConsoleVariableDataFloat(const TCHAR* Name) const;

    // Visits, in name order, every object whose name starts with / contains the text (ignoring
    // case). The visitor may register and unregister objects.
    virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor,
                                                    const TCHAR* ThatStartsWith = TEXT("")) const = 0;
    virtual void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor,
                                                  const TCHAR* ThatContains) const = 0;

    // Everything registered whose name starts with the text, sorted by name: what "help" lists.
    virtual TArray<FConsoleObjectInfo>
    GetConsoleObjectInfos(const TCHAR* ThatStartsWith = TEXT("")) const = 0;

    // Runs one line typed at the console. Returns false when the first word names no console
    // object (the caller may try other handlers), true when a variable or command handled it:
    //   "Name"        a variable prints  Name = "value"
    //   "Name ?"      prints the help text
    //   "Name value"  sets a variable with ECVF_SetByConsole (quotes around the value removed)
    //   "Name a b"    runs a command with the arguments ["a", "b"]
    virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) = 0;

    // Splits command arguments at whitespace; double quotes group words and are removed.
    static TArray<FString> ParseConsoleArguments(const FString& Text);
};

// ---- Auto objects: register on construction, unregister on destruction ----

class CORE_API FAutoConsoleObject
{
public:
    virtual ~FAutoConsoleObject();

    FAutoConsoleObject(const FAutoConsoleObject&) = delete;
    FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

    // Null when the registration failed (the name was taken or invalid).
    IConsoleObject* GetTarget() const { return Target; }
    IConsoleVariable* AsVariable() const { return Target ? Target->AsVariable() : nullptr; }

protected:
    explicit FAutoConsoleObject(IConsoleObject* InTarget) : Target(InTarget) {}

private:
    IConsoleObject* Target;
};

namespace ConsoleManagerPrivate
{
// Adds the callback to a freshly registered variable.
CORE_API IConsoleVariable* WithCallback(IConsoleVariable* Variable, const FConsoleVariableDelegate& Callback);
// Checks that the auto object's registration succeeded before it is used.
CORE_API IConsoleVariable& CheckedVariable(IConsoleVariable* Variable);
} // namespace ConsoleManagerPrivate

class CORE_API FAutoConsoleVariable : public FAutoConsoleObject
{
public:
    FAutoConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
    {
    }
    FAutoConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
                         uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
    {
    }
    FAutoConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
                         uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
    {
    }
    FAutoConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help,
                         uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
    {
    }
    template <class T>
    FAutoConsoleVariable(const TCHAR* Name, T DefaultValue, const TCHAR* Help,
                         const FConsoleVariableDelegate& Callback, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(ConsoleManagerPrivate::WithCallback(
              IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags), Callback))
    {
    }

    IConsoleVariable& operator*() const { return ConsoleManagerPrivate::CheckedVariable(AsVariable()); }
    IConsoleVariable* operator->() const { return &ConsoleManagerPrivate::CheckedVariable(AsVariable()); }
};

class CORE_API FAutoConsoleVariableRef : public FAutoConsoleObject
{
public:
    template <class T>
    FAutoConsoleVariableRef(const TCHAR* Name, T& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
    {
    }
    template <class T>
    FAutoConsoleVariableRef(const TCHAR* Name, T& RefValue, const TCHAR* Help,
                            const FConsoleVariableDelegate& Callback, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(ConsoleManagerPrivate::WithCallback(
              IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags), Callback))
    {
    }

    IConsoleVariable& operator*() const { return ConsoleManagerPrivate::CheckedVariable(AsVariable()); }
    IConsoleVariable* operator->() const { return &ConsoleManagerPrivate::CheckedVariable(AsVariable()); }
};

// A typed variable owning its value, of bool, int32, float or FString. When its registration
// fails (the name is taken), reads still return its default so the owner keeps working.
template <class T> class TAutoConsoleVariable : public FAutoConsoleObject
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32> || std::is_same_v<T, float> ||
                      std::is_same_v<T, FString>,
                  "Console variables are bool, int32, float or FString.");

public:
    TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help,
                         uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags)),
          Data(FindData(AsVariable(), DefaultValue))
    {
    }
    TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help,
                         const FConsoleVariableDelegate& Callback, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(ConsoleManagerPrivate::WithCallback(
              IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags), Callback)),
          Data(FindData(AsVariable(), DefaultValue))
    {
    }

    T GetValueOnGameThread() const { return GetData().GetValueOnGameThread(); }
    T GetValueOnRenderThread() const { return GetData().GetValueOnRenderThread(); }
    T GetValueOnAnyThread(bool bForceGameThread = false) const
    {
        return GetData().GetValueOnAnyThread(bForceGameThread);
    }

    IConsoleVariable& operator*() const { return ConsoleManagerPrivate::CheckedVariable(AsVariable()); }
    IConsoleVariable* operator->() const { return &ConsoleManagerPrivate::CheckedVariable(AsVariable()); }

private:
    struct FDataSource
    {
        TConsoleVariableData<T>* Registered = nullptr;
        std::optional<TConsoleVariableData<T>> Fallback;
    };

    static FDataSource FindData(IConsoleVariable* Variable, const T& DefaultValue)
    {
        FDataSource Source;
        if (Variable)
        {
            if constexpr (std::is_same_v<T, bool>)
            {
                Source.Registered = Variable->AsVariableBool();
            }
            else if constexpr (std::is_same_v<T, int32>)
            {
                Source.Registered = Variable->AsVariableInt();
            }
            else if constexpr (std::is_same_v<T, float>)
            {
                Source.Registered = Variable->AsVariableFloat();
            }
            else
            {
                Source.Registered = Variable->AsVariableString();
            }
        }
        if (!Source.Registered)
        {
            Source.Fallback.emplace(DefaultValue);
        }
        return Source;
    }

    const TConsoleVariableData<T>& GetData() const
    {
        return Data.Registered ? *Data.Registered : *Data.Fallback;
    }

    FDataSource Data;
};

class CORE_API FAutoConsoleCommand : public FAutoConsoleObject
{
public:
    FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command,
                        uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
    FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
                        uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
    FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                        const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command,
                        uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
    FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                        const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command,
                        uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
};

class CORE_API FAutoConsoleCommandWithWorld : public FAutoConsoleObject
{
public:
    FAutoConsoleCommandWithWorld(const TCHAR* Name, const TCHAR* Help,
                                 const FConsoleCommandWithWorldDelegate& Command, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
};

class CORE_API FAutoConsoleCommandWithWorldAndArgs : public FAutoConsoleObject
{
public:
    FAutoConsoleCommandWithWorldAndArgs(const TCHAR* Name, const TCHAR* Help,
                                        const FConsoleCommandWithWorldAndArgsDelegate& Command,
                                        uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
};

class CORE_API FAutoConsoleCommandWithWorldArgsAndOutputDevice : public FAutoConsoleObject
{
public:
    FAutoConsoleCommandWithWorldArgsAndOutputDevice(
        const TCHAR* Name, const TCHAR* Help,
        const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
};

class CORE_API FAutoConsoleCommandWithOutputDevice : public FAutoConsoleObject
{
public:
    FAutoConsoleCommandWithOutputDevice(const TCHAR* Name, const TCHAR* Help,
                                        const FConsoleCommandWithOutputDeviceDelegate& Command,
                                        uint32 Flags = ECVF_Default)
        : FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags))
    {
    }
};
