/*
 * Implements the reflected types (structs, functions, enums, classes) and the registration that
 * builds native ones. A type is allocated first, gets its properties and functions, and is then
 * finished, which links it: Link() copies the super's lists and adds the type's own, so a super
 * must be linked before its subclasses. Types that finished before their super are linked again by
 * RelinkDescendants. Lookups read the linked lists and the caches built from them, so changes to a
 * type show there only after the next link or rebuild. Registration nests under one lock, and
 * object tables have a lock of their own.
 */
#include "UObject/Class.h"

#include "Internationalization/Text.h"
#include "ObjectSystem.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

using namespace UE::CoreUObject::Private;

IMPLEMENT_CLASS(UField, "/Script/CoreUObject") {}
IMPLEMENT_CLASS(UStruct, "/Script/CoreUObject") {}
IMPLEMENT_CLASS(UScriptStruct, "/Script/CoreUObject") {}
IMPLEMENT_CLASS(UFunction, "/Script/CoreUObject") {}
IMPLEMENT_CLASS(UEnum, "/Script/CoreUObject") {}
IMPLEMENT_CLASS(UClass, "/Script/CoreUObject") {}
IMPLEMENT_CLASS(UBlueprintGeneratedClass, "/Script/Engine") {}
IMPLEMENT_CLASS(UInterface, "/Script/CoreUObject") {}

// ---- UStruct ----------------------------------------------------------------------------------------------

namespace
{
// A struct with at most this many own properties keeps no lookup cache of them: finding a name
// among so few is a short scan, and start-up saves a table for nearly every function and struct.
constexpr int32 MaxOwnPropertiesWithoutCache = 16;
} // namespace

UStruct::UStruct() = default;

// Only OwnProperties is deleted. PropertyLink also holds the super's properties, which belong to
// the super.
UStruct::~UStruct()
{
    // The struct owns the properties it was given (AddProperty), each once.
    for (FProperty* Property : OwnProperties)
    {
        delete Property;
    }
}

// Takes ownership of the property; null is ignored. Lookups do not see it until Link() has run.
void UStruct::AddProperty(FProperty* Property)
{
    if (!Property)
    {
        return;
    }
    // The owner is more than information: FindPropertyByName uses it to tell where a struct's own
    // properties begin in the property link.
    Property->SetOwner(this);
    // Registration adds a struct's properties one by one: grow from four, not from one, so that
    // a struct's lists are allocated once or twice rather than at every power of two.
    if (OwnProperties.GetSlack() == 0)
    {
        const int32 Room = FMath::Max(4, 2 * OwnProperties.Num());
        OwnProperties.Reserve(Room);
    }
    OwnProperties.Add(Property);
}

// Walks from this struct towards the root and returns null when no struct of the chain has the
// name. BaseChain is filled by Link(), so nothing is found in a struct that was never linked.
FProperty* UStruct::FindPropertyByName(FName Name) const
{
    // Each struct caches its own properties only (a copy of every inherited one per class would be
    // most of registration's memory); the nearest struct of the chain that has the name wins, as a
    // property of a subclass hides one of its super's.
    for (int32 Index = BaseChain.Num() - 1; Index >= 0; --Index)
    {
        const UStruct* Struct = BaseChain[Index];
        if (Struct->PropertyCache.IsEmpty())
        {
            // No cache: the struct's own properties as of its last link end its property link;
            // the last of a name wins, as in the cache.
            const TArray<FProperty*>& Link = Struct->PropertyLink;
            // PropertyLink holds the super's properties first and the struct's own after them, so
            // going backwards visits the own ones and stops at the first that belongs to another
            // struct.
            for (int32 At = Link.Num() - 1; At >= 0 && Link[At]->GetOwnerStruct() == Struct; --At)
            {
                if (Link[At]->GetFName() == Name)
                {
                    return Link[At];
                }
            }
            continue;
        }
        if (FProperty* const* Found = Struct->PropertyCache.Find(Name))
        {
            return *Found;
        }
    }
    return nullptr;
}

