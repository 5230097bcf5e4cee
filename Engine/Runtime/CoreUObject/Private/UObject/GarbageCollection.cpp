// Garbage collection: frees every object marked as garbage and everything inside it, and nulls
// the reflected strong references that point to what is freed.
#include "HAL/ThreadingBase.h"
#include "ObjectSystem.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

using namespace UE::CoreUObject::Private;

namespace UE::CoreUObject::Private
{
void EnterGCGuard()
{
    FObjectSystem& System = GetObjectSystem();
    for (;;)
    {
        while (System.bCollecting.load(std::memory_order_seq_cst) && !IsInGameThread())
        {
            std::this_thread::yield();
        }
        System.GCGuardCount.fetch_add(1, std::memory_order_seq_cst);
        if (!System.bCollecting.load(std::memory_order_seq_cst) || IsInGameThread())
        {
            return;
        }
        System.GCGuardCount.fetch_sub(1, std::memory_order_seq_cst);
    }
}

void LeaveGCGuard()
{
    GetObjectSystem().GCGuardCount.fetch_sub(1, std::memory_order_seq_cst);
}

void VisitStructReferences(const UStruct* Struct, void* Container, FReferenceVisitor Visitor)
{
    for (FProperty* Property : Struct->GetReferenceLink())
    {
        VisitReferences(Property, Property->ContainerPtrToValuePtr(Container), Visitor);
    }
}

void VisitReferences(const FProperty* Property, void* Value, FReferenceVisitor Visitor)
{
    switch (Property->GetKind())
    {
    case EPropertyKind::Object:
    case EPropertyKind::Class:
    {
        bool bChanged = false;
        Visitor(*static_cast<UObject**>(Value), Property, bChanged);
        return;
    }
    case EPropertyKind::Interface:
    {
        FScriptInterface* Interface = static_cast<FScriptInterface*>(Value);
        UObject* Object = Interface->GetObject();
        bool bChanged = false;
        Visitor(Object, Property, bChanged);
        if (bChanged)
        {
            const UClass* InterfaceClass = static_cast<const FInterfaceProperty*>(Property)->InterfaceClass;
            Interface->SetObject(Object);
            Interface->SetInterface(Object ? Object->GetNativeInterfaceAddress(InterfaceClass) : nullptr);
        }
        return;
    }
    case EPropertyKind::Struct:
    {
        const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
        VisitStructReferences(Struct, Value, Visitor);
        return;
    }
    case EPropertyKind::Array:
    {
        const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
        const int32 Num = ArrayProperty->Num(Value);
        for (int32 Index = 0; Index < Num; ++Index)
        {
            VisitReferences(ArrayProperty->Inner, ArrayProperty->GetElementPtr(Value, Index), Visitor);
        }
        return;
    }
    case EPropertyKind::Set:
    {
        const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
        bool bAnyChanged = false;
        SetProperty->SetOps->ForEach(Value,
                                     [&](void* Element)
                                     {
                                         VisitReferences(
                                             SetProperty->ElementProp, Element,
                                             [&](UObject*& Reference, const FProperty* Inner, bool& bOut)
                                             {
                                                 Visitor(Reference, Inner, bOut);
                                                 bAnyChanged |= bOut;
                                             });
                                     });
        if (bAnyChanged)
        {
            SetProperty->SetOps->Rehash(Value);
        }
        return;
    }
    case EPropertyKind::Map:
    {
        const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
        bool bKeyChanged = false;
        MapProperty->MapOps->ForEach(Value,
                                     [&](void* Key, void* MapValue)
                                     {
                                         if (MapProperty->KeyProp->ContainsObjectReference())
                                         {
                                             VisitReferences(
                                                 MapProperty->KeyProp, Key,
                                                 [&](UObject*& Reference, const FProperty* Inner, bool& bOut)
                                                 {
                                                     Visitor(Reference, Inner, bOut);
                                                     bKeyChanged |= bOut;
                                                 });
                                         }
                                         if (MapProperty->ValueProp->ContainsObjectReference())
                                         {
                                             VisitReferences(MapProperty->ValueProp, MapValue, Visitor);
                                         }
                                     });
        if (bKeyChanged)
        {
            MapProperty->MapOps->Rehash(Value);
        }
        return;
    }
    default:
        return;
    }
}
} // namespace UE::CoreUObject::Private

