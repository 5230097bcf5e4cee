/*
 * Holds the core of the object model: naming, outer chains, construction, renaming, garbage
 * marking and calls to reflected functions. Objects are found through a hash keyed by outer and
 * name in one shared system, guarded by a recursive lock; internal flags and serial numbers live
 * in the global object array. Construction passes an object's identity through a per-thread stack
 * of initializers, which the base constructor reads before derived constructor bodies run. Types
 * register themselves early through a queue that is worked off later. A change of name or outer
 * must go through unhash, change and hash, in that order.
 */
#include "UObject/Object.h"

#include "HAL/ThreadingBase.h"
#include "ObjectSystem.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

#include <string_view>

DEFINE_LOG_CATEGORY(LogObj);
DEFINE_LOG_CATEGORY(LogClass);
DEFINE_LOG_CATEGORY(LogGarbage);
DEFINE_LOG_CATEGORY(LogProperty);
DEFINE_LOG_CATEGORY(LogScript);
DEFINE_LOG_CATEGORY(LogStreaming);
DEFINE_LOG_CATEGORY(LogSerialization);

using namespace UE::CoreUObject::Private;

IMPLEMENT_CLASS(UObject, "/Script/CoreUObject") {}

FObjectSystem& GetObjectSystem()
{
    // Never destroyed: objects and their names outlive static destruction.
    static FObjectSystem* System = new FObjectSystem();
    return *System;
}

