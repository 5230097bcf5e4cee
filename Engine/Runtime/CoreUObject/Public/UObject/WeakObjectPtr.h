// Weak references to objects: an object index plus the serial number of the allocation in that
// slot. Get() is a slot read and a compare, safe from any thread.
//
// Rules a caller must know:
// - Get() answers null once the object is marked as garbage or freed (Get(true) still answers a
//   garbage object that was not freed yet).
// - IsExplicitlyNull(): never set, or set to null. IsStale(): was set to an object that is now
//   garbage or gone. IsValid(): Get() is not null.
// - Comparison and hashing use the (index, serial) pair, so a weak pointer stays a valid map key
//   after its object is gone.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "UObject/Object.h"

#include <type_traits>

struct COREUOBJECT_API FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(std::nullptr_t) {}
    FWeakObjectPtr(const UObject* Object) { operator=(Object); }

    FWeakObjectPtr& operator=(const UObject* Object);
    void Reset()
    {
        ObjectIndex = INDEX_NONE;
        ObjectSerialNumber = 0;
    }

    UObject* Get(bool bEvenIfGarbage = false) const;
    bool IsValid(bool bEvenIfGarbage = false) const { return Get(bEvenIfGarbage) != nullptr; }
    bool IsStale(bool bIncludingGarbage = true) const;
    bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

    int32 GetObjectIndex() const { return ObjectIndex; }
    int32 GetSerialNumber() const { return ObjectSerialNumber; }

    bool operator==(const FWeakObjectPtr& Other) const
    {
        return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
    }
    bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

    friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
    {
        return HashCombine(static_cast<uint32>(Ptr.ObjectIndex), static_cast<uint32>(Ptr.ObjectSerialNumber));
    }

private:
    int32 ObjectIndex = INDEX_NONE;
    int32 ObjectSerialNumber = 0;
};

template <class T> class TWeakObjectPtr
{
public:
    using ElementType = T;

    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr(U* Object) : Weak(static_cast<const UObject*>(static_cast<const T*>(Object)))
    {
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.GetWeakObjectPtr())
    {
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr& operator=(U* Object)
    {
        Weak = static_cast<const UObject*>(static_cast<const T*>(Object));
        return *this;
    }
    TWeakObjectPtr& operator=(std::nullptr_t)
    {
        Weak.Reset();
        return *this;
    }

    T* Get(bool bEvenIfGarbage = false) const
    {
        return static_cast<T*>(static_cast<std::conditional_t<std::is_const_v<T>, const UObject, UObject>*>(
            Weak.Get(bEvenIfGarbage)));
    }
    T* operator->() const
    {
        T* Object = Get();
        check(Object);
        return Object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return IsValid(); }

    bool IsValid(bool bEvenIfGarbage = false) const { return Weak.IsValid(bEvenIfGarbage); }
    bool IsStale(bool bIncludingGarbage = true) const { return Weak.IsStale(bIncludingGarbage); }
    bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
    void Reset() { Weak.Reset(); }
    const FWeakObjectPtr& GetWeakObjectPtr() const { return Weak; }

    template <class U> bool operator==(const TWeakObjectPtr<U>& Other) const
    {
        return Weak == Other.GetWeakObjectPtr();
    }
    template <class U> bool operator!=(const TWeakObjectPtr<U>& Other) const { return !(*this == Other); }
    // Compares with what Get() answers: a stale pointer equals null.
    bool operator==(const T* Object) const { return Get() == Object; }
    bool operator!=(const T* Object) const { return Get() != Object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return Get() != nullptr; }

    friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.Weak); }

private:
    FWeakObjectPtr Weak;
};

template <class T> TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
    return TWeakObjectPtr<T>(Object);
}