namespace
{
bool IsKeptOrAsync(const UObject* Object, EObjectFlags KeepFlags)
{
    return (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags)) ||
           Object->HasAnyInternalFlags(EInternalObjectFlags::Async);
}

// What the reference properties of a class can point to: an object or class property typed
// UFoo* holds only objects that are a UFoo (in structs and containers alike), so the classes
// named by those properties bound what the class's objects refer to. Interface properties (any
// class may implement an interface) and object properties without a class point to anything.
struct FReferenceTargets
{
    std::vector<const UClass*> Classes;
    bool bAnything = false;
};

void AddReferenceTargets(const FProperty* Property, FReferenceTargets& Out)
{
    if (!Property->ContainsObjectReference())
    {
        return;
    }
    switch (Property->GetKind())
    {
    case EPropertyKind::Object:
    case EPropertyKind::Class:
    {
        const UClass* Target = static_cast<const FObjectPropertyBase*>(Property)->PropertyClass;
        if (!Target)
        {
            Out.bAnything = true;
        }
        else if (std::find(Out.Classes.begin(), Out.Classes.end(), Target) == Out.Classes.end())
        {
            Out.Classes.push_back(Target);
        }
        return;
    }
    case EPropertyKind::Struct:
        for (const FProperty* Member :
             static_cast<const FStructProperty*>(Property)->Struct->GetReferenceLink())
        {
            AddReferenceTargets(Member, Out);
        }
        return;
    case EPropertyKind::Array:
        AddReferenceTargets(static_cast<const FArrayProperty*>(Property)->Inner, Out);
        return;
    case EPropertyKind::Set:
        AddReferenceTargets(static_cast<const FSetProperty*>(Property)->ElementProp, Out);
        return;
    case EPropertyKind::Map:
        AddReferenceTargets(static_cast<const FMapProperty*>(Property)->KeyProp, Out);
        AddReferenceTargets(static_cast<const FMapProperty*>(Property)->ValueProp, Out);
        return;
    default:
        Out.bAnything = true;
        return;
    }
}

// One reference property of a class and what it can point to; Offset is the place of a plain
// object pointer, INDEX_NONE for a property the general visitor reads (structs, containers,
// interfaces).
struct FPropertyTargets
{
    const FProperty* Property = nullptr;
    int32 Offset = INDEX_NONE;
    FReferenceTargets Targets;
};

// What the walk reads of an object of one class in this collection: the plain pointers and the
// other properties that can point to a freed object. The others cannot, and are not read.
struct FWalkPlan
{
    std::vector<int32> Offsets;
    std::vector<const FProperty*> Indirect;
};

// Work space of the collection, kept between collections so that a collection with little
// garbage allocates nothing. Only the game thread collects, one collection at a time.
struct FCollectionBuffers
{
    std::vector<std::pair<int32, int32>> Marked;
    std::vector<std::pair<int32, int32>> StillPending;
    std::vector<int32> Reached;
    std::vector<int32> Stack;
    std::vector<UObject*> Doomed;
    std::vector<const UObject*> SortedDoomed;
    // The classes of the freed objects, sorted: those the plans below were made for, and those
    // of the collection under way.
    std::vector<const UClass*> DoomedClasses;
    std::vector<const UClass*> NextDoomedClasses;
    // DoomedClasses and every class they derive from, sorted: a property naming one of these can
    // point to a freed object.
    std::vector<const UClass*> DoomedBases;
    // The filter's plan per class for DoomedClasses: an open-addressed table of (class, index in
    // Plans, or INDEX_NONE when nothing of the class can point to a freed object), a power of two
    // in size and at most half full. Plans keeps its entries (and their room) between collections;
    // the first NumPlans are in use.
    std::vector<std::pair<const UClass*, int32>> Verdicts;
    int32 NumVerdicts = 0;
    std::vector<FWalkPlan> Plans;
    int32 NumPlans = 0;
    // What each reference property of each class can point to, made once per class (and again
    // after any struct or class was linked since).
    std::unordered_map<const UClass*, std::vector<FPropertyTargets>> TargetsByClass;
    uint32 TargetsGeneration = 0;
};

