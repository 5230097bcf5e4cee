// Iterating live objects by class.
//
//   for (TObjectIterator<UMyThing> It; It; ++It) { UMyThing* Thing = *It; }
//
// Rules a caller must know:
// - Visits objects of T and its subclasses in object-array order, skipping garbage and (by
//   default) class default objects. Objects made while iterating may or may not be visited;
//   objects marked as garbage while iterating are skipped from then on.
// - Game thread only.
#pragma once

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

template <class T> class TObjectIterator
{
public:
    explicit TObjectIterator(EObjectFlags InExclusionFlags = RF_ClassDefaultObject,
                             bool bInIncludeDerived = true)
        : Class(T::StaticClass()), ExclusionFlags(InExclusionFlags), bIncludeDerived(bInIncludeDerived)
    {
        if constexpr (std::is_base_of_v<UField, T>)
        {
            ProcessNewlyLoadedUObjects();
        }
        Advance();
    }

    explicit operator bool() const { return Current != nullptr; }
    bool operator!() const { return Current == nullptr; }
    T* operator*() const { return Current; }
    T* operator->() const { return Current; }
    TObjectIterator& operator++()
    {
        Advance();
        return *this;
    }

private:
    void Advance()
    {
        Current = nullptr;
        const int32 Num = GUObjectArray.GetObjectArrayNum();
        while (++Index < Num)
        {
            const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
            UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
            if (!Object || !Object->GetClass() || Object->GetInternalIndex() != Index ||
                Item->HasAnyFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable))
            {
                continue;
            }
            if (ExclusionFlags != RF_NoFlags && Object->HasAnyFlags(ExclusionFlags))
            {
                continue;
            }
            const bool bMatches = bIncludeDerived ? Object->IsA(Class) : Object->GetClass() == Class;
            if (bMatches)
            {
                Current = static_cast<T*>(Object);
                return;
            }
        }
    }

    const UClass* Class;
    EObjectFlags ExclusionFlags;
    bool bIncludeDerived;
    int32 Index = -1;
    T* Current = nullptr;
};