namespace UE::CoreUObject::Private
{
namespace
{
// One stack per thread, linked through the initializers themselves; this points at the innermost
// object under construction.
thread_local FObjectInitializer* GCurrentInitializer = nullptr;
}

FObjectInitializer* GetCurrentInitializer()
{
    return GCurrentInitializer;
}

// Init must already know its predecessor, since PopInitializer reads it back from there. Nothing
// is saved here.
void PushInitializer(FObjectInitializer* Init)
{
    GCurrentInitializer = Init;
}

void PopInitializer(FObjectInitializer* Init)
{
    // Initializers must leave in the reverse order of their arrival. A subobject made inside a
    // constructor pops its own before the outer object's constructor goes on.
    check(GCurrentInitializer == Init);
    GCurrentInitializer = FUObjectInternals::GetPrevious(*Init);
}

// Name, outer and array slot must be set before this call, since the key and the outer link are
// built from them. An entry already under the same key is overwritten, so callers that need a
// unique name look first.
void HashObject(UObject* Object)
{
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    System.NameHash[FObjectKey{Object->GetOuter(), Object->GetFName().ToUnstableInt()}] = Object;
    // The link lets the objects inside an outer be listed without a scan of the hash. An object
    // without an outer, such as a package, has no link.
    if (const UObject* Outer = Object->GetOuter())
    {
        GUObjectArray.LinkToOuter(Object->GetInternalIndex(), Outer->GetInternalIndex());
    }
}

// Must run while the object still has its old name and outer, because the key is computed from
// their current values.
void UnhashObject(UObject* Object)
{
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    const FObjectKey Key{Object->GetOuter(), Object->GetFName().ToUnstableInt()};
    auto It = System.NameHash.find(Key);
    // Another object may have taken the key since; its entry has to stay.
    if (It != System.NameHash.end() && It->second == Object)
    {
        System.NameHash.erase(It);
    }
    GUObjectArray.UnlinkFromOuter(Object->GetInternalIndex());
}

bool TryStripPrefix(const FString& Name, FString& OutStripped)
{
    if (Name.Len() < 2)
    {
        return false;
    }
    const TCHAR First = Name[0];
    const bool bPrefixLetter = First == 'U' || First == 'A' || First == 'F' || First == 'I';
    // The second letter must be upper case, so "UObject" gives "Object" while "Actor" is left
    // alone, its A being part of the word.
    if (!bPrefixLetter || !FChar::IsUpper(Name[1]))
    {
        return false;
    }
    OutStripped = Name.RightChop(1);
    return true;
}

FString MakeReflectedName(const TCHAR* CppName, bool bStripPrefix)
{
    // Worked on a view of the text, one string made at the end: registration names thousands of
    // types this way.
    std::string_view Name(CppName ? CppName : "");
    // Keeps the part behind the last colon: "Game::FItem" becomes "FItem", and "Item" when the
    // prefix is stripped as well. A null name gives an empty string.
    if (const size_t Separator = Name.rfind(':'); Separator != std::string_view::npos)
    {
        Name.remove_prefix(Separator + 1);
    }
    while (!Name.empty() && FChar::IsWhitespace(Name.front()))
    {
        Name.remove_prefix(1);
    }
    while (!Name.empty() && FChar::IsWhitespace(Name.back()))
    {
        Name.remove_suffix(1);
    }
    const bool bPrefixLetter =
        Name.size() >= 2 && (Name[0] == 'U' || Name[0] == 'A' || Name[0] == 'F' || Name[0] == 'I');
    if (bStripPrefix && bPrefixLetter && FChar::IsUpper(Name[1]))
    {
        Name.remove_prefix(1);
    }
    return FString(Name);
}

void RegisterTypeName(UField* Type)
{
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    // emplace leaves an existing entry as it is, so the first type registered under a name index
    // keeps it.
    System.TypesByName.emplace(Type->GetFName().GetComparisonIndex(), Type);
}

// Object must already have its slot in the object array, since the internal flags are stored
// there. Name and outer are set before HashObject, which builds its key from them.
void RegisterTypeObject(UObject* Object, UObject* Outer, FName Name, EObjectFlags Flags,
                        UClass* (*GetClass)())
{
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    FUObjectInternals::SetName(Object, Name);
    FUObjectInternals::SetOuter(Object, Outer);
    Object->SetFlags(Flags);
    // Native and rooted, so MarkAsGarbage refuses the object.
    Object->SetInternalFlags(EInternalObjectFlags::Native | EInternalObjectFlags::RootSet);
    HashObject(Object);
    // The class getter is stored and not called here, so a type can be registered before its own
    // class object is ready.
    System.ClassFixups.emplace_back(Object, GetClass);
}

void ProcessDeferredRegistrations()
{
    FObjectSystem& System = GetObjectSystem();
    // The usual case is an empty queue, answered without a lock. The acquire load pairs with the
    // release store that follows a push.
    if (!System.bHasDeferredRegistrations.load(std::memory_order_acquire))
    {
        return;
    }
    FRegistrationLock Lock;
    while (!System.DeferredRegistrations.empty())
    {
        std::vector<void (*)()> Pending;
        // The batch is moved out first: a registration may queue further ones, which would
        // invalidate the loop over the vector. The outer loop picks those up.
        Pending.swap(System.DeferredRegistrations);
        // The object lock is held over the whole batch: each type takes it several times (its
        // slot, its name, its package, its functions), and taking it again while held is cheap.
        // The order stays the one every registration takes: the type lock, then the object lock.
        std::lock_guard<std::recursive_mutex> ObjectLock(System.ObjectLock);
        // Each type brings a few objects (its functions, a package now and then): make room once
        // instead of rehashing while the tables grow.
        System.NameHash.reserve(System.NameHash.size() + 4 * Pending.size());
        System.TypesByName.reserve(System.TypesByName.size() + Pending.size());
        for (void (*Register)() : Pending)
        {
            Register();
        }
    }
    // Cleared while the registration lock is still held, so that a registration queued by another
    // thread is not hidden by this store.
    System.bHasDeferredRegistrations.store(false, std::memory_order_release);
}

FDeferredRegistration::FDeferredRegistration(void (*Register)())
{
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.TypeLock);
    System.DeferredRegistrations.push_back(Register);
    // Set after the push, so that a thread that sees the flag also finds the entry.
    System.bHasDeferredRegistrations.store(true, std::memory_order_release);
}