FCollectionBuffers& GetCollectionBuffers()
{
    // Never destroyed: a collection may run while the process ends.
    static FCollectionBuffers* Buffers = new FCollectionBuffers();
    return *Buffers;
}

// Types (classes, structs, functions, enums) are never freed: objects of a class, and code, may
// hold them for the whole process.
bool IsType(const UObject* Object)
{
    return !Object->GetClass() || Object->IsA(UField::StaticClass()) ||
           Object->HasAnyInternalFlags(EInternalObjectFlags::Native);
}

// An object that stays, with everything inside it, is no longer among the freed.
void KeepWithInners(const UObject* Object, std::vector<int32>& Stack)
{
    Stack.clear();
    Stack.push_back(Object->GetInternalIndex());
    while (!Stack.empty())
    {
        FUObjectItem* Item = GUObjectArray.IndexToObject(Stack.back());
        Stack.pop_back();
        Item->ClearFlags(EInternalObjectFlags::Unreachable);
        for (int32 Inner = Item->FirstInner; Inner != INDEX_NONE;
             Inner = GUObjectArray.IndexToObject(Inner)->NextSibling)
        {
            Stack.push_back(Inner);
        }
    }
}

// A type whose outer is freed (a class made from content, when its package is unloaded) moves,
// with what is inside it and, for a class, its default object, into the transient package under a
// name of its own there. Nothing that stays is left with a freed outer, and the type's path is
// free again: the next load of the content makes the class afresh, while the objects of the old
// one, and whoever holds it, keep a whole class (marked as replaced by a newer version).
void MoveTypeOutOfFreedOuter(UObject* Type)
{
    std::vector<int32> Stack;
    const FString OldPath = Type->GetPathName();
    UPackage* Transient = GetTransientPackage();
    KeepWithInners(Type, Stack);
    UObject* Defaults = nullptr;
    if (UClass* Class = Cast<UClass>(Type))
    {
        Class->ClassFlags |= CLASS_NewerVersionExists;
        Defaults = Class->GetDefaultObject(false);
        if (Defaults && !Defaults->HasAnyInternalFlags(EInternalObjectFlags::Unreachable))
        {
            Defaults = nullptr;
        }
    }
    Type->Rename(*MakeUniqueObjectName(Transient, Type->GetClass(), Type->GetFName()).ToString(), Transient);
    if (Defaults)
    {
        KeepWithInners(Defaults, Stack);
        const FName DefaultsName(*(FString(TEXT("Default__")) + Type->GetName()));
        Defaults->Rename(*MakeUniqueObjectName(Transient, Defaults->GetClass(), DefaultsName).ToString(),
                         Transient);
    }
    UE_LOG(LogGarbage, Log,
           TEXT("CollectGarbage: %s is a type and is not freed; its outer is, so it moves to %s"), *OldPath,
           *Type->GetPathName());
}