// Rebuilds all derived lists from OwnProperties and the super's lists, so it may run any number of
// times. The super must be linked already, as its lists are copied as they stand; a later change
// in the super needs another link here.
void UStruct::Link()
{
    // Every list is sized once, to what it will hold: the super's part, then this struct's own.
    const int32 NumOwn = OwnProperties.Num();
    int32 NumOwnReferences = 0;
    for (const FProperty* Property : OwnProperties)
    {
        NumOwnReferences += Property->ContainsObjectReference() ? 1 : 0;
    }
    BaseChain.Reset();
    PropertyLink.Reset();
    ReferenceLink.Reset();
    const int32 NumSuperReferences = SuperStruct ? SuperStruct->ReferenceLink.Num() : 0;
    BaseChain.Reserve((SuperStruct ? SuperStruct->BaseChain.Num() : 0) + 1);
    PropertyLink.Reserve((SuperStruct ? SuperStruct->PropertyLink.Num() : 0) + NumOwn);
    ReferenceLink.Reserve(NumSuperReferences + NumOwnReferences);
    if (SuperStruct)
    {
        BaseChain.Append(SuperStruct->BaseChain);
        PropertyLink.Append(SuperStruct->PropertyLink);
        ReferenceLink.Append(SuperStruct->ReferenceLink);
    }
    BaseChain.Add(this);
    // The root of a chain has depth 0; in a chain of three structs the last has depth 2.
    Depth = BaseChain.Num() - 1;
    for (FProperty* Property : OwnProperties)
    {
        PropertyLink.Add(Property);
        if (Property->ContainsObjectReference())
        {
            ReferenceLink.Add(Property);
        }
    }
    // Object and Class properties can be reached by their offset alone; other kinds that contain
    // references, such as containers, need the property itself to be walked. With five reference
    // properties, three of them direct, the split gives three offsets and two indirect entries.
    const auto IsDirect = [](const FProperty* Property)
    {
        const EPropertyKind Kind = Property->GetKind();
        return Kind == EPropertyKind::Object || Kind == EPropertyKind::Class;
    };
    int32 NumDirect = 0;
    for (const FProperty* Property : ReferenceLink)
    {
        NumDirect += IsDirect(Property) ? 1 : 0;
    }
    DirectReferenceOffsets.Reset(NumDirect);
    IndirectReferenceLink.Reset(ReferenceLink.Num() - NumDirect);
    for (FProperty* Property : ReferenceLink)
    {
        if (IsDirect(Property))
        {
            DirectReferenceOffsets.Add(Property->GetOffset_ForInternal());
        }
        else
        {
            IndirectReferenceLink.Add(Property);
        }
    }
    // An empty cache is what tells FindPropertyByName to scan the property link. With 16 own
    // properties the cache stays empty, with 17 it is filled, and a later property then replaces
    // an earlier one of the same name.
    PropertyCache.Reset();
    if (NumOwn > MaxOwnPropertiesWithoutCache)
    {
        PropertyCache.Reserve(NumOwn);
        for (FProperty* Property : OwnProperties)
        {
            PropertyCache.Add(Property->GetFName(), Property);
        }
    }
    // Counted last and with release order, so a thread that reads the new count with acquire order
    // also sees the lists rebuilt above.
    GetObjectSystem().LinkGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// ---- UScriptStruct --------------------------------------------------------------------------------------

UScriptStruct* UScriptStruct::GetSuperScriptStruct() const
{
    // The cast is unchecked: the super of a script struct must itself be a script struct.
    return static_cast<UScriptStruct*>(GetSuperStruct());
}

// The struct's own equality function decides when there is one. Otherwise the reflected properties
// are compared, inherited ones included, so members without a property do not count and a struct
// with no properties equals any other of its type.
bool UScriptStruct::CompareScriptStruct(const void* A, const void* B) const
{
    if (StructOps && StructOps->Equal)
    {
        return StructOps->Equal(A, B);
    }
    for (FProperty* Property : GetPropertyLink())
    {
        if (!Property->Identical_InContainer(A, B))
        {
            return false;
        }
    }
    return true;
}

// ---- UFunction
// ----------------------------------------------------------------------------------------------

UClass* UFunction::GetOwnerClass() const
{
    // Not every function belongs to a class: the signatures made by NewDelegateSignature have a
    // package as their outer and give null here.
    UObject* Outer = GetOuter();
    return Outer && Outer->IsA(UClass::StaticClass()) ? static_cast<UClass*>(Outer) : nullptr;
}

// In the order they were added, with the return value among them if the function has one.
TArray<FProperty*> UFunction::GetParameters() const
{
    return GetOwnProperties();
}

// A script body takes precedence over the native thunk. With neither, the call does nothing and
// leaves Parms as it was.
void UFunction::Invoke(UObject* Self, void* Parms) const
{
    if (ScriptBody)
    {
        ScriptBody(Self, Parms);
        return;
    }
    if (NativeThunk)
    {
        NativeThunk(this, Self, Parms);
    }
}

// Parameters are compared by position, and their names do not matter. Offsets must agree because
// either function may be handed the same parameter block. Of the flags, only out and return count;
// (int32, float) against (float, int32) already fails at index 0.
bool UFunction::IsSignatureCompatibleWith(const UFunction* Other) const
{
    if (!Other || Other->GetOwnProperties().Num() != GetOwnProperties().Num())
    {
        return false;
    }
    const EPropertyFlags Compared = CPF_OutParm | CPF_ReturnParm;
    for (int32 Index = 0; Index < GetOwnProperties().Num(); ++Index)
    {
        const FProperty* Mine = GetOwnProperties()[Index];
        const FProperty* Theirs = Other->GetOwnProperties()[Index];
        if (!Mine->SameType(Theirs) || Mine->GetOffset_ForInternal() != Theirs->GetOffset_ForInternal() ||
            (Mine->GetPropertyFlags() & Compared) != (Theirs->GetPropertyFlags() & Compared))
        {
            return false;
        }
    }
    return true;
}

// ---- UEnum -----------------------------------------------------------------------------------------------

FName UEnum::GetNameByIndex(int32 Index) const
{
    if (!Entries.IsValidIndex(Index))
    {
        return NAME_None;
    }
    // Entries store the short name, and the type is put in front here: "Fast" in EMode gives
    // "EMode::Fast". GetIndexByName accepts both forms, so the result can be looked up again.
    return FName(*(CppType + TEXT("::") + Entries[Index].Name.ToString()));
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
    return Entries.IsValidIndex(Index) ? Entries[Index].Name.ToString() : FString();
}

// INDEX_NONE for a bad index is -1, which can also be the value of a real entry; test the index
// where the difference matters.
int64 UEnum::GetValueByIndex(int32 Index) const
{
    return Entries.IsValidIndex(Index) ? Entries[Index].Value : INDEX_NONE;
}

// When several entries share a value, the first one wins, and with it the name that the lookups by
// value give.
int32 UEnum::GetIndexByValue(int64 Value) const
{
    for (int32 Index = 0; Index < Entries.Num(); ++Index)
    {
        if (Entries[Index].Value == Value)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

int32 UEnum::GetIndexByName(FName Name) const
{
    // "None" is a name like any other here: enumerations may have an entry of that name.
    for (int32 Index = 0; Index < Entries.Num(); ++Index)
    {
        if (Entries[Index].Name == Name)
        {
            return Index;
        }
    }
    FString Text = Name.ToString();
    const FString Prefix = CppType + TEXT("::");
    // Reached only when no entry has the name as given. The recursion ends because each round
    // takes one prefix off the text, and FNAME_Find looks the rest up without adding a name to the
    // table.
    if (Text.RemoveFromStart(Prefix.View()))
    {
        return GetIndexByName(FName(Text, FNAME_Find));
    }
    return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
    // An unknown value turns into INDEX_NONE, which GetNameByIndex answers with NAME_None.
    return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
    return GetNameStringByIndex(GetIndexByValue(Value));
}

FString UEnum::GetDisplayNameStringByValue(int64 Value) const
{
    const int32 Index = GetIndexByValue(Value);
    if (!Entries.IsValidIndex(Index))
    {
        return FString();
    }
    // An entry without a display name shows its plain name, so only an unknown value gives an
    // empty string.
    return Entries[Index].DisplayName.IsEmpty() ? Entries[Index].Name.ToString() : Entries[Index].DisplayName;
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
    return FText::FromString(GetDisplayNameStringByValue(Value));
}

int64 UEnum::GetValueByName(FName Name) const
{
    const int32 Index = GetIndexByName(Name);
    // As with GetValueByIndex, -1 may mean a missing entry or a real value; GetIndexByName tells
    // them apart.
    return Index == INDEX_NONE ? INDEX_NONE : Entries[Index].Value;
}

// Accepts the short and the qualified form with blanks around them: " EMode::Fast " is looked up
// as "Fast".
int64 UEnum::GetValueByNameString(const FString& Name) const
{
    FString Text = Name.TrimStartAndEnd();
    const FString Prefix = CppType + TEXT("::");
    Text.RemoveFromStart(Prefix.View());
    return GetValueByName(FName(Text, FNAME_Find));
}

// The search starts at 0, so an enumeration that is empty or has only negative values gives 0.
int64 UEnum::GetMaxEnumValue() const
{
    int64 Max = 0;
    for (const FEntry& Entry : Entries)
    {
        Max = std::max(Max, Entry.Value);
    }
    return Max;
}

// ---- UClass
// ------------------------------------------------------------------------------------------------

UClass::UClass() = default;
UClass::~UClass() = default;

// Gives the class itself when it is native, otherwise the nearest native one above it.
UClass* UClass::GetNativeParent() const
{
    const UClass* It = this;
    while (It && !It->IsNative())
    {
        It = It->GetSuperClass();
    }
    return const_cast<UClass*>(It);
}

// The nearest class that names a configuration decides, so a subclass can override its super's
// choice.
FName UClass::GetConfigName() const
{
    for (const UClass* It = this; It; It = It->GetSuperClass())
    {
        if (!It->ClassConfigName.IsNone())
        {
            return It->ClassConfigName;
        }
    }
    // A config class that names no configuration reads the engine configuration.
    return HasAnyClassFlags(CLASS_Config) ? FName(TEXT("Engine")) : NAME_None;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
    if (ClassDefaultObject || !bCreateIfNeeded)
    {
        return ClassDefaultObject;
    }
    return CreateDefaultObject();
}

// Takes the default object out of use; the next GetDefaultObject that may create one makes it
// anew.
void UClass::DiscardDefaultObject()
{
    FRegistrationLock Lock;
    UObject* Old = ClassDefaultObject;
    if (!Old)
    {
        return;
    }
    // The pointer is cleared first so that nobody gets the old object from here any more. It was
    // made in the root set and would never be collected without the removal below.
    ClassDefaultObject = nullptr;
    Old->RemoveFromRoot();
    QueueGarbage(Old);
}

// Makes the default object under the registration lock, or returns the one that exists. The lock
// nests, so constructors that ask for other default objects on the same thread can get through.
UObject* UClass::CreateDefaultObject() const
{
    FRegistrationLock Lock;
    // GetDefaultObject looked without the lock, so another thread may have finished the object
    // while this one waited.
    if (ClassDefaultObject)
    {
        return ClassDefaultObject;
    }
    if (const UClass* Super = GetSuperClass())
    {
        Super->GetDefaultObject();
    }
    // Making the super's default object can run code that asks for this class's one; by now it may
    // exist, and a second must not be made.
    if (ClassDefaultObject)
    {
        return ClassDefaultObject;
    }
    FStaticConstructObjectParameters Params;
    Params.Class = this;
    Params.Outer = GetOuter();
    Params.Name = FName(*(FString(TEXT("Default__")) + GetName()));
    Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
    Params.InternalSetFlags = EInternalObjectFlags::RootSet;
    UObject* Made = StaticConstructObject_Internal(Params);
    if (!Made)
    {
        UE_LOG(LogClass, Error, TEXT("Could not make the default object of %s"), *GetPathName());
    }
    // Returns the member and not Made: nothing here assigns ClassDefaultObject, the construction
    // sets it. After a failure it is still null, and so is the result.
    return ClassDefaultObject;
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName Name)
{
    if (!Function)
    {
        return;
    }
    if (FuncMap.Contains(Name) && FuncMap[Name] != Function)
    {
        UE_LOG(LogClass, Warning, TEXT("%s declares function %s twice; the later one is kept"), *GetName(),
               *Name.ToString());
    }
    FuncMap.Add(Name, Function);
    if (Function->HasScriptBody())
    {
        bHasScriptFunctions = true;
    }
    // Must follow the update of bHasScriptFunctions, since the rebuild leaves the list empty while
    // that flag is false.
    RebuildScriptEvents();
    std::unique_lock<std::shared_mutex> Lock(FunctionCacheLock);
    // The cache also remembers names that were not found and functions of supers, either of which
    // the new function may have made stale.
    AllFunctionsCache.Reset();
}

// Collects the script functions that a call on this class would reach, inherited ones included.
// The nearest class that declares a name decides: if it has no script body, a scripted version
// further up is hidden as well.
void UClass::RebuildScriptEvents()
{
    ScriptEvents.Reset();
    if (!bHasScriptFunctions)
    {
        return;
    }
    TSet<FName> Seen;
    for (const UClass* It = this; It; It = It->GetSuperClass())
    {
        for (const TPair<FName, UFunction*>& Pair : It->FuncMap)
        {
            if (Seen.Contains(Pair.Key))
            {
                continue;
            }
            // Marked before the test for a script body; otherwise a native override would let the
            // super's script function through.
            Seen.Add(Pair.Key);
            if (Pair.Value && Pair.Value->HasScriptBody())
            {
                ScriptEvents.Add({Pair.Key.ToString(), Pair.Value});
            }
        }
    }
}

// Compares text without regard to case and needs no FName. For classes without script functions
// the list is empty, so the search ends at once.
UFunction* UClass::FindScriptEvent(const TCHAR* Name) const
{
    if (!Name)
    {
        return nullptr;
    }
    for (const FScriptEventEntry& Entry : ScriptEvents)
    {
        if (FCString::Stricmp(*Entry.Name, Name) == 0)
        {
            return Entry.Function;
        }
    }
    return nullptr;
}

// With bIncludeSuper the nearest declaration in the class chain wins, and the answer is cached per
// class. Without it only the class's own map is read, and the cache is not used.
UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
    if (Name.IsNone())
    {
        return nullptr;
    }
    if (!bIncludeSuper)
    {
        UFunction* const* Own = FuncMap.Find(Name);
        return Own ? *Own : nullptr;
    }
    {
        std::shared_lock<std::shared_mutex> Lock(FunctionCacheLock);
        // A hit may hold null: misses are cached too, which spares repeated walks up the chain for
        // functions that do not exist.
        if (UFunction* const* Cached = AllFunctionsCache.Find(Name))
        {
            return *Cached;
        }
    }
    UFunction* Result = nullptr;
    for (const UClass* It = this; It && !Result; It = It->GetSuperClass())
    {
        if (UFunction* const* Own = It->FuncMap.Find(Name))
        {
            Result = *Own;
        }
    }
    // The walk ran without the lock, so two threads may both have searched; they store the same
    // answer.
    std::unique_lock<std::shared_mutex> Lock(FunctionCacheLock);
    AllFunctionsCache.Add(Name, Result);
    return Result;
}

// An exact match anywhere in the chain beats an interface that merely derives from the one asked
// for, even if the derived one sits on a nearer class. Among derived ones the first found is kept.
// The pointer leads into the class's own list and must not outlive a change of it.
const FImplementedInterface* UClass::FindInterface(const UClass* InterfaceClass) const
{
    if (!InterfaceClass)
    {
        return nullptr;
    }
    const FImplementedInterface* Derived = nullptr;
    for (const UClass* It = this; It; It = It->GetSuperClass())
    {
        for (const FImplementedInterface& Entry : It->Interfaces)
        {
            if (Entry.Class == InterfaceClass)
            {
                return &Entry;
            }
            if (!Derived && Entry.Class && Entry.Class->IsChildOf(InterfaceClass))
            {
                Derived = &Entry;
            }
        }
    }
    return Derived;
}

bool UClass::ImplementsInterface(const UClass* InterfaceClass) const
{
    return FindInterface(InterfaceClass) != nullptr;
}

void UClass::Link()
{
    UStruct::Link();
    const UClass* Super = GetSuperClass();
    // Computed afresh from the super and the own functions, so linking again after a change in the
    // super gives the right answer.
    bHasScriptFunctions = Super && Super->bHasScriptFunctions;
    for (const TPair<FName, UFunction*>& Pair : FuncMap)
    {
        bHasScriptFunctions |= Pair.Value && Pair.Value->HasScriptBody();
    }
    if (Super)
    {
        const EClassFlags Inherited = CLASS_Config | CLASS_DefaultConfig | CLASS_GlobalUserConfig |
                                      CLASS_Transient | CLASS_ThreadSafe | CLASS_HasInstancedReference;
        // Only the listed flags pass down. CLASS_Abstract is not among them, so a subclass of an
        // abstract class can be concrete.
        ClassFlags |= Super->ClassFlags & Inherited;
    }
    RebuildScriptEvents();
    std::unique_lock<std::shared_mutex> Lock(FunctionCacheLock);
    AllFunctionsCache.Reset();
}

UClass* UClass::FindByShortName(const FString& Name)
{
    return static_cast<UClass*>(StaticFindFirstObject(UClass::StaticClass(), *Name));
}

// A slash decides how the text is read: "/Script/Engine.Actor" is looked up as a path, "Actor" as
// a short name in any package. Nothing is loaded, so a class that is not in memory gives null.
UClass* UClass::FindByPath(const FString& PathOrName)
{
    const FString Trimmed = PathOrName.TrimStartAndEnd();
    if (Trimmed.IsEmpty())
    {
        return nullptr;
    }
    if (Trimmed.Contains(TEXT("/")))
    {
        return static_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, *Trimmed));
    }
    return FindByShortName(Trimmed);
}

