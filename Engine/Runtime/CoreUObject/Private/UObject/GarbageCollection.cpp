// Garbage collection: frees every object marked as garbage and everything inside it, and nulls
// the reflected strong references that point to what is freed.
#include "HAL/ThreadingBase.h"
#include "ObjectSystem.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <new>
#include <thread>
#include <unordered_set>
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
enum class EDoom : uint8
{
    Unknown,
    Alive,
    Doomed,
};

// Whether each object is freed: marked itself, or inside a freed object.
void ChooseDoomed(EObjectFlags KeepFlags, std::vector<UObject*>& OutDoomed)
{
    const int32 Num = GUObjectArray.GetObjectArrayNum();
    std::vector<EDoom> States(static_cast<SIZE_T>(Num), EDoom::Unknown);
    std::vector<UObject*> Chain;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
        if (!Object || !Object->GetClass() || States[static_cast<SIZE_T>(Index)] != EDoom::Unknown)
        {
            continue;
        }
        Chain.clear();
        EDoom Result = EDoom::Alive;
        for (UObject* It = Object; It; It = It->GetOuter())
        {
            const int32 ItIndex = It->GetInternalIndex();
            const EDoom Known =
                ItIndex >= 0 && ItIndex < Num ? States[static_cast<SIZE_T>(ItIndex)] : EDoom::Alive;
            if (Known != EDoom::Unknown)
            {
                Result = Known;
                break;
            }
            Chain.push_back(It);
            const bool bKept = KeepFlags != RF_NoFlags && It->HasAnyFlags(KeepFlags);
            if (It->IsGarbage() && !bKept && !It->HasAnyInternalFlags(EInternalObjectFlags::Async))
            {
                Result = EDoom::Doomed;
                break;
            }
        }
        // Everything below a doomed object on the chain is doomed; the rest takes the result.
        bool bBelowDoomed = false;
        for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
        {
            UObject* Link = *It;
            const bool bKept = KeepFlags != RF_NoFlags && Link->HasAnyFlags(KeepFlags);
            if (Link->IsGarbage() && !bKept && !Link->HasAnyInternalFlags(EInternalObjectFlags::Async))
            {
                bBelowDoomed = true;
            }
            const EDoom State = (Result == EDoom::Doomed || bBelowDoomed) ? EDoom::Doomed : EDoom::Alive;
            States[static_cast<SIZE_T>(Link->GetInternalIndex())] = State;
        }
    }
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (States[static_cast<SIZE_T>(Index)] != EDoom::Doomed)
        {
            continue;
        }
        UObject* Object = GUObjectArray.IndexToObject(Index)->Object.load(std::memory_order_acquire);
        if (Object->IsA(UField::StaticClass()) || Object->HasAnyInternalFlags(EInternalObjectFlags::Native))
        {
            UE_LOG(LogGarbage, Warning, TEXT("CollectGarbage: %s is a type and is not freed"),
                   *Object->GetPathName());
            continue;
        }
        if (Object->IsRooted())
        {
            UE_LOG(LogGarbage, Warning, TEXT("CollectGarbage: rooted %s is freed with its outer"),
                   *Object->GetPathName());
        }
        OutDoomed.push_back(Object);
    }
}

void NullReferencesToDoomed(const std::unordered_set<const UObject*>& Doomed)
{
    auto Visitor = [&Doomed](UObject*& Reference, const FProperty*, bool& bOutChanged)
    {
        if (Reference && Doomed.count(Reference) > 0)
        {
            Reference = nullptr;
            bOutChanged = true;
        }
    };
    const int32 Num = GUObjectArray.GetObjectArrayNum();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
        if (!Object || !Object->GetClass() || Doomed.count(Object) > 0 ||
            !Object->GetClass()->HasObjectReferences())
        {
            continue;
        }
        VisitStructReferences(Object->GetClass(), Object, Visitor);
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

    std::vector<UObject*> Doomed;
    ChooseDoomed(KeepFlags, Doomed);
    for (UObject* Object : Doomed)
    {
        Object->SetInternalFlags(EInternalObjectFlags::Unreachable | EInternalObjectFlags::Garbage);
        Object->SetFlags(RF_MirroredGarbage);
    }
    for (UObject* Object : Doomed)
    {
        Object->BeginDestroy();
    }
    const std::unordered_set<const UObject*> DoomedSet(Doomed.begin(), Doomed.end());
    NullReferencesToDoomed(DoomedSet);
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