// The objects this collection frees: each object marked since the last collection (unless kept
// or still being made on another thread), with everything inside it, found through the inner
// lists of the object array. Costs in proportion to what is freed. The result is in slot order,
// the order in which every slot would be met.
void ChooseDoomed(EObjectFlags KeepFlags, FCollectionBuffers& Buffers)
{
    FObjectSystem& System = GetObjectSystem();
    std::vector<std::pair<int32, int32>>& Marked = Buffers.Marked;
    std::vector<std::pair<int32, int32>>& StillPending = Buffers.StillPending;
    std::vector<int32>& Reached = Buffers.Reached;
    std::vector<int32>& Stack = Buffers.Stack;
    std::vector<UObject*>& OutDoomed = Buffers.Doomed;
    Marked.clear();
    StillPending.clear();
    Reached.clear();
    Stack.clear();
    OutDoomed.clear();
    {
        std::lock_guard<std::mutex> Lock(System.PendingGarbageLock);
        Marked.swap(System.PendingGarbage);
    }
    for (const auto& [Index, Serial] : Marked)
    {
        FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        UObject* Object = Item && Item->SerialNumber.load(std::memory_order_acquire) == Serial
                              ? Item->Object.load(std::memory_order_acquire)
                              : nullptr;
        if (!Object || !Object->IsGarbage() || Item->HasAnyFlags(EInternalObjectFlags::Unreachable))
        {
            continue;
        }
        if (IsKeptOrAsync(Object, KeepFlags))
        {
            StillPending.emplace_back(Index, Serial);
            continue;
        }
        Stack.push_back(Index);
        while (!Stack.empty())
        {
            const int32 Next = Stack.back();
            Stack.pop_back();
            FUObjectItem* NextItem = GUObjectArray.IndexToObject(Next);
            if (NextItem->HasAnyFlags(EInternalObjectFlags::Unreachable))
            {
                continue;
            }
            NextItem->SetFlags(EInternalObjectFlags::Unreachable);
            Reached.push_back(Next);
            for (int32 Inner = NextItem->FirstInner; Inner != INDEX_NONE;
                 Inner = GUObjectArray.IndexToObject(Inner)->NextSibling)
            {
                Stack.push_back(Inner);
            }
        }
    }
    if (!StillPending.empty())
    {
        std::lock_guard<std::mutex> Lock(System.PendingGarbageLock);
        System.PendingGarbage.insert(System.PendingGarbage.end(), StillPending.begin(), StillPending.end());
    }
    std::sort(Reached.begin(), Reached.end());
    // Types are not freed. One met inside a freed outer first stays where it is; once every type
    // is known, those whose outer is still freed move out of it (below).
    for (const int32 Index : Reached)
    {
        FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        if (IsType(Item->Object.load(std::memory_order_acquire)))
        {
            Item->ClearFlags(EInternalObjectFlags::Unreachable);
        }
    }
    for (const int32 Index : Reached)
    {
        UObject* Object = GUObjectArray.IndexToObject(Index)->Object.load(std::memory_order_acquire);
        const UObject* Outer = Object->GetOuter();
        if (IsType(Object) && Outer && Outer->HasAnyInternalFlags(EInternalObjectFlags::Unreachable))
        {
            MoveTypeOutOfFreedOuter(Object);
        }
    }
    for (const int32 Index : Reached)
    {
        FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        if (!Item->HasAnyFlags(EInternalObjectFlags::Unreachable))
        {
            continue;
        }
        UObject* Object = Item->Object.load(std::memory_order_acquire);
        if (Object->IsRooted())
        {
            UE_LOG(LogGarbage, Warning, TEXT("CollectGarbage: rooted %s is freed with its outer"),
                   *Object->GetPathName());
        }
        OutDoomed.push_back(Object);
    }
}