// Marks the object twice, in its array slot and in its own flags, and queues it for later. Nothing
// is destroyed here.
void QueueGarbage(UObject* Object)
{
    Object->SetInternalFlags(EInternalObjectFlags::Garbage);
    Object->SetFlags(RF_MirroredGarbage);
    FObjectSystem& System = GetObjectSystem();
    if (const FUObjectItem* Item = GUObjectArray.IndexToObject(Object->GetInternalIndex()))
    {
        std::lock_guard<std::mutex> Lock(System.PendingGarbageLock);
        // The slot index is kept with its serial number instead of a pointer, so that a slot
        // reused for another object can be told apart when the queue is read.
        System.PendingGarbage.emplace_back(Object->GetInternalIndex(),
                                           Item->SerialNumber.load(std::memory_order_acquire));
    }
    System.NumPendingGarbage.fetch_add(1, std::memory_order_acq_rel);
}

void ReportNewObjectClassMismatch(const UClass* Class, const UClass* Expected)
{
    UE_LOG(LogObj, Error, TEXT("NewObject: class %s is not a %s"), *GetNameSafe(Class),
           *GetNameSafe(Expected));
}
} // namespace UE::CoreUObject::Private

// ---- UObject ------------------------------------------------------------------------------------------

UObject::UObject()
{
    InitFromInitializer();
}

// The argument is not read: both constructors take the values from the thread's current
// initializer, so a class may use either form.
UObject::UObject(const FObjectInitializer&)
{
    InitFromInitializer();
}

UObject::~UObject() = default;

void UObject::InitFromInitializer()
{
    FObjectInitializer* Init = GetCurrentInitializer();
    // Comparing with this also catches an object made on the stack or with plain new inside
    // another object's constructor, where an initializer exists but belongs to the outer object.
    if (!Init || Init->Obj != this)
    {
        UE_LOG(LogObj, Fatal, TEXT("Objects must be made with NewObject or CreateDefaultSubobject"));
    }
    ObjectFlags = Init->Flags;
    InternalIndex = Init->InternalIndex;
    ClassPrivate = const_cast<UClass*>(Init->Class);
    NamePrivate = Init->Name;
    OuterPrivate = Init->Outer;
}

// Builds the path from the outermost object inwards, up to but without StopOuter. Passing the
// object itself as StopOuter gives "None".
FString UObject::GetPathName(const UObject* StopOuter) const
{
    if (this == StopOuter)
    {
        return FString(TEXT("None"));
    }
    FString Result;
    if (OuterPrivate && OuterPrivate != StopOuter)
    {
        Result = OuterPrivate->GetPathName(StopOuter);
        const UObject* OuterOuter = OuterPrivate->GetOuter();
        const bool bOuterIsPackage = OuterOuter == nullptr;
        const bool bOuterOuterIsPackage = OuterOuter && OuterOuter->GetOuter() == nullptr;
        // A colon goes only between a package's direct child and what lies in that child. With
        // package /Game/Map, object Map in it, Level in that and Door in Level, the result is
        // "/Game/Map.Map:Level.Door".
        Result += (!bOuterIsPackage && bOuterOuterIsPackage) ? TEXT(":") : TEXT(".");
    }
    Result += NamePrivate.ToString();
    return Result;
}

FString UObject::GetFullName() const
{
    return GetNameSafe(ClassPrivate) + TEXT(" ") + GetPathName();
}