// ---- Field iteration
// ---------------------------------------------------------------------------------------

TFieldIterator<UFunction>::TFieldIterator(const UClass* InClass, EFieldIteratorFlags::SuperClassFlags InSuper)
{
    // The functions are gathered up front, the class's own before those of its supers. A function
    // that is overridden appears once for each class that declares it, and a null class gives an
    // empty list.
    for (const UClass* It = InClass; It;
         It = InSuper == EFieldIteratorFlags::IncludeSuper ? It->GetSuperClass() : nullptr)
    {
        for (const TPair<FName, UFunction*>& Pair : It->GetOwnFunctions())
        {
            Functions.Add(Pair.Value);
        }
    }
}

// ---- Script events
// ------------------------------------------------------------------------------------------

bool HasScriptOverride(const UClass* Class, FName FunctionName)
{
    // The flag covers inherited functions too, so classes without any script function are done
    // before the name lookup.
    if (!Class || !Class->HasScriptFunctions())
    {
        return false;
    }
    const UFunction* Function = Class->FindFunctionByName(FunctionName);
    return Function && Function->HasScriptBody();
}

namespace UE::CoreUObject::Private
{
UFunction* FindScriptFunction(const UObject* Object, const TCHAR* Name)
{
    return Object ? Object->GetClass()->FindScriptEvent(Name) : nullptr;
}

void ReportSignatureMismatch(const UFunction* Function, const TCHAR* What)
{
    // Only logs; refusing the call is up to the caller.
    UE_LOG(LogScript, Error, TEXT("Call of %s refused: %s"), *GetPathNameSafe(Function), What);
}

// ---- Registration
// ------------------------------------------------------------------------------------------

namespace
{
// Native type objects (classes, structs, enums, functions, script packages) live as long as the
// process. They are carved from large blocks instead of one heap allocation each, and the blocks
// ask for transparent huge pages, so the thousands of them registered at start-up cost a few page
// faults instead of one for every page. Blocks are never freed; the collection leaves the memory
// of a type object freed anyway where it is (IsTypeObjectMemory).
class FTypeObjectArena
{
public:
    // Under the object lock.
    void* Allocate(SIZE_T Size, SIZE_T Alignment)
    {
        // Works on offsets within the current block. If the object does not fit, a new block is
        // started and the rest of the old one stays unused. A request that could not fit into an
        // empty block is refused before a block is spent on it.
        SIZE_T At = Align(Used, Alignment);
        if (NumBlocks.load(std::memory_order_relaxed) == 0 || At + Size > BlockSize)
        {
            if (Size + Alignment > BlockSize || !AddBlock())
            {
                return nullptr;
            }
            At = Align(Used, Alignment);
        }
        Used = At + Size;
        return Current + At;
    }