// The freed objects as a sorted array with its address range. Almost every reference lies outside
// the range, which one unsigned comparison tells (null included): a test whose outcome the
// processor predicts, where two comparisons against the ends would each go either way.
class FDoomedSet
{
public:
    FDoomedSet(const std::vector<UObject*>& Doomed, std::vector<const UObject*>& Storage) : Sorted(Storage)
    {
        Sorted.assign(Doomed.begin(), Doomed.end());
        std::sort(Sorted.begin(), Sorted.end());
        if (!Sorted.empty())
        {
            Lowest = reinterpret_cast<UPTRINT>(Sorted.front());
            Span = reinterpret_cast<UPTRINT>(Sorted.back()) - Lowest;
        }
    }
    bool Contains(const UObject* Object) const
    {
        return reinterpret_cast<UPTRINT>(Object) - Lowest <= Span &&
               std::binary_search(Sorted.begin(), Sorted.end(), Object);
    }

private:
    std::vector<const UObject*>& Sorted;
    // An empty set holds the range [1, 0]: nothing is inside.
    UPTRINT Lowest = 1;
    UPTRINT Span = 0;
};

// Tells, per class, which of its objects' reference properties can point to an object freed by
// this collection: those naming a class that is a base of a freed object's class, and those that
// can point to anything. A property naming only types (classes, functions) never can: types are
// not freed.
class FDoomedClassFilter
{
public:
    explicit FDoomedClassFilter(FCollectionBuffers& InBuffers) : Buffers(InBuffers)
    {
        std::vector<const UClass*>& Classes = Buffers.NextDoomedClasses;
        Classes.clear();
        for (const UObject* Object : Buffers.Doomed)
        {
            Classes.push_back(Object->GetClass());
        }
        std::sort(Classes.begin(), Classes.end());
        Classes.erase(std::unique(Classes.begin(), Classes.end()), Classes.end());
        // A plan depends only on the class's reference properties and on the freed classes:
        // those of the last collection stay while both are unchanged (most collections free the
        // same kinds of objects).
        const uint32 Generation = GetObjectSystem().LinkGeneration.load(std::memory_order_acquire);
        const bool bLinked = Generation != Buffers.TargetsGeneration;
        if (bLinked)
        {
            Buffers.TargetsByClass.clear();
            Buffers.TargetsGeneration = Generation;
        }
        if (bLinked || Classes != Buffers.DoomedClasses)
        {
            Classes.swap(Buffers.DoomedClasses);
            std::vector<const UClass*>& Bases = Buffers.DoomedBases;
            Bases.clear();
            for (const UClass* Class : Buffers.DoomedClasses)
            {
                for (const UClass* Base = Class; Base; Base = Base->GetSuperClass())
                {
                    Bases.push_back(Base);
                }
            }
            std::sort(Bases.begin(), Bases.end());
            Bases.erase(std::unique(Bases.begin(), Bases.end()), Bases.end());
            std::fill(Buffers.Verdicts.begin(), Buffers.Verdicts.end(),
                      std::pair<const UClass*, int32>(nullptr, INDEX_NONE));
            Buffers.NumVerdicts = 0;
            Buffers.NumPlans = 0;
        }
    }

    // What to read of an object of the class; null when nothing of it can point to a freed object.
    const FWalkPlan* PlanFor(const UClass* Class)
    {
        if (Buffers.Verdicts.empty())
        {
            Buffers.Verdicts.resize(64, std::pair<const UClass*, int32>(nullptr, INDEX_NONE));
        }
        std::pair<const UClass*, int32>* Entry = Find(Class);
        if (Entry->first != Class)
        {
            const int32 Plan = Decide(Class);
            if (2 * (Buffers.NumVerdicts + 1) > static_cast<int32>(Buffers.Verdicts.size()))
            {
                Grow();
                Entry = Find(Class);
            }
            *Entry = {Class, Plan};
            ++Buffers.NumVerdicts;
        }
        return Entry->second == INDEX_NONE ? nullptr : &Buffers.Plans[static_cast<SIZE_T>(Entry->second)];
    }

private:
    // The entry of the class, or the free entry where it goes.
    std::pair<const UClass*, int32>* Find(const UClass* Class)
    {
        const SIZE_T Mask = Buffers.Verdicts.size() - 1;
        SIZE_T At = (reinterpret_cast<UPTRINT>(Class) >> 4) * 0x9E3779B97F4A7C15ull >> 32 & Mask;
        while (Buffers.Verdicts[At].first && Buffers.Verdicts[At].first != Class)
        {
            At = (At + 1) & Mask;
        }
        return &Buffers.Verdicts[At];
    }

