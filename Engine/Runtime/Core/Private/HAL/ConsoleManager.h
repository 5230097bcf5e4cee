// FConsoleManager: the console manager behind IConsoleManager::Get(): one table of console
// objects keyed by the lower-case name, guarded by one lock, plus the dispatch bookkeeping that
// keeps an object alive while its command or change notification runs.
#pragma once

#include "ConsoleCommand.h"
#include "ConsoleVariable.h"
#include "HAL/IConsoleManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace ConsoleManagerPrivate
{
// Objects owns each registered object, and a pointer handed out is valid only until the object is
// unregistered or, during a dispatch, until the outermost one ends. Command handlers and visitors
// are called without the lock held, so they may call back into the manager.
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
    // Without this overload a string literal would pick the bool one, because a pointer converts
    // to bool ahead of a conversion to FString.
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

    // The variable reads and writes RefValue in place, so the caller's storage has to outlive the
    // registration; its present content serves as the starting value.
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

    // The pointer is only compared as a key until it is found, never dereferenced, so null or an
    // object already removed does nothing.
    void UnregisterConsoleObject(IConsoleObject* ConsoleObject) override
    {
        std::unique_lock Lock(Mutex);
        const auto Found = KeyOfObject.find(ConsoleObject);
        if (Found != KeyOfObject.end())
        {
            // The key is copied because RemoveLocked erases the KeyOfObject entry that holds it.
            RemoveLocked(std::string(Found->second), Lock);
        }
    }

    void UnregisterConsoleObject(const TCHAR* Name) override
    {
        std::unique_lock Lock(Mutex);
        RemoveLocked(ToLowerKey(Name), Lock);
    }

    // The lock covers the search only, and the caller does not own the result. Code that may cause
    // an unregistration while it uses the pointer needs an open FConsoleDispatchScope, as
    // ProcessUserConsoleInput has.
    IConsoleObject* FindConsoleObject(const TCHAR* Name) const override
    {
        // Game code looks variables up every frame: the lower-case key is written into the
        // calling thread's own buffer, which keeps its room, rather than into a new string.
        thread_local std::string Key;
        // Null becomes the empty key, which is never in the table because IsValidName refuses
        // empty names.
        Key.assign(Name ? Name : "");
        for (char& Character : Key)
        {
            Character = FChar::ToLower(Character);
        }
        std::lock_guard Lock(Mutex);
        const auto Found = Objects.find(Key);
        return Found != Objects.end() ? Found->second.Object.get() : nullptr;
    }

    IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const override
    {
        IConsoleObject* Object = FindConsoleObject(Name);
        return Object ? Object->AsVariable() : nullptr;
    }

    // Gives the registered spelling, or an empty string for an unknown object. The at() call
    // cannot miss, since Add and RemoveLocked change both tables under the same lock.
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

    // Copies the details out under the lock, so the result stays usable after objects are
    // unregistered.
    TArray<FConsoleObjectInfo> GetConsoleObjectInfos(const TCHAR* ThatStartsWith) const override
    {
        const std::string Prefix = ToLowerKey(ThatStartsWith);
        TArray<FConsoleObjectInfo> Infos;
        std::lock_guard Lock(Mutex);
        // Keys with a common prefix are adjacent in the sorted map. With the keys a.x, r.a, r.b
        // and s.c and the prefix r., the walk starts at r.a and stops at s.c.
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
        // Scopes nest: a command that sets a variable raises the depth from 1 to 2 while the
        // change callbacks run, and it drops back to 1 after them.
        ++DispatchDepth;
    }

    void LeaveDispatch()
    {
        std::vector<std::unique_ptr<IConsoleObject>> ToRelease;
        {
            std::lock_guard Lock(Mutex);
            // At depth 2 the inner scope only lowers the count to 1 and frees nothing, because the
            // outer handler may still be using a parked object.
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

    // Whitespace is refused because ProcessUserConsoleInput ends the name at the first one: r.My
    // Var would be looked up as r.My and could not be reached from the console.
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

    // Takes ownership and returns a plain pointer, or null when the name is invalid or taken. A
    // refused object is destroyed with its unique_ptr, and the one registered earlier stays
    // untouched.
    template <class ObjectType> ObjectType* Add(const char* Name, std::unique_ptr<ObjectType> Object)
    {
        if (!IsValidName(Name))
        {
            UE_LOG(LogConsoleManager(), Warning,
                   "Console object name '%s' is empty or has whitespace; not registered.", Name ? Name : "");
            return nullptr;
        }
        // Held across both the check and the insertion, so two threads cannot register the same
        // name at once.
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
        // Key has been moved from by now, so the text is copied from the map's own key.
        KeyOfObject.emplace(Result, Inserted.first->first);
        return Result;
    }

    template <class T>
    IConsoleVariable* AddVariable(const char* Name, const T& DefaultValue, const char* Help, uint32 Flags)
    {
        // DefaultValue is const, which selects the TConsoleVariable constructor that copies it
        // into storage of its own. A null name is replaced only so that the object can be built;
        // Add still sees the null and refuses it.
        return Add<IConsoleVariable>(Name, std::make_unique<TConsoleVariable<T>>(
                                               Name ? Name : "", DefaultValue, Help ? Help : "", Flags));
    }

    template <class T>
    IConsoleVariable* AddVariableRef(const char* Name, T& RefValue, const char* Help, uint32 Flags)
    {
        // RefValue is a non-const lvalue, so overload resolution prefers the T& constructor, which
        // binds to it. Making it const here would silently turn the variable into an owning copy.
        return Add<IConsoleVariable>(
            Name, std::make_unique<TConsoleVariable<T>>(Name ? Name : "", RefValue, Help ? Help : "", Flags));
    }

    template <class DelegateType>
    IConsoleCommand* AddCommand(const char* Name, const char* Help, const DelegateType& Command, uint32 Flags)
    {
        return Add<IConsoleCommand>(Name, std::make_unique<TConsoleCommand<DelegateType>>(
                                              Name ? Name : "", Help ? Help : "", Command, Flags));
    }

    // Needs Lock held and may return with it released, so callers must not touch the tables
    // afterwards. An unknown key changes nothing.
    void RemoveLocked(const std::string& Key, std::unique_lock<std::recursive_mutex>& Lock)
    {
        const auto Found = Objects.find(Key);
        if (Found == Objects.end())
        {
            return;
        }
        // Ownership leaves the entry first, so that erasing the entry does not destroy the object
        // while the lock is held.
        std::unique_ptr<IConsoleObject> Object = std::move(Found->second.Object);
        KeyOfObject.erase(Object.get());
        Objects.erase(Found);
        // The mark tells VisitMatching, which may still have the pointer in its snapshot, to skip
        // the object.
        Object->SetFlags(static_cast<EConsoleVariableFlags>(Object->GetFlags() | ECVF_Unregistered));
        if (DispatchDepth > 0)
        {
            // Some handler is running and may be using the object, so LeaveDispatch frees it
            // later.
            PendingRelease.push_back(std::move(Object));
            return;
        }
        // The destructor may call back into the manager, so it runs after the release; unique_lock
        // remembers that and does not unlock twice.
        Lock.unlock();
        Object.reset();
    }

    // Walks a snapshot, so the visitor may register or unregister objects without breaking the map
    // iteration; those it registers are not visited in this pass.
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
        // Objects the visitor unregisters are parked while this is open, so their flags can still
        // be read below.
        FConsoleDispatchScope Scope;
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

    // Guards the four members below; mutable so that const lookups can lock it.
    mutable std::recursive_mutex Mutex;
    std::map<std::string, FEntry> Objects; // sorted by lower-case name
    std::unordered_map<const IConsoleObject*, std::string> KeyOfObject;
    // Objects already out of both tables, waiting for DispatchDepth to reach 0.
    std::vector<std::unique_ptr<IConsoleObject>> PendingRelease;
    // Counts the open scopes of all threads together, so a dispatch on one thread also delays the
    // release of objects unregistered on another.
    int32 DispatchDepth = 0;
};

// The one manager of the process.
FConsoleManager& GetConsoleManager();
} // namespace ConsoleManagerPrivate