UPackage* UObject::GetPackage() const
{
    const UObject* Top = this;
    while (Top->OuterPrivate)
    {
        Top = Top->OuterPrivate;
    }
    // Relies on each outer chain ending in a package; the cast itself checks nothing. A package
    // returns itself.
    return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

UObject* UObject::GetOutermostObject() const
{
    const UObject* Top = this;
    // Stops one step below the top of the chain, so for a package the result is the package
    // itself.
    while (Top->OuterPrivate && Top->OuterPrivate->OuterPrivate)
    {
        Top = Top->OuterPrivate;
    }
    return const_cast<UObject*>(Top);
}

// The object itself does not count as being inside itself, which is why Rename tests that case
// separately. A null SomeOuter gives false.
bool UObject::IsIn(const UObject* SomeOuter) const
{
    for (const UObject* It = OuterPrivate; It; It = It->OuterPrivate)
    {
        if (It == SomeOuter)
        {
            return true;
        }
    }
    return false;
}

UObject* UObject::GetTypedOuter(const UClass* Target) const
{
    for (UObject* It = OuterPrivate; It; It = It->OuterPrivate)
    {
        if (It->IsA(Target))
        {
            return It;
        }
    }
    return nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::ImplementsInterface(const UClass* InterfaceClass) const
{
    return ClassPrivate && ClassPrivate->ImplementsInterface(InterfaceClass);
}

void* UObject::GetNativeInterfaceAddress(const UClass* InterfaceClass) const
{
    if (!ClassPrivate)
    {
        return nullptr;
    }
    const FImplementedInterface* Entry = ClassPrivate->FindInterface(InterfaceClass);
    // The entry found may be for another interface class. Its offset would then lead to a
    // different base, so only an exact match is used. An offset of INDEX_NONE means there is no
    // native base to point at.
    if (!Entry || Entry->PointerOffset == INDEX_NONE || Entry->Class != InterfaceClass)
    {
        return nullptr;
    }
    return const_cast<uint8*>(reinterpret_cast<const uint8*>(this)) + Entry->PointerOffset;
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(Name) : nullptr;
}

// For callers that cannot go on without the function: a missing one is logged as fatal.
UFunction* UObject::FindFunctionChecked(FName Name) const
{
    UFunction* Function = FindFunction(Name);
    if (!Function)
    {
        UE_LOG(LogScript, Fatal, TEXT("Failed to find function %s in %s"), *Name.ToString(), *GetFullName());
    }
    return Function;
}

UObject* UObject::GetDefaultObjectOfClass() const
{
    return ClassPrivate ? ClassPrivate->GetDefaultObject() : nullptr;
}

UObject* UObject::GetArchetype() const
{
    // A class default object takes its values from the default object of the super class; the root
    // class has none and gives null.
    if (HasAnyFlags(RF_ClassDefaultObject))
    {
        const UClass* Super = ClassPrivate ? ClassPrivate->GetSuperClass() : nullptr;
        return Super ? Super->GetDefaultObject() : nullptr;
    }
    if (HasAnyFlags(RF_DefaultSubObject) && OuterPrivate)
    {
        // A default subobject follows its outer: for Mesh inside an instance of Door, the outer's
        // archetype is Door's default object, and the Mesh in there is the match. If no subobject
        // has that name, the class default is used.
        if (UObject* OuterArchetype = OuterPrivate->GetArchetype())
        {
            if (UObject* Match = OuterArchetype->GetDefaultSubobjectByName(NamePrivate))
            {
                return Match;
            }
        }
    }
    return GetDefaultObjectOfClass();
}

// The method can be const because the flags are in the object array and not in the object. Without
// a slot the call does nothing.
void UObject::SetInternalFlags(EInternalObjectFlags Flags) const
{
    if (FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex))
    {
        Item->SetFlags(Flags);
    }
}

void UObject::ClearInternalFlags(EInternalObjectFlags Flags) const
{
    if (FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex))
    {
        Item->ClearFlags(Flags);
    }
}

void UObject::MarkAsGarbage()
{
    if (IsGarbage())
    {
        return;
    }
    // Types and default objects are used by other objects without being owned by them, so they
    // must not be collected by request.
    if (IsRooted() || HasAnyFlags(RF_ClassDefaultObject) ||
        HasAnyInternalFlags(EInternalObjectFlags::Native) || IsA(UField::StaticClass()))
    {
        UE_LOG(LogGarbage, Warning, TEXT("MarkAsGarbage: %s is rooted, a default object or a type and stays"),
               *GetFullName());
        return;
    }
    QueueGarbage(this);
}

void UObject::ClearGarbage()
{
    // Both copies of the mark have to go, as QueueGarbage sets both.
    ClearInternalFlags(EInternalObjectFlags::Garbage);
    ObjectFlags &= ~RF_MirroredGarbage;
}

bool UObject::ConditionalBeginDestroy()
{
    MarkAsGarbage();
    // False tells the caller that the object was one of those MarkAsGarbage keeps.
    return IsGarbage();
}

void UObject::AddToRoot()
{
    SetInternalFlags(EInternalObjectFlags::RootSet);
}

void UObject::RemoveFromRoot()
{
    ClearInternalFlags(EInternalObjectFlags::RootSet);
}