    void Grow()
    {
        std::vector<std::pair<const UClass*, int32>> Old(
            Buffers.Verdicts.size() * 2, std::pair<const UClass*, int32>(nullptr, INDEX_NONE));
        Old.swap(Buffers.Verdicts);
        for (const auto& Entry : Old)
        {
            if (Entry.first)
            {
                *Find(Entry.first) = Entry;
            }
        }
    }

    const std::vector<FPropertyTargets>& TargetsOf(const UClass* Class)
    {
        auto [It, bAdded] = Buffers.TargetsByClass.try_emplace(Class);
        if (bAdded)
        {
            for (const FProperty* Property : Class->GetReferenceLink())
            {
                FPropertyTargets& Entry = It->second.emplace_back();
                Entry.Property = Property;
                const EPropertyKind Kind = Property->GetKind();
                if (Kind == EPropertyKind::Object || Kind == EPropertyKind::Class)
                {
                    Entry.Offset = Property->GetOffset_ForInternal();
                }
                AddReferenceTargets(Property, Entry.Targets);
            }
        }
        return It->second;
    }

    bool MayPoint(const FReferenceTargets& Targets) const
    {
        if (Targets.bAnything)
        {
            return true;
        }
        const std::vector<const UClass*>& Bases = Buffers.DoomedBases;
        return std::any_of(Targets.Classes.begin(), Targets.Classes.end(),
                           [&Bases](const UClass* Target)
                           { return std::binary_search(Bases.begin(), Bases.end(), Target); });
    }

    int32 Decide(const UClass* Class)
    {
        const std::vector<FPropertyTargets>& Properties = TargetsOf(Class);
        if (Buffers.Plans.size() <= static_cast<SIZE_T>(Buffers.NumPlans))
        {
            Buffers.Plans.emplace_back();
        }
        FWalkPlan& Plan = Buffers.Plans[static_cast<SIZE_T>(Buffers.NumPlans)];
        Plan.Offsets.clear();
        Plan.Indirect.clear();
        for (const FPropertyTargets& Property : Properties)
        {
            if (!MayPoint(Property.Targets))
            {
                continue;
            }
            if (Property.Offset != INDEX_NONE)
            {
                Plan.Offsets.push_back(Property.Offset);
            }
            else
            {
                Plan.Indirect.push_back(Property.Property);
            }
        }
        if (Plan.Offsets.empty() && Plan.Indirect.empty())
        {
            return INDEX_NONE;
        }
        return Buffers.NumPlans++;
    }

    FCollectionBuffers& Buffers;
};

// An array of plain object pointers is read in place; false for every other property.
bool NullArrayOfPointers(const FProperty* Property, void* Value, const FDoomedSet& Doomed)
{
    if (Property->GetKind() != EPropertyKind::Array)
    {
        return false;
    }
    const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
    const EPropertyKind InnerKind = ArrayProperty->Inner->GetKind();
    if (InnerKind != EPropertyKind::Object && InnerKind != EPropertyKind::Class)
    {
        return false;
    }
    const int32 Num = ArrayProperty->Num(Value);
    UObject** Elements = Num > 0 ? static_cast<UObject**>(ArrayProperty->GetElementPtr(Value, 0)) : nullptr;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (Doomed.Contains(Elements[Index]))
        {
            Elements[Index] = nullptr;
        }
    }
    return true;
}

