/*
 * Implements a weak reference as an index into GUObjectArray plus a serial number, so that a slot
 * reused by another object is not mistaken for the original one.
 */
#include "UObject/WeakObjectPtr.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    if (!Object)
    {
        Reset();
        return *this;
    }
    ObjectIndex = Object->GetInternalIndex();
    const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
    ObjectSerialNumber = Item ? Item->SerialNumber.load(std::memory_order_acquire) : 0;
    return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
    if (ObjectIndex == INDEX_NONE)
    {
        return nullptr;
    }
    const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
    // A serial of 0 marks a reference that never resolves; operator= stores it when the array has
    // no item for the object.
    if (!Item || ObjectSerialNumber == 0 ||
        Item->SerialNumber.load(std::memory_order_acquire) != ObjectSerialNumber)
    {
        return nullptr;
    }
    const uint32 Flags = Item->Flags.load(std::memory_order_acquire);
    const uint32 Dead = static_cast<uint32>(EInternalObjectFlags::Unreachable) |
                        (bEvenIfGarbage ? 0u : static_cast<uint32>(EInternalObjectFlags::Garbage));
    if ((Flags & Dead) != 0)
    {
        return nullptr;
    }
    return Item->Object.load(std::memory_order_acquire);
}

bool FWeakObjectPtr::IsStale(bool bIncludingGarbage) const
{
    // A reference that was never set, or was reset, is null but not stale.
    if (ObjectIndex == INDEX_NONE)
    {
        return false;
    }
    return Get(!bIncludingGarbage) == nullptr;
}