// A null name or outer keeps the current one, so this cannot take an object out of its outer.
// False means that nothing was changed.
bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter)
{
    UObject* const OldOuter = OuterPrivate;
    const FName OldName = NamePrivate;
    UObject* TargetOuter = NewOuter ? NewOuter : OuterPrivate;
    const FName TargetName = NewName ? FName(NewName) : NamePrivate;
    // Moving an object into itself or its own contents would close the outer chain into a ring,
    // and the loops that walk up to the top would never end.
    if (TargetOuter == this || (TargetOuter && TargetOuter->IsIn(this)))
    {
        UE_LOG(LogObj, Warning, TEXT("Rename: %s cannot be moved inside itself"), *GetPathName());
        return false;
    }
    if (TargetName.IsNone())
    {
        return false;
    }
    FObjectSystem& System = GetObjectSystem();
    {
        // Held from the lookup to the new hash entry, so that no other thread can take the name in
        // between. The lock has to be recursive, since UnhashObject and HashObject take it again.
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        UObject* Existing = StaticFindObjectFast(nullptr, TargetOuter, TargetName);
        // Finding this object itself is fine: the name and outer are then unchanged.
        if (Existing && Existing != this)
        {
            UE_LOG(LogObj, Warning, TEXT("Rename: %s already exists in %s"), *TargetName.ToString(),
                   *GetPathNameSafe(TargetOuter));
            return false;
        }
        UnhashObject(this);
        NamePrivate = TargetName;
        OuterPrivate = TargetOuter;
        HashObject(this);
    }
    // Called after the lock scope, with the state already consistent, so a handler can look the
    // object up under its new name.
    PostRename(OldOuter, OldName);
    return true;
}

void UObject::BeginDestroy()
{
    ObjectFlags |= RF_BeginDestroyed;
}

void UObject::FinishDestroy()
{
    ObjectFlags |= RF_FinishDestroyed;
}

UWorld* UObject::GetWorld() const
{
    if (HasAnyFlags(RF_ClassDefaultObject) || !OuterPrivate)
    {
        return nullptr;
    }
    // Passes the question up the outer chain; this version never names a world itself.
    return OuterPrivate->GetWorld();
}