    // Any thread: blocks are published before the count that makes them visible.
    bool Contains(const void* Memory) const
    {
        const auto Address = reinterpret_cast<uintptr_t>(Memory);
        const int32 Count = NumBlocks.load(std::memory_order_acquire);
        for (int32 Block = 0; Block < Count; ++Block)
        {
            // The subtraction is unsigned, so an address below the block wraps to a huge number
            // and one comparison checks both ends.
            if (Address - Blocks[Block] < BlockSize)
            {
                return true;
            }
        }
        return false;
    }

private:
    // Blocks of 2 MiB, at most 64 of them, give 128 MiB in all; beyond that
    // AllocateTypeObjectMemory turns to the heap.
    static constexpr SIZE_T BlockSize = SIZE_T(2) << 20;
    static constexpr int32 MaxBlocks = 64;

    static SIZE_T Align(SIZE_T Offset, SIZE_T Alignment)
    {
        // Rounds up and needs a power of two: offset 100 with alignment 16 becomes 115 and, with
        // the low four bits cleared, 112.
        return (Offset + Alignment - 1) & ~(Alignment - 1);
    }

    bool AddBlock()
    {
        const int32 Count = NumBlocks.load(std::memory_order_relaxed);
        if (Count == MaxBlocks)
        {
            return false;
        }
        // Aligned to its own size, so that a whole block can be backed by one huge page where
        // those are 2 MiB.
        void* Block = std::aligned_alloc(BlockSize, BlockSize);
        if (!Block)
        {
            return false;
        }
#if defined(__linux__)
        // Only a hint to the kernel; the block works the same if it is declined, so the result is
        // not checked.
        madvise(Block, BlockSize, MADV_HUGEPAGE);
#endif
        Current = static_cast<char*>(Block);
        Used = 0;
        // The address has to be in place before the count is stored with release order, as
        // Contains reads without a lock and trusts each slot below the count.
        Blocks[Count] = reinterpret_cast<uintptr_t>(Block);
        NumBlocks.store(Count + 1, std::memory_order_release);
        return true;
    }