// Every reflected strong reference of a surviving object that points to a freed object becomes
// null. References hide in raw pointers, so this walks the list of reference holders (the freed
// objects left it before); it reads plain pointer properties directly and leaves the rest to the
// general visitor. An object found to hold no references leaves the list for good.
void NullReferencesToDoomed(const FDoomedSet& Doomed, FDoomedClassFilter& Filter)
{
    auto Visitor = [&Doomed](UObject*& Reference, const FProperty*, bool& bOutChanged)
    {
        if (Doomed.Contains(Reference))
        {
            Reference = nullptr;
            bOutChanged = true;
        }
    };
    // Allocation on other threads waits: it may move the list.
    std::lock_guard<std::recursive_mutex> Lock(GetObjectSystem().ObjectLock);
    // A long walk is bound by memory reads: fetch the lines of each object's first and last
    // plain reference some entries ahead of the one being looked at. A short list stays in the
    // caches between collections, where the fetches only cost. The walk runs from the end, so
    // that an entry moved into a removed one's place was already walked.
    constexpr int32 Lookahead = 16;
    constexpr int32 PrefetchFrom = 4096;
    FUObjectArray::FReferenceHolder* Holders = GUObjectArray.GetReferenceHolders();
    const int32 NumHolders = GUObjectArray.GetNumReferenceHolders();
    const bool bPrefetch = NumHolders >= PrefetchFrom;
    const UClass* LastClass = nullptr;
    const FWalkPlan* LastPlan = nullptr;
    auto PrefetchHolder = [Holders](int32 At)
    {
        const FUObjectArray::FReferenceHolder& Ahead = Holders[At];
        const uint8* const AheadBase = reinterpret_cast<const uint8*>(Ahead.Object);
        if (!Ahead.Class)
        {
            __builtin_prefetch(AheadBase);
        }
        else if (const TArray<int32>& Offsets = Ahead.Class->GetDirectReferenceOffsets(); !Offsets.IsEmpty())
        {
            __builtin_prefetch(AheadBase + Offsets[0]);
            __builtin_prefetch(AheadBase + Offsets.Last());
        }
    };
    for (int32 Place = NumHolders - 1; bPrefetch && Place >= 0 && Place >= NumHolders - Lookahead; --Place)
    {
        PrefetchHolder(Place);
    }
    for (int32 Place = NumHolders - 1; Place >= 0; --Place)
    {
        if (bPrefetch && Place >= Lookahead)
        {
            PrefetchHolder(Place - Lookahead);
        }
        FUObjectArray::FReferenceHolder& Holder = Holders[Place];
        UObject* Object = Holder.Object;
        if (!Holder.Class)
        {
            // Type objects made early get their class later; until then there is nothing to read.
            Holder.Class = Object->GetClass();
            if (!Holder.Class)
            {
                continue;
            }
        }
        const UClass* Class = Holder.Class;
        if (!Class->HasObjectReferences())
        {
            GUObjectArray.RemoveReferenceHolder(Holder.Index);
            continue;
        }
        // Objects of one class mostly come in runs.
        if (Class != LastClass)
        {
            LastClass = Class;
            LastPlan = Filter.PlanFor(Class);
        }
        if (!LastPlan)
        {
            continue;
        }
        uint8* const Base = reinterpret_cast<uint8*>(Object);
        for (const int32 Offset : LastPlan->Offsets)
        {
            UObject*& Reference = *reinterpret_cast<UObject**>(Base + Offset);
            if (Doomed.Contains(Reference))
            {
                Reference = nullptr;
            }
        }
        for (const FProperty* Property : LastPlan->Indirect)
        {
            void* Value = Property->ContainerPtrToValuePtr(Object);
            if (!NullArrayOfPointers(Property, Value, Doomed))
            {
                VisitReferences(Property, Value, Visitor);
            }
        }
    }
}

void FreeObject(UObject* Object)
{
    const UClass* Class = Object->GetClass();
    const int32 Index = Object->GetInternalIndex();
    const SIZE_T Alignment = static_cast<SIZE_T>(std::max<int32>(Class->GetMinAlignment(), 16));
    UnhashObject(Object);
    DestroyAddedProperties(Class, Object);
    Object->~UObject();
    {
        std::lock_guard<std::recursive_mutex> Lock(GetObjectSystem().ObjectLock);
        GUObjectArray.FreeSlot(Index);
    }
    if (IsTypeObjectMemory(Object))
    {
        return;
    }
    ::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
}
} // namespace