// Parms must match the function's parameter layout. Only a missing block is noticed here, not a
// wrong one.
void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    if (!Function)
    {
        return;
    }
    if (Function->NumParms > 0 && !Parms)
    {
        UE_LOG(LogScript, Error, TEXT("ProcessEvent: %s needs a parameter block"), *Function->GetName());
        return;
    }
    const UClass* Owner = Function->GetOwnerClass();
    const bool bStatic = Function->HasAnyFunctionFlags(FUNC_Static);
    // A function declared by an interface belongs to the interface class, which the object is not
    // derived from, hence the second test. A static function uses no instance state and may be
    // called through an unrelated object.
    if (Owner && !bStatic && !IsA(Owner) && !ImplementsInterface(Owner))
    {
        UE_LOG(LogScript, Error, TEXT("ProcessEvent: %s is not a function of %s"), *Function->GetPathName(),
               *GetFullName());
        return;
    }
    Function->Invoke(this, Parms);
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType,
                                         UClass* ClassToCreateByDefault, bool bTransient)
{
    FObjectInitializer* Init = GetCurrentInitializer();
    // The innermost initializer must belong to this object. Otherwise the exclusions, overrides
    // and archetype read below would be those of another object, so outside the constructor they
    // are skipped after the warning.
    const bool bInConstructor = Init && FUObjectInternals::GetInitObj(*Init) == this;
    if (!bInConstructor)
    {
        UE_LOG(LogObj, Warning, TEXT("CreateDefaultSubobject(%s) called outside the constructor of %s"),
               *SubobjectName.ToString(), *GetPathName());
    }
    UClass* ClassToCreate = ClassToCreateByDefault;
    if (bInConstructor)
    {
        // A derived constructor can turn a subobject off, so callers must be ready for null.
        if (FUObjectInternals::GetNotToCreate(*Init).Contains(SubobjectName))
        {
            return nullptr;
        }
        // The most derived constructor names its class first; a base constructor's later choice
        // for the same subobject does not replace it.
        for (const TPair<FName, UClass*>& Override : FUObjectInternals::GetOverrides(*Init))
        {
            // An override that does not derive from ReturnType is passed over, since the caller
            // will use the result as that type.
            if (Override.Key == SubobjectName && Override.Value && Override.Value->IsChildOf(ReturnType))
            {
                ClassToCreate = Override.Value;
                break;
            }
        }
    }
    // The template: the matching subobject of the object this one takes its values from.
    UObject* Template = nullptr;
    UObject* OuterArchetype = bInConstructor ? FUObjectInternals::GetInitArchetype(*Init) : nullptr;
    // A default object without an archetype in its initializer falls back to the super class's
    // default object, so that inherited subobjects keep the values set there.
    if (!OuterArchetype && HasAnyFlags(RF_ClassDefaultObject) && ClassPrivate &&
        ClassPrivate->GetSuperClass())
    {
        OuterArchetype = ClassPrivate->GetSuperClass()->GetDefaultObject();
    }
    if (OuterArchetype)
    {
        UObject* Candidate = OuterArchetype->GetDefaultSubobjectByName(SubobjectName);
        // The candidate must be at least of the class to create, otherwise it would lack some of
        // that class's properties. Without a template the new subobject gets its class defaults.
        if (Candidate && Candidate->IsA(ClassToCreate))
        {
            Template = Candidate;
        }
        else if (Candidate && ClassToCreate->IsChildOf(Candidate->GetClass()) == false)
        {
            Template = nullptr;
        }
    }
    // Only the transient and public bits are inherited; the outer's other flags, such as the class
    // default mark, must not spread to the subobject.
    EObjectFlags Flags = RF_DefaultSubObject | (ObjectFlags & (RF_Transient | RF_Public));
    if (IsTemplate())
    {
        Flags |= RF_ArchetypeObject;
    }
    if (bTransient)
    {
        Flags |= RF_Transient;
    }
    FStaticConstructObjectParameters Params;
    Params.Class = ClassToCreate;
    Params.Outer = this;
    Params.Name = SubobjectName;
    Params.SetFlags = Flags;
    Params.Template = Template;
    return StaticConstructObject_Internal(Params);
}

// Looks only at direct children, as the key holds this object as the outer. An ordinary object
// under that name gives null.
UObject* UObject::GetDefaultSubobjectByName(FName ToFind) const
{
    UObject* Found = StaticFindObjectFast(nullptr, this, ToFind);
    return Found && Found->HasAnyFlags(RF_DefaultSubObject) ? Found : nullptr;
}

void UObject::GetDefaultSubobjects(TArray<UObject*>& OutDefaultSubobjects) const
{
    OutDefaultSubobjects.Reset();
    ForEachObjectWithOuter(
        this,
        [&OutDefaultSubobjects](UObject* Inner)
        {
            if (Inner->HasAnyFlags(RF_DefaultSubObject))
            {
                OutDefaultSubobjects.Add(Inner);
            }
        },
        false);
}

FString GetNameSafe(const UObject* Object)
{
    return Object ? Object->GetName() : FString(TEXT("None"));
}

FString GetPathNameSafe(const UObject* Object)
{
    return Object ? Object->GetPathName() : FString(TEXT("None"));
}

FString GetFullNameSafe(const UObject* Object)
{
    return Object ? Object->GetFullName() : FString(TEXT("None"));
}

// A handle is a slot index with the serial number the slot had. Once the slot goes to another
// object the numbers differ and the handle gives null; serial 0 stands for a handle that refers to
// nothing.
UObject* UE::CoreUObject::Private::FObjectHandleWeak::Resolve() const
{
    const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
    if (!Item || Item->SerialNumber.load(std::memory_order_acquire) != ObjectSerialNumber ||
        ObjectSerialNumber == 0)
    {
        return nullptr;
    }
    // An object marked as garbage already counts as gone, although its memory may still be there.
    if (Item->IsGarbage())
    {
        return nullptr;
    }
    return Item->Object.load(std::memory_order_acquire);
}