    char* Current = nullptr;
    SIZE_T Used = 0;
    uintptr_t Blocks[MaxBlocks] = {};
    std::atomic<int32> NumBlocks{0};
};

FTypeObjectArena& TypeObjectArena()
{
    // Never destroyed, so type objects and IsTypeObjectMemory stay usable while static objects are
    // torn down at exit.
    static FTypeObjectArena* Arena = new FTypeObjectArena();
    return *Arena;
}

void* AllocateTypeObjectMemory(SIZE_T Size, SIZE_T Alignment)
{
    if (void* Memory = TypeObjectArena().Allocate(Size, Alignment))
    {
        return Memory;
    }
    return ::operator new(Size, std::align_val_t(Alignment));
}
} // namespace

// False for type objects that came from the heap because the arena could not take them.
bool IsTypeObjectMemory(const void* Memory)
{
    return TypeObjectArena().Contains(Memory);
}

namespace
{
// Makes a native type object without the usual construction path, which would need the class of
// the object. GetClass is passed on as a function and not called here, because that class may not
// exist yet during bootstrap.
template <class T> T* AllocateTypeObject(UObject* Outer, FName Name, UClass* (*GetClass)())
{
    FObjectSystem& System = GetObjectSystem();
    void* Memory = nullptr;
    int32 Index = INDEX_NONE;
    {
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        Memory = AllocateTypeObjectMemory(sizeof(T), std::max<SIZE_T>(alignof(T), 16));
        // Arena memory and heap memory alike are cleared before the object slot is given this
        // address and before the constructor runs.
        std::memset(Memory, 0, sizeof(T));
        Index = GUObjectArray.AllocateSlot(static_cast<UObject*>(Memory));
    }
    FObjectInitializer Init;
    FUObjectInternals::FillInitializer(Init, static_cast<UObject*>(Memory), nullptr, Outer, Name,
                                       RF_Public | RF_MarkAsNative, Index, nullptr);
    // The initializer must be current while the constructor runs. Linking it to the previous one
    // lets a type be made in the middle of another object's construction, and the pop restores
    // that state.
    FUObjectInternals::SetPrevious(Init, GetCurrentInitializer());
    PushInitializer(&Init);
    T* Object = new (Memory) T();
    PopInitializer(&Init);
    RegisterTypeObject(Object, Outer, Name, RF_Public | RF_MarkAsNative, GetClass);
    return Object;
}

UPackage* FindOrCreateScriptPackage(const TCHAR* PackagePath)
{
    FObjectSystem& System = GetObjectSystem();
    // Held across the lookup and the creation, so two threads cannot both make the package.
    // AllocateTypeObject takes the same lock again, which works because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    // Types come module by module, so the package asked for is nearly always the last one (script
    // packages are rooted: they live as long as the process).
    static std::string LastPath;
    static UPackage* LastPackage = nullptr;
    if (LastPackage && LastPath == PackagePath)
    {
        return LastPackage;
    }
    const FName Name(PackagePath);
    // A package has no outer, hence the null in the key.
    auto It = System.NameHash.find(FObjectKey{nullptr, Name.ToUnstableInt()});
    UPackage* Package = It != System.NameHash.end()
                            ? static_cast<UPackage*>(It->second)
                            : AllocateTypeObject<UPackage>(nullptr, Name, &UPackage::StaticClass);
    LastPath = PackagePath;
    LastPackage = Package;
    return Package;
}

// After a type is linked, types registered earlier that derive from it are linked again (a type
// can be reached through a property before its super finished). Candidates from First on: those
// that finished registering after the type was made (no type finished before could derive from it).
template <class TType> void RelinkDescendants(UStruct* Type, const TArray<TType*>& Candidates, int32 First)
{
    TArray<UStruct*> Descendants;
    for (int32 Index = FMath::Max(First, 0); Index < Candidates.Num(); ++Index)
    {
        UStruct* Candidate = Candidates[Index];
        // Follows the super pointers and not BaseChain, which in a candidate linked too early does
        // not contain the type yet.
        for (UStruct* It = Candidate ? Candidate->GetSuperStruct() : nullptr; It; It = It->GetSuperStruct())
        {
            if (It == Type)
            {
                Descendants.Add(Candidate);
                break;
            }
        }
    }
    auto DepthOf = [](const UStruct* Struct)
    {
        int32 Depth = 0;
        for (const UStruct* It = Struct; It; It = It->GetSuperStruct())
        {
            ++Depth;
        }
        return Depth;
    };
    // Supers come before their subclasses, because each Link() copies the lists of its super; the
    // other way round a subclass would copy lists that are still out of date.
    Descendants.StableSort([&](const UStruct& A, const UStruct& B) { return DepthOf(&A) < DepthOf(&B); });
    for (UStruct* Descendant : Descendants)
    {
        Descendant->Link();
    }
}

TArray<UStruct*>& AllStructs()
{
    static TArray<UStruct*>* Structs = new TArray<UStruct*>();
    return *Structs;
}
} // namespace

// Calls nest on one thread, and each needs its UnlockRegistration. The depth is changed only while
// the lock is held.
void LockRegistration()
{
    FObjectSystem& System = GetObjectSystem();
    System.TypeLock.lock();
    ++System.RegistrationDepth;
}

void UnlockRegistration()
{
    FObjectSystem& System = GetObjectSystem();
    if (System.RegistrationDepth == 1)
    {
        // Give type objects made during bootstrap the class of their kind.
        while (!System.ClassFixups.empty())
        {
            std::vector<std::pair<UObject*, UClass* (*)()>> Pending;
            // GetClass may register further types and add fixups, which would upset a loop over
            // the list itself. The swap gives a private batch, and the outer loop goes on until no
            // new ones appear.
            Pending.swap(System.ClassFixups);
            for (const auto& [Object, GetClass] : Pending)
            {
                FUObjectInternals::SetClass(Object, GetClass());
            }
        }
    }
    --System.RegistrationDepth;
    System.TypeLock.unlock();
}

UClass* NewNativeClass(const TCHAR* CppName, const TCHAR* PackagePath)
{
    UPackage* Package = FindOrCreateScriptPackage(PackagePath);
    const FName Name(*MakeReflectedName(CppName, true));
    UClass* Class = AllocateTypeObject<UClass>(Package, Name, &UClass::StaticClass);
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    // Remembers how many classes had finished by now. If ten had, a subclass that finishes before
    // this class does lands at index 10 or later, so FinishNativeClass can skip the first ten.
    System.FirstPossibleDescendant.emplace_back(Class, System.AllClasses.Num());
    return Class;
}

UScriptStruct* NewNativeStruct(const TCHAR* CppName, const TCHAR* PackagePath)
{
    UPackage* Package = FindOrCreateScriptPackage(PackagePath);
    const FName Name(*MakeReflectedName(CppName, true));
    UScriptStruct* Struct = AllocateTypeObject<UScriptStruct>(Package, Name, &UScriptStruct::StaticClass);
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    System.FirstPossibleDescendant.emplace_back(Struct, AllStructs().Num());
    return Struct;
}

UEnum* NewNativeEnum(const TCHAR* CppName, const TCHAR* PackagePath)
{
    UPackage* Package = FindOrCreateScriptPackage(PackagePath);
    const FString Name = MakeReflectedName(CppName, false);
    UEnum* Enum = AllocateTypeObject<UEnum>(Package, FName(*Name), &UEnum::StaticClass);
    // The same text is the prefix that the name lookups of UEnum add and strip.
    Enum->CppType = Name;
    return Enum;
}

UFunction* NewNativeFunction(UClass* Owner, FName Name)
{
    if (StaticFindObjectFast(nullptr, Owner, Name))
    {
        UE_LOG(LogClass, Error, TEXT("%s already has a function or object named %s"), *Owner->GetName(),
               *Name.ToString());
    }
    return AllocateTypeObject<UFunction>(Owner, Name, &UFunction::StaticClass);
}

UFunction* NewDelegateSignature(const TCHAR* SignatureName)
{
    UPackage* Package = FindOrCreateScriptPackage(TEXT("/Script/DelegateSignatures"));
    FString Base = MakeReflectedName(SignatureName, true) + TEXT("__DelegateSignature");
    FName Name(*Base);
    // Signatures share one package whichever module they come from, so equal names get a number:
    // the plain name first, then "_1", "_2" and so on.
    for (int32 Suffix = 1; StaticFindObjectFast(nullptr, Package, Name); ++Suffix)
    {
        Name = FName(*FString::Printf(TEXT("%s_%d"), *Base, Suffix));
    }
    return AllocateTypeObject<UFunction>(Package, Name, &UFunction::StaticClass);
}

void FinishFunction(UFunction* Function, FProperty* ReturnProperty, SIZE_T ParmsSize, SIZE_T ParmsAlign)
{
    Function->ReturnProperty = ReturnProperty;
    // The count is kept in eight bits, so a function may have at most 255 parameters, the return
    // value included.
    Function->NumParms = static_cast<uint8>(Function->GetOwnProperties().Num());
    Function->SetPropertiesSize(static_cast<int32>(ParmsSize));
    Function->SetMinAlignment(static_cast<int32>(ParmsAlign));
    for (const FProperty* Property : Function->GetOwnProperties())
    {
        // The return value can carry the out flag too, but it alone does not make a function one
        // with out parameters.
        if (Property->HasAnyPropertyFlags(CPF_OutParm) && !Property->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            Function->FunctionFlags |= FUNC_HasOutParms;
        }
    }
    Function->Link();
}

namespace
{
// Where the possible descendants of a type made by NewNativeClass/NewNativeStruct begin (0 for a
// type made otherwise: every registered type is a candidate).
int32 TakeFirstPossibleDescendant(const UStruct* Type)
{
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    std::vector<std::pair<const UStruct*, int32>>& Pending = System.FirstPossibleDescendant;
    // Searched from the end, as registrations nest and the type made last tends to finish first.
    for (auto It = Pending.rbegin(); It != Pending.rend(); ++It)
    {
        if (It->first == Type)
        {
            const int32 First = It->second;
            // erase needs a forward iterator; the base of the next reverse position points at the
            // very element that It refers to.
            Pending.erase(std::next(It).base());
            return First;
        }
    }
    return 0;
}
} // namespace

void FinishNativeClass(UClass* Class)
{
    Class->Link();
    const int32 First = TakeFirstPossibleDescendant(Class);
    FObjectSystem& System = GetObjectSystem();
    TArray<UClass*> Candidates;
    {
        // The candidates are copied under the lock and linked again outside it. The class joins
        // the list after the copy, so it is not its own candidate.
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        for (int32 Index = First; Index < System.AllClasses.Num(); ++Index)
        {
            Candidates.Add(System.AllClasses[Index]);
        }
        System.AllClasses.Add(Class);
    }
    // The copy already begins at First, hence the 0.
    RelinkDescendants(Class, Candidates, 0);
    RegisterTypeName(Class);
}

void FinishNativeStruct(UScriptStruct* Struct)
{
    Struct->Link();
    const int32 First = TakeFirstPossibleDescendant(Struct);
    // Works on the full list with First as the start, and the struct is added only afterwards,
    // when its descendants are in order.
    RelinkDescendants(Struct, AllStructs(), First);
    AllStructs().Add(Struct);
    RegisterTypeName(Struct);
}

// An enumeration has no super and no properties to link, so registering its name completes it.
void FinishNativeEnum(UEnum* Enum)
{
    RegisterTypeName(Enum);
}
} // namespace UE::CoreUObject::Private