bool CollectGarbage(EObjectFlags KeepFlags, bool)
{
    FObjectSystem& System = GetObjectSystem();
    if (!IsInGameThread())
    {
        UE_LOG(LogGarbage, Warning, TEXT("CollectGarbage: only the game thread collects"));
        return false;
    }
    if (System.bCollecting.load())
    {
        return false;
    }
    FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Broadcast();
    System.bCollecting.store(true, std::memory_order_seq_cst);
    if (System.GCGuardCount.load(std::memory_order_seq_cst) > 0)
    {
        System.bCollecting.store(false, std::memory_order_seq_cst);
        UE_LOG(LogGarbage, Log, TEXT("CollectGarbage: skipped while collection is locked"));
        return false;
    }
    System.NumPendingGarbage.store(0, std::memory_order_seq_cst);

    FCollectionBuffers& Buffers = GetCollectionBuffers();
    ChooseDoomed(KeepFlags, Buffers);
    const std::vector<UObject*>& Doomed = Buffers.Doomed;
    for (UObject* Object : Doomed)
    {
        Object->SetInternalFlags(EInternalObjectFlags::Unreachable | EInternalObjectFlags::Garbage);
        Object->SetFlags(RF_MirroredGarbage);
    }
    if (!Doomed.empty())
    {
        // The doomed leave the list of reference holders: the walk passes only survivors.
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        for (const UObject* Object : Doomed)
        {
            GUObjectArray.RemoveReferenceHolder(Object->GetInternalIndex());
        }
    }
    for (UObject* Object : Doomed)
    {
        Object->BeginDestroy();
    }
    if (!Doomed.empty())
    {
        FDoomedClassFilter Filter(Buffers);
        NullReferencesToDoomed(FDoomedSet(Doomed, Buffers.SortedDoomed), Filter);
    }
    for (UObject* Object : Doomed)
    {
        Object->FinishDestroy();
    }
    for (UObject* Object : Doomed)
    {
        FreeObject(Object);
    }
    UE_LOG(LogGarbage, Verbose, TEXT("CollectGarbage: freed %d objects"), static_cast<int32>(Doomed.size()));
    System.bCollecting.store(false, std::memory_order_seq_cst);
    FCoreUObjectDelegates::GetPostGarbageCollect().Broadcast();
    return true;
}

bool TryCollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
    if (IsGarbageCollectionLocked())
    {
        return false;
    }
    return CollectGarbage(KeepFlags, bPerformFullPurge);
}

bool ConditionalCollectGarbage()
{
    if (GetObjectSystem().NumPendingGarbage.load(std::memory_order_acquire) == 0)
    {
        return false;
    }
    return CollectGarbage();
}

bool IsGarbageCollecting()
{
    return GetObjectSystem().bCollecting.load(std::memory_order_acquire);
}

bool IsGarbageCollectionLocked()
{
    return GetObjectSystem().GCGuardCount.load(std::memory_order_acquire) > 0;
}

int32 GetNumPendingGarbage()
{
    return GetObjectSystem().NumPendingGarbage.load(std::memory_order_acquire);
}

FGCScopeGuard::FGCScopeGuard()
{
    EnterGCGuard();
}

FGCScopeGuard::~FGCScopeGuard()
{
    LeaveGCGuard();
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPreGarbageCollectDelegate()
{
    static FSimpleMulticastDelegate* Delegate = new FSimpleMulticastDelegate();
    return *Delegate;
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPostGarbageCollect()
{
    static FSimpleMulticastDelegate* Delegate = new FSimpleMulticastDelegate();
    return *Delegate;
}
