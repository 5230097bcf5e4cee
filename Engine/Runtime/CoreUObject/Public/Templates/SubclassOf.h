// TSubclassOf<T>: a UClass* that is T's class or one derived from it (else it holds null).
#pragma once

#include "UObject/Class.h"

// Raw class pointers are checked against T at run time on the way in, so code reading the class
// back need only test for null.
template <class T> class TSubclassOf
{
public:
    using ElementType = T;

    TSubclassOf() = default;
    TSubclassOf(std::nullptr_t) {}
    TSubclassOf(UClass* InClass) : Class(Filter(InClass)) {}
    // Needs no run-time check: U derives from T, so whatever Other holds already fits.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get())
    {
    }

    TSubclassOf& operator=(UClass* InClass)
    {
        // An unfit class clears the previous value rather than leaving it.
        Class = Filter(InClass);
        return *this;
    }

    UClass* Get() const { return Class; }
    UClass* operator*() const { return Class; }
    UClass* operator->() const { return Class; }
    operator UClass*() const { return Class; }
    // May create the default object on first use.
    T* GetDefaultObject() const { return Class ? static_cast<T*>(Class->GetDefaultObject()) : nullptr; }

    bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
    bool operator==(const UClass* Other) const { return Class == Other; }
    friend uint32 GetTypeHash(const TSubclassOf& Value) { return GetTypeHash(Value.Class); }

private:
    static UClass* Filter(UClass* InClass)
    {
        // TSubclassOf<UStruct> keeps UFunction's class but turns UEnum's, a UField outside
        // UStruct, into null.
        return InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr;
    }

    UClass* Class = nullptr;
};
